/*
 * Draws the shared interface pictures and builds the objects that show them. RegisterPictures
 * gives the picture book a name, a size and a painter for each shared picture, and the builders
 * then refer to pictures by name alone, so a name changed on one side must change on the other.
 * The builders stack: Node makes a placed rectangle, Image puts a picture on it, and Panel and Bar
 * refine Image, while Button assembles its own base, face and label. BarPicture adds pictures on
 * demand, and ScreenToCentred and CentreOf give positions in the canvas-centred space.
 */
#include "ui/ui_kit.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "presentation/audio_managers.h"
#include "ui/main_button.h"

namespace ui_kit {
namespace {

using engine::Color;
using engine::Vec2;
namespace art = engine::art;

struct RoleLook {
  const char* name;
  std::uint32_t top, bottom;
};
// Button indexes this table with the ButtonRole value, so the rows must keep the enum's order:
// Primary is 0 and finds "primary", Close is 3 and finds "close". The name also becomes part of
// the picture names.
constexpr RoleLook kRoles[] = {{"primary", 0x43D17A, 0x1FA45A},
                               {"reward", 0xFFD54A, 0xF2A900},
                               {"secondary", 0x5B8CFF, 0x3A63D8},
                               {"close", 0xFF6B6B, 0xD64545}};
// One colour per perk kind; the icons, cards, bands and bursts numbered 0 to 2 and PerkColor all
// read it, so a change here recolours them together.
constexpr std::uint32_t kPerkColours[3] = {0xE5484D, 0xF5B81C, 0x3E8BFF};

void AddButtons(engine::PictureBook& book) {
  for (const RoleLook& r : kRoles) {
    // The painters capture the look by value, so they do not depend on this loop's locals whenever
    // the book runs them. Each role gets two pictures, the face and a "_base" that Button shows
    // beneath it.
    art::ButtonLook look{Color::hex(r.top), Color::hex(r.bottom), 48};
    std::string name = std::string("ui/btn_") + r.name;
    // The side borders of 56 keep the rounded ends unstretched; only the middle 48 of the 160
    // width gives way when a button is wider.
    book.add(name, {160, 140}, [look](art::Image& img) { art::button_face(img, look); }, {56, 0, 56, 0});
    book.add(name + "_base", {160, 140}, [look](art::Image& img) { art::button_base(img, look); },
             {56, 0, 56, 0});
  }
}

void AddCoinsAndIcons(engine::PictureBook& book) {
  book.add("ui/coin", {64, 64}, [](art::Image& img) {
    art::glow(img, art::circle({32, 32}, 24), 6, Color::hex(0xFFC928, 0.35f));
    art::fill(img, art::circle({32, 32}, 25), art::Paint::solid(Color::hex(0xC98A00)));
    // Picture coordinates grow downwards. This bright disc is 2 smaller than the dark one and sits
    // 2 higher, so their tops meet at y 7 while the dark one shows 4 units below, which reads as
    // the coin's thickness.
    art::fill(img, art::circle({32, 30}, 23),
              art::Paint::linear({32, 8}, Color::hex(0xFFE27A), {32, 54}, Color::hex(0xF2A900)));
    art::stroke(img, art::circle({32, 30}, 15), 3, art::Paint::solid(Color::hex(0xD99A00)));
    art::fill(img, art::ellipse({24, 20}, {6, 4}), art::Paint::solid(Color{1, 1, 1, 0.85f}));
  });
  book.add("ui/bolt", {64, 64}, [](art::Image& img) {
    auto bolt = art::polygon({{38, 4}, {14, 36}, {30, 36}, {24, 60}, {50, 26}, {34, 26}});
    art::glow(img, bolt, 5, Color::hex(0x43D17A, 0.4f));
    art::fill(img, bolt, art::Paint::linear({32, 4}, Color::hex(0xB8FFB0), {32, 60}, Color::hex(0x1FA45A)));
  });
  book.add("ui/diamond", {64, 64}, [](art::Image& img) {
    auto gem = art::polygon({{14, 24}, {24, 10}, {40, 10}, {50, 24}, {32, 54}});
    art::glow(img, gem, 5, Color::hex(0x7FDBFF, 0.4f));
    art::fill(img, gem, art::Paint::linear({32, 10}, Color::hex(0xFFFFFF), {32, 54}, Color::hex(0x35C8FF)));
  });
  book.add("ui/skull", {64, 64}, [](art::Image& img) {
    art::creature(img, {art::CreatureLook::Spikes::Thorns, Color::hex(0xE53935), 8, 0.5f, 0, true});
  });
  book.add("ui/arrow", {40, 48}, [](art::Image& img) {
    art::fill(img, art::polygon({{6, 4}, {36, 24}, {6, 44}}), art::Paint::solid(Color::hex(0x9FD8FF)));
  });
  // The hint on an upgrade that can be afforded: a green arrow pointing up.
  book.add("ui/arrow_up", {48, 48}, [](art::Image& img) {
    auto arrow = art::polygon({{24, 4}, {44, 26}, {32, 26}, {32, 44}, {16, 44}, {16, 26}, {4, 26}});
    art::glow(img, arrow, 4, Color::hex(0x43D17A, 0.45f));
    art::fill(img, arrow, art::Paint::linear({24, 4}, Color::hex(0xB8FFB0), {24, 44}, Color::hex(0x1FA45A)));
  });
  book.add("ui/ship", {170, 210}, [](art::Image& img) { art::ship(img, {}); });
  for (int i = 0; i < 3; ++i) {
    Color c = Color::hex(kPerkColours[i]);
    // The disc is built like the coin, a darker one peeping out below a lighter one, and the white
    // mark goes on last so that nothing covers it. The mark tells the kinds apart without colour:
    // a bolt for 0, a five-pointed star for 1 and a gem for 2.
    book.add(fmt::format("ui/perk_icon{}", i), {96, 96}, [c, i](art::Image& img) {
      art::glow(img, art::circle({48, 48}, 38), 8, c.with_alpha(0.45f));
      art::fill(img, art::circle({48, 48}, 40), art::Paint::solid(art::darker(c, 0.3f)));
      art::fill(img, art::circle({48, 46}, 36),
                art::Paint::linear({48, 10}, art::lighter(c, 0.35f), {48, 82}, c));
      art::Shape mark = i == 0   ? art::polygon({{54, 18}, {30, 52}, {46, 52}, {40, 78}, {66, 42}, {50, 42}})
                        : i == 1 ? art::spiky({48, 48}, 13, 28, 5, 2.2f, -90)
                                 : art::polygon({{30, 40}, {38, 28}, {58, 28}, {66, 40}, {48, 70}});
      art::fill(img, mark, art::Paint::solid(Color{1, 1, 1, 0.95f}));
    });
  }
}

// The nine power-ups, in the chooser's offer order: a coloured disc with a white mark.
void AddPowerUpIcons(engine::PictureBook& book) {
  struct Look {
    std::uint32_t colour;
    int mark;
  };
  // The position in this table gives the picture its number, "ui/prop0" to "ui/prop8", while the
  // second value picks the mark in the switch below. Reordering rows therefore changes which
  // power-up shows which icon, but each colour keeps its mark.
  constexpr Look kLooks[9] = {{0xE53935, 0}, {0x8E24AA, 1}, {0x00ACC1, 2}, {0x78909C, 3}, {0xFB8C00, 4},
                              {0x3E8BFF, 5}, {0x43D17A, 6}, {0xF5B81C, 7}, {0x64B5F6, 8}};
  for (int i = 0; i < 9; ++i) {
    Color c = Color::hex(kLooks[i].colour);
    int mark = kLooks[i].mark;
    book.add(fmt::format("ui/prop{}", i), {128, 128}, [c, mark](art::Image& img) {
      Vec2 o{64, 64};
      art::glow(img, art::circle(o, 50), 10, c.with_alpha(0.45f));
      art::fill(img, art::circle(o, 52), art::Paint::solid(art::darker(c, 0.3f)));
      art::fill(img, art::circle({64, 62}, 48),
                art::Paint::linear({64, 14}, art::lighter(c, 0.35f), {64, 110}, c));
      art::Paint white = art::Paint::solid(Color{1, 1, 1, 0.95f});
      switch (mark) {
        case 0:
          art::fill(img, art::spiky(o, 16, 34, 8, 2.0f), white);
          break;
        case 1:
          art::stroke(img, art::circle(o, 26), 8, white);
          art::fill(img, art::circle(o, 10), white);
          break;
        case 2:
          art::fill(img, art::polygon({{64, 28}, {92, 92}, {64, 78}, {36, 92}}), white);
          break;
        case 3:
          art::fill(img, art::rounded_rect({40, 36}, {56, 92}, 6), white);
          art::fill(img, art::rounded_rect({72, 36}, {88, 92}, 6), white);
          break;
        case 4:
          art::fill(img, art::polygon({{72, 24}, {40, 70}, {60, 70}, {52, 104}, {88, 56}, {68, 56}}), white);
          break;
        case 5:
          art::fill(img, art::capsule({48, 40}, {48, 88}, 9), white);
          art::fill(img, art::capsule({80, 40}, {80, 88}, 9), white);
          break;
        case 6:
          art::fill(img, art::polygon({{64, 26}, {96, 62}, {76, 62}, {76, 98}, {52, 98}, {52, 62}, {32, 62}}),
                    white);
          break;
        case 7:
          art::stroke(img, art::circle(o, 24), 8, white);
          art::fill(img, art::rounded_rect({58, 46}, {70, 82}, 4), white);
          break;
        // Mark 8 lands here, as would a new value without a case of its own.
        default:
          art::fill(img, art::spiky(o, 10, 34, 6, 1.0f), white);
          break;
      }
    });
  }
}

void AddFramesAndBanners(engine::PictureBook& book) {
  // Dialog panels are opaque: what lies under them need not be drawn again while it moves
  // (the title's turning rays), which a see-through panel would cost on every frame.
  book.add("ui/panel", {160, 160}, [](art::Image& img) { art::panel(img, {.fill = Color::hex(0x1E2A52)}); },
           {60, 60, 60, 60});
  for (int i = 0; i < 3; ++i) {
    Color c = Color::hex(kPerkColours[i]);
    // The plain card and its "_on" form share size and borders, so a card can change from one to
    // the other without its layout moving. The chosen one adds a glow behind, a lighter fill and a
    // wider, brighter edge.
    book.add(fmt::format("ui/card{}", i), {160, 160},
             [c](art::Image& img) {
               art::panel(img, {Color::hex(0x223064, 0.96f), c, 32, 6, 20});
             },
             {60, 60, 60, 60});
    book.add(fmt::format("ui/card{}_on", i), {160, 160},
             [c](art::Image& img) {
               art::glow(img, art::rounded_rect({20, 20}, {140, 140}, 32), 18, c.with_alpha(0.6f));
               art::panel(img, {Color::hex(0x2B3C7A, 0.98f), art::lighter(c, 0.3f), 32, 10, 20});
             },
             {60, 60, 60, 60});
    // The band under a perk card's title, and the burst behind the chosen card's icon.
    book.add(fmt::format("ui/perk_band{}", i), {200, 12}, [c](art::Image& img) {
      art::fill(img, art::rounded_rect({0, 0}, {200, 12}, 6),
                art::Paint::linear({0, 6}, c.with_alpha(0.2f), {100, 6}, art::lighter(c, 0.25f)));
      art::fill(img, art::rounded_rect({100, 0}, {200, 12}, 6),
                art::Paint::linear({100, 6}, art::lighter(c, 0.25f), {200, 6}, c.with_alpha(0.2f)));
    });
    book.add(fmt::format("ui/perk_burst{}", i), {240, 240}, [c](art::Image& img) {
      // Both layers fade to zero opacity at their own radius, 118 and 112, so the burst has no
      // hard edge and stays inside the 240 square.
      art::fill(img, art::circle({120, 120}, 118),
                art::Paint::radial({120, 120}, 118, c.with_alpha(0.75f), c.with_alpha(0)));
      art::fill(img, art::spiky({120, 120}, 56, 112, 12, 1.6f, -90),
                art::Paint::radial({120, 120}, 112, art::lighter(c, 0.4f).with_alpha(0.7f), c.with_alpha(0)));
    });
  }
  struct BannerLook {
    const char* name;
    std::uint32_t top, bottom;
  };
  for (BannerLook b : {BannerLook{"diyibo", 0x5B8CFF, 0x3A63D8}, BannerLook{"dierbo", 0x9B6BFF, 0x6A3FD8},
                       BannerLook{"disanbo", 0xFF6B6B, 0xB8323A}, BannerLook{"guoguan", 0xFFD54A, 0xE59400},
                       BannerLook{"jiaomie", 0x43D17A, 0x1A8F4E}}) {
    Color top = Color::hex(b.top), bottom = Color::hex(b.bottom);
    book.add(std::string("ui/banner_") + b.name, {200, 160},
             [top, bottom](art::Image& img) {
               // The body leaves 20 units free at the sides and 30 above and below, room for the
               // glow of 16 and the lowered shadow, which would otherwise be cut off at the
               // picture's edge.
               auto body = art::rounded_rect({20, 30}, {180, 130}, 40);
               art::shadow(img, body, {0, 8}, 10, Color{0, 0, 0, 0.45f});
               art::glow(img, body, 16, top.with_alpha(0.45f));
               art::fill(img, body, art::Paint::linear({0, 30}, top, {0, 130}, bottom));
               art::stroke(img, body, 4, art::Paint::solid(Color{1, 1, 1, 0.85f}));
               art::fill(img, art::rounded_rect({44, 40}, {156, 62}, 11),
                         art::Paint::solid(Color{1, 1, 1, 0.18f}));
             },
             {70, 50, 70, 50});
  }
  book.add("ui/tile", {100, 100}, [](art::Image& img) {
    auto r = art::rounded_rect({6, 6}, {94, 94}, 22);
    art::fill(img, r, art::Paint::linear({0, 6}, Color::hex(0x34488A), {0, 94}, Color::hex(0x1E2A52)));
    art::stroke(img, r, 4, art::Paint::solid(Color::hex(0x6FA8FF)));
  });
  // Uses the same rectangle as "ui/tile", so swapping the two pictures marks the current tile
  // without shifting it.
  book.add("ui/tile_current", {100, 100}, [](art::Image& img) {
    auto r = art::rounded_rect({6, 6}, {94, 94}, 22);
    art::glow(img, r, 6, Color::hex(0xFFD54A, 0.5f));
    art::fill(img, r, art::Paint::linear({0, 6}, Color::hex(0xFFD54A), {0, 94}, Color::hex(0xF2A900)));
    art::stroke(img, r, 4, art::Paint::solid(Color{1, 1, 1, 0.9f}));
  });
  book.add("ui/ring", {240, 240}, [](art::Image& img) {
    art::fill(img, art::ring({120, 120}, 100, 18), art::Paint::solid(Color::hex(0xFFD54A)));
  });
  // The dark track has the same centre, radius and width as "ui/ring", so the gold ring covers it
  // exactly when both are drawn at one size and place.
  book.add("ui/ring_back", {240, 240}, [](art::Image& img) {
    art::fill(img, art::circle({120, 120}, 110), art::Paint::solid(Color::hex(0x0B1026, 0.85f)));
    art::fill(img, art::ring({120, 120}, 100, 18), art::Paint::solid(Color::hex(0x2E3D72)));
  });
  // Sixteen rays of 9 degrees fill 144 of the 360 degrees, leaving gaps of 13.5 between them; the
  // radius of 500 reaches the edges of the picture.
  book.add_rays("ui/rays", {1000, 1000},
                {.count = 16, .width_deg = 9, .radius = 500, .color = Color::hex(0x6FA8FF, 0.22f)});
  book.add("ui/line", {600, 12}, [](art::Image& img) {
    art::fill(img, art::capsule({6, 6}, {594, 6}, 4),
              art::Paint::linear({0, 0}, Color::hex(0x7FDBFF, 0.2f), {600, 0}, Color::hex(0x7FDBFF)));
  });
  // The knob of an on/off switch: white with a soft shadow below it.
  book.add("ui/knob", {96, 96}, [](art::Image& img) {
    art::glow(img, art::circle({48, 52}, 38), 6, Color::hex(0x050816, 0.45f));
    art::fill(img, art::circle({48, 46}, 38),
              art::Paint::linear({48, 8}, Color::hex(0xFFFFFF), {48, 84}, Color::hex(0xC9D6FF)));
  });
  book.add("ui/dot", {32, 32}, [](art::Image& img) {
    art::glow(img, art::circle({16, 16}, 9), 6, Color::hex(0x7FDBFF, 0.5f));
    art::fill(img, art::circle({16, 16}, 9), art::Paint::solid(Color::hex(0xE8F7FF)));
  });
  book.add("ui/bar_back", {64, 40},
           [](art::Image& img) {
             // A radius of 20 is half the height, which makes the ends half circles; the side
             // borders of 22 hold them whole when the bar is stretched.
             auto r = art::rounded_rect({0, 0}, {64, 40}, 20);
             art::fill(img, r, art::Paint::solid(Color::hex(0x0B1026, 0.85f)));
             art::stroke(img, r, 3, art::Paint::solid(Color::hex(0x6FA8FF, 0.8f)));
           },
           {22, 0, 22, 0});
}

}  // namespace

void PlayClick() {
  // Without an audio manager the click is simply silent, so screens can call this at any time.
  if (AudioManagers::instance) AudioManagers::instance->playYx(0);
}

void RegisterPictures(engine::Context& context) {
  auto& book = engine::PictureBook::of(context);
  // "ui/panel" stands for the whole set: AddFramesAndBanners registers it, and finding it means
  // the rest is there too. If it were renamed there but not here, every call would register
  // everything again.
  if (book.has("ui/panel")) return;
  AddButtons(book);
  AddCoinsAndIcons(book);
  AddFramesAndBanners(book);
  AddPowerUpIcons(book);
}

std::string BarPicture(engine::Context& context, Color top, Color bottom, Vec2 size) {
  auto& book = engine::PictureBook::of(context);
  // The name is the cache key: colours to two decimals and the size in whole units. A second bar
  // with the same key reuses the first one's picture instead of baking another.
  std::string name =
      fmt::format("ui/bar_{:.2f}{:.2f}{:.2f}_{:.2f}{:.2f}{:.2f}_{}x{}", top.r, top.g, top.b, bottom.r,
                  bottom.g, bottom.b, static_cast<int>(size.x), static_cast<int>(size.y));
  if (!book.has(name))
    book.add(name, size, [top, bottom, size](art::Image& img) {
      float r = size.y / 2;
      art::fill(img, art::rounded_rect({0, 0}, size, r),
                art::Paint::linear({0, 0}, top, {0, size.y}, bottom));
      art::fill(
          img,
          art::rounded_rect({r * 0.6f, size.y * 0.14f}, {size.x - r * 0.6f, size.y * 0.4f}, size.y * 0.13f),
          art::Paint::solid(Color{1, 1, 1, 0.28f}));
    });
  return name;
}

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                         Vec2 size) {
  auto& o = parent.scene().create(name, &parent);
  o.add_component<engine::RectTransform>(anchor, position, size);
  return o;
}

engine::GameObject& Fill(engine::GameObject& parent, const std::string& name) {
  auto& o = parent.scene().create(name, &parent);
  o.add_component<engine::RectTransform>().stretch();
  return o;
}

engine::UiImage& Image(engine::GameObject& parent, const std::string& name, const std::string& picture,
                       Vec2 anchor, Vec2 position, Vec2 size, Color tint) {
  auto& o = Node(parent, name, anchor, position, size);
  auto& img = o.add_component<engine::UiImage>(engine::Picture(picture), tint);
  // Pictures let the pointer through by default, so one laid over a button does not swallow its
  // presses. Callers that want an image to take the pointer must turn this on, as Panel does.
  img.raycast_target = false;
  return img;
}

engine::UiImage& Panel(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                       Vec2 size, const std::string& picture) {
  auto& img = Image(parent, name, picture, anchor, position, size);
  img.type = engine::UiImage::Type::Sliced;
  img.raycast_target = true;  // a panel takes the pointer over its area
  return img;
}

engine::UiText& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                      float size, Vec2 anchor, Vec2 position, Vec2 box, float outline) {
  auto& o = Node(parent, name, anchor, position, box);
  auto& t = o.add_component<engine::UiText>(text, size);
  t.style.bold = true;
  t.style.outline = outline;
  // Text too long for its box, such as a longer translation, shrinks down to half the asked size
  // and no further: a label of 60 stops at 30.
  t.shrink_to_fit = true;
  t.min_size = size * 0.5f;
  return t;
}

engine::UiButton& Button(engine::GameObject& parent, const std::string& name, ButtonRole role,
                         const std::string& label_name, const std::string& text, Vec2 anchor, Vec2 position,
                         Vec2 size, float text_size) {
  // The base object carries the button and takes the pointer, the face lies on it and the text
  // lies on the face. That nesting is what lets a press move face and text together while the base
  // and the touch area stay where they are.
  const RoleLook& look = kRoles[static_cast<int>(role)];
  std::string picture = std::string("ui/btn_") + look.name;
  auto& base = Node(parent, name, anchor, position, size);
  auto& base_img = base.add_component<engine::UiImage>(engine::Picture(picture + "_base"));
  base_img.type = engine::UiImage::Type::Sliced;
  auto& button = base.add_component<engine::UiButton>();
  // Only Primary and Close buttons get a MainMark, with primary true for the first and false for
  // the second; Reward and Secondary buttons carry none.
  if (role == ButtonRole::Primary || role == ButtonRole::Close)
    base.add_component<MainMark>().primary = role == ButtonRole::Primary;
  auto& face = base.scene().create("Face", &base);
  auto& face_rt = face.add_component<engine::RectTransform>();
  face_rt.stretch();
  // The face is 10 shorter than the base and raised by 5, so their tops line up and a 10-unit
  // strip of the darker base shows below as the button's depth.
  face_rt.size_delta = {0, -10};
  face_rt.anchored_position = {0, 5};
  auto& face_img = face.add_component<engine::UiImage>(engine::Picture(picture));
  face_img.type = engine::UiImage::Type::Sliced;
  face_img.raycast_target = false;
  auto& t = base.scene().create(label_name, &face);
  auto& trt = t.add_component<engine::RectTransform>();
  trt.stretch();
  // Keeps the text 20 units clear of each side and 5 of top and bottom, so it shrinks before it
  // reaches the rounded ends.
  trt.size_delta = {-40, -10};
  auto& txt = t.add_component<engine::UiText>(text, text_size);
  txt.style.bold = true;
  txt.style.outline = 3;
  txt.style.outline_color = engine::art::darker(Color::hex(look.bottom), 0.55f);
  txt.shrink_to_fit = true;
  // The label stays on one line, so long text gets smaller instead of breaking into a second row.
  txt.wrap = false;
  txt.min_size = text_size * 0.5f;
  // The button keeps pointers to the face's rectangle and the base's image, so neither may be
  // removed while the button is in use.
  button.press_target = &face_rt;
  button.target_graphic = &base_img;
  return button;
}

engine::UiText* ButtonLabel(engine::UiButton& button) {
  // The text sits two levels down, under the face, so the search has to go through the children.
  // If a second text is added to a button, which one comes back depends on the search order.
  return button.game_object().get_component_in_children<engine::UiText>(true);
}

engine::UiImage& Bar(engine::GameObject& parent, const std::string& name, const std::string& fill_picture,
                     Vec2 anchor, Vec2 position, Vec2 size) {
  // Panel turns the pointer on and a bar is only for show, so it is turned off again here.
  auto& back = Panel(parent, name, anchor, position, size, "ui/bar_back");
  back.raycast_target = false;
  // The fill is 8 smaller than the back each way, leaving a rim of 4 all round. A 400 by 40 bar
  // has a fill of 392 by 32, which is the size to bake with BarPicture. The fill is what the
  // caller gets back, empty at first, and setting its fill_amount moves the bar.
  auto& fill =
      Image(back.game_object(), "Fill", fill_picture, {0.5f, 0.5f}, {0, 0}, {size.x - 8, size.y - 8});
  fill.type = engine::UiImage::Type::Filled;
  fill.fill_method = engine::FillMethod::Horizontal;
  fill.fill_amount = 0;
  return fill;
}

// Values outside the table take the nearest end, so -1 gives the first colour and 7 the last.
Color PerkColor(int leixing) { return Color::hex(kPerkColours[std::clamp(leixing, 0, 2)]); }

Vec2 ScreenToCentred(Vec2 screen) {
  // Screen points count from the top left with y down, so y is subtracted from half the height to
  // flip it: the top left corner becomes minus half the width and plus half the height, and the
  // middle becomes {0, 0}.
  return {screen.x - engine::kReferenceWidth / 2, engine::kReferenceHeight / 2 - screen.y};
}

Vec2 CentreOf(const engine::GameObject& object) {
  auto* rt = object.get_component<engine::RectTransform>();
  // An object without a rectangle yields {0, 0}, the same answer as one at the middle of the
  // frame, so callers cannot tell the two apart.
  if (!rt) return {};
  Vec2 c[4];
  rt->screen_corners(c);
  // Corners 0 and 2 lie opposite each other, so their average is the centre wherever the element's
  // pivot or anchor is.
  return ScreenToCentred((c[0] + c[2]) * 0.5f);
}

}  // namespace ui_kit
