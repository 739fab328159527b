/*
 * Lays out the eight vice weapons in two rows of four, each on its own small ship and posed as if
 * in the middle of firing. build_weapons_sheet builds the mount for a number, then calls the pose
 * function of that weapon, which sets the mount's parts and places shots, explosions and targets
 * around the ship. Shots and effects come from templates that must be registered first, and their
 * components are disabled so that they stay where they are put. The pose functions share a Cell,
 * which turns offsets from the ship into scene positions.
 */
#include "app/showcase_weapons.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/world_text.h"
#include "player/player_templates.h"
#include "player/virus_player_bullet.h"
#include "viceweapon/vice_beam.h"
#include "viceweapon/vice_blade.h"
#include "viceweapon/vice_bomb.h"
#include "viceweapon/vice_drones.h"
#include "viceweapon/vice_missile.h"
#include "viceweapon/vice_orb.h"
#include "viceweapon/vice_shell.h"
#include "viceweapon/vice_templates.h"

namespace splitfire {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
namespace art = engine::art;

constexpr float kShipScale = 0.6f;
// Four cells of 2.7 fill the 10.8 wide backdrop, and the vertical dividers at -2.7, 0 and 2.7 fall
// on the cell borders.
constexpr float kCellWidth = 2.7f;

// Holds references only, so it is valid just for the pass of the loop that creates it.
struct Cell {
  engine::Scene& scene;
  GameObject& ship;
  GameObject& mount;
  Vec3 base;  // the ship's position

  // Offsets are in world units and are not shrunk by kShipScale. In the first cell, based at
  // (-4.05, 2.4), At(0.55, 2.2) gives (-3.5, 4.6).
  Vec3 At(float dx, float dy) const { return {base.x + dx, base.y + dy, 0}; }
};

// Everything but the pictures stops: nothing moves, hides or goes back to a pool.
void HoldStill(GameObject& go) {
  // Drawables stay enabled, or the object would no longer be shown. The others are disabled, not
  // removed, so callers can still fetch them and use their fields, as Missiles does with _tail.
  std::vector<engine::Component*> parts;
  go.get_components(parts);
  for (auto* c : parts)
    if (!dynamic_cast<engine::SceneDrawable*>(c)) c->set_enabled(false);
}

// A shot or effect from its template, held still where it is put.
GameObject& Posed(engine::Scene& scene, const char* name, Vec3 at, float scale = 1, float rotation = 0) {
  // The name must be a registered template, because the result is dereferenced at once.
  GameObject& go = *scene.instantiate(name);
  go.transform().set_position(at);
  go.transform().set_local_scale({scale, scale, 1});
  go.transform().set_rotation(rotation);
  HoldStill(go);
  // A return that is already scheduled is cancelled as well, so the effect does not depend on the
  // disabled component to stay in view.
  if (auto* recycle = go.get_component<EffectRecycle>()) recycle->cancel_invoke();
  return go;
}

void Target(engine::Scene& scene, Vec3 at, float size) {
  GameObject& go = scene.create("Target");
  go.transform().set_position(at);
  go.add_component<engine::Sprite>(engine::Picture("sheet/target"), engine::Vec2{size, size}).sorting_order =
      100;
}

// Gives the rotation in degrees that points an upward-facing picture along (dx, dy). Straight up
// gives 0, right gives -90 and left gives 90.
float Heading(float dx, float dy) { return std::atan2(-dx, dy) * engine::kRadToDeg; }

void Orbs(Cell& c) {
  auto& w = *c.mount.get_component<VirusVice1Weapon>();
  for (GameObject* at : {w._leftShootPos, w._rightShootPos}) {
    GameObject& orb = Posed(c.scene, "ViceBullet_1", {}, 0.27f);
    // The local position is zeroed after the parenting, so the orb sits exactly on the shoot point
    // and the position passed to Posed does not matter.
    orb.set_parent(at, false);
    orb.transform().set_local_position({0, 0, 0});
  }
  w._leftminWing->transform().set_local_rotation(25);
  w._rightminWing->transform().set_local_rotation(-40);
  Posed(c.scene, "ViceBullet_1", c.At(0.55f, 2.2f), 0.42f);
  Posed(c.scene, "ViceBullet_1", c.At(-0.55f, 4.4f), 0.55f);
  Target(c.scene, c.At(0.55f, 6.3f), 0.9f);
  Posed(c.scene, "ViceBullet_1", c.At(0.55f, 6.3f), 0.55f);
}

void Shells(Cell& c) {
  auto& w = *c.mount.get_component<VirusVice2Weapon>();
  HoldStill(*w.juhuoR);  // the flash would hide itself again
  w.juhuoR->set_active(true);
  // In the convention of Heading, -5 leans the shell on the right outwards to the right, and 5
  // leans the one on the left to the left.
  Posed(c.scene, "ViceBullet_2", c.At(0.65f, 1.6f), 0.75f, -5);
  Posed(c.scene, "ViceBullet_2", c.At(-0.9f, 3.6f), 1, 5);
  Target(c.scene, c.At(0.9f, 5.6f), 0.8f);
  Posed(c.scene, "ViceBullet2Explosion", c.At(0.9f, 5.6f), 1);
}

void Beams(Cell& c) {
  auto& w = *c.mount.get_component<VirusVice3Weapon>();
  w._viceBullet3->transform().set_local_scale({0.9f, 1.25f, 1});
  w._viceBullet3_2->transform().set_local_scale({0.9f, 1.25f, 1});
  // The beams belong to the mount, so their x is read back from the world position and made
  // relative to the ship. Targets and bursts then stay in line with the beams if the mount's
  // layout changes.
  const float lx = w._viceBullet3->transform().position().x - c.base.x;
  const float rx = w._viceBullet3_2->transform().position().x - c.base.x;
  Target(c.scene, c.At(lx, 4.5f), 0.8f);
  // The burst sits on the target's lower edge, where a beam from below meets it: 4.5 - 0.8 / 2 =
  // 4.1, and for the other beam 6.4 - 0.7 / 2 = 6.05.
  Posed(c.scene, "ViceBullet3Explosion", c.At(lx, 4.1f), 1.3f);
  Target(c.scene, c.At(rx, 6.4f), 0.7f);
  Posed(c.scene, "ViceBullet3Explosion", c.At(rx, 6.05f), 1.3f);
}

void Missiles(Cell& c) {
  auto& w = *c.mount.get_component<VirusVice4Weapon>();
  GameObject& waiting = Posed(c.scene, "ViceBullet_4", {}, 1);
  waiting.set_parent(w.rightShootPos, false);
  waiting.transform().set_local_position({0, 0, 0});
  // This missile still waits on its mount, so it shows no tail, unlike the two in flight.
  waiting.get_component<ViceBullet4>()->_tail->set_active(false);
  Target(c.scene, c.At(0.7f, 6.2f), 0.9f);
  // The two headings come to about -14 and -27 degrees, so the missiles lean further towards the
  // target on the right as they climb.
  Posed(c.scene, "ViceBullet_4", c.At(-0.8f, 2.4f), 1, Heading(0.25f, 1));
  Posed(c.scene, "ViceBullet_4", c.At(-0.1f, 4.6f), 1, Heading(0.5f, 1));
  Posed(c.scene, "ViceBullet4Explosion", c.At(0.7f, 6.2f), 1.6f);
}

// With aroundTarget the drones ring the target and aim inwards; otherwise they stand at the ready
// positions and aim from there. The choice is an ordinary if, so both branches are compiled for
// both weapons and each type needs _miniCanons and readyPoss.
template <class Weapon>
void DronesOut(Cell& c, bool aroundTarget) {
  auto& w = *c.mount.get_component<Weapon>();
  const Vec3 target = c.At(0, aroundTarget ? 5.2f : 6);
  Target(c.scene, target, 0.85f);
  for (int i = 0; i < 4; ++i) {
    ViceMiniCanon& drone = *w._miniCanons[static_cast<std::size_t>(i)];
    Vec3 at;
    if (aroundTarget) {
      // The angles are 25, 120, 215 and 310 degrees. Subtracting the offset puts the first drone
      // at the lower left, about 0.95 left of the target and 0.44 below it.
      const float a = (25 + 95.0f * i) * engine::kDegToRad;
      at = {target.x - std::cos(a) * 1.05f, target.y - std::sin(a) * 1.05f, 0};
    } else {
      at = w.readyPoss[static_cast<std::size_t>(i)]->transform().position();
    }
    // Detached before it is placed, so the ship's scale no longer applies and has to be included
    // by hand: 0.6 * 1.3 = 0.78.
    drone.game_object().set_parent(nullptr, false);
    drone.transform().set_position(at);
    drone.transform().set_local_scale({kShipScale * 1.3f, kShipScale * 1.3f, 1});
    // The angle is measured from the x axis, not with Heading, because a drone points right at
    // rotation 0 while the shots point up.
    drone.transform().set_rotation(std::atan2(target.y - at.y, target.x - at.x) * engine::kRadToDeg);
    // The four drones show 3, 2, 1 and 3 pieces.
    for (int p = 0; p < 3 - i % 3; ++p) drone._pieces[static_cast<std::size_t>(p)]->set_active(true);
    drone._leftWing->transform().set_local_rotation(-45);
    drone._rightWing->transform().set_local_rotation(45);
    drone._shootEffect->transform().set_local_scale({1, 1, 1});
    // Read only after the drone's position, scale and rotation are set, since the muzzle moves
    // with them. The shot is then placed 45 percent of the way from the muzzle to the target.
    const Vec3 muzzle = drone._shootPos->transform().position();
    const Vec3 mid{(muzzle.x * 0.55f + target.x * 0.45f), (muzzle.y * 0.55f + target.y * 0.45f), 0};
    Posed(c.scene, aroundTarget ? "ViceBullet_5" : "ViceBullet_6", mid, 1,
          Heading(target.x - muzzle.x, target.y - muzzle.y));
  }
}

void Bomb(Cell& c) {
  auto& w = *c.mount.get_component<VirusVice7Weapon>();
  w._lefWing->transform().set_local_rotation(-15);
  w._righWing->transform().set_local_rotation(15);
  w._leftEffect->set_active(false);
  w._rightEffect->set_active(false);
  Posed(c.scene, "ViceBullet_7", c.At(0, 2.6f), 0.8f);
  Target(c.scene, c.At(-0.45f, 6.0f), 0.7f);
  Target(c.scene, c.At(0.6f, 6.6f), 0.6f);
  // One blast lies between the two targets, so it is seen to reach both.
  Posed(c.scene, "ViceBullet7Explosion", c.At(0.1f, 6.2f), 1);
}

void Blades(Cell& c) {
  auto& w = *c.mount.get_component<VirusVice8Weapon>();
  // The spread and height come from the weapon's own constants, so the pose follows when those
  // change.
  w._leftWing->transform().set_local_position({-VirusVice8Weapon::kSpreadX, VirusVice8Weapon::kRaisedY, 0});
  w._rightWing->transform().set_local_position({VirusVice8Weapon::kSpreadX, VirusVice8Weapon::kRaisedY, 0});
  // Right, up, left and down, in the order of dartLeafTransform; multiplied by kReach they put the
  // four leaves at their full reach.
  static constexpr float kDirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (auto* blade : {w._leftMiniCanon, w._rightMiniCanon}) {
    blade->leafTransform->set_active(true);
    blade->leafTransform->transform().set_local_rotation(blade == w._leftMiniCanon ? 20 : 55);
    blade->dartTransform->transform().set_local_rotation(blade == w._leftMiniCanon ? 10 : 35);
    blade->_leafRenderer->color.a = 1;
    for (std::size_t i = 0; i < 4; ++i) {
      blade->dartLeafTransform[i]->transform().set_local_position(
          {kDirs[i][0] * VirusVice8MiniCanon::kReach, kDirs[i][1] * VirusVice8MiniCanon::kReach, 0});
      blade->dartLeafTransform[i]->transform().set_local_scale({3.5f, 3.5f, 1});
    }
  }
  Target(c.scene, c.At(0.8f, 4.1f), 0.7f);
}

void Label(engine::Scene& scene, Vec3 at, int index) {
  GameObject& go = scene.create("Label");
  go.transform().set_position(at);
  auto& text = go.add_component<engine::WorldText>(std::to_string(index));
  text.style.size = 60;
  text.color = Color::hex(0xFFF3B0);
  text.box = {2, 1};
  text.sorting_order = 30000;
}

}  // namespace

void build_weapons_sheet(engine::Context& context) {
  engine::Scene& scene = context.scene();
  RegisterPlayerTemplates(scene);
  engine::PictureBook& book = engine::PictureBook::of(context);
  // One name stands for all three pictures, so a further sheet/ picture belongs inside this block.
  // A book that already has them is left alone.
  if (!book.has("sheet/backdrop")) {
    book.add("sheet/backdrop", {540, 960}, [](art::Image& img) { art::backdrop(img, {}); });
    book.add("sheet/target", {160, 160}, [](art::Image& img) {
      art::CreatureLook look;
      look.body = Color::hex(0x7CB342);
      art::creature(img, look);
    });
    book.add("sheet/divider", {8, 8},
             [](art::Image& img) { art::fill_all(img, art::Paint::solid(Color::hex(0x9FB8FF, 0.25f))); });
  }
  GameObject& back = scene.create("Backdrop");
  back.transform().set_position({0, 1, 0});
  back.add_component<engine::Sprite>(engine::Picture("sheet/backdrop"), engine::Vec2{10.8f, 19.2f})
      .sorting_order = -100;
  for (float x : {-2.7f, 0.0f, 2.7f}) {
    GameObject& line = scene.create("Divider");
    line.transform().set_position({x, 1, 0});
    line.add_component<engine::Sprite>(engine::Picture("sheet/divider"), engine::Vec2{0.03f, 19.2f})
        .sorting_order = -90;
  }
  GameObject& middle = scene.create("Divider");
  middle.transform().set_position({0, 1.2f, 0});
  middle.add_component<engine::Sprite>(engine::Picture("sheet/divider"), engine::Vec2{10.8f, 0.03f})
      .sorting_order = -90;

  for (int k = 1; k <= 8; ++k) {
    const int col = (k - 1) % 4;
    const int row = (k - 1) / 4;
    // Weapon 6 has column 1 and row 1, so its ship stands at (-4.05 + 2.7, -7.3) = (-1.35, -7.3).
    // The upper row starts 1.2 above the middle divider.
    const Vec3 base{-4.05f + kCellWidth * col, row == 0 ? 2.4f : -7.3f, 0};
    GameObject& ship = scene.create("SheetShip" + std::to_string(k));
    ship.transform().set_position(base);
    ship.transform().set_local_scale({kShipScale, kShipScale, 1});
    // Order 20010 puts the ship over the targets at 100 and under the number labels at 30000.
    ship.add_component<engine::Sprite>(engine::Picture("player/ship"), engine::Vec2{1.5f, 1.85f})
        .sorting_order = 20010;
    GameObject& mount = scene.create("Weapon" + std::to_string(k), &ship);
    // The mount must be built before the pose, and the number must match the case below: each pose
    // function fetches its own weapon class from the mount and dereferences it.
    BuildViceWeaponMount(mount, k);
    // The sheet has no save: the beams' contact damage would read it.
    std::vector<Jiguang*> burners;
    mount.get_components_in_children(burners, true);
    for (auto* burner : burners) burner->set_enabled(false);
    Cell cell{scene, ship, mount, base};
    switch (k) {
      case 1:
        Orbs(cell);
        break;
      case 2:
        Shells(cell);
        break;
      case 3:
        Beams(cell);
        break;
      case 4:
        Missiles(cell);
        break;
      case 5:
        DronesOut<VirusVice5Weapon>(cell, true);
        break;
      case 6:
        DronesOut<VirusVice6Weapon>(cell, false);
        break;
      case 7:
        Bomb(cell);
        break;
      default:
        Blades(cell);
        break;
    }
    Label(scene, {base.x - 1.0f, base.y + 7.7f, 0}, k);
  }
}

}  // namespace splitfire
