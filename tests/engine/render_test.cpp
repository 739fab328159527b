// Drawing: camera and letterbox maps, drawing order, texture windows, interface fills,
// text through the font, and byte-identical screenshots.
#include "engine/render.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/art.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "engine/world_text.h"

namespace {

using engine::Color;
using engine::Vec2;

void expect_near(Vec2 a, Vec2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

bool close(Color a, Color b, float tol = 0.03f) {
  return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

void solid(engine::PictureBook& book, const std::string& name, Color c) {
  book.add(name, {40, 40},
           [c](engine::art::Image& img) { engine::art::fill_all(img, engine::art::Paint::solid(c)); });
}

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

TEST(Camera, DefaultViewFillsTheReferenceFrame) {
  engine::CameraView view;
  struct Case {
    Vec2 world, screen;
  };
  for (Case c : {Case{{-5.4f, 10.6f}, {0, 0}}, Case{{5.4f, -8.6f}, {1080, 1920}}, Case{{0, 1}, {540, 960}},
                 Case{{1, 0}, {640, 1060}}}) {
    expect_near(view.world_to_screen(c.world), c.screen);
    expect_near(view.screen_to_world(c.screen), c.world);
  }
}

TEST(Camera, FollowsTheCameraObject) {
  engine::Context context;
  auto& cam = context.scene().create("Main Camera");
  cam.add_component<engine::Camera>();
  cam.transform().set_position({2, 3, -10});
  // The view centre moved by (2, 2) world units from the default (0, 1).
  expect_near(engine::world_to_screen(context, {2, 3}), {540, 960});
  expect_near(engine::screen_to_world(context, {0, 0}), {-3.4f, 12.6f});
}

TEST(Letterbox, KeepsThePortraitFrameInAnyOutput) {
  struct Case {
    int w, h;
    float scale;
    Vec2 offset;
  };
  for (Case c : {Case{1080, 1920, 1, {0, 0}}, Case{540, 960, 0.5f, {0, 0}},
                 Case{1920, 1080, 0.5625f, {656.25f, 0}}, Case{1080, 2400, 1, {0, 240}}}) {
    auto box = engine::Letterbox::fit(c.w, c.h);
    EXPECT_NEAR(box.scale, c.scale, 1e-5f) << c.w << "x" << c.h;
    expect_near(box.offset, c.offset);
    expect_near(box.output_to_reference(box.reference_to_output({123, 456})), {123, 456});
  }
}

class RenderTest : public ::testing::Test {
 protected:
  engine::Context context;
  engine::Renderer& renderer = engine::Renderer::install_headless(context, 108, 192);
  engine::PictureBook& book = engine::PictureBook::of(context);

  engine::Sprite& sprite(const char* picture, Vec2 at, Vec2 size, int order = 0) {
    auto& o = context.scene().create(picture);
    o.transform().set_position({at.x, at.y, 0});
    auto& s = o.add_component<engine::Sprite>(engine::Picture(picture), size);
    s.sorting_order = order;
    return s;
  }
  // A reference-frame point of the 108 x 192 output.
  Color at(Vec2 screen) const {
    return renderer.pixel(static_cast<int>(screen.x / 10), static_cast<int>(screen.y / 10));
  }
  Color at_world(Vec2 world) const { return at(engine::CameraView{}.world_to_screen(world)); }
};

TEST_F(RenderTest, SortingOrderThenHierarchyOrder) {
  solid(book, "red", kRed);
  solid(book, "blue", kBlue);
  sprite("red", {-2, 1}, {2, 2}, 1);
  sprite("blue", {-2, 1}, {2, 2}, 0);  // later but lower order: below
  sprite("red", {2, 1}, {2, 2});
  sprite("blue", {2, 1}, {2, 2});  // same order: the later one is on top
  renderer.draw_frame();
  EXPECT_TRUE(close(at_world({-2, 1}), kRed));
  EXPECT_TRUE(close(at_world({2, 1}), kBlue));
  EXPECT_TRUE(close(at_world({0, -5}), kBlack));
}

TEST_F(RenderTest, InactiveAndTransparentSpritesDrawNothing) {
  solid(book, "red", kRed);
  sprite("red", {0, 1}, {2, 2}).game_object().set_active(false);
  sprite("red", {3, 1}, {2, 2}).color.a = 0;
  renderer.draw_frame();
  EXPECT_TRUE(close(at_world({0, 1}), kBlack));
  EXPECT_TRUE(close(at_world({3, 1}), kBlack));
}

TEST_F(RenderTest, TextureWindowScrollsAndFlipMirrors) {
  book.add("halves", {40, 40}, [](engine::art::Image& img) {
    engine::art::fill_all(img, engine::art::Paint::solid(kRed));
    engine::art::fill(img, engine::art::rounded_rect({20, 0}, {40, 40}, 0), engine::art::Paint::solid(kBlue));
  });
  auto& scrolled = sprite("halves", {-2.5f, 5}, {4, 2});
  scrolled.uv.x = 0.5f;  // window starts halfway: blue first, then the red of the next repeat
  auto& flipped = sprite("halves", {2.5f, 5}, {4, 2});
  flipped.flip_x = true;
  auto& plain = sprite("halves", {0, -3}, {4, 2});
  renderer.draw_frame();
  EXPECT_TRUE(close(at_world({-3.5f, 5}), kBlue));
  EXPECT_TRUE(close(at_world({-1.5f, 5}), kRed));
  EXPECT_TRUE(close(at_world({1.5f, 5}), kBlue));
  EXPECT_TRUE(close(at_world({3.5f, 5}), kRed));
  EXPECT_TRUE(close(at_world({-1, -3}), kRed));
  EXPECT_TRUE(close(at_world({1, -3}), kBlue));
  (void)plain;
}

TEST_F(RenderTest, APictureShrunkFarShowsTheMeanOfItsTexelsNotSomeOfThem) {
  // One-texel black and white squares, shown at a quarter of their size: nearest texels
  // would pick whole squares of one colour; the picture at half and a quarter the size
  // gives every pixel the grey of the squares it covers.
  book.add("checker", {400, 400}, [](engine::art::Image& img) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        img.blend(x, y, (x + y) % 2 ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1}, 1);
  });
  auto& o = context.scene().create("checker");
  o.add_component<engine::Sprite>(engine::Picture("checker"), Vec2{1, 1});  // 40 texels on 10 pixels
  renderer.draw_frame();
  const engine::Vec2 centre = engine::CameraView{}.world_to_screen({0, 0});
  int off = 0;
  for (float dx = -30; dx <= 30; dx += 10)
    for (float dy = -30; dy <= 30; dy += 10) {
      const Color c = at({centre.x + dx, centre.y + dy});
      off += std::fabs(c.r - 0.5f) > 0.1f || c.a < 0.99f;
    }
  EXPECT_EQ(off, 0);
}

TEST_F(RenderTest, RotatedSpriteTurnsAboutItsPosition) {
  book.add("top_red", {40, 40}, [](engine::art::Image& img) {
    engine::art::fill_all(img, engine::art::Paint::solid(kBlue));
    engine::art::fill(img, engine::art::rounded_rect({0, 0}, {40, 20}, 0), engine::art::Paint::solid(kRed));
  });
  auto& s = sprite("top_red", {0, 1}, {4, 4});
  s.transform().set_rotation(-90);  // clockwise: the top half now faces right
  renderer.draw_frame();
  EXPECT_TRUE(close(at_world({1.2f, 1}), kRed));
  EXPECT_TRUE(close(at_world({-1.2f, 1}), kBlue));
}

TEST_F(RenderTest, FillAmountsCoverTheirPart) {
  solid(book, "red", kRed);
  auto& canvas = context.scene().create("canvas");
  canvas.add_component<engine::UiCanvas>();
  struct Case {
    engine::FillMethod method;
    float amount;
    int origin;
    Vec2 filled, empty;  // offsets from the image centre, reference pixels, y down
  };
  const Case cases[] = {
      {engine::FillMethod::Horizontal, 0.5f, 0, {-100, 0}, {100, 0}},
      {engine::FillMethod::Horizontal, 0.5f, 1, {100, 0}, {-100, 0}},
      {engine::FillMethod::Vertical, 0.25f, 0, {0, 150}, {0, 50}},
      {engine::FillMethod::Vertical, 0.25f, 1, {0, -150}, {0, -50}},
      {engine::FillMethod::Radial360, 0.25f, 0, {100, -100}, {-100, -100}},  // top-right quarter
      {engine::FillMethod::Radial360, 0.5f, 0, {100, 100}, {-100, 100}},     // the right half
  };
  for (const Case& c : cases) {
    auto& o = context.scene().create("fill", &canvas);
    o.add_component<engine::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{400, 400});
    auto& img = o.add_component<engine::UiImage>(engine::Picture("red"));
    img.type = engine::UiImage::Type::Filled;
    img.fill_method = c.method;
    img.fill_amount = c.amount;
    img.fill_origin = c.origin;
    renderer.draw_frame();
    Vec2 centre{540, 960};
    EXPECT_TRUE(close(at(centre + c.filled), kRed)) << static_cast<int>(c.method) << " " << c.amount;
    EXPECT_TRUE(close(at(centre + c.empty), kBlack)) << static_cast<int>(c.method) << " " << c.amount;
    context.scene().destroy(o);
    context.frame(1.0 / 60);
  }
}

// Two graphics on one object, the second filling only its left half; a button there tints
// both, or only its target, and only while it is switched on; a group on it or anywhere
// above, the canvas's own parents too, can make it inert.
TEST_F(RenderTest, ButtonsTintTheirGraphicsAndMasksCanHideTheirOwn) {
  solid(book, "white", {1, 1, 1, 1});
  auto& canvas = context.scene().create("canvas");
  canvas.add_component<engine::UiCanvas>();
  enum Button { kNone, kPressed, kInert, kSwitchedOff, kInertHere, kInertAboveTheCanvas };
  struct Case {
    Button button;
    int target;  // 0: none, 1: the whole graphic, 2: the left half
    float left, right;
  };
  // The inert look is see-through: on the left it lies over itself.
  const float pressed = 0.85f, inert = 0.6f * 0.8f, inert_twice = inert + inert * 0.2f;
  const Case cases[] = {
      {kNone, 0, 1, 1},          {kPressed, 0, pressed, pressed},     {kInert, 0, inert_twice, inert},
      {kPressed, 1, 1, pressed}, {kPressed, 2, pressed, 1},           {kSwitchedOff, 0, 1, 1},
      {kInertHere, 1, 1, inert}, {kInertAboveTheCanvas, 1, 1, inert},
  };
  auto& outer = context.scene().create("outer");
  outer.add_component<engine::UiGroup>().interactable = false;
  for (const Case& c : cases) {
    auto& o = context.scene().create("button", &canvas);
    o.add_component<engine::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{400, 400});
    auto& whole = o.add_component<engine::UiImage>(engine::Picture("white"));
    auto& half = o.add_component<engine::UiImage>(engine::Picture("white"));
    half.type = engine::UiImage::Type::Filled;
    half.fill_amount = 0.5f;
    if (c.button != kNone) {
      auto& b = o.add_component<engine::UiButton>();
      b.target_graphic = c.target == 1 ? &whole : c.target == 2 ? &half : nullptr;
      b.set_pressed(c.button == kPressed);
      b.interactable = c.button == kPressed || c.button > kSwitchedOff;
      if (c.button == kSwitchedOff) b.set_enabled(false);
      if (c.button == kInertHere) o.add_component<engine::UiGroup>().interactable = false;
    }
    canvas.set_parent(c.button == kInertAboveTheCanvas ? &outer : nullptr);
    renderer.draw_frame();
    const Vec2 centre{540, 960};
    const Color left = at(centre + Vec2{-100, 0}), right = at(centre + Vec2{100, 0});
    EXPECT_NEAR(left.g, c.left, 0.02f) << c.button << " " << c.target;
    EXPECT_NEAR(right.g, c.right, 0.02f) << c.button << " " << c.target;
    context.scene().destroy(o);
    context.frame(1.0 / 60);
  }

  // A mask that hides its own graphic still clips its children to its rectangle.
  solid(book, "blue", kBlue);
  auto& mask = context.scene().create("mask", &canvas);
  mask.add_component<engine::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{400, 400});
  mask.add_component<engine::UiImage>(engine::Picture("white"));
  mask.add_component<engine::UiMask>().show_graphic = false;
  auto& inside = context.scene().create("inside", &mask);
  inside.add_component<engine::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{200, 800});
  inside.add_component<engine::UiImage>(engine::Picture("blue"));
  renderer.draw_frame();
  EXPECT_TRUE(close(at({540, 960}), kBlue));
  EXPECT_TRUE(close(at({540 + 150, 960}), kBlack));  // the mask's own graphic
  EXPECT_TRUE(close(at({540, 960 + 300}), kBlack));  // the child beyond the mask
}

// On a screen taller than the frame a stretched interface piece (the dim behind a dialog)
// covers the bars above and below, and a centred one stays where it was; beside the frame
// (a wider screen) the interface stays out, where panels wait to slide in.
TEST(ScreenShapes, StretchedInterfaceCoversTheBarsAboveAndBelowButNotBeside) {
  struct Case {
    int w, h;
    bool left_edge_covered;  // the top and bottom rows are covered on every shape
  };
  for (const Case& c : {Case{108, 252, true}, Case{144, 192, false}, Case{108, 192, true}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::Context context;
    auto& renderer = engine::Renderer::install_headless(context, c.w, c.h);
    solid(engine::PictureBook::of(context), "red", kRed);
    solid(engine::PictureBook::of(context), "blue", kBlue);
    auto& canvas = context.scene().create("canvas");
    canvas.add_component<engine::UiCanvas>();
    auto& dim = context.scene().create("dim", &canvas);
    dim.add_component<engine::RectTransform>().stretch();
    dim.add_component<engine::UiImage>(engine::Picture("red"));
    auto& centred = context.scene().create("centred", &canvas);
    centred.add_component<engine::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{200, 200});
    centred.add_component<engine::UiImage>(engine::Picture("blue"));
    renderer.draw_frame();
    EXPECT_TRUE(close(renderer.pixel(c.w / 2, 0), kRed));
    EXPECT_TRUE(close(renderer.pixel(c.w / 2, c.h - 1), kRed));
    EXPECT_EQ(close(renderer.pixel(0, c.h / 2), kRed), c.left_edge_covered);
    EXPECT_TRUE(close(renderer.pixel(c.w / 2, c.h / 2), kBlue));
    // A press in the bar above the frame reaches the stretched piece.
    const Vec2 top = renderer.letterbox().output_to_reference({c.w / 2.0f, 0.5f});
    EXPECT_NE(engine::UiSystem::of(context).hit_test(top), nullptr);
  }
}

TEST_F(RenderTest, MissingPictureIsLoggedOnceAndDrawsNothing) {
  int warnings = 0;
  engine::ScopedLogCapture capture([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning && line.find("no-such-picture") != std::string_view::npos)
      ++warnings;
  });
  sprite("no-such-picture", {0, 1}, {2, 2});
  renderer.draw_frame();
  renderer.draw_frame();
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(close(at_world({0, 1}), kBlack));
}

TEST_F(RenderTest, WorldTextDrawsWhiteOverItsOutline) {
  auto& o = context.scene().create("hp");
  o.transform().set_position({0, 1, 0});
  auto& text = o.add_component<engine::WorldText>("8888");
  text.style.size = 300;
  text.style.outline = 12;
  renderer.resize(540, 960);
  renderer.draw_frame();
  int white = 0, dark_edge = 0;
  for (int x = 170; x < 370; ++x) {
    Color c = renderer.pixel(x, 480);
    if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) ++white;
    if (c.b > 0.1f && c.b < 0.3f && c.r < 0.12f) ++dark_edge;  // outline #10142E
  }
  EXPECT_GT(white, 10);
  EXPECT_GT(dark_edge, 4);
}

// An eased pop-in: growing, past its size and back, its last whole-pixel sizes held for two
// frames each. Laid out at a first size, at a couple of sizes it is drawn scaled down from
// and at the size it settles at, where it ends as a text that never moved.
TEST_F(RenderTest, ATextChangingSizeIsLaidOutAtAFewSizesAndSettlesAtItsOwn) {
  auto combo = [](engine::Context& c) -> engine::GameObject& {
    auto& o = c.scene().create("combo");
    o.transform().set_position({0, 1, 0});
    auto& text = o.add_component<engine::WorldText>("12 Combo");
    text.style.size = 80;
    text.style.outline = 6;
    return o;
  };
  renderer.resize(540, 960);
  engine::GameObject& o = combo(context);
  const float scales[] = {0.6f, 0.8f, 1.0f, 1.15f, 1.1f, 1.1f, 1.05f, 1.05f, 1.02f, 1.02f, 1, 1, 1, 1, 1, 1};
  for (float s : scales) {
    o.transform().set_local_scale({s, s, 1});
    renderer.draw_frame();
  }
  EXPECT_LE(renderer.texts_laid_out(), 5u);  // of eight sizes
  engine::Context still;
  auto& other = engine::Renderer::install_headless(still, 540, 960);
  combo(still);
  other.draw_frame();
  for (int y = 400; y < 560; y += 3)
    for (int x = 100; x < 440; ++x) {
      const Color a = renderer.pixel(x, y), b = other.pixel(x, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
    }
}

TEST_F(RenderTest, PicturesFromFilesAreResampledToTheOutput) {
  // A PNG of our own: a frame of the renderer, red on the left, blue on the right.
  auto file =
      std::filesystem::temp_directory_path() / ("render_test_pic_" + std::to_string(::getpid()) + ".png");
  {
    engine::Context other;
    auto& r = engine::Renderer::install_headless(other, 108, 192);
    auto& b = engine::PictureBook::of(other);
    solid(b, "red", kRed);
    solid(b, "blue", kBlue);
    for (auto [name, x] : {std::pair{"red", -2.7f}, std::pair{"blue", 2.7f}}) {
      auto& o = other.scene().create(name);
      o.transform().set_position({x, 1, 0});
      o.add_component<engine::Sprite>(engine::Picture(name), Vec2{5.4f, 19.2f});
    }
    r.draw_frame();
    ASSERT_TRUE(r.save_png(file));
  }
  ASSERT_TRUE(book.add_file("halves_file", file, 10));  // 108 x 192 pixels -> 1080 x 1920 nominal
  EXPECT_EQ(book.size_of(engine::Picture("halves_file")), (Vec2{1080, 1920}));
  auto& s = sprite("halves_file", {0, 1}, {10.8f, 19.2f});
  (void)s;
  renderer.draw_frame();
  EXPECT_TRUE(close(at({200, 960}), kRed));
  EXPECT_TRUE(close(at({880, 960}), kBlue));
  std::filesystem::remove(file);

  int errors = 0;
  engine::ScopedLogCapture capture([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error && line.find("missing.png") != std::string_view::npos) ++errors;
  });
  EXPECT_FALSE(book.add_file("missing", "/nonexistent/missing.png"));
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(book.has("missing"));
}

TEST(Particles, BurstUsesCosmeticRandomnessAndDiesOut) {
  engine::Context context;
  std::uint64_t gameplay_before = engine::Random(context.seed()).next_u64();
  auto& o = context.scene().create("burst");
  auto& burst = o.add_component<engine::ParticleBurst>();
  burst.count = 12;
  burst.life = 0.5f;
  burst.life_spread = 0.2f;
  context.frame(1.0 / 60);
  EXPECT_EQ(burst.live_count(), 12u);
  for (int i = 0; i < 40; ++i) context.frame(1.0 / 60);  // 0.68 s: past the longest life
  EXPECT_FALSE(burst.playing());
  EXPECT_EQ(context.random().next_u64(), gameplay_before);  // the gameplay stream is untouched
}

TEST(Font, CoversChineseAndLatinAndNamesWhatIsMissing) {
  std::string missing;
  EXPECT_TRUE(engine::font_has_glyphs("第 12 关 · Level 12 消灭病毒！Clear ×3 奖励", &missing)) << missing;
  EXPECT_TRUE(missing.empty());
  EXPECT_FALSE(engine::font_has_glyphs("ok \U0001F47E ok", &missing));
  EXPECT_EQ(missing, "\U0001F47E");
  EXPECT_FALSE(engine::font_has_glyphs("abc", &missing, "/nonexistent/font.ttf"));
  EXPECT_EQ(missing, "abc");
}

TEST(Font, LinesTheMainFontCannotDrawGoWholeToAFallback) {
  engine::Fonts fonts;
  ASSERT_TRUE(fonts.ok());
  if (engine::default_fallback_fonts().size() < 2) GTEST_SKIP() << "the fallback fonts are not installed";
  EXPECT_EQ(fonts.face_for("第 12 关 Level 12"), 0);
  int arabic = fonts.face_for("المرحلة 12");
  int thai = fonts.face_for("ด่าน 12");
  EXPECT_GT(arabic, 0);
  EXPECT_GT(thai, 0);
  EXPECT_NE(arabic, thai);
  std::string missing;
  EXPECT_TRUE(fonts.can_draw("المرحلة 12", &missing)) << missing;
  EXPECT_FALSE(fonts.can_draw("ok \U0001F47E", &missing));
  EXPECT_EQ(missing, "\U0001F47E");
}

// The right-to-left shaper lays a line out from its right end, so the numbers and Latin
// words inside it are handed over reversed and come out reading left to right.
TEST(Font, RightToLeftLinesKeepTheirNumbersReadingLeftToRight) {
  struct Case {
    std::u32string line, shaped;
  };
  const Case cases[] = {
      {U"القتلى 0/10", U"القتلى 01/0"},
      {U"العب 15 دقيقة", U"العب 51 دقيقة"},
      {U"x 1.5 y", U"x 5.1 y"},
      {U"12:30", U"03:21"},
      {U"50% خصم", U"%05 خصم"},
      {U"Game Over!", U"revO emaG!"},  // a space between letters is inside the run
      {U"1 2", U"1 2"},                // but not between numbers, which stay apart
      {U"/3/", U"/3/"},                // a separator at a run's edge is not in it
      {U"مرحلة", U"مرحلة"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::utf32_to_utf8(engine::runs_for_rtl_shaping(c.line)), engine::utf32_to_utf8(c.shaped))
        << engine::utf32_to_utf8(c.line);

  engine::Fonts fonts;
  ASSERT_TRUE(fonts.ok());
  if (engine::default_fallback_fonts().empty()) GTEST_SKIP() << "the fallback fonts are not installed";
  EXPECT_EQ(fonts.wrap("القتلى 0/10", 40, false, 0), std::vector<std::string>{"القتلى 01/0"});
  EXPECT_EQ(fonts.wrap("Kills 0/10", 40, false, 0), std::vector<std::string>{"Kills 0/10"})
      << "a left-to-right line is not touched";
}

// Builds the same scene (sprites turned and tinted, world text, a panel of interface text)
// and returns the PNG bytes.
std::string render_scene_png(const std::filesystem::path& file, int threads) {
  engine::Context context;
  auto& renderer = engine::Renderer::install_headless(context, 270, 480, threads);
  auto& book = engine::PictureBook::of(context);
  engine::art::CreatureLook look;
  book.add("body", {200, 200}, [look](engine::art::Image& img) { engine::art::creature(img, look); });
  book.add("panel", {160, 160}, [](engine::art::Image& img) { engine::art::panel(img, {}); },
           {60, 60, 60, 60});
  for (int i = 0; i < 24; ++i) {  // enough draws to go to several threads
    auto& o = context.scene().create("v");
    o.transform().set_position({-3.0f + (i % 6) * 1.2f, -4.0f + (i / 6) * 3.0f + (i % 2), 0});
    o.transform().set_rotation(i * 25.0f);
    auto& s = o.add_component<engine::Sprite>(engine::Picture("body"), Vec2{1.6f, 1.6f});
    s.color = Color{1, 0.8f, 0.9f, 0.9f};
    o.add_component<engine::WorldText>(std::to_string(i * 11));
  }
  auto& canvas = context.scene().create("canvas");
  canvas.add_component<engine::UiCanvas>();
  auto& panel = context.scene().create("panel", &canvas);
  panel.add_component<engine::RectTransform>(Vec2{0.5f, 0}, Vec2{0, 300}, Vec2{900, 400});
  panel.add_component<engine::UiImage>(engine::Picture("panel")).type = engine::UiImage::Type::Sliced;
  panel.add_component<engine::UiText>("第 3 关 Level 3", 64);
  for (int f = 0; f < 3; ++f) context.frame(1.0 / 60);
  renderer.draw_frame();
  EXPECT_TRUE(renderer.save_png(file));
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Screenshot, TwoRendersOfTheSameSceneAreByteIdentical) {
  auto dir = std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string a = render_scene_png(dir / "a.png", 1);
  std::string b = render_scene_png(dir / "b.png", 1);
  std::string c = render_scene_png(dir / "c.png", 4);  // drawing threads change nothing
  EXPECT_GT(a.size(), 2000u);                          // a real picture, not an empty frame
  EXPECT_EQ(a.substr(1, 3), "PNG");
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == c);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.png.tmp"));
  std::filesystem::remove_all(dir);
}

TEST(Screenshot, UnwritablePathFailsNamingIt) {
  engine::Context context;
  auto& renderer = engine::Renderer::install_headless(context, 54, 96);
  renderer.draw_frame();
  std::string error;
  EXPECT_FALSE(renderer.save_png("/proc/no/such/dir/shot.png", &error));
  EXPECT_NE(error.find("/proc/no/such/dir/shot.png"), std::string::npos) << error;
}

}  // namespace

TEST(Font, OnlyTheSizesUsedLastStayOpenAndAReopenedSizeMeasuresTheSame) {
  engine::Fonts fonts;
  ASSERT_TRUE(fonts.ok());
  const Vec2 before = fonts.measure_line("Level 12 · 第 12 关", 24, true);
  // A tweened label asks for a new size every frame.
  for (int px = 10; px < 70; ++px) fonts.measure_line("Level 12", static_cast<float>(px), px % 2 == 0);
  EXPECT_LE(fonts.open_font_count(), engine::Fonts::kOpenFonts);
  EXPECT_EQ(fonts.measure_line("Level 12 · 第 12 关", 24, true), before);
}

TEST_F(RenderTest, APictureNotDrawnForAMinuteIsDroppedAndBakedAgainWhenItComesBack) {
  solid(book, "box", kRed);
  solid(book, "floor", kBlue);
  auto& box = sprite("box", {0, 1}, {2, 2}, 1);
  sprite("floor", {0, 1}, {6, 6});
  renderer.draw_frame();
  EXPECT_EQ(renderer.baked_pictures(), 2u);
  box.game_object().set_active(false);
  for (std::uint64_t f = 0; f < engine::Renderer::kKeepPictureFrames + 31; ++f) renderer.draw_frame();
  EXPECT_EQ(renderer.baked_pictures(), 1u) << "the floor, drawn every frame, stays";
  EXPECT_GT(at_world({0, 1}).b, 0.9f);
  box.game_object().set_active(true);
  renderer.draw_frame();
  EXPECT_EQ(renderer.baked_pictures(), 2u);
  EXPECT_GT(at_world({0, 1}).r, 0.9f) << "baked again and drawn";
}

TEST_F(RenderTest, AFrameThatRepeatsTheLastIsNotDrawnAgain) {
  solid(book, "box", kRed);
  auto& s = sprite("box", {0, 1}, {2, 2});
  renderer.draw_frame();
  EXPECT_TRUE(renderer.last_frame_changed());
  renderer.draw_frame();
  EXPECT_FALSE(renderer.last_frame_changed());
  EXPECT_GT(at_world({0, 1}).r, 0.9f) << "the unchanged frame keeps its pixels";

  s.game_object().transform().set_position({3, 1, 0});
  renderer.draw_frame();
  EXPECT_TRUE(renderer.last_frame_changed());
  EXPECT_LT(at_world({0, 1}).r, 0.1f);
  EXPECT_GT(at_world({3, 1}).r, 0.9f);
  s.color = {1, 1, 1, 0.5f};
  renderer.draw_frame();
  EXPECT_TRUE(renderer.last_frame_changed()) << "a new tint is a new frame";
  s.color = {1, 1, 1, 1};
  renderer.draw_frame();
  solid(book, "box", kBlue);
  renderer.draw_frame();
  EXPECT_TRUE(renderer.last_frame_changed()) << "a picture registered anew is a new frame";
  EXPECT_GT(at_world({3, 1}).b, 0.9f);
  EXPECT_LT(at_world({3, 1}).r, 0.1f);
}

// A frame may skip its clear when its first draw paints every pixel opaquely; a draw that
// leaves an edge or a see-through texel must not let the previous frame show through.
TEST_F(RenderTest, NothingOfTheLastFrameShowsThroughTheNext) {
  solid(book, "red", kRed);
  solid(book, "blue", kBlue);
  book.add("half_blue", {40, 40}, [](engine::art::Image& img) {
    engine::art::fill_all(img, engine::art::Paint::solid({0, 0, 1, 0.5f}));
  });
  struct Case {
    const char* first;
    Vec2 size;     // of the first draw, in world units (the view is 10.8 x 19.2)
    Color corner;  // what the top-right corner shows then
  };
  const Vec2 corner{5.2f, 10.4f};
  for (const Case& c : {Case{"blue", {11, 20}, kBlue}, Case{"blue", {10, 18}, kBlack},
                        Case{"half_blue", {11, 20}, {0, 0, 0.5f, 1}}}) {
    auto& old = sprite("red", corner, {0.6f, 0.6f}, 5);
    renderer.draw_frame();
    ASSERT_TRUE(close(at_world(corner), kRed));
    old.game_object().set_active(false);
    auto& cover = sprite(c.first, {0, 1}, c.size, -10);
    renderer.draw_frame();
    Color got = at_world(corner);
    EXPECT_TRUE(close(got, c.corner))
        << c.first << " " << c.size.x << ": " << got.r << " " << got.g << " " << got.b;
    cover.game_object().set_active(false);
  }
}
