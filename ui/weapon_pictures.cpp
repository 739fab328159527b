/*
 * Draws the weapon shop's pictures in code and files them by name in the context's picture book.
 * Each icon has a recipe function that paints shapes onto an image in units of its 96 by 96
 * canvas, with y growing downward; later calls cover earlier ones, so their order is part of the
 * picture. Register pairs the recipes with the names from Icon, then adds the cells, frame, shade,
 * lock, panels and button marks as small lambdas. Nothing is kept here between calls.
 */
#include "ui/weapon_pictures.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>

#include "engine/art.h"
#include "engine/picture.h"

namespace weapon_pictures {
namespace {

using engine::Color;
using engine::Vec2;
namespace art = engine::art;

constexpr float kPi = 3.14159265f;

// The two points set where the light and dark ends fall, so they should span the shape being
// filled.
art::Paint Shade(Color c, Vec2 top, Vec2 bottom) {
  return art::Paint::linear(top, art::lighter(c, 0.35f), bottom, art::darker(c, 0.2f));
}

// A shape drawn the house way: halo, body with a top-lit gradient, darker rim.
void Body(art::Image& img, const art::Shape& s, Color c, float halo = 5) {
  // The halo goes first so that the body covers its inner part, and the rim last so that the fill
  // does not eat into it.
  art::glow(img, s, halo, c.with_alpha(0.45f));
  // Taking the ends from the shape's own bounds gives small drones and tall hulls the same full
  // light-to-dark range. Equal x values keep the gradient vertical.
  art::fill(img, s, Shade(c, {48, s.bounds.min.y}, {48, s.bounds.max.y}));
  art::stroke(img, s, 2.5f, art::Paint::solid(art::darker(c, 0.35f)));
}

void Ship(art::Image& img) { art::ship(img, {}); }

void Orbs(art::Image& img) {  // charged orbs
  const Color c = Color::hex(0x35C8FF);
  // Two below and one above; with radius 15 the lower pair, 36 apart, keeps a gap of 6.
  const Vec2 at[] = {{30, 62}, {66, 62}, {48, 32}};
  for (Vec2 p : at) {
    art::glow(img, art::circle(p, 15), 8, c.with_alpha(0.5f));
    art::fill(img, art::circle(p, 15), art::Paint::radial(p, 15, Color{1, 1, 1, 1}, c));
  }
}

void Shells(art::Image& img) {  // shells: a fat round-nosed cartridge
  const Color c = Color::hex(0xFF9F1C);
  // The ellipse is centred on the top edge of the case and equally wide, 34 to 62, so the nose
  // meets the sides without a step. Uniting them first keeps the rim from crossing the join.
  auto shell = art::united(art::rounded_rect({34, 38}, {62, 84}, 5), art::ellipse({48, 38}, {14, 26}));
  Body(img, shell, c);
  // The band stands out 2 units beyond the case on each side, and is drawn last to lie over its
  // rim.
  art::fill(img, art::rounded_rect({32, 72}, {64, 82}, 3), art::Paint::solid(art::darker(c, 0.45f)));
}

void Beams(art::Image& img) {  // twin beams
  const Color c = Color::hex(0x4BFF8F);
  for (float x : {34.0f, 62.0f}) {
    auto beam = art::capsule({x, 12}, {x, 84}, 8);
    art::glow(img, beam, 8, c.with_alpha(0.5f));
    art::fill(img, beam, art::Paint::solid(c));
    // The white core must follow the coloured fill, or the wider beam would hide it.
    art::fill(img, art::capsule({x, 16}, {x, 80}, 3.5f), art::Paint::solid(Color{1, 1, 1, 0.95f}));
  }
}

void Missiles(art::Image& img) {  // homing missiles, one curving in
  const Color c = Color::hex(0xFF4D4D);
  // Builds everything from the nose: the sides are 9 out, and the tail spreads to 16 over the 10
  // units past len. The flame, radius 6, is centred 6 below the tail so that it just touches it.
  auto missile = [&](Vec2 nose, float len) {
    auto body = art::polygon({{nose.x, nose.y},
                              {nose.x + 9, nose.y + 16},
                              {nose.x + 9, nose.y + len},
                              {nose.x + 16, nose.y + len + 10},
                              {nose.x - 16, nose.y + len + 10},
                              {nose.x - 9, nose.y + len},
                              {nose.x - 9, nose.y + 16}});
    Body(img, body, c, 4);
    art::fill(img, art::circle({nose.x, nose.y + len + 16}, 6),
              art::Paint::solid(Color::hex(0xFFD54A, 0.9f)));
  };
  missile({30, 14}, 46);
  // Spans x 50 to 82 against 14 to 46 for the first, so the tails stay 4 apart.
  missile({66, 24}, 40);
}

// A diamond reaching r from p in four directions; its pale core scales with r, so drones of any
// size look alike.
void Drone(art::Image& img, Vec2 p, float r, Color c) {
  auto d = art::polygon({{p.x, p.y - r}, {p.x + r, p.y}, {p.x, p.y + r}, {p.x - r, p.y}});
  Body(img, d, c, 3);
  art::fill(img, art::circle(p, r * 0.3f), art::Paint::solid(Color{1, 1, 1, 0.9f}));
}

void HuntingDrones(art::Image& img) {  // drones ringing a target
  const Color c = Color::hex(0xB36BFF);
  art::stroke(img, art::ring({48, 48}, 14, 3), 2, art::Paint::solid(Color::hex(0xFF6B6B)));
  art::fill(img, art::circle({48, 48}, 4), art::Paint::solid(Color::hex(0xFF6B6B)));
  for (int i = 0; i < 4; ++i) {
    // Starting at 45 degrees and stepping by 90 puts the drones in the corners: the first lands
    // near (70.6, 70.6).
    float a = kPi / 4 + i * kPi / 2;
    Drone(img, {48 + 32 * std::cos(a), 48 + 32 * std::sin(a)}, 11, c);
  }
}

void EscortDrones(art::Image& img) {  // drones flying beside the ship
  const Color c = Color::hex(0x2DE0C8);
  auto hull = art::polygon({{48, 14}, {60, 52}, {56, 78}, {40, 78}, {36, 52}});
  Body(img, hull, Color::hex(0xE8F7FF), 3);
  // Each drone reaches 10 from its centre, so the inner tips at 26 and 70 stay 10 clear of the
  // hull's widest points, 36 and 60.
  for (float x : {16.0f, 80.0f})
    for (float y : {36.0f, 66.0f}) Drone(img, {x, y}, 10, c);
}

void Bomb(art::Image& img) {  // a round bomb with a lit fuse
  const Color c = Color::hex(0x5C6BC0);
  Body(img, art::circle({44, 56}, 28), c);
  art::fill(img, art::ellipse({34, 44}, {8, 5}), art::Paint::solid(Color{1, 1, 1, 0.7f}));
  // The fuse starts at the bomb's rim, about 28.8 from its centre, and ends just short of the
  // spark at (75, 17).
  art::fill(img, art::capsule({60, 32}, {72, 20}, 3), art::Paint::solid(Color::hex(0x8D6E63)));
  art::glow(img, art::circle({75, 17}, 6), 8, Color::hex(0xFFD54A, 0.8f));
  art::fill(img, art::circle({75, 17}, 6),
            art::Paint::radial({75, 17}, 6, Color{1, 1, 1, 1}, Color::hex(0xFFB300)));
}

void Blades(art::Image& img) {  // a spinning blade
  const Color c = Color::hex(0xFF5FA2);
  auto blade = art::spiky({48, 48}, 18, 40, 6, 2.2f, 15);
  Body(img, blade, c);
  art::fill(img, art::circle({48, 48}, 9), art::Paint::solid(art::darker(c, 0.4f)));
  art::fill(img, art::circle({48, 48}, 4), art::Paint::solid(Color{1, 1, 1, 0.9f}));
}

using Recipe = void (*)(art::Image&);
// The position is the slot number that Icon puts in the name, so reordering changes which weapon
// gets which picture. If kSlots grows without a new recipe, the extra entries are null pointers.
constexpr Recipe kIcons[kSlots] = {Ship,          Orbs,         Shells, Beams, Missiles,
                                   HuntingDrones, EscortDrones, Bomb,   Blades};

// Owned and locked cells share this outline, so they differ in colour alone.
void Cell(art::Image& img, Color fill, Color outline) { art::panel(img, {fill, outline, 26, 4, 8}); }

}  // namespace

// Slot 3 gives "shop/weapon3". Registration uses the same function, so the two names cannot drift
// apart; slots outside 0 to kSlots - 1 get no picture here.
std::string Icon(int slot) { return fmt::format("shop/weapon{}", slot); }

void Register(engine::Context& context) {
  auto& book = engine::PictureBook::of(context);
  for (int i = 0; i < kSlots; ++i) book.add(Icon(i), {96, 96}, kIcons[i]);
  book.add(kOwnedCell, {120, 120},
           [](art::Image& img) { Cell(img, Color::hex(0x2C4A9A, 0.95f), Color::hex(0x8FC1FF)); },
           {34, 34, 34, 34});
  book.add(kLockedCell, {120, 120},
           [](art::Image& img) { Cell(img, Color::hex(0x1A2140, 0.95f), Color::hex(0x4A5680)); },
           {34, 34, 34, 34});
  book.add(kFrame, {120, 120},
           [](art::Image& img) {
             art::glow(img, art::rounded_rect({8, 8}, {112, 112}, 24), 6, Color::hex(0xFFD54A, 0.6f));
             art::stroke(img, art::rounded_rect({6, 6}, {114, 114}, 26), 6,
                         art::Paint::solid(Color::hex(0xFFD54A)));
           },
           {36, 36, 36, 36});
  // Partly transparent, so a cell beneath it is dimmed but stays visible.
  book.add(kShade, {120, 120},
           [](art::Image& img) {
             art::fill(img, art::rounded_rect({8, 8}, {112, 112}, 26),
                       art::Paint::solid(Color::hex(0x050816, 0.55f)));
           },
           {34, 34, 34, 34});
  book.add(kLock, {64, 64}, [](art::Image& img) {
    // The shackle is drawn first and runs down past y 28, where the opaque body hides its lower
    // end.
    art::stroke(img, art::capsule({32, 16}, {32, 30}, 12), 5, art::Paint::solid(Color::hex(0xC9D6FF)));
    auto body = art::rounded_rect({14, 28}, {50, 58}, 7);
    art::fill(img, body, art::Paint::linear({32, 28}, Color::hex(0xFFE27A), {32, 58}, Color::hex(0xF2A900)));
    art::fill(img, art::circle({32, 41}, 4.5f), art::Paint::solid(Color::hex(0x7A5200)));
  });
  // Opaque, unlike the popups' panel: the title behind it must not show through the cells.
  book.add(kPanel, {160, 160},
           [](art::Image& img) {
             art::panel(img, {Color::hex(0x1E2A52), Color::hex(0x6FA8FF)});
           },
           {60, 60, 60, 60});
  book.add(kStrip, {160, 160},
           [](art::Image& img) {
             art::panel(img, {Color::hex(0x3A2A10, 0.95f), Color::hex(0xFFD54A), 28, 4, 10});
           },
           {50, 50, 50, 50});
  // The try button's two looks: a play mark (an ad) and a gift (free).
  book.add(kAdMark, {64, 64}, [](art::Image& img) {
    art::fill(img, art::rounded_rect({6, 12}, {58, 52}, 10), art::Paint::solid(Color::hex(0xFFFFFF, 0.95f)));
    // The corners average to x 32, the middle of the plate, so the triangle looks centred although
    // its box sits to the right.
    art::fill(img, art::polygon({{26, 22}, {44, 32}, {26, 42}}), art::Paint::solid(Color::hex(0x3A63D8)));
  });
  book.add(kFreeMark, {64, 64}, [](art::Image& img) {
    const Color c = Color::hex(0xFF6B6B);
    art::fill(img, art::rounded_rect({10, 26}, {54, 56}, 5), art::Paint::solid(c));
    art::fill(img, art::rounded_rect({6, 18}, {58, 30}, 4), art::Paint::solid(art::lighter(c, 0.2f)));
    // The ribbon follows the box and lid to cross both. The bow's loops are centred 8 to either
    // side of its middle, x 32, and are 8 wide each way, so they meet there.
    art::fill(img, art::rounded_rect({28, 18}, {36, 56}, 1), art::Paint::solid(Color::hex(0xFFD54A)));
    art::stroke(img, art::ellipse({24, 14}, {8, 5}), 3, art::Paint::solid(Color::hex(0xFFD54A)));
    art::stroke(img, art::ellipse({40, 14}, {8, 5}), 3, art::Paint::solid(Color::hex(0xFFD54A)));
  });
}

}  // namespace weapon_pictures
