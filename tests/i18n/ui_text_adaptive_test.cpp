// TextAdaptive on the interface's own texts: a panel's table labels get one, sized to their
// rectangle by the real font, and one-line labels keep their words together.
#include "i18n/ui_text_adaptive.h"

#include <gtest/gtest.h>

#include "engine/render.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "engine/ui_elements.h"
#include "i18n/read_text_config.h"
#include "i18n_fixture.h"
#include "ui/ui_base.h"

namespace {

const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <Text Type="UI" KEY="Go" English="Start the next level now" Chiese="开始" />
  <Text Type="UI" KEY="Tip" English="Destroy every virus before it reaches the bottom of the screen to earn coins" />
</root>
)";

struct TableLabels : ::testing::Test {
  I18nWorld world;
  engine::GameObject* panel = nullptr;

  TableLabels() {
    world.write_table(kTable);
    world.start("en-US");
    world.add<ReadTextConfig>();
    auto& canvas = world.context->scene().create("Canvas");
    canvas.add_component<engine::UiCanvas>();
    panel = &world.context->scene().create("Panel", &canvas);
    panel->add_component<engine::RectTransform>(engine::Vec2{0.5f, 0.5f}, engine::Vec2{}, engine::Vec2{900, 900});
  }

  engine::UiText& Text(const char* name, engine::Vec2 box, bool wrap) {
    auto& o = world.context->scene().create(name, panel);
    o.add_component<engine::RectTransform>(engine::Vec2{0.5f, 0.5f}, engine::Vec2{}, box);
    auto& t = o.add_component<engine::UiText>("", 60.0f);
    t.shrink_to_fit = true;
    t.wrap = wrap;
    return t;
  }
  void Frame() { world.context->frame(1.0 / 60); }
};

TEST_F(TableLabels, TableLabelsFitTheirRectangleByTheirAxis) {
  engine::UiText& button = Text("I18n_Go", {300, 90}, false);
  engine::UiText& tip = Text("I18n_Tip", {420, 160}, true);
  engine::UiText& score = Text("Score", {100, 40}, false);
  score.text = "a score far too long for its box";
  SetI18nTexts(*panel);
  Frame();

  auto* one_line = button.game_object().get_component<TextAdaptive>();
  auto* wrapped = tip.game_object().get_component<TextAdaptive>();
  ASSERT_NE(one_line, nullptr);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(score.game_object().get_component<TextAdaptive>(), nullptr) << "not a table text";
  EXPECT_EQ(one_line->mStartAxis, StartAxisType::Horizontal);
  EXPECT_EQ(wrapped->mStartAxis, StartAxisType::Vertical);
  EXPECT_FALSE(button.shrink_to_fit) << "the engine's fitting would fight the component's";

  // The largest size that fits, in the axis's steps: 2 for a line, 1 for a wrapped text.
  EXPECT_LE(button.preferred_width(), 300);
  EXPECT_EQ(static_cast<int>(button.style.size) % 2, 0);
  button.style.size += 2;
  EXPECT_GT(button.preferred_width(), 300);
  EXPECT_LE(tip.preferred_height(420), 160);
  tip.style.size += 1;
  EXPECT_GT(tip.preferred_height(420), 160);
  tip.style.size -= 1;

  // A second panel start does not add a second component, and a shorter text starts again
  // from the size the label was made with.
  SetI18nTexts(*panel);
  std::vector<TextAdaptive*> all;
  tip.game_object().get_components(all);
  EXPECT_EQ(all.size(), 1u);
  tip.text = "Go";
  Frame();
  EXPECT_EQ(tip.style.size, 60);
}

TEST_F(TableLabels, AOneLineLabelIsDrawnWithNoBreakSpaces) {
  engine::UiText& button = Text("I18n_Go", {900, 90}, false);
  engine::UiText& tip = Text("I18n_Tip", {900, 400}, true);
  SetI18nTexts(*panel);
  Frame();
  EXPECT_EQ(button.text, "Start the next level now") << "untouched until it is laid out";

  engine::Renderer& renderer = engine::Renderer::install_headless(*world.context, 270, 480);
  renderer.draw_frame();
  EXPECT_EQ(button.text, "Start\u00A0the\u00A0next\u00A0level\u00A0now");
  EXPECT_NE(tip.text.find(' '), std::string::npos) << "a wrapped text still breaks at its spaces";

  // Text set later is laid out anew at the next draw, and nothing else is touched.
  button.text = "Try again";
  renderer.draw_frame();
  EXPECT_EQ(button.text, "Try\u00A0again");
}

}  // namespace
