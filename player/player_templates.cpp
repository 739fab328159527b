/*
 * Draws the ship's pictures in code and builds the objects that show them. InstallPlayerSide is
 * the widest entry: it registers the templates if the scene lacks them, finds or creates the two
 * pools, hands them their names and then fills the ship. Templates, pictures and pools are tied
 * together only by name strings, so a name has to be spelled the same in each place. The vice
 * weapons' templates, pool names and mounts are added along the same path.
 */
#include "player/player_templates.h"

#include <string>

#include "enemy/layers.h"
#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/world_text.h"
#include "foundation/named_pools.h"
#include "enemy/virus_fragment_mrg.h"
#include "player/hit_scale_effect.h"
#include "player/ui_virus_player_view.h"
#include "player/virus_player.h"
#include "player/virus_player_bullet.h"
#include "player/virus_player_move.h"
#include "player/virus_player_shoot.h"
#include "player/virus_player_shoot_effect.h"
#include "viceweapon/vice_templates.h"

namespace {

using engine::Color;
using engine::Vec2;
namespace art = engine::art;

// Shared by the code that paints the hit pictures and the code that lists them for the spark, so
// both agree on the names.
std::string HitPicture(int i) { return "player/hit" + std::to_string(i); }

constexpr Color kHull = Color::hex(0xE8F7FF);
constexpr Color kTrim = Color::hex(0x7FDBFF);
constexpr Color kCyan = Color::hex(0x22D3FF);
constexpr Color kGold = Color::hex(0xFFC928);

// Sorting: above every virus (the spawner gives them orders up to 2 x 5000 + 1), bullets
// under the ship, sparks and numbers over all.
constexpr int kBulletOrder = 20000;
constexpr int kShipOrder = 20010;
constexpr int kEffectOrder = 20020;

struct BulletLook {
  const char* name;
  art::CapsuleLook look;
  Vec2 size;            // world units
  float colliderWidth;  // the trigger box, narrower than the glow
};

// Each name is used as the template's name and, after "player/", as the picture's.
// PlayerBulletNames repeats it for the pools, so a row added here needs its name there as well.
const BulletLook kBullets[] = {
    {"BulletBlue", {kCyan, {1, 1, 1, 1}, Color::hex(0x22D3FF, 0.45f)}, {0.3f, 0.74f}, 0.16f},
    {"BulletPower",
     {Color::hex(0xFF8A1F), Color::hex(0xFFF4E0), Color::hex(0xFF8A1F, 0.5f)},
     {0.42f, 1.0f},
     0.22f},
    {"BulletCoin", {kGold, {1, 1, 1, 1}, Color::hex(0xFFC928, 0.45f)}, {0.3f, 0.74f}, 0.16f},
    {"BulletCoinPower",
     {Color::hex(0xFFB300), Color::hex(0xFFFBE8), Color::hex(0xFFD54A, 0.55f)},
     {0.42f, 1.0f},
     0.22f},
};

std::string BulletPicture(const char* name) { return std::string("player/") + name; }

void AddPictures(engine::Context& context) {
  engine::PictureBook& book = engine::PictureBook::of(context);
  // The ship's picture stands for the whole set. RegisterPlayerTemplates and BuildVirusPlayer both
  // call this, and whichever comes second finds the picture and adds nothing.
  if (book.has("player/ship")) return;
  book.add("player/ship", {150, 185}, [](art::Image& img) {
    art::ship(img, {kHull, kTrim, Color::hex(0x35C8FF)});
  });
  for (const BulletLook& b : kBullets) {
    art::CapsuleLook look = b.look;
    // A hundred picture units go to one world unit: 0.3 by 0.74 is painted at 30 by 74. The ship
    // keeps the same ratio, 150 by 185 for a sprite of 1.5 by 1.85.
    book.add(BulletPicture(b.name), {b.size.x * 100, b.size.y * 100},
             [look](art::Image& img) { art::glowing_capsule(img, look); });
  }
  // Muzzle ring: a thin cyan ring with a soft halo, pulsed by its scale.
  book.add("player/muzzle_ring", {80, 80}, [](art::Image& img) {
    art::Shape r = art::ring({40, 40}, 26, 5);
    art::glow(img, r, 10, kCyan.with_alpha(0.5f));
    art::fill(img, r, art::Paint::solid(kHull.with_alpha(0.9f)));
  });
  book.add("player/muzzle_coin", {70, 70}, [](art::Image& img) {
    art::Shape coin = art::circle({35, 35}, 22);
    art::glow(img, coin, 10, kGold.with_alpha(0.55f));
    art::fill(img, coin, art::Paint::radial({30, 30}, 24, art::lighter(kGold, 0.35f), kGold));
    art::stroke(img, art::circle({35, 35}, 15), 3, art::Paint::solid(art::darker(kGold, 0.25f)));
    art::fill(img, art::ellipse({28, 26}, {5, 3}), art::Paint::solid({1, 1, 1, 0.85f}));
  });
  // Shield: a pale cyan bubble, brighter at its rim.
  book.add("player/shield", {240, 240}, [](art::Image& img) {
    art::Shape bubble = art::circle({120, 120}, 104);
    // Clear in the middle and 0.22 opaque at the edge, because the bubble is sorted above the ship
    // and must let it show through.
    art::fill(img, bubble,
              art::Paint::radial({120, 120}, 104, kTrim.with_alpha(0.0f), kTrim.with_alpha(0.22f)));
    art::stroke(img, bubble, 4, art::Paint::solid(kHull.with_alpha(0.7f)));
    art::glow(img, bubble, 12, kCyan.with_alpha(0.4f));
    art::fill(img, art::ellipse({84, 70}, {22, 12}), art::Paint::solid({1, 1, 1, 0.45f}));
  });
  book.add("player/revive", {260, 260}, [](art::Image& img) {
    art::Shape r = art::ring({130, 130}, 112, 8);
    art::glow(img, r, 14, Color::hex(0x43D17A, 0.55f));
    art::fill(img, r, art::Paint::solid(Color::hex(0xB9F6CA)));
  });
  book.add("player/upgrade", {260, 260}, [](art::Image& img) {
    // White fades to fully clear cyan at radius 124, the disc's own edge, so the flash has no hard
    // outline.
    art::fill(img, art::circle({130, 130}, 124),
              art::Paint::radial({130, 130}, 124, Color{1, 1, 1, 0.45f}, kCyan.with_alpha(0)));
    art::stroke(img, art::spiky({130, 130}, 44, 120, 8, 3.0f), 4,
                art::Paint::solid(Color{1, 1, 0.85f, 0.7f}));
  });
  book.add("player/hit_star", {80, 80}, [](art::Image& img) {
    art::Shape star = art::spiky({40, 40}, 10, 36, 4, 3.5f, 45);
    art::glow(img, star, 8, Color::hex(0xFFF3B0, 0.6f));
    art::fill(img, star, art::Paint::radial({40, 40}, 36, {1, 1, 1, 1}, Color::hex(0xFDD835)));
  });
  // The flashes a hit picks from: a ring, an eight-point burst and a soft disc.
  for (int i = 0; i < 3; ++i)
    book.add(HitPicture(i), {96, 96}, [i](art::Image& img) {
      // The index is captured by value, so the painter does not depend on the loop variable still
      // being there when it runs.
      const Vec2 c{48, 48};
      const art::Paint core = art::Paint::radial(c, 44, {1, 1, 1, 0.95f}, Color::hex(0xFFF3B0, 0.4f));
      if (i == 0) {
        art::glow(img, art::ring(c, 30, 8), 8, Color::hex(0xFFF3B0, 0.5f));
        art::fill(img, art::ring(c, 30, 8), core, 1);
      } else if (i == 1) {
        art::Shape burst = art::spiky(c, 14, 44, 8, 2.5f, 22.5f);
        art::glow(img, burst, 6, Color::hex(0xFDD835, 0.5f));
        art::fill(img, burst, core, 1);
      } else {
        art::glow(img, art::circle(c, 22), 12, Color::hex(0xFFF3B0, 0.6f));
        art::fill(img, art::circle(c, 22), core, 1);
      }
    });
}

// The size is in world units and independent of the picture's own. The sprite is returned so that
// a caller can keep its address, as BuildHitEffect does.
engine::Sprite& AddSprite(engine::GameObject& go, const std::string& picture, Vec2 size, int order) {
  auto& sprite = go.add_component<engine::Sprite>(engine::Picture(picture), size);
  sprite.sorting_order = order;
  return sprite;
}

void BuildBullet(engine::GameObject& root, const BulletLook& look) {
  root.set_tag("Bullet");
  root.set_layer(splitfire::GameLayers::Bullet);
  AddSprite(root, BulletPicture(look.name), look.size, kBulletOrder);
  // The box takes 70 % of the picture's height: BulletBlue, 0.74 tall, gets 0.16 by 0.518, and
  // BulletPower 0.22 by 0.7.
  root.add_component<engine::BoxCollider>(Vec2{look.colliderWidth, look.size.y * 0.7f});
  root.add_component<VirusPlayerBulletMove>();
  root.add_component<VirusBulletDamage>();
}

// A white-yellow flash with a star thrown out and sparks, back in its pool when the sparks are
// out.
void BuildHitEffect(engine::GameObject& root) {
  // Held inactive while filled: an enabled burst would play once where the copy is made.
  root.set_active(false);
  auto& hit = root.add_component<HitScaleEffect>();
  // Picture 0 is only the starting look; HitScaleEffect picks a random one from the list below
  // each time it is enabled.
  hit._hit = &AddSprite(root, HitPicture(0), {0.5f, 0.5f}, kEffectOrder);
  for (int i = 0; i < 3; ++i) hit._hitSprites.push_back(HitPicture(i));
  // The star is a child, so it shrinks along with the root that HitScaleEffect scales, and it
  // sorts one above the flash.
  engine::GameObject& star = root.scene().create("Star", &root);
  AddSprite(star, "player/hit_star", {0.3f, 0.3f}, kEffectOrder + 1);
  hit._star = &star.transform();
  auto& burst = root.add_component<engine::ParticleBurst>();
  burst.color = Color::hex(0xFFF3B0);
  burst.end_color = Color::hex(0xFDD835, 0);
  burst.count = 6;
  burst.speed = 3;
  // With the 30 % spread a spark can last 0.325 s, which the despawn delay of 0.35 s below has to
  // exceed. Raise both together.
  burst.life = 0.25f;
  burst.size = 0.14f;
  burst.sorting_order = kEffectOrder;
  burst.play_on_enable = false;  // the hit plays it once the spark is placed
  // Past the longest spark's life (0.25 s + 30 %), so none is frozen into the next use.
  root.add_component<splitfire::VirusAutoDespawn>()._delayTime = 0.35f;
  // Activated last, when the flash, the picture list and the star are all set, since
  // HitScaleEffect reads them as it is enabled.
  root.set_active(true);
}

// Fixes only the style, the box and the sorting; the template itself carries no number to show.
void BuildDamageNumber(engine::GameObject& root) {
  auto& text = root.add_component<engine::WorldText>();
  text.style.size = 30;
  text.color = Color::hex(0xFFF3B0);
  text.box = {2, 0.8f};
  text.sorting_order = kEffectOrder;
  root.add_component<ShanghaiScript>();
}

// The position is relative to the parent, so a part keeps its place on the ship while the ship
// moves.
engine::GameObject& Child(engine::GameObject& parent, const char* name, engine::Vec3 at) {
  engine::GameObject& go = parent.scene().create(name, &parent);
  go.transform().set_local_position(at);
  return go;
}

}  // namespace

// The list is built on the first call and returned by reference from then on, so callers share one
// copy.
const std::vector<std::string>& PlayerBulletNames() {
  static const std::vector<std::string> names = {"BulletBlue", "BulletPower", "BulletCoin",
                                                 "BulletCoinPower"};
  return names;
}

const std::vector<std::string>& PlayerEffectNames() {
  static const std::vector<std::string> names = {"HitEffect"};
  return names;
}

void RegisterPlayerTemplates(engine::Scene& scene) {
  AddPictures(scene.context());
  // kBullets lives as long as the program, so the reference each builder captures stays valid
  // whenever the scene makes a copy.
  for (const BulletLook& look : kBullets)
    scene.register_template(look.name, [&look](engine::GameObject& root) { BuildBullet(root, look); });
  scene.register_template("HitEffect", BuildHitEffect);
  scene.register_template("Shanghai", BuildDamageNumber);
  RegisterViceTemplates(scene);
}

// Appends without looking for names already there, so a second call on the same pools would list
// each name twice.
void AddPlayerPoolNames(BulletPools& bullets, EffectPools& effects) {
  for (const auto& name : PlayerBulletNames()) bullets._bulletList.push_back(name);
  for (const auto& name : PlayerEffectNames()) effects._effectList.push_back(name);
  for (const auto& name : ViceBulletNames()) bullets._bulletList.push_back(name);
  for (const auto& name : ViceEffectNames()) effects._effectList.push_back(name);
}

// Fills an existing object rather than creating one. The children come first, then the components,
// then the pointers between them, and the ship is switched back on only when all of that is in
// place.
VirusPlayer& BuildVirusPlayer(engine::GameObject& ship) {
  AddPictures(ship.context());
  // Remembered so that a ship handed over inactive is also returned inactive.
  const bool wasActive = ship.active_self();
  ship.set_active(false);
  ship.set_tag(std::string(splitfire::GameTags::Player));
  ship.set_layer(splitfire::GameLayers::Player);

  AddSprite(ship, "player/ship", {1.5f, 1.85f}, kShipOrder);
  ship.add_component<engine::CircleCollider>(0.42f);

  // The hull is 1.85 tall, so its top lies 0.925 above the centre; 0.95 puts the muzzle just past
  // the nose. The muzzle effect sits at the same point.
  engine::GameObject& muzzle = Child(ship, "ShootPos", {0, 0.95f, 0});
  engine::GameObject& effectObject = Child(ship, "ShootEffect", {0, 0.95f, 0});
  engine::GameObject& circle = Child(effectObject, "ShootCircle", {0, 0, 0});
  // The ship's overlays take the orders 20011 to 20014, above the hull at 20010 and still below
  // the hit effects at 20020.
  AddSprite(circle, "player/muzzle_ring", {0.7f, 0.7f}, kShipOrder + 1);
  engine::GameObject& coin = Child(effectObject, "ShootCoin", {0, 0, 0});
  AddSprite(coin, "player/muzzle_coin", {0.55f, 0.55f}, kShipOrder + 1);
  engine::GameObject& revive = Child(ship, "ReviveObj", {0, 0, 0});
  AddSprite(revive, "player/revive", {2.4f, 2.4f}, kShipOrder + 2);
  engine::GameObject& shield = Child(ship, "Shield", {0, 0, 0});
  AddSprite(shield, "player/shield", {2.1f, 2.1f}, kShipOrder + 3);
  // Hidden at first; VirusPlayer shows and hides it to match its invincible flag.
  shield.set_active(false);
  engine::GameObject& flash = Child(ship, "UpgradeEffect", {0, 0, 0});
  AddSprite(flash, "player/upgrade", {2.6f, 2.6f}, kShipOrder + 4);
  engine::GameObject& slow = Child(ship, "SlowPoint", {0, 0.2f, 0});
  // Left of the hull, whose half width is 0.75. The icons stack upward from this point.
  engine::GameObject& column = Child(ship, "PlayerView", {-1.45f, 1.1f, 0});

  auto& shoot = ship.add_component<VirusPlayerShoot>();
  shoot._shootPos = &muzzle.transform();
  auto& move = ship.add_component<VirusPlayerMove>();
  auto& effect = effectObject.add_component<VirusPlayerShootEffect>();
  effect._shootCircle = &circle;
  effect._shootCoin = &coin;
  effect._reviveObj = &revive;
  auto& view = column.add_component<UIVirusPlayerView>();

  auto& player = ship.add_component<VirusPlayer>();
  // VirusPlayer tests its gun, movement, effect, view, flash and shield pointers before using
  // them, so an assignment dropped here raises no error: the ship just lacks that part.
  player._playerShoot = &shoot;
  player._playerMove = &move;
  player._shootEffect = &effect;
  player._playerView = &view;
  player._slowTransform = &slow.transform();
  player._upgradeEffect = &flash;
  player.wudizhaozi = &shield;
  // Creates Weapon0 to Weapon8 in order. A mount's place in this list is the index that
  // InitiViceWeapon takes, so the order must not change. BuildViceWeaponMounts gets the player
  // only after the list is complete.
  for (int i = 0; i <= 8; ++i)
    player._weaponList.push_back(&Child(ship, ("Weapon" + std::to_string(i)).c_str(), {0, 0, 0}));
  BuildViceWeaponMounts(player);

  if (wasActive) ship.set_active(true);
  return player;
}

VirusPlayer& InstallPlayerSide(engine::Scene& scene, engine::GameObject& ship) {
  // One name stands for the full set: if "BulletBlue" is registered, the others are taken to be
  // there too.
  if (!scene.has_template("BulletBlue")) RegisterPlayerTemplates(scene);
  auto* bullets = scene.find_object_of_type<BulletPools>(true);
  // A pool already in the scene keeps its own _originCount; the 30 here and the 10 below apply
  // only to pools created on the spot.
  if (!bullets) {
    bullets = &scene.create("BulletPools").add_component<BulletPools>();
    bullets->_originCount = 30;
  }
  auto* effects = scene.find_object_of_type<EffectPools>(true);
  if (!effects) {
    effects = &scene.create("EffectPools").add_component<EffectPools>();
    effects->_originCount = 10;
  }
  // Found and newly created pools both get the names.
  AddPlayerPoolNames(*bullets, *effects);
  return BuildVirusPlayer(ship);
}
