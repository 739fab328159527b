// The house-style looks, composed from the art kit's primitives. Every size is relative to
// the image, so the same look bakes crisply at any output scale.
#include <algorithm>
#include <cmath>

#include "engine/art.h"

namespace engine::art {

void backdrop(Image& image, const BackdropLook& look) {
  float h = image.nominal_height();
  // One vertical gradient over the full height, blended over what is already there.
  fill_all(image, Paint::linear({0, 0}, look.top, {0, h}, look.bottom));
}

void rays(Image& image, const RaysLook& look) {
  const Vec2 c{image.nominal_width() / 2, image.nominal_height() / 2};
  // The same colour with alpha 0, so that the fade changes only the opacity and not the hue.
  const Color clear{look.color.r, look.color.g, look.color.b, 0};
  // Twelve rays start 30 degrees apart, and a width_deg of 10 then leaves gaps of 20. The
  // triangles run a little beyond the radius, where the gradient is already clear, so their
  // straight outer edges do not show.
  const float step = 360.0f / std::max(look.count, 1), length = look.radius * 1.04f;  // past the fade
  for (int i = 0; i < look.count; ++i) {
    const float a0 = i * step * kDegToRad, a1 = (i * step + look.width_deg) * kDegToRad;
    const Shape ray = polygon(
        {c, c + Vec2{std::cos(a0), std::sin(a0)} * length, c + Vec2{std::cos(a1), std::sin(a1)} * length});
    fill(image, ray, Paint::radial(c, look.radius, look.color, clear));
  }
}

void dot_pattern(Image& image, float spacing, float r, Color color) {
  float w = image.nominal_width(), h = image.nominal_height();
  // The spacing is adjusted to fit a whole number of dots: 100 high with spacing 30 gives 3 rows
  // 33.3 apart. The inner loop runs to `cols` inclusive because unshifted rows begin on the left
  // edge and need a last half dot on the right one.
  int rows = static_cast<int>(std::lround(h / spacing));
  int cols = static_cast<int>(std::lround(w / spacing));
  float sy = h / rows, sx = w / cols;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i <= cols; ++i) {
      // Odd rows shift by half a step: a hex-like grid that reads as texture, not as lines.
      float x = (i + (j % 2 ? 0.0f : 0.5f)) * sx;
      float y = (j + 0.5f) * sy;
      fill(image, circle({x, y}, r), Paint::solid(color), r * 0.6f);
    }
}

namespace {

void eyes(Image& image, Vec2 c, float R) {
  Color white{1, 1, 1, 1};
  Color pupil = Color::hex(0x1A1030);
  // The eyes are mirrored about the centre, and the pupils sit slightly outward and down. The
  // small highlight is offset to the left in both, as if one light fell on them.
  for (float side : {-1.0f, 1.0f}) {
    Vec2 e{c.x + side * R * 0.28f, c.y - R * 0.52f};
    fill(image, ellipse(e, {R * 0.14f, R * 0.16f}), Paint::solid(white));
    fill(image, circle({e.x + side * R * 0.03f, e.y + R * 0.04f}, R * 0.08f), Paint::solid(pupil));
    fill(image, circle({e.x - R * 0.02f, e.y - R * 0.03f}, R * 0.028f), Paint::solid(white));
  }
}

}  // namespace

void creature(Image& image, const CreatureLook& look) {
  float S = image.nominal_width();
  Vec2 c{S / 2, image.nominal_height() / 2};
  float R = S * kCreatureBody;
  Color rim = darker(look.body, 0.25f);
  Color light = lighter(look.body, 0.35f);
  // The nominal reach of the spikes from the centre; the shapes and the glow below are all sized
  // from it.
  float tip = R * (1 + look.spike_length);
  float rot = look.rotation_deg * kDegToRad;

  Shape body = circle(c, R);
  // `outline` starts as the bare body and grows with the spikes, while `body` stays a plain disc
  // painted over them later.
  Shape outline = body;
  std::vector<Shape> knobs;
  if (look.spikes == CreatureLook::Spikes::Lobes || look.spikes == CreatureLook::Spikes::Thorns) {
    float sharp = look.spikes == CreatureLook::Spikes::Lobes ? 1.2f : 5.0f;
    // The inner radius is slightly less than R, so the valleys between spikes end beneath the body
    // disc and no gap shows there.
    outline = spiky(c, R * 0.98f, tip, look.spike_count, sharp, look.rotation_deg);
  } else if (look.spikes == CreatureLook::Spikes::Knobs) {
    for (int i = 0; i < look.spike_count; ++i) {
      float a = rot + i * 2 * kPi / look.spike_count;
      Vec2 dir{std::cos(a), std::sin(a)};
      // The stalk begins at 0.8 R, inside the body, and ends within its knob, so both joints are
      // hidden.
      Shape stalk = capsule(c + dir * (R * 0.8f), c + dir * (tip - R * 0.12f), R * 0.075f);
      outline = united(outline, stalk);
      knobs.push_back(circle(c + dir * (tip - R * 0.1f), R * 0.15f));
    }
    // The knobs join the outline so that the glow and rim fill include them; the separate list
    // remains for their highlights.
    for (auto& k : knobs) outline = united(outline, k);
  }

  // Painted first because a glow also covers the inside of its shape. Its radius is the space left
  // between the spike tips and the image side, plus a sliver.
  glow(image, outline, S * 0.5f - tip + R * 0.02f, look.body.with_alpha(0.25f));
  if (look.spikes == CreatureLook::Spikes::Knobs) {
    fill(image, outline, Paint::solid(rim));
    // A Shape holds no centre, so the midpoint of its bounds recovers the knob's. The highlight is
    // then moved up and left to match the body's light.
    for (auto& k : knobs)
      fill(image,
           circle(c + (k.bounds.min + k.bounds.max) * 0.5f - c - Vec2{R * 0.03f, R * 0.03f}, R * 0.07f),
           Paint::solid(light));
  } else if (look.spikes != CreatureLook::Spikes::None) {
    fill(image, outline, Paint::radial(c, tip, look.body, rim));
    stroke(image, outline, R * 0.05f, Paint::solid(darker(rim, 0.2f)));
  }
  // The gradient's centre lies up and left of the body's, which lights that side and lets the
  // opposite edge fall to the rim colour.
  fill(image, body, Paint::radial(c - Vec2{R * 0.35f, R * 0.4f}, R * 1.55f, light, rim));
  // A band of plain body colour between highlight and rim keeps the colour level readable.
  fill(image, circle(c - Vec2{R * 0.08f, R * 0.1f}, R * 0.78f),
       Paint::radial(c - Vec2{R * 0.3f, R * 0.35f}, R * 0.9f, light, look.body.with_alpha(0.0f)));
  // Stroked after both fills so that they cannot cover the inner half of the rim.
  stroke(image, body, R * 0.09f, Paint::solid(rim));
  fill(image, ellipse(c - Vec2{R * 0.42f, R * 0.52f}, {R * 0.22f, R * 0.13f}),
       Paint::solid({1, 1, 1, 0.38f}));
  fill(image, circle(c - Vec2{R * 0.12f, R * 0.7f}, R * 0.05f), Paint::solid({1, 1, 1, 0.3f}));
  if (look.eyes) eyes(image, c, R);
}

void ship(Image& image, const ShipLook& look) {
  float W = image.nominal_width(), H = image.nominal_height();
  // Turns fractions of the image into nominal points, with y growing downwards: the nose is at
  // 0.03 and the engine near 0.86.
  auto P = [&](float x, float y) { return Vec2{W * x, H * y}; };
  // Engine glow under everything.
  fill(image, ellipse(P(0.5f, 0.86f), {W * 0.2f, H * 0.13f}),
       Paint::radial(P(0.5f, 0.84f), W * 0.2f, look.glow.with_alpha(0.9f), look.glow.with_alpha(0)));
  fill(image, ellipse(P(0.5f, 0.82f), {W * 0.08f, H * 0.08f}),
       Paint::radial(P(0.5f, 0.8f), W * 0.08f, {1, 1, 1, 1}, look.glow.with_alpha(0)));
  // Points are mirrored about x = 0.5, as 0.97 is with 0.03; move them in pairs to keep the ship
  // symmetrical.
  Shape wings = polygon({P(0.5f, 0.30f), P(0.97f, 0.70f), P(0.93f, 0.78f), P(0.62f, 0.70f), P(0.38f, 0.70f),
                         P(0.07f, 0.78f), P(0.03f, 0.70f)});
  Shape hull = polygon({P(0.5f, 0.03f), P(0.63f, 0.34f), P(0.66f, 0.74f), P(0.58f, 0.80f), P(0.42f, 0.80f),
                        P(0.34f, 0.74f), P(0.37f, 0.34f)});
  Color edge = darker(look.trim, 0.45f);
  // Goes under wings and hull, since it fills their interior as well.
  glow(image, united(wings, hull), W * 0.03f, look.glow.with_alpha(0.5f));
  // The wings come before the hull, which covers the middle where they meet.
  fill(image, wings, Paint::linear(P(0.5f, 0.3f), look.trim, P(0.5f, 0.8f), darker(look.trim, 0.25f)));
  stroke(image, wings, W * 0.02f, Paint::solid(edge));
  // Wing stripes in hull colour.
  fill(image, polygon({P(0.80f, 0.58f), P(0.92f, 0.69f), P(0.86f, 0.71f), P(0.76f, 0.63f)}),
       Paint::solid(look.hull));
  // The mirror image of the stripe above: 0.80 pairs with 0.20 and 0.92 with 0.08.
  fill(image, polygon({P(0.20f, 0.58f), P(0.24f, 0.63f), P(0.14f, 0.71f), P(0.08f, 0.69f)}),
       Paint::solid(look.hull));
  fill(image, hull, Paint::linear(P(0.4f, 0.1f), look.hull, P(0.6f, 0.8f), lighter(look.trim, 0.4f)));
  stroke(image, hull, W * 0.02f, Paint::solid(edge));
  fill(image, ellipse(P(0.5f, 0.36f), {W * 0.055f, H * 0.1f}),
       Paint::linear(P(0.5f, 0.27f), Color::hex(0x0E4D7A), P(0.5f, 0.46f), Color::hex(0x1B8FD0)));
  // A small glint, left of centre on the cockpit.
  fill(image, ellipse(P(0.485f, 0.32f), {W * 0.017f, H * 0.035f}), Paint::solid({1, 1, 1, 0.7f}));
}

void glowing_capsule(Image& image, const CapsuleLook& look) {
  float W = image.nominal_width(), H = image.nominal_height();
  // The radius of 0.24 W and the halo of 0.26 W add up to half the width, so the halo fades out
  // just at the sides.
  float r = W * 0.24f;
  Shape body = capsule({W / 2, r + W * 0.26f}, {W / 2, H - r - W * 0.26f}, r);
  glow(image, body, W * 0.26f, look.halo);
  fill(image, body, Paint::solid(look.edge));
  // The core stops further from the bottom than from the top, leaving a longer tail of edge colour
  // below. The feather softens its border.
  fill(image, capsule({W / 2, r + W * 0.3f}, {W / 2, H - r - W * 0.5f}, r * 0.55f), Paint::solid(look.core),
       r * 0.2f);
}

void button_face(Image& image, const ButtonLook& look) {
  float W = image.nominal_width(), H = image.nominal_height();
  Shape face = rounded_rect({0, 0}, {W, H}, look.radius);
  fill(image, face, Paint::linear({0, 0}, look.top, {0, H}, look.bottom));
  fill(image, rounded_rect({W * 0.04f, H * 0.07f}, {W * 0.96f, H * 0.45f}, look.radius * 0.7f),
       Paint::linear({0, 0}, Color{1, 1, 1, 0.28f}, {0, H * 0.45f}, Color{1, 1, 1, 0.04f}));
  // Inset by 1 with a width of 2, the line covers the outermost 2 units and is not cut off by the
  // image.
  stroke(image, rounded_rect({1, 1}, {W - 1, H - 1}, look.radius - 1), 2, Paint::solid({1, 1, 1, 0.25f}));
}

void button_base(Image& image, const ButtonLook& look) {
  float W = image.nominal_width(), H = image.nominal_height();
  // The same rectangle and radius as button_face, so the two outlines match; change them together.
  fill(image, rounded_rect({0, 0}, {W, H}, look.radius), Paint::solid(darker(look.bottom, 0.42f)));
}

void panel(Image& image, const PanelLook& look) {
  float W = image.nominal_width(), H = image.nominal_height(), m = look.margin;
  Shape body = rounded_rect({m, m}, {W - m, H - m}, look.radius);
  // The offset of 0.4 m and softness of 0.6 m add up to m, so the shadow ends at the image's lower
  // edge instead of being cut off.
  shadow(image, body, {0, m * 0.4f}, m * 0.6f, Color{0, 0, 0.05f, 0.5f});
  fill(image, body, Paint::linear({0, m}, lighter(look.fill, 0.06f), {0, H - m}, look.fill));
  // The centre line is inset by half the outline's width and its radius reduced equally, so the
  // outer edge follows the body: width 4 and radius 20 give an inset of 2 and a radius of 18.
  stroke(image,
         rounded_rect({m + look.outline_width / 2, m + look.outline_width / 2},
                      {W - m - look.outline_width / 2, H - m - look.outline_width / 2},
                      look.radius - look.outline_width / 2),
         look.outline_width, Paint::solid(look.outline));
}

void soft_spot(Image& image, Color color) {
  float W = image.nominal_width();
  Vec2 c{W / 2, image.nominal_height() / 2};
  fill(image, circle(c, W / 2), Paint::radial(c, W / 2, color, color.with_alpha(0)));
  // The feather spreads 0.06 W to each side, so the white core is full up to about 0.12 W and gone
  // by 0.24 W.
  fill(image, circle(c, W * 0.18f), Paint::solid({1, 1, 1, 0.9f}), W * 0.12f);
}

}  // namespace engine::art
