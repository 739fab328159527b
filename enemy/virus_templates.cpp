#include "enemy/virus_templates.h"

#include <memory>
#include <string>

#include "enemy/layers.h"
#include "enemy/standard_virus.h"
#include "enemy/virus_buff_mrg.h"
#include "enemy/virus_collision.h"
#include "enemy/virus_fade_action.h"
#include "enemy/virus_kinds.h"
#include "enemy/virus_health_bar.h"
#include "enemy/virus_move.h"
#include "enemy/virus_sprite.h"
#include "enemy/virus_tool.h"
#include "enemy/virus_types.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/world_text.h"
#include "foundation/pools.h"

namespace splitfire {

namespace {

engine::Transform& Part(engine::GameObject& root, const char* name) {
  return root.scene().create(name, &root).transform();
}

// Fade parts round the body, pointing outward, sliding out a little when they fade.
template <class Out>
void FadeParts(engine::GameObject& root, const char* name, int count, Out& out) {
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = Part(root, name);
    t.set_local_rotation(360.0f * i / count);
    auto& fade = t.game_object().add_component<VirusFadeAction>();
    fade.SetInPos();
    fade.SetOutPos();
    out.push_back(&fade);
  }
}

// The kind's own component with its parts; the rest are the shared StandardVirus.
StandardVirus& AddKind(engine::GameObject& root, const std::string& kind) {
  const auto name = VirusNameFromString(kind);
  switch (name.value_or(VirusName::NormalVirus)) {
    case VirusName::FastVirus: {
      auto& v = root.add_component<FastVirus>();
      v._virus1 = &Part(root, "Virus1");
      v._virus2 = &Part(root, "Virus2");
      return v;
    }
    case VirusName::CollisionVirus: {
      auto& v = root.add_component<CollisionVirus>();
      v._rotateTransform = &Part(root, "Rotate");
      return v;
    }
    case VirusName::TrackingVirus: {
      auto& v = root.add_component<TrackingVirus>();
      FadeParts(root, "Fade", 4, v._fadeTransform);
      return v;
    }
    case VirusName::ExpansionVirus: {
      auto& v = root.add_component<ExpansionVirus>();
      v.rotateTransform = &Part(root, "Rotate");
      return v;
    }
    case VirusName::ThreePointsVirus:
      return root.add_component<ThreePointsVirus>();
    case VirusName::LaunchVirus: {
      auto& v = root.add_component<LaunchVirus>();
      v._lanuch = &Part(root, "Launch");
      v._virus = &Part(root, "Body");
      return v;
    }
    case VirusName::DefendingVirus: {
      auto& v = root.add_component<DefendingVirus>();
      FadeParts(root, "Shield", 6, v._fadeViruss);
      return v;
    }
    default:
      return root.add_component<StandardVirus>();
  }
}

void BuildVirus(engine::GameObject& root, const std::string& kind, bool isBoss) {
  root.set_tag(std::string(GameTags::Virus));
  root.set_layer(GameLayers::Virus);

  StandardVirus& virus = isBoss ? root.add_component<StandardVirus>() : AddKind(root, kind);
  virus.kindName = kind;
  const VirusKindRow* row = VirusTool::FindVirusKind(kind);
  virus.bountyId = isBoss || !row ? -1 : row->handbookId;
  // These three kinds set their own speed at birth.
  virus.applyJiansulv = !(kind == ToString(VirusName::FastVirus) || kind == ToString(VirusName::CureVirus) ||
                          kind == ToString(VirusName::ExplosiveVirus));
  virus.stopsCureWhenFull = kind == ToString(VirusName::NormalVirus) ||
                            kind == ToString(VirusName::SwallowVirus) ||
                            kind == ToString(VirusName::ThreePointsVirus);
  if (isBoss) {
    virus.childCount = 0;
    virus.keepsColour = true;
  }

  auto& move = root.add_component<VirusMove>();
  move._radius = kVirusRadius;
  root.add_component<VirusCollision>();
  root.add_component<VirusBuffMrg>();
  root.add_component<engine::Sprite>();
  auto& sprite = root.add_component<BaseVirusSprite>();
  sprite.kindName = kind;
  sprite.bodyRadius = kVirusRadius;
  root.add_component<VirusHealthBar>();
  root.add_component<engine::CircleCollider>(kVirusRadius);

  engine::GameObject& label = root.scene().create("HealthText", &root);
  auto& text = label.add_component<engine::WorldText>();
  text.style.size = 28;
  text.box = {2, 1};
}

}  // namespace

void RegisterVirusTemplates(engine::Scene& scene) {
  for (int i = 1; i <= kVirusKindCount; ++i) {
    const std::string kind(ToString(static_cast<VirusName>(i)));
    scene.register_template(kind, [kind](engine::GameObject& root) { BuildVirus(root, kind, false); });
  }
  scene.register_template(std::string(kBossTableName), [](engine::GameObject& root) {
    BuildVirus(root, std::string(kBossTableName), true);
  });
}

void ManageVirusPools(int preallocate) {
  for (int i = 1; i <= kVirusKindCount; ++i) {
    if (Pools::RecycleBinForObjectName(ToString(static_cast<VirusName>(i)))) continue;
    auto bin = std::make_unique<Pool>();
    bin->Template = std::string(ToString(static_cast<VirusName>(i)));
    bin->InstancesToPreallocate = preallocate;
    bin->InstancesToAllocateIfEmpty = 2;
    Pools::ManageRecycleBin(std::move(bin));
  }
}

}  // namespace splitfire
