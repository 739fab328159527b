/*
 * Builds the power-up side of a scene: pictures drawn in code, templates for the energy block, the
 * icon and the power-up objects, and the ship's pickup sensor. InstallPropSide ties it together:
 * it registers the templates, sets which layers touch, names the pooled templates to PropPools and
 * equips the ship. DropEnergyBlock later makes blocks from the registered template, so it yields
 * nothing in a scene where registration has not run.
 */
#include "props/prop_templates.h"

#include <array>

#include "enemy/layers.h"
#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "flow/virus_game_mrg.h"
#include "foundation/named_pools.h"
#include "player/virus_player.h"
#include "player/virus_player_prop_check.h"
#include "props/prop_effect.h"
#include "props/prop_stats.h"
#include "props/scene_prop_mrg.h"
#include "props/ui_prop_item.h"
#include "props/virus_base_prop.h"
#include "props/virus_player_prop_mrg.h"
#include "props/virus_prop_move.h"

namespace {

using engine::Color;
using engine::Vec2;
namespace art = engine::art;
using splitfire::GameLayers;
using splitfire::GameTags;

// Over the viruses and bullets, under the ship (player_templates: bullets 20000, ship 20010).
constexpr int kDropOrder = 20005;
// The lowest of three consecutive orders used by an icon: back ring 20030, picture 20031, running
// ring 20032, all above the ship.
constexpr int kIconOrder = 20030;
// Wider than the drops' own colliders: at unit scale an energy block of radius 0.28 touches the
// sensor when the centres are 1.23 apart.
constexpr float kSensorRadius = 0.95f;
constexpr Color kEnergy = Color::hex(0x39F0A0);

// The chooser's card order of the kinds, whose pictures the icons share.
constexpr std::array<int, 9> kCardOfKind = {0, 1, 2, 3, 5, 4, 7, 8, 6};

// The pictures are added together, so finding the energy one means the others are there too. This
// lets a later scene in the same context call it again.
void AddPictures(engine::Context& context) {
  engine::PictureBook& book = engine::PictureBook::of(context);
  if (book.has("props/energy")) return;
  // A green crystal with a bright core: it must not read as a coin (gold) or a virus (round).
  book.add("props/energy", {70, 70}, [](art::Image& img) {
    art::Shape gem = art::polygon({{35, 6}, {60, 24}, {60, 46}, {35, 64}, {10, 46}, {10, 24}});
    // Painted back to front: the glow first, then the body, the outline and the core, so a changed
    // order would cover the finer parts.
    art::glow(img, gem, 8, kEnergy.with_alpha(0.55f));
    art::fill(img, gem,
              art::Paint::radial({30, 26}, 34, art::lighter(kEnergy, 0.5f), art::darker(kEnergy, 0.25f)));
    art::stroke(img, gem, 3, art::Paint::solid(Color{1, 1, 1, 0.85f}));
    art::fill(img, art::polygon({{35, 18}, {44, 35}, {35, 52}, {26, 35}}),
              art::Paint::solid(Color{1, 1, 1, 0.9f}));
  });
  // The ring around an icon, emptied clockwise as its power-up runs down.
  book.add("props/ring", {150, 150}, [](art::Image& img) {
    art::Shape r = art::ring({75, 75}, 66, 9);
    art::glow(img, r, 6, Color::hex(0xFFF3B0, 0.5f));
    art::fill(img, r, art::Paint::solid(Color::hex(0xFFF3B0)));
  });
  book.add("props/ring_back", {150, 150}, [](art::Image& img) {
    // The same centre, radius and width as the ring above, so the back lies exactly under it when
    // both are shown at one size.
    art::fill(img, art::ring({75, 75}, 66, 9), art::Paint::solid(Color{0, 0, 0, 0.45f}));
  });
  // The spinning halo behind a power-up object lying in the field.
  book.add("props/halo", {160, 160}, [](art::Image& img) {
    art::stroke(img, art::spiky({80, 80}, 48, 74, 8, 1.6f), 4, art::Paint::solid(Color{1, 1, 1, 0.55f}));
  });
}

engine::Sprite& AddSprite(engine::GameObject& go, const std::string& picture, Vec2 size, int order) {
  auto& sprite = go.add_component<engine::Sprite>(engine::Picture(picture), size);
  sprite.sorting_order = order;
  return sprite;
}

void BuildEnergyBlock(engine::GameObject& root) {
  root.set_tag(std::string(GameTags::Nengliang));
  root.set_layer(GameLayers::Prop);
  AddSprite(root, "props/energy", {0.55f, 0.55f}, kDropOrder);
  root.add_component<engine::CircleCollider>(0.28f);
  auto& move = root.add_component<VirusPropMove>();
  move._speed = 2.2f;
  // Kept equal to the collider's radius above; change both together.
  move._radius = 0.28f;
  root.add_component<ShootCoinProp2>();
}

void BuildPropIcon(engine::GameObject& root) {
  auto& item = root.add_component<UIPropItem>();
  item.icon = &AddSprite(root, PropPicture(VirusPropEnum::Active), {0.6f, 0.6f}, kIconOrder + 1);
  auto& back = root.add_component<PropRing>();
  back.picture = engine::Picture("props/ring_back");
  back.size = {0.8f, 0.8f};
  back.sorting_order = kIconOrder;
  // The running ring needs an object of its own, since the back ring already occupies the root.
  // Only this one is handed to the item, so the back is not tied to the item's countdown.
  engine::GameObject& ringObject = root.scene().create("Ring", &root);
  auto& ring = ringObject.add_component<PropRing>();
  ring.picture = engine::Picture("props/ring");
  ring.size = {0.8f, 0.8f};
  ring.sorting_order = kIconOrder + 2;
  item.ring = &ring;
}

// Builds one lying power-up: the root carries the collider, movement and behaviour, while the halo
// and the picture are children so that each can turn or blink by itself. The kind only chooses the
// picture and the Prop type chooses the behaviour, so a caller must pass a matching pair.
template <class Prop>
void BuildPropObject(engine::GameObject& root, VirusPropEnum kind) {
  root.set_tag(std::string(GameTags::Prop));
  root.set_layer(GameLayers::Prop);
  root.add_component<engine::CircleCollider>(0.4f);
  engine::GameObject& halo = root.scene().create("Rotate", &root);
  AddSprite(halo, "props/halo", {1.1f, 1.1f}, kDropOrder);
  engine::GameObject& picture = root.scene().create("Prop", &root);
  AddSprite(picture, PropPicture(kind), {0.8f, 0.8f}, kDropOrder + 1);
  auto& move = root.add_component<VirusPropMove>();
  move._speed = 1.5f;
  move._radius = 0.4f;
  auto& effect = root.add_component<PropEffect>();
  // PropEffect turns the first object and blinks the sprite of the second; swapped, the halo would
  // blink and the picture would spin.
  effect.rotateObj = &halo;
  effect.propObj = &picture;
  root.add_component<Prop>();
}

// A plain function pointer is enough because the lambdas in the table capture nothing.
struct PropObjectRow {
  VirusPropEnum kind;
  void (*build)(engine::GameObject&);
};

// This table feeds both the template registration and the pool list, so a row added here reaches
// both under the same name.
constexpr PropObjectRow kPropObjects[] = {
    {VirusPropEnum::Active,
     [](engine::GameObject& r) { BuildPropObject<ActiveProp>(r, VirusPropEnum::Active); }},
    {VirusPropEnum::Big, [](engine::GameObject& r) { BuildPropObject<BigProp>(r, VirusPropEnum::Big); }},
    {VirusPropEnum::CallFriend,
     [](engine::GameObject& r) { BuildPropObject<CallFriendProp>(r, VirusPropEnum::CallFriend); }},
    {VirusPropEnum::LimitMove,
     [](engine::GameObject& r) { BuildPropObject<LimitMoveProp>(r, VirusPropEnum::LimitMove); }},
    {VirusPropEnum::ReinforceShootSpeed,
     [](engine::GameObject& r) {
       BuildPropObject<ReinforceShootSpeedProp>(r, VirusPropEnum::ReinforceShootSpeed);
     }},
    {VirusPropEnum::ReinforceShootPower,
     [](engine::GameObject& r) {
       BuildPropObject<ReinforceShootPowerProp>(r, VirusPropEnum::ReinforceShootPower);
     }},
    {VirusPropEnum::ShootCoin,
     [](engine::GameObject& r) { BuildPropObject<ShootCoinProp>(r, VirusPropEnum::ShootCoin); }},
    {VirusPropEnum::Weaken,
     [](engine::GameObject& r) { BuildPropObject<WeakenProp>(r, VirusPropEnum::Weaken); }},
    {VirusPropEnum::ShootRepulse,
     [](engine::GameObject& r) { BuildPropObject<ShootRepulseProp>(r, VirusPropEnum::ShootRepulse); }},
};

// Drops meet only the ship's sensor: not bullets, viruses, the hull or each other.
void SetLayers(engine::Physics& physics) {
  // Walks all 32 layers and sets both sides of each pair. Prop with PropCheck comes out true from
  // either line, so neither undoes the other; Prop with Prop and PropCheck with PropCheck come out
  // false.
  for (int layer = 0; layer < 32; ++layer) {
    physics.set_layers_touch(GameLayers::Prop, layer, layer == GameLayers::PropCheck);
    physics.set_layers_touch(GameLayers::PropCheck, layer, layer == GameLayers::Prop);
  }
}

}  // namespace

// Value 4 maps to card 5 and gives "ui/prop5". A value outside the table falls back to "ui/prop0";
// a negative one does too, as the unsigned cast turns it into a huge index.
std::string PropPicture(VirusPropEnum kind) {
  const auto i = static_cast<std::size_t>(kind);
  return "ui/prop" + std::to_string(i < kCardOfKind.size() ? kCardOfKind[i] : 0);
}

std::string PropObjectName(VirusPropEnum kind) { return "Prop" + std::string(VirusPropEnumName(kind)); }

// Pictures belong to the context and templates to the scene, so each has its own check: a new
// scene may find the pictures present and still need the templates. The energy block stands for
// the whole set.
void RegisterPropTemplates(engine::Scene& scene) {
  AddPictures(scene.context());
  if (scene.has_template(kEnergyBlockTemplate)) return;
  scene.register_template(kEnergyBlockTemplate, BuildEnergyBlock);
  scene.register_template(kPropIconTemplate, BuildPropIcon);
  for (const PropObjectRow& row : kPropObjects) scene.register_template(PropObjectName(row.kind), row.build);
}

// Call it once per ship: each call adds another sensor and another VirusPlayerPropMrg, and appends
// the template names to the pool list again.
void InstallPropSide(engine::Scene& scene, VirusPlayer& ship) {
  PropStats::EnsureReset();
  RegisterPropTemplates(scene);
  SetLayers(scene.context().physics());
  auto* pools = scene.find_object_of_type<PropPools>(true);
  if (!pools) {
    pools = &scene.create("PropPools").add_component<PropPools>();
    // Set only on pools created here; pools already in the scene keep their own count but still
    // receive the names below.
    pools->_originCount = 3;
  }
  pools->_propsList.push_back(kPropIconTemplate);
  for (const PropObjectRow& row : kPropObjects) pools->_propsList.push_back(PropObjectName(row.kind));
  ScenePropMrg::Instance();

  engine::GameObject& go = ship.game_object();
  // A child of the ship, so it follows the ship and can have the PropCheck layer while the hull
  // keeps its own.
  engine::GameObject& sensor = scene.create("PropCheck", &go);
  sensor.set_layer(GameLayers::PropCheck);
  sensor.add_component<engine::CircleCollider>(kSensorRadius);
  ship._propCheck = &sensor.add_component<VirusPlayerPropCheck>();
  auto& props = go.add_component<VirusPlayerPropMrg>();
  props._player = &ship;
  // Taken over at this moment, so the ship's _shootEffect must be set before this function runs.
  props._shootEffect = ship._shootEffect;
}

// Returns null when the template is not registered or no object could be made, so callers must
// check the result.
engine::GameObject* DropEnergyBlock(engine::Scene& scene, engine::Vec3 at) {
  if (!scene.has_template(kEnergyBlockTemplate)) return nullptr;
  engine::GameObject* block = scene.instantiate(kEnergyBlockTemplate);
  if (!block) return nullptr;
  block->transform().set_position(at);
  if (auto* move = block->get_component<VirusPropMove>()) move->Initi();
  // Without a VirusGameMrg the block still drops, but it is not entered in this list.
  if (VirusGameMrg::instance) VirusGameMrg::instance->nengliang.push_back(block);
  return block;
}
