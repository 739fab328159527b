/*
 * Supplies the pooled templates for the links that some viruses draw and for the exploder's burst.
 * Pictures are painted once into the context's picture book and then found again by name. A link
 * does nothing by itself: its owner calls UpdateLine with both ends, and the strip is laid, tiled
 * and tinted from those. A burst runs alone from on_enable, growing and fading until it despawns
 * itself. The templates and the recycle bins share the same name constants, so a kind must appear
 * in both lists below to be pooled.
 */
#include "enemy/virus_effects2.h"

#include <cmath>
#include <memory>
#include <string>

#include "enemy/layers.h"
#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "foundation/pools.h"

namespace splitfire {

namespace {

namespace art = engine::art;

// Drawn white so that the sprite's tint gives the colour; one repeat of the pattern each.
std::string LinePicture(engine::Context& context, const std::string& kind) {
  // The kind is part of the name, so each line kind gets its own entry in the book.
  const std::string name = "virus/link/" + kind;
  engine::PictureBook& book = engine::PictureBook::of(context);
  if (book.has(name)) return name;
  // The painter holds its own copy of the kind and does not depend on the caller's string staying
  // alive.
  book.add(name, {64, 24}, [kind](art::Image& image) {
    const engine::Color white = engine::Color::hex(0xFFFFFF);
    if (kind == kCureLine) {
      // A soft thread with a bead: reads as a link without crossing out what lies under it.
      art::glow(image, art::capsule({0, 12}, {64, 12}, 2), 5, white.with_alpha(0.35f));
      art::fill(image, art::capsule({0, 12}, {64, 12}, 1.5f), art::Paint::solid(white.with_alpha(0.8f)), 1);
      art::fill(image, art::circle({32, 12}, 4), art::Paint::solid(white), 1);
    } else if (kind == kForceLine) {
      // Chevrons pointing along the pull.
      art::glow(image, art::polygon({{18, 3}, {40, 12}, {18, 21}, {26, 12}}), 4, white.with_alpha(0.35f));
      art::fill(image, art::polygon({{18, 3}, {40, 12}, {18, 21}, {26, 12}}), art::Paint::solid(white), 1);
    } else {
      // Drops of what is drained, on a thin vein.
      art::fill(image, art::capsule({0, 12}, {64, 12}, 1), art::Paint::solid(white.with_alpha(0.6f)), 1);
      art::glow(image, art::ellipse({32, 12}, {9, 6}), 4, white.with_alpha(0.4f));
      art::fill(image, art::ellipse({32, 12}, {9, 6}), art::Paint::solid(white), 1);
    }
  });
  // The name is returned whether the picture was just added or already there, so callers can
  // assign it straight to a sprite.
  return name;
}

// Works like LinePicture, but with its colours painted in, because VirusBurst keeps the tint white
// and changes only its alpha.
std::string BurstPicture(engine::Context& context) {
  const std::string name = "virus/burst";
  engine::PictureBook& book = engine::PictureBook::of(context);
  if (book.has(name)) return name;
  book.add(name, {128, 128}, [](art::Image& image) {
    art::glow(image, art::ring({64, 64}, 48, 10), 12, engine::Color::hex(0xFFD54F, 0.6f));
    art::fill(image, art::ring({64, 64}, 48, 10), art::Paint::solid(engine::Color::hex(0xFFF8E1)), 1.5f);
    art::fill(image, art::circle({64, 64}, 30), art::Paint::solid(engine::Color::hex(0xFF7043, 0.55f)), 8);
  });
  return name;
}

// Shared builder of the three link templates; only the picture, the repeat length and the flow
// differ between them.
void BuildLine(engine::GameObject& root, const std::string& kind) {
  auto& sprite = root.add_component<engine::Sprite>();
  sprite.picture = LinePicture(root.scene().context(), kind);
  // The pivot sits at the middle of the left edge, so UpdateLine can put the object at the start
  // point and let the size reach to the end.
  sprite.pivot = {0, 0.5f};
  // Under every virus: a link must never hide the bodies it joins.
  sprite.sorting_order = -2;
  auto& line = root.add_component<VirusLinkLine>();
  line._sprite = &sprite;
  // A negative flow runs the pattern back from the end to the start: 2.5 repeats of 0.45 make
  // 1.125 world units per second. The cure line keeps the defaults and runs forwards at 0.5 * 1.5
  // = 0.75.
  if (kind == kForceLine) line.segment = 0.45f, line.flow = -2.5f;
  if (kind == kVampireLine) line.segment = 0.4f, line.flow = -2;
}

}  // namespace

// Lays the strip anew from scratch on each call, except for the scroll offset, which carries over
// in uv.x. Only x and y count for length and angle. When both ends coincide the length is 0 and so
// is the angle, and nothing divides by it.
void VirusLinkLine::UpdateLine(engine::Vec3 from, engine::Vec3 to, engine::Color color, bool scroll,
                               float dt) {
  if (!_sprite) return;
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  transform().set_position(from);
  transform().set_rotation(std::atan2(dy, dx) * engine::kRadToDeg);
  // The picture is 64 by 24, so a repeat of 0.5 gives a strip 0.1875 high and the pattern keeps
  // its proportions.
  _sprite->size = {length, segment * 24.0f / 64.0f};
  // The number of repeats: a link 2 long with a segment of 0.5 shows 4. The segment must not be 0.
  _sprite->uv.w = length / segment;
  // Taking the offset modulo 1 shifts it by whole repeats, which is invisible in a tiled pattern
  // and keeps the number small however long the link lasts.
  if (scroll) _sprite->uv.x = std::fmod(_sprite->uv.x - flow * dt, 1.0f);
  _sprite->color = color;
}

// Undoes what the previous use of a pooled burst left behind: a disabled body, zero alpha and full
// scale.
void VirusBurst::on_enable() {
  time_ = 0;
  if (_body) _body->set_enabled(true);
  if (_sprite) _sprite->color = {1, 1, 1, 1};
  transform().set_local_scale({0.3f, 0.3f, 1});
}

void VirusBurst::on_frame() {
  time_ += context().time().delta();
  const float k = std::min(time_ / kSeconds, 1.0f);
  // The square root makes the ring grow quickly at first. At 0.25 s, k is 0.56, the scale about
  // 0.82 and the alpha about 0.69, so the body goes while the flash is still clearly visible.
  const float s = 0.3f + 0.7f * std::sqrt(k);
  transform().set_local_scale({s, s, 1});
  if (_sprite) _sprite->color = {1, 1, 1, 1 - k * k};
  if (_body && time_ > kHurtSeconds) _body->set_enabled(false);
  // Comes last, once k has reached 1 and the alpha 0, so the burst is invisible when it goes back.
  if (time_ >= kSeconds) Pools::Despawn(&game_object());
}

void RegisterVirusEffects2(engine::Scene& scene) {
  // The lambda keeps only the pointer, which stays valid because the kinds are string literals.
  for (const char* kind : {kCureLine, kForceLine, kVampireLine})
    scene.register_template(kind, [kind](engine::GameObject& root) { BuildLine(root, kind); });
  scene.register_template(kExplosiveEffect, [](engine::GameObject& root) {
    root.set_tag(std::string(GameTags::Virus));
    auto& sprite = root.add_component<engine::Sprite>();
    sprite.picture = BurstPicture(root.scene().context());
    // The ring has a radius of 48 in a picture 128 wide, so the sprite is made larger by 128 / 96.
    // With kRadius 1.6 it measures about 4.27, and the painted ring matches the collider's radius
    // at full scale.
    sprite.size = {2 * VirusBurst::kRadius * 128 / 96.0f, 2 * VirusBurst::kRadius * 128 / 96.0f};
    sprite.sorting_order = 30000;
    auto& burst = root.add_component<VirusBurst>();
    burst._sprite = &sprite;
    burst._body = &root.add_component<engine::CircleCollider>(VirusBurst::kRadius);
  });
}

void ManageVirusEffectPools2(int preallocate) {
  for (const char* kind : {kCureLine, kForceLine, kVampireLine, kExplosiveEffect}) {
    // A kind that already has a bin is skipped, so a repeated call adds no second bin and leaves
    // the first one's preallocation as it was.
    if (Pools::RecycleBinForObjectName(kind)) continue;
    auto bin = std::make_unique<Pool>();
    bin->Template = kind;
    bin->InstancesToPreallocate = preallocate;
    bin->InstancesToAllocateIfEmpty = 2;
    Pools::ManageRecycleBin(std::move(bin));
  }
}

}  // namespace splitfire
