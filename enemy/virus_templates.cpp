/*
 * Assembles viruses from components and registers one scene template and one pool per kind. For a
 * new object AddKind first adds the kind's own component and its drawn parts, then BuildVirusBody
 * adds what the kinds share: motion, collision, buffs, pictures, health display and collider. Part
 * pictures are registered in the PictureBook on first use and shared by name afterwards. The kind
 * components hold plain pointers to their parts, so those child objects have to stay alive as long
 * as the virus uses them. RegisterVirusTemplates and ManageVirusPools walk the same range of
 * VirusName values, so a kind's pool and template carry the same name.
 */
#include "enemy/virus_templates.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "enemy/boss_template.h"
#include "enemy/layers.h"
#include "enemy/standard_virus.h"
#include "enemy/virus_buff_mrg.h"
#include "enemy/virus_collision.h"
#include "enemy/virus_effect.h"
#include "enemy/virus_fade_action.h"
#include "enemy/virus_effects2.h"
#include "enemy/virus_heal_signs.h"
#include "enemy/virus_kinds.h"
#include "enemy/virus_parts2.h"
#include "enemy/virus_scale_action.h"
#include "enemy/virus_health_bar.h"
#include "enemy/virus_hurt_effect.h"
#include "enemy/virus_move.h"
#include "enemy/virus_sprite.h"
#include "enemy/virus_tool.h"
#include "enemy/virus_types.h"
#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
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

// The looks of the turning parts, drawn round the body (the body's edge is 43 of the 128 units):
// dashes that spin up in a fast virus's burst, a hexagon frame on the collider, a broken ring
// on the swelling one, a barrel on the launcher, a wide and a narrow arc that turn against
// each other on the plain one.
enum class PartLook { Dashes, SmallDashes, Hexagon, Ring, Barrel, WideArc, NarrowArc };

// Creates the part and gives it the sprite for its look. The drawing lambda copies `look`, as it
// may run after this call has returned, and builds its shapes from values of its own.
engine::Transform& LookedPart(engine::GameObject& root, const char* name, PartLook look) {
  engine::Transform& t = Part(root, name);
  const std::string picture = "virus/part/" + std::to_string(static_cast<int>(look));
  engine::PictureBook& book = engine::PictureBook::of(root.scene().context());
  if (!book.has(picture)) {
    book.add(picture, {128, 128}, [look](engine::art::Image& image) {
      namespace art = engine::art;
      const engine::Vec2 c{64, 64};
      const art::Paint white = art::Paint::solid(engine::Color{1, 1, 1, 0.85f});
      // Draws a straight bar between two points of a circle, `half` degrees either side of the
      // middle. The wide arc, dash(90, 55, 34), runs from 56 to 124 degrees, and its middle lies
      // 55 * cos(34) = 45.6 units out, still beyond the body's edge at 43. A larger `half` pulls
      // the middle inwards.
      auto dash = [&](float degrees, float radius, float half) {
        const float a = degrees * engine::kDegToRad, b = half * engine::kDegToRad;
        const engine::Vec2 p{c.x + radius * std::cos(a - b), c.y - radius * std::sin(a - b)};
        const engine::Vec2 q{c.x + radius * std::cos(a + b), c.y - radius * std::sin(a + b)};
        art::fill(image, art::capsule(p, q, 3.5f), white, 1);
      };
      switch (look) {
        case PartLook::Dashes:
          for (float d : {0.0f, 180.0f}) dash(d, 56, 22);
          break;
        case PartLook::SmallDashes:
          for (float d : {90.0f, 270.0f}) dash(d, 49, 14);
          break;
        case PartLook::Ring:
          for (float d : {0.0f, 120.0f, 240.0f}) dash(d, 52, 38);
          break;
        case PartLook::Hexagon: {
          std::vector<engine::Vec2> points;
          for (int i = 0; i < 6; ++i) {
            // Starting at 30 degrees puts a corner at the very top, at 90.
            const float a = (30.0f + 60.0f * i) * engine::kDegToRad;
            points.push_back({c.x + 54 * std::cos(a), c.y - 54 * std::sin(a)});
          }
          art::stroke(image, art::polygon(points), 4, white);
          break;
        }
        case PartLook::Barrel:
          // Points along +x, the direction of angle 0, and is centred on y = 64. It starts 34
          // units from the centre, inside the body's edge, so no gap shows between them.
          art::fill(image, art::rounded_rect({98, 54}, {124, 74}, 5), white, 1);
          break;
        case PartLook::WideArc:
          dash(90, 55, 34);
          break;
        case PartLook::NarrowArc:
          dash(270, 50, 20);
          break;
      }
    });
  }
  auto& sprite = t.game_object().add_component<engine::Sprite>();
  sprite.picture = picture;
  // Makes the picture fit the body: its edge at 43 of 128 units comes out at 43 / 128 * 3, about
  // 1.01 times kVirusRadius.
  sprite.size = {3 * kVirusRadius, 3 * kVirusRadius};
  return t;
}

// The pictures of the fade parts: pale shield plates and golden fins (the tracker folds them
// to hunt), so that a shielded or hunting virus reads at a glance.
std::string PartPicture(engine::Context& context, bool shield, bool dot = false) {
  // `dot` wins over `shield`, here and in the drawing below. The two flags must lead to the same
  // choice in both places, or a picture would be stored under another's name.
  std::string name = dot ? "virus/part/dot" : shield ? "virus/part/shield" : "virus/part/fin";
  engine::PictureBook& book = engine::PictureBook::of(context);
  if (!book.has(name)) {
    book.add(name, {96, 48}, [shield, dot](engine::art::Image& image) {
      namespace art = engine::art;
      if (dot) {
        art::glow(image, art::circle({48, 24}, 14), 8, engine::Color::hex(0xFFFFFF, 0.5f));
        art::fill(image, art::circle({48, 24}, 14), art::Paint::solid(engine::Color::hex(0xFFFFFF)), 1.5f);
        return;
      }
      const engine::Color c = shield ? engine::Color::hex(0xE3F2FD) : engine::Color::hex(0xFFE082);
      // The fin's tip is at y = 4 and its base at y = 42, so unturned it points up, which
      // FadeParts relies on to aim it outward.
      const art::Shape shape = shield ? art::capsule({14, 24}, {82, 24}, 12)
                                      : art::polygon({{18, 42}, {78, 42}, {48, 4}});
      art::glow(image, shape, 6, c.with_alpha(0.4f));
      art::fill(image, shape, art::Paint::solid(c), 1.5f);
    });
  }
  return name;
}

// Fade parts round the body, pointing outward, sliding out a little when they fade.
template <class Out>
void FadeParts(engine::GameObject& root, const char* name, int count, Out& out) {
  // The child's name also picks the look: exactly "Shield" gives plates, and another name gives
  // fins.
  const bool shield = std::string_view(name) == "Shield";
  const float radius = shield ? 0.62f : 0.72f;
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = Part(root, name);
    // The half step moves the fins off the axes: four of them stand at 45, 135, 225 and 315
    // degrees, while six plates start at 0 and go on in steps of 60.
    const float degrees = 360.0f * (i + (shield ? 0.0f : 0.5f)) / count;  // fins between the thorns
    const float a = degrees * engine::kDegToRad;
    t.set_local_rotation(degrees);
    // This is the up direction turned counter-clockwise by `degrees`, so the place matches the
    // part's rotation. At 0 the part sits straight above the centre, at 90 to its left.
    t.set_local_position({-std::sin(a) * radius, std::cos(a) * radius, 0});
    auto& sprite = t.game_object().add_component<engine::Sprite>();
    sprite.picture = PartPicture(root.scene().context(), shield);
    sprite.size = shield ? engine::Vec2{0.5f, 0.25f} : engine::Vec2{0.4f, 0.2f};
    auto& fade = t.game_object().add_component<VirusFadeAction>();
    fade._sprite = &sprite;
    fade.SetInPos();
    fade.SetOutPos();
    out.push_back(&fade);
  }
}

// The kind's own component with its parts; the rest are the shared StandardVirus.
StandardVirus& AddKind(engine::GameObject& root, const std::string& kind) {
  const auto name = VirusNameFromString(kind);
  if (!name) return root.add_component<StandardVirus>();
  switch (*name) {
    case VirusName::NormalVirus: {
      auto& v = root.add_component<NormalVirus>();
      v._top = &LookedPart(root, "Top", PartLook::WideArc);
      v._bottom = &LookedPart(root, "Bottom", PartLook::NarrowArc);
      return v;
    }
    case VirusName::FastVirus: {
      auto& v = root.add_component<FastVirus>();
      v._virus1 = &LookedPart(root, "Virus1", PartLook::Dashes);
      v._virus2 = &LookedPart(root, "Virus2", PartLook::SmallDashes);
      return v;
    }
    case VirusName::CollisionVirus: {
      auto& v = root.add_component<CollisionVirus>();
      v._rotateTransform = &LookedPart(root, "Rotate", PartLook::Hexagon);
      return v;
    }
    case VirusName::TrackingVirus: {
      auto& v = root.add_component<TrackingVirus>();
      FadeParts(root, "Fade", 4, v._fadeTransform);
      return v;
    }
    case VirusName::ExpansionVirus: {
      auto& v = root.add_component<ExpansionVirus>();
      v.rotateTransform = &LookedPart(root, "Rotate", PartLook::Ring);
      return v;
    }
    case VirusName::ThreePointsVirus: {
      auto& v = root.add_component<ThreePointsVirus>();
      // A breathing dot on each of its three thorns.
      for (int i = 0; i < 3; ++i) {
        engine::Transform& t = Part(root, "Point");
        const float a = 120.0f * i * engine::kDegToRad;
        t.set_local_position({0.62f * std::cos(a), 0.62f * std::sin(a), 0});
        auto& sprite = t.game_object().add_component<engine::Sprite>();
        sprite.picture = PartPicture(root.scene().context(), false, true);
        // Keeping that ratio keeps the dot round: its radius of 14 out of 96 units becomes about
        // 0.07 world units.
        sprite.size = {0.5f, 0.25f};  // the picture is 2:1
        auto& scale = t.game_object().add_component<VirusScaleAction>();
        // With maxScale left at 1 a change covers 0.5 and so takes 1 s.
        scale.minScale = 0.5f;
        v._scaleActions.push_back(&scale);
      }
      return v;
    }
    case VirusName::LaunchVirus: {
      auto& v = root.add_component<LaunchVirus>();
      v._lanuch = &LookedPart(root, "Launch", PartLook::Barrel);
      // This child gets no sprite here, unlike the barrel.
      v._virus = &Part(root, "Body");
      return v;
    }
    case VirusName::DefendingVirus: {
      auto& v = root.add_component<DefendingVirus>();
      FadeParts(root, "Shield", 6, v._fadeViruss);
      return v;
    }
    default:
      // Must be tried before the plain component is added, since it returns null without touching
      // the root for kinds that are not its own.
      if (StandardVirus* v = AddKind2(root, kind)) return *v;
      return root.add_component<StandardVirus>();
  }
}

}  // namespace

// Expects `virus` to be on `root` already and adds the shared parts round it. It is meant to run
// once per object, because it adds components and children without looking for earlier ones,
// except for the picture component.
void BuildVirusBody(engine::GameObject& root, StandardVirus& virus, const std::string& kind) {
  root.set_tag(std::string(GameTags::Virus));
  root.set_layer(GameLayers::Virus);

  virus.kindName = kind;
  const VirusKindRow* row = VirusTool::FindVirusKind(kind);
  // A kind without a table row gets -1, as does the boss. The null test comes first so that `row`
  // is not read when nothing was found.
  virus.bountyId = !row || kind == kBossTableName ? -1 : row->handbookId;
  // These three kinds set their own speed at birth.
  virus.applyJiansulv = !(kind == ToString(VirusName::FastVirus) || kind == ToString(VirusName::CureVirus) ||
                          kind == ToString(VirusName::ExplosiveVirus));
  virus.stopsCureWhenFull = kind == ToString(VirusName::NormalVirus) ||
                            kind == ToString(VirusName::SwallowVirus) ||
                            kind == ToString(VirusName::ThreePointsVirus);

  auto& move = root.add_component<VirusMove>();
  // The move, the drawn body and the collider take the same radius, so edge bounces, hits and the
  // picture agree. Change them together.
  move._radius = kVirusRadius;
  root.add_component<VirusCollision>();
  root.add_component<VirusBuffMrg>();
  // Added ahead of a new BaseVirusSprite, which looks for a Sprite on its own object when created.
  root.add_component<engine::Sprite>();
  // The boss brings its own picture component.
  auto* sprite = root.get_component<BaseVirusSprite>();
  if (!sprite) sprite = &root.add_component<BaseVirusSprite>();
  sprite->kindName = kind;
  sprite->bodyRadius = kVirusRadius;
  // The ring is a child with its own transform, so it can change size without scaling the body.
  // BaseVirusSprite sets its picture and size whenever it shows a level.
  engine::GameObject& ring = root.scene().create("Ring", &root);
  sprite->_ring = &ring.add_component<engine::Sprite>();
  ring.add_component<VirusEffect>();
  root.add_component<VirusHurtEffect>();
  root.add_component<VirusHealthBar>();
  root.add_component<engine::CircleCollider>(kVirusRadius);
  VirusHealSigns::Build(root);

  // The number is a separate child, which VirusSpriteSetter::Set draws one step above the
  // pictures.
  engine::GameObject& label = root.scene().create("HealthText", &root);
  auto& text = label.add_component<engine::WorldText>();
  text.style.size = 28;
  text.box = {2, 1};
}

void RegisterVirusTemplates(engine::Scene& scene) {
  // Kinds are numbered from 1 without gaps up to kVirusKindCount, and the last one is included. A
  // new kind has to keep to that to get a template and a pool.
  for (int i = 1; i <= kVirusKindCount; ++i) {
    const std::string kind(ToString(static_cast<VirusName>(i)));
    // `kind` is captured by value because the loop's string is gone by the time an object is
    // built. AddKind is an argument, so it finishes before BuildVirusBody starts.
    scene.register_template(
        kind, [kind](engine::GameObject& root) { BuildVirusBody(root, AddKind(root, kind), kind); });
  }
  RegisterBossTemplate(scene);
  RegisterVirusEffects2(scene);
}

void ManageVirusPools(int preallocate) {
  for (int i = 1; i <= kVirusKindCount; ++i) {
    // A kind that already has a bin is skipped, so a second call neither replaces it nor changes
    // its preallocation.
    if (Pools::RecycleBinForObjectName(ToString(static_cast<VirusName>(i)))) continue;
    auto bin = std::make_unique<Pool>();
    // Has to equal the name used in RegisterVirusTemplates, and both come from ToString.
    bin->Template = std::string(ToString(static_cast<VirusName>(i)));
    bin->InstancesToPreallocate = preallocate;
    bin->InstancesToAllocateIfEmpty = 2;
    Pools::ManageRecycleBin(std::move(bin));
  }
  ManageVirusEffectPools2(preallocate);
}

}  // namespace splitfire
