// Shrink-to-fit: the fitting rule on a measure function, and the component on a fake element.
#include "i18n/text_adaptive.h"

#include <gtest/gtest.h>

#include <cmath>

#include "i18n_fixture.h"

namespace {

TEST(ShrinkFontToFit, StepsDownUntilTheTextFits) {
  // 10 units per point of font size: fits 200 at size 20.
  auto wide = [](int size) { return 10.0f * size; };
  EXPECT_EQ(ShrinkFontToFit(30, 1, 200, wide), 20);
  EXPECT_EQ(ShrinkFontToFit(30, 2, 195, wide), 18);  // by twos: 28, 26, ... 18 is the first that fits
  EXPECT_EQ(ShrinkFontToFit(15, 1, 200, wide), 15);  // already fits: untouched
}

TEST(ShrinkFontToFit, StopsWhenSmallerFontsDoNotHelp) {
  int calls = 0;
  auto stuck = [&](int) {
    ++calls;
    return 500.0f;
  };
  EXPECT_EQ(ShrinkFontToFit(30, 1, 100, stuck), 29);  // one step, then it gives up
  EXPECT_EQ(calls, 2);
  // Never below size 1, however narrow the rectangle.
  EXPECT_EQ(ShrinkFontToFit(30, 2, 0.5f, [](int size) { return float(size); }), 2);
  // A measure that keeps moving but never fits stops after 1000 steps.
  calls = 0;
  auto endless = [&](int) { return 1000.0f + float(++calls); };
  EXPECT_EQ(ShrinkFontToFit(5000, 1, 0, endless), 4000);
}

TEST(NoBreakSpaces, ReplaceEverySpaceAndNothingElse) {
  EXPECT_EQ(WithNoBreakSpaces("A B"), "A\u00A0B");
  EXPECT_EQ(WithNoBreakSpaces("  连 击 "), "\u00A0\u00A0连\u00A0击\u00A0");
  EXPECT_EQ(WithNoBreakSpaces("Boss\tx"), "Boss\tx");
}

// A text element whose preferred size is linear in the font size: each byte is half a point
// wide, each line one point high.
struct FakeText : AdaptiveTextElement {
  std::string value;
  int size = 40;
  float width = 100, height = 30;
  bool auto_fit = true;
  std::function<void()> rebuilt;

  const std::string& text() const override { return value; }
  void set_text(std::string t) override {
    value = std::move(t);
    if (rebuilt) rebuilt();
  }
  int font_size() const override { return size; }
  void set_font_size(int s) override { size = s; }
  float rect_width() const override { return width; }
  float rect_height() const override { return height; }
  float preferred_width() const override { return 0.5f * size * float(value.size()); }
  float preferred_height() const override {
    const float per_line = std::floor(width / (0.5f * size));
    return size * std::ceil(float(value.size()) / per_line);
  }
  void disable_auto_fit() override { auto_fit = false; }
  void on_geometry_rebuilt(std::function<void()> call) override { rebuilt = std::move(call); }
};

struct AdaptiveWorld : I18nWorld {
  FakeText text;
  AdaptiveWorld() { start("en-US"); }
  void frame() { context->frame(1.0 / 60); }
};

TEST(TextAdaptive, VerticalTextsShrinkUntilTheirLinesFitTheHeight) {
  AdaptiveWorld world;
  world.text.value = "twenty characters...";
  auto& fit = world.add<TextAdaptive>(world.text);
  EXPECT_FALSE(world.text.auto_fit);
  EXPECT_EQ(fit.mBeginFontSize, 40);
  world.frame();
  EXPECT_TRUE(fit.isAdaptive);
  EXPECT_EQ(world.text.size, 15);  // 20 chars at 15: 13 per line, 2 lines of 15 = 30
  EXPECT_LE(world.text.preferred_height(), world.text.height);

  // A new, shorter text starts again from the first size.
  world.text.value = "short";
  world.frame();
  EXPECT_EQ(world.text.size, 30);
  EXPECT_EQ(fit.curStr, "short");
}

TEST(TextAdaptive, HorizontalTextsShrinkByTwoAndKeepTheirSpacesTogether) {
  AdaptiveWorld world;
  auto& object = world.context->scene().create("Label");
  object.set_active(false);
  auto& fit = object.add_component<TextAdaptive>(world.text);
  fit.mStartAxis = StartAxisType::Horizontal;
  object.set_active(true);
  world.frame();

  world.text.set_text("A B C D E F G H");
  EXPECT_EQ(world.text.value, "A\u00A0B\u00A0C\u00A0D\u00A0E\u00A0F\u00A0G\u00A0H");
  world.frame();
  EXPECT_EQ(world.text.size, 8);  // 22 bytes: 40, 38, ... the first even size at most 100 wide is 8
  EXPECT_LE(world.text.preferred_width(), world.text.width);
}

TEST(TextAdaptive, FitsAgainOnEnableOnlyWhenReused) {
  for (bool reuse : {true, false}) {
    SCOPED_TRACE(reuse);
    AdaptiveWorld world;
    world.text.value = "twenty characters...";
    auto& fit = world.add<TextAdaptive>(world.text);
    fit.isReuse = reuse;
    world.frame();
    ASSERT_EQ(world.text.size, 15);

    world.text.size = 40;  // someone else resized the element while it was hidden
    fit.game_object().set_active(false);
    fit.game_object().set_active(true);
    world.frame();
    EXPECT_EQ(world.text.size, reuse ? 15 : 40);
  }
}

TEST(TextAdaptive, DoesNothingWhenSwitchedOff) {
  AdaptiveWorld world;
  world.text.value = "twenty characters...";
  auto& fit = world.add<TextAdaptive>(world.text);
  fit.mAdaptiveSize = false;
  world.frame();
  EXPECT_EQ(world.text.size, 40);
  EXPECT_FALSE(fit.isAdaptive);
}

}  // namespace
