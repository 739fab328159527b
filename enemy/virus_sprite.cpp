/*
 * Picks, registers and sizes the pictures of a virus. Initi asks PictureName for the body's
 * picture, which is added to the PictureBook the first time a kind and level are wanted, and Show
 * puts that name on the sprite and the matching ring picture on the ring. Levels are clamped to 0
 * to 8 on the way, the range of the colour table. VirusSpriteSetter separately sets the drawing
 * order of the finished object.
 */
#include "enemy/virus_sprite.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/art.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/sprite.h"
#include "engine/world_text.h"

namespace splitfire {

namespace {

// Hot for tough, cool for weak.
constexpr std::array<std::uint32_t, 9> kLevelColours = {0x8E24AA, 0xD81B60, 0xE53935, 0xF4511E, 0xFB8C00,
                                                        0xFDD835, 0x7CB342, 0x00ACC1, 0x64B5F6};

struct Silhouette {
  std::string_view kind;
  engine::art::CreatureLook::Spikes spikes;
  int count;
  float length;
  bool eyes;
};

using Spikes = engine::art::CreatureLook::Spikes;
// One silhouette per kind, so that kinds are told apart without reading colours.
constexpr std::array<Silhouette, 17> kSilhouettes = {{
    {"NormalVirus", Spikes::Knobs, 9, 0.42f, true},
    {"FastVirus", Spikes::Thorns, 6, 0.60f, true},
    {"CureVirus", Spikes::Lobes, 5, 0.30f, true},
    {"CollisionVirus", Spikes::Knobs, 5, 0.55f, true},
    {"SlowDownVirus", Spikes::Lobes, 8, 0.25f, true},
    {"RegenerativeVirus", Spikes::Lobes, 12, 0.30f, true},
    {"SwallowVirus", Spikes::Knobs, 14, 0.30f, true},
    {"ExplosiveVirus", Spikes::Thorns, 12, 0.50f, true},
    {"AdsorptionVirus", Spikes::Knobs, 7, 0.35f, false},
    {"TrackingVirus", Spikes::Thorns, 4, 0.60f, true},
    {"ExpansionVirus", Spikes::Lobes, 6, 0.45f, true},
    {"ThreePointsVirus", Spikes::Thorns, 3, 0.65f, true},
    {"LaunchVirus", Spikes::Knobs, 10, 0.55f, true},
    {"VampireVirus", Spikes::Thorns, 8, 0.45f, true},
    {"DefendingVirus", Spikes::None, 0, 0.0f, true},
    {"DartVirus", Spikes::Thorns, 10, 0.60f, false},
    {"Boss", Spikes::Thorns, 16, 0.60f, true},
}};

const Silhouette& SilhouetteOf(std::string_view kind) {
  for (const auto& s : kSilhouettes)
    if (s.kind == kind) return s;
  // A kind missing from the table is drawn with the first silhouette, NormalVirus, but still gets
  // pictures under its own name.
  return kSilhouettes[0];
}

// The body is kCreatureBody of the picture's width; the rest holds spikes and glow.
constexpr float kNominalPixels = 320;

}  // namespace

engine::Color BaseVirusSprite::ColorOf(int level) {
  return engine::Color::hex(kLevelColours[static_cast<std::size_t>(std::clamp(level, 0, 8))]);
}

std::string BaseVirusSprite::PictureName(const std::string& kindName, int level, engine::Context& context) {
  // Clamped before the name is built, so levels 8 and 12 share one picture instead of registering
  // two alike.
  level = std::clamp(level, 0, 8);
  std::string name = "virus/" + kindName + "/" + std::to_string(level);
  engine::PictureBook& book = engine::PictureBook::of(context);
  if (!book.has(name)) {
    const Silhouette& s = SilhouetteOf(kindName);
    engine::art::CreatureLook look;
    look.body = ColorOf(level);
    look.spikes = s.spikes;
    look.spike_count = s.count;
    look.spike_length = s.length;
    look.eyes = s.eyes;
    book.add(name, {kNominalPixels, kNominalPixels},
             [look](engine::art::Image& image) { engine::art::creature(image, look); });
  }
  return name;
}

std::string BaseVirusSprite::RingPicture(int level, engine::Context& context) {
  level = std::clamp(level, 0, 8);
  std::string name = "virus/ring/" + std::to_string(level);
  engine::PictureBook& book = engine::PictureBook::of(context);
  if (!book.has(name)) {
    const engine::Color colour = engine::art::lighter(ColorOf(level), 0.2f);
    book.add(name, {kNominalPixels, kNominalPixels}, [colour](engine::art::Image& image) {
      namespace art = engine::art;
      const engine::Vec2 c{kNominalPixels / 2, kNominalPixels / 2};
      // The factor 1.22 puts the ring just outside the body. Show gives both pictures the same
      // side, so this proportion holds at whatever body radius is set.
      const art::Shape ring = art::ring(c, kNominalPixels * engine::art::kCreatureBody * 1.22f, 3);
      art::glow(image, ring, 6, colour.with_alpha(0.25f));
      art::fill(image, ring, art::Paint::solid(colour.with_alpha(0.55f)), 1);
    });
  }
  return name;
}

void BaseVirusSprite::on_create() {
  if (!_sprite) _sprite = game_object().get_component<engine::Sprite>();
}

void BaseVirusSprite::Initi(int level) { Show(PictureName(kindName, level, context()), level); }

void BaseVirusSprite::Show(const std::string& picture, int level) {
  // Stored before the sprite is looked up, so Level() is right even when there is nothing to draw
  // on.
  level_ = std::clamp(level, 0, 8);
  // Looked up again because the sprite can be newer than this component: BuildVirusBody keeps a
  // BaseVirusSprite that the root already has and adds the Sprite itself.
  if (!_sprite) _sprite = game_object().get_component<engine::Sprite>();
  if (!_sprite) return;
  _sprite->picture = picture;
  // The body fills just a part of the picture, so the sprite is made larger by that share to bring
  // the drawn body out at bodyRadius.
  const float side = bodyRadius / engine::art::kCreatureBody;
  _sprite->size = {side, side};
  if (_ring) {
    _ring->picture = RingPicture(level_, context());
    _ring->size = {side, side};
  }
}

void VirusSpriteSetter::Set(engine::GameObject& virus, int order) {
  // The body and its parts (shield plates, fins) draw together.
  std::vector<engine::Sprite*> sprites;
  virus.get_components_in_children<engine::Sprite>(sprites, true);
  // Doubling leaves a free slot above each virus for its number: order 3 draws pictures at 6 and
  // text at 7, and order 4 starts at 8.
  for (engine::Sprite* sprite : sprites) sprite->sorting_order = 2 * order;
  if (auto* text = virus.get_component_in_children<engine::WorldText>(true))
    text->sorting_order = 2 * order + 1;
}

}  // namespace splitfire
