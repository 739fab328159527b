/*
 * Draws the boss in code and keeps each result in the context's PictureBook under a name made of
 * look and colour level. Initi asks PictureName for that name, which registers a drawing function
 * the first time, and then shows the picture. The look follows from a number drawn in on_create,
 * so a colour change swaps the level and keeps the look.
 */
#include "enemy/boss_sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/art.h"
#include "engine/context.h"
#include "engine/picture.h"

namespace splitfire {

namespace {

namespace art = engine::art;
using engine::Color;
using engine::Vec2;

// Width and height in drawing units. DrawBoss derives its measures from the image's nominal size,
// so the proportions hold if this changes.
constexpr float kNominalPixels = 320;

struct BossLook {
  int crown;        // large spikes
  float crownTip;   // of the body radius
  int thorns;       // small spikes between them: twice a virus's detail
  float sharpness;  // of the small ones: pointed or lobed
  int spots;        // the ring of markings on the body
  Color tip;        // the crown's points
};

// Two looks that read as the same creature: pointed and gold-tipped, or lobed and pale-tipped.
constexpr BossLook kLooks[2] = {
    {8, 1.62f, 24, 5.0f, 8, Color{1.0f, 0.84f, 0.29f, 1}},
    {6, 1.66f, 30, 1.3f, 6, Color{0.93f, 0.97f, 1.0f, 1}},
};

// Image y grows downward, so an angle of -90° points to the top and rising angles run clockwise.
Vec2 Polar(Vec2 c, float radius, float radians) {
  return {c.x + radius * std::cos(radians), c.y + radius * std::sin(radians)};
}

// Paints from back to front: crown, fringe of thorns, head, markings, face. Each layer covers the
// inner ends of the one before, so the order of the blocks matters.
void DrawBoss(art::Image& image, const BossLook& look, Color body) {
  const float S = image.nominal_width();
  const Vec2 c{S / 2, image.nominal_height() / 2};
  const float R = S * art::kCreatureBody;
  const Color rim = art::darker(body, 0.25f);
  const Color dark = art::darker(body, 0.45f);
  const Color light = art::lighter(body, 0.35f);
  constexpr float kPi = 3.14159265f;
  // The crown points up: the first spike stands on top of the head.
  const float up = -kPi / 2;

  art::Shape crown = art::circle(c, R);
  std::vector<art::Shape> points;
  for (int i = 0; i < look.crown; ++i) {
    const float a = up + i * 2 * kPi / look.crown;
    // Half the width of a spike's base, 55% of its share of the circle: with 8 spikes, 45° apart,
    // about 12.4° to each side, which leaves gaps for the thorns.
    const float half = kPi / look.crown * 0.55f;
    const Vec2 tip = Polar(c, R * look.crownTip, a);
    // The base corners lie at 0.85 R, inside the circle, so the union has one unbroken outline to
    // fill and stroke.
    crown =
        art::united(crown, art::polygon({Polar(c, R * 0.85f, a - half), tip, Polar(c, R * 0.85f, a + half)}));
    points.push_back(art::circle(Polar(c, R * (look.crownTip - 0.1f), a), R * 0.07f));
  }
  // The glow is as wide as the room between the spike tips and the picture's edge, so a longer
  // crownTip narrows it instead of letting it be cut off.
  art::glow(image, crown, S * 0.5f - R * look.crownTip, body.with_alpha(0.25f));
  art::fill(image, crown, art::Paint::radial(c, R * look.crownTip, light, body));
  art::stroke(image, crown, R * 0.05f, art::Paint::solid(dark));
  for (const auto& p : points) art::fill(image, p, art::Paint::solid(look.tip));

  // 180 / thorns is half a step in degrees: 7.5 for 24 thorns that stand 15 apart.
  const art::Shape fringe =
      art::spiky(c, R * 0.96f, R * 1.2f, look.thorns, look.sharpness, 180.0f / look.thorns);
  art::fill(image, fringe, art::Paint::radial(c, R * 1.2f, light, rim));
  art::stroke(image, fringe, R * 0.03f, art::Paint::solid(dark));

  const art::Shape head = art::circle(c, R);
  art::fill(image, head, art::Paint::radial(c - Vec2{R * 0.35f, R * 0.4f}, R * 1.55f, light, rim));
  // A soft light patch that fades to zero alpha at its rim, so no edge shows on the head.
  art::fill(image, art::circle(c - Vec2{R * 0.08f, R * 0.1f}, R * 0.78f),
            art::Paint::radial(c - Vec2{R * 0.3f, R * 0.35f}, R * 0.9f, light, body.with_alpha(0.0f)));
  art::stroke(image, head, R * 0.08f, art::Paint::solid(rim));
  // The inner ring and its markings: the detail a plain virus does not have.
  art::stroke(image, art::circle(c, R * 0.74f), R * 0.035f, art::Paint::solid(rim.with_alpha(0.8f)));
  for (int i = 0; i < look.spots; ++i) {
    // The half step puts the markings between the crown's spikes, as both looks have as many spots
    // as spikes: with 8, the first sits 22.5° from the top.
    const float a = up + (i + 0.5f) * 2 * kPi / look.spots;
    art::fill(image, art::circle(Polar(c, R * 0.86f, a), R * 0.055f), art::Paint::solid(light));
  }
  art::fill(image, art::ellipse(c - Vec2{R * 0.42f, R * 0.55f}, {R * 0.2f, R * 0.11f}),
            art::Paint::solid({1, 1, 1, 0.38f}));

  // Angry eyes under heavy brows, and a jagged mouth.
  const Color white{1, 1, 1, 1};
  const Color pupil = Color::hex(0x1A1030);
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 e{c.x + side * R * 0.3f, c.y - R * 0.2f};
    art::fill(image, art::ellipse(e, {R * 0.17f, R * 0.15f}), art::Paint::solid(white));
    // The pupils shift toward the nose, mirrored by side; the glint below is not mirrored, so both
    // eyes seem lit from the same direction.
    art::fill(image, art::circle({e.x - side * R * 0.03f, e.y + R * 0.03f}, R * 0.085f),
              art::Paint::solid(pupil));
    art::fill(image, art::circle({e.x + R * 0.02f, e.y - R * 0.02f}, R * 0.03f), art::Paint::solid(white));
    art::fill(image,
              art::capsule({e.x - side * R * 0.2f, e.y - R * 0.27f},
                           {e.x + side * R * 0.16f, e.y - R * 0.13f}, R * 0.045f),
              art::Paint::solid(dark));
  }
  std::vector<Vec2> mouth;
  const int teeth = 5;
  // The upper edge, left to right: 11 points that alternate between 0.38 R and 0.3 R below the
  // centre make the jagged line.
  for (int i = 0; i <= 2 * teeth; ++i) {
    const float x = c.x - R * 0.36f + R * 0.72f * static_cast<float>(i) / (2 * teeth);
    mouth.push_back({x, c.y + R * (i % 2 ? 0.3f : 0.38f)});
  }
  // The lower edge runs back from right to left so that the outline does not cross itself. It sags
  // from 0.42 R at the corners to 0.5 R in the middle.
  for (int i = 2 * teeth; i >= 0; --i) {
    const float x = c.x - R * 0.36f + R * 0.72f * static_cast<float>(i) / (2 * teeth);
    mouth.push_back({x, c.y + R * 0.5f - R * 0.08f * std::abs(static_cast<float>(i - teeth)) / teeth});
  }
  art::fill(image, art::polygon(mouth), art::Paint::solid(pupil));
}

}  // namespace

std::string BossVirusSprite::PictureName(int look, int level, engine::Context& context) {
  // Both values are clamped before the name is built, which also keeps the index into kLooks in
  // range: look 3 with level 12 gives "virus/Boss/1/8".
  look = std::clamp(look, 0, 1);
  level = std::clamp(level, 0, 8);
  std::string name = "virus/Boss/" + std::to_string(look) + "/" + std::to_string(level);
  engine::PictureBook& book = engine::PictureBook::of(context);
  if (!book.has(name)) {
    const Color body = ColorOf(level);
    book.add(name, {kNominalPixels, kNominalPixels},
             [look, body](art::Image& image) { DrawBoss(image, kLooks[look], body); });
  }
  return name;
}

// Until this has run, rad is 0 and Look() gives the second look.
void BossVirusSprite::on_create() {
  BaseVirusSprite::on_create();
  // The look is no gameplay: the gameplay generator is left alone.
  rad = context().cosmetic_random().range(0, 100);
}

void BossVirusSprite::Initi(int level) { Show(PictureName(Look(), level, context()), level); }

}  // namespace splitfire
