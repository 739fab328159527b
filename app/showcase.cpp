/*
 * Paints its pictures in code, registers them under showcase/ names and builds from them a scene
 * of viruses, ship, bullets and interface. A single ShowcaseMotion component animates the world
 * objects through plain pointers that build_showcase fills in while creating them, so those
 * objects must stay as long as the component runs. The interface does not pass through that
 * component: its buttons start a tween on the title. Sprites and images refer to the pictures by
 * name, so a name changed at the registration must change where it is used too.
 */
#include "app/showcase.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/picture.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "engine/world_text.h"

namespace splitfire {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
namespace art = engine::art;

// Colour and health share the level as index: level 0 pairs 0x8E24AA with 1.2K, level 8 pairs
// 0x64B5F6 with 5. Both arrays and the two loops that run to 9 have to change together.
constexpr std::array<std::uint32_t, 9> kLevelColours = {0x8E24AA, 0xD81B60, 0xE53935, 0xF4511E, 0xFB8C00,
                                                        0xFDD835, 0x7CB342, 0x00ACC1, 0x64B5F6};
constexpr std::array<const char*, 9> kHealth = {"1.2K", "640", "320", "160", "80", "40", "20", "10", "5"};

// World pictures are painted at 100 pixels per world unit: the 170 by 210 ship is shown at 1.7 by
// 2.1. The painters capture their looks by value, so they do not depend on this function's locals
// whenever the book calls them. Pictures meant for slicing also pass four border widths.
void register_pictures(engine::PictureBook& book) {
  book.add("showcase/backdrop", {1080, 1920}, [](art::Image& img) { art::backdrop(img, {}); });
  book.add("showcase/dots", {1080, 480},
           [](art::Image& img) { art::dot_pattern(img, 60, 3.5f, Color::hex(0x9FB8FF, 0.06f * 2.2f)); });
  for (int level = 0; level < 9; ++level) {
    art::CreatureLook look;
    look.body = Color::hex(kLevelColours[level]);
    static constexpr art::CreatureLook::Spikes kinds[3] = {art::CreatureLook::Spikes::Knobs,
                                                           art::CreatureLook::Spikes::Thorns,
                                                           art::CreatureLook::Spikes::Lobes};
    // The remainder is also the grid column in build_showcase, so a column shows one kind of
    // spikes in its three rows.
    look.spikes = kinds[level % 3];
    // Lobes get 6 spikes; the other kinds get 8 on even levels and 10 on odd ones, for example 8 +
    // 1 * 2 = 10 for level 1.
    look.spike_count = look.spikes == art::CreatureLook::Spikes::Lobes ? 6 : 8 + level % 2 * 2;
    look.spike_length = look.spikes == art::CreatureLook::Spikes::Lobes ? 0.22f : 0.42f;
    book.add("showcase/virus" + std::to_string(level), {260, 260},
             [look](art::Image& img) { art::creature(img, look); });
  }
  book.add("showcase/ship", {170, 210}, [](art::Image& img) { art::ship(img, {}); });
  book.add("showcase/bullet_blue", {34, 84}, [](art::Image& img) { art::glowing_capsule(img, {}); });
  book.add("showcase/bullet_power", {50, 120}, [](art::Image& img) {
    art::glowing_capsule(img, {Color::hex(0xFF8A1F), Color::hex(0xFFF4E0), Color::hex(0xFF8A1F, 0.5f)});
  });
  book.add("showcase/bullet_coin", {34, 84}, [](art::Image& img) {
    art::glowing_capsule(img, {Color::hex(0xFFC928), {1, 1, 1, 1}, Color::hex(0xFFC928, 0.45f)});
  });
  book.add("showcase/bullet_coin_power", {50, 120}, [](art::Image& img) {
    art::glowing_capsule(img, {Color::hex(0xFFB300), Color::hex(0xFFFBE8), Color::hex(0xFFD54A, 0.55f)});
  });
  art::ButtonLook green;
  art::ButtonLook gold{Color::hex(0xFFD54A), Color::hex(0xF2A900), 48};
  book.add("showcase/button_green", {160, 140}, [green](art::Image& img) { art::button_face(img, green); },
           {56, 0, 56, 0});
  book.add("showcase/button_green_base", {160, 140},
           [green](art::Image& img) { art::button_base(img, green); }, {56, 0, 56, 0});
  book.add("showcase/button_gold", {160, 140}, [gold](art::Image& img) { art::button_face(img, gold); },
           {56, 0, 56, 0});
  book.add("showcase/button_gold_base", {160, 140}, [gold](art::Image& img) { art::button_base(img, gold); },
           {56, 0, 56, 0});
  book.add("showcase/panel", {160, 160}, [](art::Image& img) { art::panel(img, {}); }, {60, 60, 60, 60});
  // The 22 pixel borders hold the rounded ends of radius 20, so slicing keeps their shape. Of the
  // 64 pixels, 64 - 44 = 20 remain in the middle to stretch.
  book.add("showcase/bar", {64, 40},
           [](art::Image& img) {
             art::fill(img, art::rounded_rect({0, 0}, {64, 40}, 20),
                       art::Paint::linear({0, 0}, Color::hex(0x8DF0B0), {0, 40}, Color::hex(0x1FA45A)));
           },
           {22, 0, 22, 0});
  book.add("showcase/bar_back", {64, 40},
           [](art::Image& img) {
             art::fill(img, art::rounded_rect({0, 0}, {64, 40}, 20),
                       art::Paint::solid(Color::hex(0x0B1026, 0.8f)));
           },
           {22, 0, 22, 0});
}

// Scrolls the background pattern and turns the viruses: the showcase moves like the game.
// The ship follows the finger wherever the interface does not take it.
class ShowcaseMotion : public engine::Component {
 public:
  // The single pointers may stay null, which switches their part of on_frame off; the entries of
  // spinners are used unchecked and must be valid.
  engine::Sprite* pattern = nullptr;
  std::vector<engine::Transform*> spinners;
  engine::ParticleBurst* sparks = nullptr;
  engine::Transform* ship = nullptr;

 protected:
  void on_frame() override {
    float dt = context().time().delta();
    engine::Input& input = context().input();
    if (ship && input.pointer_held() && !input.pointer_taken()) {
      Vec2 target = engine::screen_to_world(context(), input.pointer_position());
      Vec3 p = ship->position();
      // The share of the remaining distance covered in this frame: at 60 frames a second it is 12
      // / 60 = 0.2, so the ship eases towards the finger. The cap at 1 keeps a frame longer than
      // 1/12 second from carrying it past the target.
      float k = std::min(1.0f, dt * 12);
      ship->set_position({p.x + (target.x - p.x) * k, p.y + (target.y - p.y) * k, 0});
    }
    // Scaled by the frame time, so the speed does not depend on the frame rate. One repeat of the
    // pattern takes 1 / 0.02 = 50 seconds.
    if (pattern) pattern->uv.y -= 0.02f * dt;
    // A gentle wobble keeps the faces upright under their health numbers.
    double t = context().time().time();
    // The angle comes from the absolute time instead of being added up, so it stays within 8
    // degrees either way. The 0.9 per index shifts the phase, so neighbours do not swing in step.
    for (std::size_t i = 0; i < spinners.size(); ++i)
      spinners[i]->set_local_rotation(static_cast<float>(8 * std::sin(t * 1.7 + i * 0.9)));
    // Starting the burst again once it has ended makes it loop.
    if (sparks && !sparks->playing()) sparks->play();
  }
};

// The anchor is a fraction of the parent and the position an offset from it. With {0.5, 1} a node
// hangs from the middle of the top edge, so a negative y moves it down; with {0.5, 0} a positive y
// moves it up from the bottom.
engine::GameObject& ui_node(engine::Scene& scene, const char* name, engine::GameObject& parent, Vec2 anchor,
                            Vec2 position, Vec2 size) {
  auto& o = scene.create(name, &parent);
  o.add_component<engine::RectTransform>(anchor, position, size);
  return o;
}

// Text is bold and outlined unless the caller changes it through the returned reference, as
// build_interface does for the plain body text.
engine::UiText& label(engine::Scene& scene, engine::GameObject& parent, const std::string& text, float size,
                      Vec2 anchor, Vec2 position, Vec2 box, float outline = 3) {
  auto& o = ui_node(scene, "Label", parent, anchor, position, box);
  auto& t = o.add_component<engine::UiText>(text, size);
  t.style.bold = true;
  t.style.outline = outline;
  return t;
}

// Builds three nested layers. The base holds the UiButton and stays put, the face lies on it and
// sinks when pressed, and the text is a child of the face so that it sinks along.
engine::UiButton& button(engine::Scene& scene, engine::GameObject& parent, const std::string& look,
                         const std::string& text, Color edge, Vec2 position, Vec2 size) {
  auto& base = ui_node(scene, "Button", parent, {0.5f, 0}, position, size);
  base.add_component<engine::UiImage>(engine::Picture("showcase/" + look + "_base")).type =
      engine::UiImage::Type::Sliced;
  auto& b = base.add_component<engine::UiButton>();
  auto& face = scene.create("Face", &base);
  auto& face_rt = face.add_component<engine::RectTransform>();
  face_rt.stretch();
  // On a base 140 high the face becomes 130 high and moves up by 5, so the top edges meet and 10
  // pixels of the base show below. The press offset of 6 leaves 4 of them visible.
  face_rt.size_delta = {0, -10};
  face_rt.anchored_position = {0, 5};
  auto& img = face.add_component<engine::UiImage>(engine::Picture("showcase/" + look));
  img.type = engine::UiImage::Type::Sliced;
  // The face covers most of the base, so it must let the pointer through to the UiButton
  // underneath.
  img.raycast_target = false;
  auto& t = scene.create("Text", &face);
  t.add_component<engine::RectTransform>().stretch();
  auto& txt = t.add_component<engine::UiText>(text, 56);
  txt.style.bold = true;
  txt.style.outline = 3;
  txt.style.outline_color = engine::art::darker(edge, 0.55f);
  txt.shrink_to_fit = true;
  b.press_target = &face_rt;
  b.pressed_offset = {0, -6};
  return b;
}

void build_interface(engine::Scene& scene) {
  auto& canvas = scene.create("Canvas");
  canvas.add_component<engine::UiCanvas>();

  auto& title = label(scene, canvas, "SPLITFIRE", 110, {0.5f, 1}, {0, -120}, {1000, 140}, 6);
  auto& sub = label(scene, canvas, "第 12 关 · Level 12   消灭病毒！Clear the viruses!", 44, {0.5f, 1},
                    {0, -215}, {1000, 70});
  sub.color = Color::hex(0x9FD8FF);

  // HUD: coins at the top left, a progress bar at the top.
  auto& bar_back = ui_node(scene, "Progress", canvas, {0.5f, 1}, {0, -285}, {720, 36});
  bar_back.add_component<engine::UiImage>(engine::Picture("showcase/bar_back")).type =
      engine::UiImage::Type::Sliced;
  auto& fill = scene.create("Fill", &bar_back);
  fill.add_component<engine::RectTransform>().stretch(4);
  // Moving the right anchor to 0.62 ends the fill at 62 percent of the 720 wide bar, about 446,
  // less the inset of 4. Changing this one number moves the progress.
  fill.get_component<engine::RectTransform>()->anchor_max.x = 0.62f;
  fill.add_component<engine::UiImage>(engine::Picture("showcase/bar")).type = engine::UiImage::Type::Sliced;

  auto& panel = ui_node(scene, "Panel", canvas, {0.5f, 0}, {0, 250}, {1000, 420});
  panel.add_component<engine::UiImage>(engine::Picture("showcase/panel")).type =
      engine::UiImage::Type::Sliced;
  label(scene, panel, "每日奖励 Daily reward", 64, {0.5f, 1}, {0, -85}, {880, 90}, 4);
  auto& body = label(scene, panel, "击败病毒获得金币，金币可以升级火力。Coins upgrade your fire power.", 36,
                     {0.5f, 1}, {0, -170}, {860, 100}, 0);
  body.style.bold = false;
  body.color = Color::hex(0xC9D6FF);
  // The buttons pulse the title: the demo answers the mouse.
  auto& title_rt = *title.game_object().get_component<engine::RectTransform>();
  // Both buttons keep a copy of this lambda, which refers to the title's transform, so the title
  // must exist as long as they can be clicked. A click jumps the scale to 1.12 and the tween
  // brings it back to 1 in a quarter second.
  auto pulse = [&title_rt] {
    title_rt.set_scale({1.12f, 1.12f});
    title_rt.context().tweens().scale(title_rt.transform(), 1.0f, 0.25f).set_ease(engine::Ease::OutBack);
  };
  button(scene, panel, "button_green", "开始 START", Color::hex(0x1FA45A), {-225, 120}, {420, 140}).on_click =
      pulse;
  button(scene, panel, "button_gold", "×3 奖励", Color::hex(0xF2A900), {225, 120}, {420, 140}).on_click =
      pulse;
}

}  // namespace

void build_showcase(engine::Context& context) {
  register_pictures(engine::PictureBook::of(context));
  engine::Scene& scene = context.scene();

  auto& motion_obj = scene.create("Showcase");
  auto& motion = motion_obj.add_component<ShowcaseMotion>();

  auto& bg = scene.create("Background");
  // Centred on y = 1, the 19.2 high backdrop covers y from -8.6 to 10.6; the positions below are
  // chosen within that range.
  bg.transform().set_position({0, 1, 0});
  // Sorting orders stack the scene from the back: backdrop -100, pattern -99, health numbers 5,
  // bullets 8, ship 10, sparks 20.
  bg.add_component<engine::Sprite>(engine::Picture("showcase/backdrop"), Vec2{10.8f, 19.2f}).sorting_order =
      -100;
  auto& dots = scene.create("Pattern");
  dots.transform().set_position({0, 1, 0});
  auto& pattern = dots.add_component<engine::Sprite>(engine::Picture("showcase/dots"), Vec2{10.8f, 19.2f});
  pattern.sorting_order = -99;
  // Four repeats of the 480 pixel high picture make 1920, the height of the backdrop, so the dots
  // are not stretched.
  pattern.uv = {0, 0, 1, 4};
  motion.pattern = &pattern;

  for (int level = 0; level < 9; ++level) {
    auto& v = scene.create("Virus" + std::to_string(level));
    // Level 5 has column 2 and row 1, which gives x = -3.4 + 6.8 = 3.4 and y = 6.4 - 2.7 = 3.7.
    float x = -3.4f + (level % 3) * 3.4f;
    float y = 6.4f - (level / 3) * 2.7f;
    v.transform().set_position({x, y, 0});
    // The body is a child of its own, beside the health number, because only the body goes into
    // spinners; turning the parent would tilt the number as well.
    auto& body = scene.create("Body", &v);
    body.add_component<engine::Sprite>(engine::Picture("showcase/virus" + std::to_string(level)),
                                       Vec2{2.6f, 2.6f});
    motion.spinners.push_back(&body.transform());
    auto& hp = scene.create("Health", &v);
    hp.add_component<engine::WorldText>(kHealth[level]).sorting_order = 5;
  }

  auto& ship = scene.create("Ship");
  ship.transform().set_position({0, -2.85f, 0});
  ship.add_component<engine::Sprite>(engine::Picture("showcase/ship"), Vec2{1.7f, 2.1f}).sorting_order = 10;
  motion.ship = &ship.transform();

  struct BulletSpot {
    const char* picture;
    Vec2 size;
    float x;
  };
  for (BulletSpot b : {BulletSpot{"showcase/bullet_blue", {0.34f, 0.84f}, -1.8f},
                       BulletSpot{"showcase/bullet_power", {0.5f, 1.2f}, -0.6f},
                       BulletSpot{"showcase/bullet_coin", {0.34f, 0.84f}, 0.6f},
                       BulletSpot{"showcase/bullet_coin_power", {0.5f, 1.2f}, 1.8f}}) {
    auto& o = scene.create("Bullet");
    o.transform().set_position({b.x, -0.75f, 0});
    o.add_component<engine::Sprite>(engine::Picture(b.picture), b.size).sorting_order = 8;
  }

  auto& sparks = scene.create("Sparks");
  sparks.transform().set_position({-1.0f, 0.3f, 0});
  auto& burst = sparks.add_component<engine::ParticleBurst>();
  burst.color = Color::hex(0xFFF3B0);
  // The end colour has alpha 0, so the sparks fade out instead of vanishing at once.
  burst.end_color = Color::hex(0xFDD835, 0);
  burst.count = 14;
  burst.sorting_order = 20;
  motion.sparks = &burst;

  build_interface(scene);
}

}  // namespace splitfire
