#include "presentation/build_presentation.h"

#include <memory>

#include "engine/audio.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "foundation/named_pools.h"
#include "presentation/audio_managers.h"
#include "presentation/background_pictures.h"
#include "presentation/bg_move.h"
#include "presentation/bubble_effect.h"
#include "presentation/camera_manager.h"
#include "presentation/chengxu_tuichu_jt.h"
#include "presentation/presentation_hooks.h"
#include "presentation/tingdun.h"
#include "presentation/virus_bg.h"
#include "presentation/virus_camera_shake.h"
#include "presentation/virus_sound_mrg.h"
#include "presentation/zhendong_manager.h"

namespace {

namespace pa = presentation_art;

// Behind everything else in the playfield.
constexpr int kBackdropOrder = -1000;
constexpr int kPatternOrder = -999;
// A bubble at full scale, in its virus's local units (the ring sits 1 to 1.3 out).
constexpr float kBubbleSize = 0.3f;
// A slow drift: the pattern rises 0.6 units a second at 60 frames per second.
constexpr float kScrollPerFrame = 0.01f;

engine::GameObject& MainCamera(engine::Scene& scene) {
  if (auto* camera = scene.find_object_of_type<engine::Camera>(true)) return camera->game_object();
  auto& object = scene.create("Main Camera");
  const engine::CameraView view;
  object.transform().set_position({view.center.x, view.center.y, 0});
  object.add_component<engine::Camera>().half_height = view.half_height;
  return object;
}

void BuildBackground(engine::Scene& scene) {
  const float centreY = engine::CameraView{}.center.y;

  auto& backdrop = scene.create("VirusBg");
  backdrop.transform().set_position({0, centreY, 0});
  backdrop
      .add_component<engine::Sprite>(engine::Picture(pa::kBackdrop),
                                     engine::Vec2{pa::kBackdropWidth, pa::kBackdropHeight})
      .sorting_order = kBackdropOrder;
  backdrop.add_component<VirusBg>(std::vector<engine::Picture>{pa::kBackdrop});

  auto& holder = scene.create("BgMove");
  auto copy = [&](const char* name, float y) {
    auto& object = scene.create(name, &holder);
    object.transform().set_position({0, y, 0});
    auto& sprite = object.add_component<engine::Sprite>(pa::Patterns().front(),
                                                        engine::Vec2{pa::kBgWidth, pa::kCopyHeight});
    sprite.uv = {0, 0, 1, static_cast<float>(pa::kTilesPerCopy)};
    sprite.sorting_order = kPatternOrder;
    return &sprite;
  };
  auto& move = holder.add_component<BgMove>();
  move.beijingList = pa::Patterns();
  // One copy over the view, the other just below it; a copy that has risen a whole copy
  // height above the view restarts below the other.
  move.beij1 = copy("beij1", centreY);
  move.beij2 = copy("beij2", centreY - pa::kCopyHeight);
  move.chushizuobiao1 = {0, centreY - pa::kCopyHeight, 0};
  move.mubiao1 = move.mubiao2 = centreY + pa::kCopyHeight;
  move.speed = kScrollPerFrame;
}

// Copies of each effect the pool makes at start, when this is the first to need the pool.
constexpr int kEffectCopies = 10;

}  // namespace

// The viruses' bubbles come from this template through the effect pool: every virus born
// takes a handful and gives them back when it dies, far too often to build each one.
void RegisterBubbleTemplate(engine::Scene& scene) {
  auto* effects = scene.find_object_of_type<EffectPools>(true);
  if (!effects) {
    effects = &scene.create("EffectPools").add_component<EffectPools>();
    effects->_originCount = kEffectCopies;
  }
  effects->_effectList.push_back(BubbleEffectMrg::kBubbleTemplate);
  scene.register_template(BubbleEffectMrg::kBubbleTemplate, [](engine::GameObject& root) {
    root.add_component<engine::Sprite>(engine::Picture(pa::BubblePicture(0)),
                                       engine::Vec2{kBubbleSize, kBubbleSize});
    root.add_component<BubbleEffect>();
  });
}

void BuildPresentation(engine::Context& context) {
  if (!context.service<engine::Audio>()) context.install(std::make_unique<engine::Audio>(context));
  pa::RegisterBackgroundPictures(context);
  auto& scene = context.scene();

  scene.create("VirusSoundMrg").add_component<VirusSoundMrg>();
  scene.create("AudioManagers").add_component<AudioManagers>();
  scene.create("Tingdun").add_component<Tingdun>();
  scene.create("ZhendongManager").add_component<ZhendongManager>();
  scene.create("ChengxuTuichuJt").add_component<ChengxuTuichuJt>();

  auto& camera = MainCamera(scene);
  if (!camera.get_component<VirusCameraShake>()) camera.add_component<VirusCameraShake>();
  if (!CameraManager::instance) scene.create("CameraManager", &camera).add_component<CameraManager>();

  BuildBackground(scene);
  RegisterBubbleTemplate(scene);
}
