/*
 * Draws the secondary weapons' pictures and puts their objects together in code.
 * RegisterViceTemplates gives the scene a builder for each spawned shot and explosion, while
 * BuildViceWeaponMounts goes through the player's mounts and fits each with wings and the weapon
 * of its index. The builders also wire the pointers through which the weapon components reach
 * their parts, so a part that is moved or renamed has to stay wired here. Pictures are found by
 * name, which ties the builders to the names used in AddPictures.
 */
#include "viceweapon/vice_templates.h"

#include <cmath>

#include "enemy/layers.h"
#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "player/virus_player.h"
#include "player/virus_player_bullet.h"
#include "viceweapon/vice_beam.h"
#include "viceweapon/vice_blade.h"
#include "viceweapon/vice_bomb.h"
#include "viceweapon/vice_drones.h"
#include "viceweapon/vice_missile.h"
#include "viceweapon/vice_orb.h"
#include "viceweapon/vice_shell.h"
#include "viceweapon/vice_weapon_effect.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
namespace art = engine::art;

// Under the ship's hull (20010) for the mounts, over it for shots in flight and effects.
constexpr int kMountOrder = 20005;
// Lower than the mounts at 20005 and the hull at 20010, so a shot in flight comes out from under
// the ship.
constexpr int kShotOrder = 20001;
// Above the hull, so explosions and the flashes of weapons 2, 5 and 6 are not hidden by the ship.
constexpr int kEffectOrder = 20021;

// One colour per weapon, so a glance tells them apart.
constexpr Color kTint[9] = {Color::hex(0x9FB4C7), Color::hex(0xE040FB), Color::hex(0xFF9100),
                            Color::hex(0x00E676), Color::hex(0xFF1744), Color::hex(0x2979FF),
                            Color::hex(0xC6FF00), Color::hex(0xAA00FF), Color::hex(0xE0E0E0)};

// Puts the shared prefix on a picture name. Adding and looking up both go through here, so the two
// keys agree.
std::string Pic(const char* name) { return std::string("vice/") + name; }

// The ball stops at 0.55 of the half-size to leave room for its glow: in a 100 picture its radius
// is 27.5 and the glow's 20. The highlight sits off centre so that the ball looks round.
void Glowball(art::Image& img, float size, Color c) {
  const float h = size / 2;
  art::Shape ball = art::circle({h, h}, h * 0.55f);
  art::glow(img, ball, h * 0.4f, c.with_alpha(0.6f));
  art::fill(img, ball, art::Paint::radial({h * 0.85f, h * 0.8f}, h * 0.6f, {1, 1, 1, 1}, c));
}

void Ring(art::Image& img, float size, Color c) {
  const float h = size / 2;
  art::Shape r = art::ring({h, h}, h * 0.7f, h * 0.16f);
  art::glow(img, r, h * 0.2f, c.with_alpha(0.6f));
  art::fill(img, r, art::Paint::solid(art::lighter(c, 0.4f)));
  art::fill(img, art::circle({h, h}, h * 0.4f),
            art::Paint::radial({h, h}, h * 0.4f, {1, 1, 1, 0.8f}, c.with_alpha(0)));
}

void Wing(art::Image& img, Color c) {
  art::Shape w = art::polygon({{10, 70}, {90, 20}, {110, 30}, {60, 90}, {10, 90}});
  art::fill(img, w, art::Paint::linear({10, 20}, art::lighter(c, 0.35f), {110, 90}, art::darker(c, 0.35f)));
  art::stroke(img, w, 3, art::Paint::solid(art::darker(c, 0.5f)));
}

void Pod(art::Image& img, Color c) {
  art::Shape body = art::rounded_rect({14, 8}, {46, 92}, 14);
  art::fill(img, body, art::Paint::linear({14, 0}, art::lighter(c, 0.3f), {46, 0}, art::darker(c, 0.45f)));
  art::stroke(img, body, 3, art::Paint::solid(art::darker(c, 0.6f)));
  art::fill(img, art::rounded_rect({22, 2}, {38, 24}, 4), art::Paint::solid(art::darker(c, 0.6f)));
}

// Puts the whole picture set into the context's book once. The set is added in one go, so finding
// "orb" stands for finding the rest, and the builders may call this again at no cost. A picture
// added elsewhere would not be covered by that test.
void AddPictures(engine::Context& context) {
  engine::PictureBook& book = engine::PictureBook::of(context);
  if (book.has(Pic("orb"))) return;
  for (int i = 0; i < 9; ++i) {
    const Color c = kTint[i];
    // The drawing functions take the colour by value, so they stay valid after the loop variable
    // is gone, whenever the book runs them.
    book.add(Pic(("wing" + std::to_string(i)).c_str()), {120, 100}, [c](art::Image& img) { Wing(img, c); });
    book.add(Pic(("pod" + std::to_string(i)).c_str()), {60, 100}, [c](art::Image& img) { Pod(img, c); });
  }
  book.add(Pic("orb"), {100, 100}, [](art::Image& img) { Glowball(img, 100, kTint[1]); });
  book.add(Pic("rotor"), {80, 80}, [](art::Image& img) {
    for (int k = 0; k < 3; ++k) {
      // 2.0944 radians is 120 degrees, which spaces the three blades evenly around the centre.
      const float a = k * 2.0944f;
      art::fill(img, art::capsule({40, 40}, {40 + 34 * std::cos(a), 40 + 34 * std::sin(a)}, 7),
                art::Paint::solid(art::lighter(kTint[1], 0.3f)));
    }
    art::fill(img, art::circle({40, 40}, 9), art::Paint::solid({1, 1, 1, 1}));
  });
  book.add(Pic("shell"), {40, 70}, [](art::Image& img) {
    art::Shape s = art::capsule({20, 18}, {20, 56}, 13);
    art::glow(img, s, 6, kTint[2].with_alpha(0.6f));
    art::fill(img, s, art::Paint::linear({0, 10}, {1, 0.95f, 0.7f, 1}, {0, 64}, kTint[2]));
  });
  book.add(Pic("flash"), {80, 80}, [](art::Image& img) {
    art::Shape star = art::spiky({40, 40}, 10, 36, 6, 3, 90);
    art::fill(img, star, art::Paint::radial({40, 40}, 36, {1, 1, 0.8f, 1}, kTint[2].with_alpha(0.2f)));
  });
  book.add(Pic("beam"), {50, 400}, [](art::Image& img) {
    art::fill(img, art::rounded_rect({4, 0}, {46, 400}, 20),
              art::Paint::linear({4, 0}, kTint[3].with_alpha(0.25f), {25, 0}, kTint[3].with_alpha(0.9f)));
    art::fill(img, art::rounded_rect({18, 0}, {32, 400}, 7), art::Paint::solid({0.9f, 1, 0.95f, 1}));
  });
  book.add(Pic("light"), {40, 40}, [](art::Image& img) { Glowball(img, 40, kTint[3]); });
  book.add(Pic("missile"), {40, 90}, [](art::Image& img) {
    // The nose is at the small y, the top of the picture, so an unrotated missile points along its
    // up axis, the way ViceBullet4 turns it.
    art::Shape body = art::polygon({{20, 2}, {31, 22}, {31, 72}, {38, 88}, {2, 88}, {9, 72}, {9, 22}});
    art::fill(img, body, art::Paint::linear({0, 0}, {1, 1, 1, 1}, {40, 0}, art::darker(kTint[4], 0.2f)));
    art::fill(img, art::polygon({{20, 2}, {31, 22}, {9, 22}}), art::Paint::solid(kTint[4]));
  });
  book.add(Pic("trail"), {40, 160}, [](art::Image& img) {
    art::fill(img, art::capsule({20, 14}, {20, 146}, 12),
              art::Paint::linear({0, 0}, {1, 0.9f, 0.5f, 0.95f}, {0, 160}, Color::hex(0xFF5722, 0)));
  });
  for (int k : {5, 6}) {
    const Color c = kTint[k];
    book.add(Pic(("drone" + std::to_string(k)).c_str()), {90, 60}, [c](art::Image& img) {
      // The nose is on the right, at x 86, because a drone flies and aims along its right axis,
      // while the shots and the missile are drawn upright.
      art::Shape hull = art::polygon({{4, 8}, {86, 30}, {4, 52}, {18, 30}});
      art::fill(img, hull, art::Paint::linear({4, 0}, art::darker(c, 0.3f), {86, 0}, art::lighter(c, 0.4f)));
      art::stroke(img, hull, 3, art::Paint::solid(art::darker(c, 0.6f)));
    });
    book.add(Pic(("shot" + std::to_string(k)).c_str()), {24, 60}, [c](art::Image& img) {
      art::glowing_capsule(img, {c, {1, 1, 1, 1}, c.with_alpha(0.45f)});
    });
  }
  book.add(Pic("piece"), {30, 16}, [](art::Image& img) {
    art::fill(img, art::rounded_rect({2, 2}, {28, 14}, 4), art::Paint::solid(Color::hex(0xFFEB3B)));
  });
  book.add(Pic("fin"), {40, 20}, [](art::Image& img) {
    art::fill(img, art::rounded_rect({2, 4}, {38, 16}, 6), art::Paint::solid({0.85f, 0.9f, 1, 1}));
  });
  book.add(Pic("bomb"), {120, 120}, [](art::Image& img) {
    art::Shape b = art::spiky({60, 60}, 34, 52, 10, 2.5f);
    art::glow(img, b, 10, kTint[7].with_alpha(0.6f));
    art::fill(img, b, art::Paint::radial({50, 48}, 56, {1, 0.85f, 1, 1}, kTint[7]));
  });
  book.add(Pic("glow"), {60, 60}, [](art::Image& img) { Glowball(img, 60, kTint[7]); });
  book.add(Pic("blade"), {40, 40}, [](art::Image& img) {
    art::Shape b = art::polygon({{20, 2}, {36, 30}, {20, 38}, {4, 30}});
    art::fill(img, b, art::Paint::linear({4, 0}, {1, 1, 1, 1}, {36, 0}, Color::hex(0x90A4AE)));
  });
  book.add(Pic("leaf"), {200, 200}, [](art::Image& img) {
    art::Shape l = art::spiky({100, 100}, 30, 96, 4, 1.6f, 45);
    art::fill(img, l,
              art::Paint::radial({100, 100}, 96, Color::hex(0xFFFFFF, 0.5f), Color::hex(0xFF80AB, 0.35f)));
  });
  book.add(Pic("hub"), {60, 60}, [](art::Image& img) {
    art::fill(img, art::spiky({30, 30}, 14, 28, 6, 2), art::Paint::solid(Color::hex(0xCFD8DC)));
    art::fill(img, art::circle({30, 30}, 8), art::Paint::solid(Color::hex(0x455A64)));
  });
  book.add(Pic("dot"), {30, 30}, [](art::Image& img) {
    art::fill(img, art::circle({15, 15}, 12), art::Paint::solid({1, 1, 1, 1}));
  });
  // These names are the ones RegisterViceTemplates passes to Effect; a new explosion needs an
  // entry in both places.
  const struct {
    const char* name;
    Color c;
  } rings[] = {{"boom2", kTint[2]}, {"boom3", kTint[3]}, {"boom4", kTint[4]}, {"boom7", kTint[7]}};
  for (const auto& r : rings) {
    const Color c = r.c;
    book.add(Pic(r.name), {120, 120}, [c](art::Image& img) { Ring(img, 120, c); });
  }
}

// Returns the sprite so that the caller can go on to flip it, move its pivot or keep a pointer to
// it.
engine::Sprite& AddSprite(engine::GameObject& go, const std::string& picture, Vec2 size, int order) {
  auto& sprite = go.add_component<engine::Sprite>(engine::Picture(picture), size);
  sprite.sorting_order = order;
  return sprite;
}

// Creates an object under the parent. Position and rotation are local, so parts nested this way
// follow their pod, wing or drone when it moves.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, Vec3 at, float rotation = 0) {
  engine::GameObject& go = parent.scene().create(name, &parent);
  go.transform().set_local_position(at);
  go.transform().set_local_rotation(rotation);
  return go;
}

// Marks the root as a bullet by tag and layer. Children added by the builders, such as the
// missile's tail, do not get the mark.
void Shot(engine::GameObject& root) {
  root.set_tag("Bullet");
  root.set_layer(splitfire::GameLayers::Bullet);
}

// An effect that bursts where it is placed and goes back to its pool.
void Effect(engine::GameObject& root, const char* picture, float size, Color c) {
  // Switched off while it is put together, so the components do not run with their default fields;
  // the last line enables them with the final values.
  root.set_active(false);
  AddSprite(root, Pic(picture), {size, size}, kEffectOrder);
  auto& burst = root.add_component<engine::ParticleBurst>();
  burst.color = art::lighter(c, 0.3f);
  burst.end_color = c.with_alpha(0);
  burst.count = 10;
  burst.speed = 4;
  burst.life = 0.3f;
  burst.size = 0.16f;
  burst.sorting_order = kEffectOrder;
  burst.play_on_enable = false;
  // Longer than the particles' life of 0.3 s, so the sparks are gone before the object is taken
  // back.
  root.add_component<EffectRecycle>().delay = 0.4f;
  root.set_active(true);
}

// A muzzle flash that shows briefly each time it is switched on.
class Blink : public engine::Component {
 protected:
  // Each switch-on schedules the switch-off 0.12 s later. The timer starts from the enabling, so a
  // flash that is already lit has to be switched off first to count as a new one, as
  // VirusVice2Weapon::Fire does.
  void on_enable() override {
    engine::GameObject& self = game_object();
    invoke("hide", 0.12f, [&self] { self.set_active(false); });
  }
};

void BuildOrb(engine::GameObject& root) {
  Shot(root);
  AddSprite(root, Pic("orb"), {1.4f, 1.4f}, kShotOrder);
  root.add_component<engine::CircleCollider>(0.45f);
  root.add_component<ViceBullet1>();
}

// These are the full-grown sizes. Aim starts the shell at half scale, so it leaves the cannon at
// 0.18 by 0.31.
void BuildShell(engine::GameObject& root) {
  Shot(root);
  AddSprite(root, Pic("shell"), {0.36f, 0.62f}, kShotOrder);
  root.add_component<engine::CircleCollider>(0.18f);
  root.add_component<ViceBullet2>();
}

void BuildMissile(engine::GameObject& root) {
  Shot(root);
  // The tail is a separate child so that it can be hidden while the missile waits; MakeMissile
  // switches it off and Launch on. It sorts one below the body, which covers it where they
  // overlap.
  engine::GameObject& tail = Child(root, "Tail", {0, -0.75f, 0});
  AddSprite(tail, Pic("trail"), {0.3f, 1.1f}, kShotOrder - 1);
  AddSprite(root, Pic("missile"), {0.3f, 0.68f}, kShotOrder);
  root.add_component<engine::CircleCollider>(0.16f);
  root.add_component<ViceBullet4>()._tail = &tail;
}

// One builder for the bullets of weapons 5 and 6. k picks the picture, and speed replaces the 14
// that both types inherit, which is how weapon 6's shots come to fly at 16.
template <class Bullet>
void BuildDroneShot(engine::GameObject& root, int k, float speed) {
  Shot(root);
  AddSprite(root, Pic(("shot" + std::to_string(k)).c_str()), {0.16f, 0.42f}, kShotOrder);
  root.add_component<engine::BoxCollider>(Vec2{0.1f, 0.32f});
  root.add_component<Bullet>()._moveSpeed = speed;
}

void BuildBomb(engine::GameObject& root) {
  Shot(root);
  AddSprite(root, Pic("bomb"), {0.9f, 0.9f}, kShotOrder);
  root.add_component<engine::CircleCollider>(0.36f);
  root.add_component<ViceBullet7>();
}

// Hangs the wing pair on a mount and hands it to ViceWeaponEffect. The same spread places the
// wings and sets the effect's end positions, for instance -1.25 and 1.25 on mount 1, so the two
// cannot drift apart. One picture serves both sides, mirrored on the left.
ViceWeaponEffect& Wings(engine::GameObject& mount, int k, float spread) {
  engine::GameObject& l = Child(mount, "LeftWing", {-spread, -0.1f, 0});
  engine::GameObject& r = Child(mount, "RightWing", {spread, -0.1f, 0});
  AddSprite(l, Pic(("wing" + std::to_string(k)).c_str()), {0.7f, 0.58f}, kMountOrder).flip_x = true;
  AddSprite(r, Pic(("wing" + std::to_string(k)).c_str()), {0.7f, 0.58f}, kMountOrder);
  auto& effect = mount.add_component<ViceWeaponEffect>();
  effect.leftEndX = -spread;
  effect.rightEndX = spread;
  effect._leftWing = &l;
  effect._rightWing = &r;
  return effect;
}

// Adds a weapon body one order above the wings. Callers hang rotors, lights and shoot points on
// the returned object.
engine::GameObject& PodAt(engine::GameObject& mount, int k, Vec3 at, float height = 0.8f) {
  engine::GameObject& pod = Child(mount, "Pod", at);
  AddSprite(pod, Pic(("pod" + std::to_string(k)).c_str()), {0.42f, height}, kMountOrder + 1);
  return pod;
}

void Mount1(engine::GameObject& m) {
  auto& w = m.add_component<VirusVice1Weapon>();
  // side is the sign of x as well as the choice of members: -1 builds the left half and fills the
  // left pointers, 1 the right. Both passes are needed, or one side of the weapon is left without
  // its parts.
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& pod = PodAt(m, 1, {side * 0.95f, -0.2f, 0});
    engine::GameObject& rotor = Child(pod, "Rotor", {0, -0.1f, 0});
    AddSprite(rotor, Pic("rotor"), {0.6f, 0.6f}, kMountOrder + 2);
    // The orb waits here until it is released, 0.35 above the mount's origin: the pod's -0.2 plus
    // 0.55.
    engine::GameObject& at = Child(pod, "ShootPos", {0, 0.55f, 0});
    (side < 0 ? w._leftminWing : w._rightminWing) = &rotor;
    (side < 0 ? w._leftShootPos : w._rightShootPos) = &at;
  }
}

void Mount2(engine::GameObject& m) {
  auto& w = m.add_component<VirusVice2Weapon>();
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& pod = PodAt(m, 2, {side * 0.9f, -0.1f, 0}, 1.0f);
    engine::GameObject& at = Child(pod, "ShootPos", {0, 0.6f, 0});
    engine::GameObject& flash = Child(at, "Juhuo", {0, 0.1f, 0});
    AddSprite(flash, Pic("flash"), {0.55f, 0.55f}, kEffectOrder);
    flash.add_component<Blink>();
    // Starts dark; Fire switches it on with each shot and Blink puts it out again.
    flash.set_active(false);
    (side < 0 ? w._leftShootPos : w._rightShootPos) = &at;
    (side < 0 ? w.juhuoL : w.juhuoR) = &flash;
  }
}

void Mount3(engine::GameObject& m) {
  auto& w = m.add_component<VirusVice3Weapon>();
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& pod = PodAt(m, 3, {side * 0.85f, -0.15f, 0});
    engine::GameObject& light = Child(pod, "Light", {0, -0.2f, 0});
    AddSprite(light, Pic("light"), {0.25f, 0.25f}, kMountOrder + 2);
    engine::GameObject& beam = Child(pod, "Beam", {0, 0.4f, 0});
    auto& sprite = AddSprite(beam, Pic("beam"), {0.5f, 12}, kShotOrder);
    // The pivot is on the bottom edge, so the 12 units of beam reach upward from the pod instead
    // of spreading both ways from its anchor.
    sprite.pivot = {0.5f, 0};
    auto& b = beam.add_component<ViceBullet3>();
    // Markers 0.18 to either side of the beam's middle, a little inside its drawn half-width of
    // 0.25.
    b.leftPos = &Child(beam, "LeftPos", {-0.18f, 0, 0});
    b.rightPos = &Child(beam, "RightPos", {0.18f, 0, 0});
    // The emitter's nozzle burns what touches it.
    engine::GameObject& nozzle = Child(pod, "Jiguang", {0, 0.35f, 0});
    // Marked by hand like a shot, because the nozzle is a fixed part of the mount and not built
    // from a bullet template.
    nozzle.set_tag("Bullet");
    nozzle.set_layer(splitfire::GameLayers::Bullet);
    nozzle.add_component<engine::CircleCollider>(0.2f);
    nozzle.add_component<Jiguang>();
    (side < 0 ? w._lefMiniWing : w._rightMiniWing) = &light;
    (side < 0 ? w._viceBullet3 : w._viceBullet3_2) = &b;
  }
}

void Mount4(engine::GameObject& m) {
  auto& w = m.add_component<VirusVice4Weapon>();
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& pod = PodAt(m, 4, {side * 0.9f, -0.25f, 0}, 0.6f);
    (side < 0 ? w.leftShootPos : w.rightShootPos) = &Child(pod, "ShootPos", {0, 0.35f, 0});
  }
}

// Builds either drone mount. Both weapons keep their parts in ViceDroneWeapon and both drones in
// ViceMiniCanon, so the two mounts differ just in component types and in the pictures chosen by k.
template <class Weapon, class Canon>
void DroneMount(engine::GameObject& m, int k) {
  auto& w = m.add_component<Weapon>();
  // Bare carriers without a sprite, apart from the pair that Wings draws. Docks, ready points and
  // drones are placed relative to them.
  w._leftWing = &Child(m, "DroneWingL", {-0.75f, -0.2f, 0});
  w._rightWing = &Child(m, "DroneWingR", {0.75f, -0.2f, 0});
  // Docked nose up on the wings; out, they stand in an arc above the ship.
  const Vec3 docks[4] = {{-0.1f, 0.25f, 0}, {-0.45f, -0.15f, 0}, {0.45f, -0.15f, 0}, {0.1f, 0.25f, 0}};
  const Vec3 ready[4] = {{-0.6f, 1.6f, 0}, {-1.3f, 0.9f, 0}, {1.3f, 0.9f, 0}, {0.6f, 1.6f, 0}};
  for (int i = 0; i < 4; ++i) {
    // The split at 2 has to match ViceDroneWeapon::WingOf, which picks the wing for an index in
    // the same way.
    engine::GameObject& wing = *(i < 2 ? w._leftWing : w._rightWing);
    const std::size_t u = static_cast<std::size_t>(i);
    // Dock, ready point and drone share the index i. The 90 degrees turn the right axis, along
    // which a drone flies, to point up.
    w._dockPoss[u] = &Child(wing, "Dock" + std::to_string(i), docks[i], 90);
    w.readyPoss[u] = &Child(wing, "Ready" + std::to_string(i), ready[i], 90);
    // Created at the very pose of its dock, so the drone begins docked.
    engine::GameObject& drone = Child(wing, "Drone" + std::to_string(i), docks[i], 90);
    AddSprite(drone, Pic(("drone" + std::to_string(k)).c_str()), {0.6f, 0.4f}, kMountOrder + 3);
    auto& canon = drone.add_component<Canon>();
    for (int p = 0; p < 3; ++p) {
      // The pieces sit in a row along the hull at x -0.14, -0.04 and 0.06, so index 0 is the
      // rearmost.
      engine::GameObject& piece = Child(drone, "Piece", {-0.14f + 0.1f * p, 0, 0}, 90);
      // Plus 4 gives 20009, the highest offset used on a mount and still one below the hull.
      AddSprite(piece, Pic("piece"), {0.12f, 0.06f}, kMountOrder + 4);
      canon._pieces[static_cast<std::size_t>(p)] = &piece;
    }
    canon._leftWing = &Child(drone, "FinL", {-0.05f, 0.16f, 0});
    canon._rightWing = &Child(drone, "FinR", {-0.05f, -0.16f, 0});
    AddSprite(*canon._leftWing, Pic("fin"), {0.2f, 0.08f}, kMountOrder + 2);
    AddSprite(*canon._rightWing, Pic("fin"), {0.2f, 0.08f}, kMountOrder + 2);
    // Turned back by 90 degrees against the drone, so the muzzle's up axis falls on the drone's
    // right axis. Bullets travel along their up axis, so without this turn they would leave
    // sideways.
    canon._shootPos = &Child(drone, "Muzzle", {0.28f, 0, 0}, -90);
    canon._shootEffect = &Child(*canon._shootPos, "Flash", {0, 0.05f, 0});
    AddSprite(*canon._shootEffect, Pic("flash"), {0.3f, 0.3f}, kEffectOrder);
    // Invisible through zero scale while staying active, unlike the flash of weapon 2, which is
    // switched on and off.
    canon._shootEffect->transform().set_local_scale({0, 0, 1});
    w._miniCanons[u] = &canon;
  }
}

void Mount7(engine::GameObject& m) {
  auto& w = m.add_component<VirusVice7Weapon>();
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& wing = Child(m, side < 0 ? "BombWingL" : "BombWingR", {side * 0.6f, -0.2f, 0});
    engine::GameObject& plate = Child(wing, "Plate", {side * 0.35f, 0, 0});
    // Drawn facing right, so the plate is mirrored on the left side. It hangs on the wing object,
    // which has no sprite of its own and carries plate and glow together.
    AddSprite(plate, Pic("wing7"), {0.75f, 0.62f}, kMountOrder + 1).flip_x = side < 0;
    engine::GameObject& glow = Child(plate, "Glow", {side * 0.1f, 0.05f, 0});
    AddSprite(glow, Pic("glow"), {0.3f, 0.3f}, kMountOrder + 2);
    (side < 0 ? w._lefWing : w._righWing) = &wing;
    (side < 0 ? w._leftEffect : w._rightEffect) = &glow;
  }
  // One point for both sides, in the middle and 1.1 above the mount's origin.
  w._shootPos = &Child(m, "ShootPos", {0, 1.1f, 0});
}

void Mount8(engine::GameObject& m) {
  auto& w = m.add_component<VirusVice8Weapon>();
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& wing = Child(m, side < 0 ? "BladeWingL" : "BladeWingR", {side * 0.8f, 0, 0});
    engine::GameObject& drone = Child(wing, "Blade", {0, 0, 0});
    // The blade itself is what strikes, so it carries the bullet tag and layer although it stays
    // on the mount.
    drone.set_tag("Bullet");
    drone.set_layer(splitfire::GameLayers::Bullet);
    // Half the 2.6 width of the leaf sprite, so the reach matches what is drawn; change the two
    // together.
    drone.add_component<engine::CircleCollider>(1.3f);
    auto& canon = drone.add_component<VirusVice8MiniCanon>();
    // Leaf, hub and dot are separate children, each with its own pointer in the canon, so they can
    // be turned or faded independently of the collider's object.
    engine::GameObject& leaf = Child(drone, "Leaf", {0, 0, 0});
    canon._leafRenderer = &AddSprite(leaf, Pic("leaf"), {2.6f, 2.6f}, kMountOrder + 1);
    canon.leafTransform = &leaf;
    engine::GameObject& hub = Child(drone, "Hub", {0, 0, 0});
    AddSprite(hub, Pic("hub"), {0.45f, 0.45f}, kMountOrder + 3);
    canon.dartTransform = &hub;
    for (std::size_t i = 0; i < 4; ++i) {
      // The four darts share the hub's centre and differ in angle alone: -90, 0, 90 and 180
      // degrees. They sort below the hub, which covers their middle.
      engine::GameObject& part = Child(hub, "Dart", {0, 0, 0}, static_cast<float>(i) * 90 - 90);
      AddSprite(part, Pic("blade"), {0.2f, 0.2f}, kMountOrder + 2);
      canon.dartLeafTransform[i] = &part;
    }
    engine::GameObject& dot = Child(drone, "Dot", {0, 0, 0});
    canon._dotRenderer = &AddSprite(dot, Pic("dot"), {0.16f, 0.16f}, kMountOrder + 4);
    (side < 0 ? w._leftWing : w._rightWing) = &wing;
    (side < 0 ? w._leftMiniCanon : w._rightMiniCanon) = &canon;
  }
}

}  // namespace

// Names of the shots that are spawned from templates; each must match a name registered in
// RegisterViceTemplates. Weapons 3 and 8 have no entry because their beam and blades are built
// into the mount. The list is static, so the returned reference stays valid.
const std::vector<std::string>& ViceBulletNames() {
  static const std::vector<std::string> names = {"ViceBullet_1", "ViceBullet_2", "ViceBullet_4",
                                                 "ViceBullet_5", "ViceBullet_6", "ViceBullet_7"};
  return names;
}

// The explosion templates, under the same rule: a name listed here needs its registration below.
const std::vector<std::string>& ViceEffectNames() {
  static const std::vector<std::string> names = {"ViceBullet2Explosion", "ViceBullet3Explosion",
                                                 "ViceBullet4Explosion", "ViceBullet7Explosion"};
  return names;
}

void RegisterViceTemplates(engine::Scene& scene) {
  AddPictures(scene.context());
  // One name stands for the ten, since they are registered together. The pictures come before this
  // test because they are kept by context and have their own guard, while the templates belong to
  // the scene.
  if (scene.has_template("ViceBullet_1")) return;
  scene.register_template("ViceBullet_1", BuildOrb);
  scene.register_template("ViceBullet_2", BuildShell);
  scene.register_template("ViceBullet_4", BuildMissile);
  // The lambda supplies the number and speed that the builder needs beyond the root object a
  // template passes in.
  scene.register_template("ViceBullet_5",
                          [](engine::GameObject& r) { BuildDroneShot<ViceBullet5>(r, 5, 14); });
  scene.register_template("ViceBullet_6",
                          [](engine::GameObject& r) { BuildDroneShot<ViceBullet6>(r, 6, 16); });
  scene.register_template("ViceBullet_7", BuildBomb);
  scene.register_template("ViceBullet2Explosion",
                          [](engine::GameObject& r) { Effect(r, "boom2", 1.6f, kTint[2]); });
  scene.register_template("ViceBullet3Explosion",
                          [](engine::GameObject& r) { Effect(r, "boom3", 0.6f, kTint[3]); });
  scene.register_template("ViceBullet4Explosion",
                          [](engine::GameObject& r) { Effect(r, "boom4", 0.7f, kTint[4]); });
  scene.register_template("ViceBullet7Explosion",
                          [](engine::GameObject& r) { Effect(r, "boom7", 2.4f, kTint[7]); });
}

// Fits one mount with the wings and weapon of its index. Index 0 gets wings alone, and an index
// outside 0 to 8 leaves the mount as it was. Call it once for a mount: the parts are created
// without a check, so a second call would add a second set.
void BuildViceWeaponMount(engine::GameObject& mount, int index) {
  AddPictures(mount.context());
  static constexpr float kSpread[9] = {0.85f, 1.25f, 1.2f, 1.15f, 1.2f, 1.3f, 1.3f, 1.3f, 1.25f};
  // Has to come before Wings, because kSpread has nine entries and a bad index would read outside
  // it.
  if (index < 0 || index > 8) return;
  Wings(mount, index, kSpread[index]);
  switch (index) {
    case 1:
      Mount1(mount);
      break;
    case 2:
      Mount2(mount);
      break;
    case 3:
      Mount3(mount);
      break;
    case 4:
      Mount4(mount);
      break;
    case 5:
      DroneMount<VirusVice5Weapon, VirusVice5MiniCanon>(mount, 5);
      break;
    case 6:
      DroneMount<VirusVice6Weapon, VirusVice6MiniCanon>(mount, 6);
      break;
    case 7:
      Mount7(mount);
      break;
    case 8:
      Mount8(mount);
      break;
    default:
      break;
  }
  // Looked up through the base class, so one line serves the eight weapon types. Mount 0 is given
  // no weapon here, hence the test.
  if (auto* weapon = mount.get_component<BaseVirusViceWeapon>()) weapon->slot = index;
}

void BuildViceWeaponMounts(VirusPlayer& player) {
  // The position in the player's list is the weapon index. The list may be shorter than nine or
  // hold null entries, which are passed over; entries beyond the ninth are ignored.
  for (std::size_t i = 0; i < player._weaponList.size() && i < 9; ++i)
    if (engine::GameObject* mount = player._weaponList[i]) BuildViceWeaponMount(*mount, static_cast<int>(i));
}
