// The screen base: each open and close animation, a pausing screen that still animates at
// time scale 0, closing a closed screen, when isOpen falls, and labels from the text table.
#include "ui/ui_base.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "i18n/language.h"
#include "i18n/read_text_config.h"
#include "tests/support/test_world.h"
#include "ui/ui_kit.h"

namespace {

// Drives a UIBase screen through its opening and closing in a world stepped by hand, then reads
// the outcome from the content, the backdrop and the clock. MakeScreen wires the tree and hands
// back pointers into the world's scene, so a Screen must not be used after its TestWorld is gone.
// The layer tests call OpenLayer, CloseLayer or both, step past or just short of a known duration,
// and check flags that the callbacks set by reference. The label test uses the same screen but
// calls SetI18nLanguage itself and then re-activates the root.
struct Screen {
  UIBase* base;
  engine::GameObject* content;
  engine::UiImage* mask;
};

// The root stays inactive until the layer type, pause flag, content, backdrop and move points are
// set, so the base is fully configured when it first turns active. Without a backdrop the mask is
// null, in the base as well as in the returned Screen.
Screen MakeScreen(TestWorld& world, UIBase::LayerType type, bool suspend, bool with_mask) {
  auto& canvas = world.scene().create("Canvas");
  canvas.add_component<engine::UiCanvas>();
  auto& root = ui_kit::Fill(canvas, "Screen");
  root.set_active(false);
  engine::UiImage* mask = nullptr;
  if (with_mask) {
    auto& m = ui_kit::Fill(root, "Mask");
    // Starts fully transparent; the pausing test expects opening to bring this alpha to about
    // 0.78.
    mask = &m.add_component<engine::UiImage>(engine::Picture("white"), engine::Color{0, 0, 0, 0});
    m.set_active(false);
  }
  auto& content = ui_kit::Node(root, "Content", {0.5f, 0.5f}, {0, 0}, {600, 400});
  content.set_active(false);
  auto& base = root.add_component<UIBase>();
  base.layerType = type;
  base.isSuspend = suspend;
  base.activeLayer = &content;
  base.mask = mask;
  // The second point is the resting place: the animation test expects an anchored y of 0 once the
  // screen is open.
  base.SetMovePositon({0, -1200}, {0, 0});
  root.set_active(true);
  return {&base, &content, mask};
}

// Content without a group counts as opaque, so one alpha check serves the layer types that fade
// and those that don't.
float GroupAlpha(engine::GameObject* o) {
  auto* g = o->get_component<engine::UiGroup>();
  return g ? g->alpha : 1;
}

TEST(UIBaseLayers, EachAnimationOpensRunsItsActionOnceAndCloses) {
  struct Case {
    UIBase::LayerType type;
    double open_seconds, close_seconds;
  };
  // Each row gives the opening and closing time in seconds. The test adds 0.05 s to both, so Scale
  // is checked 0.51 s after opening and 0.35 s after closing.
  for (Case c : {Case{UIBase::LayerType::None, 0, 0}, Case{UIBase::LayerType::Scale, 0.46, 0.3},
                 Case{UIBase::LayerType::Fade, 0.2, 0.25}, Case{UIBase::LayerType::Move, 0.32, 0.32}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TestWorld world;
    Screen s = MakeScreen(world, c.type, false, false);
    int opened = 0, closed = 0;
    s.base->OpenLayer([&] { ++opened; });
    // Checked before any frame has run: the screen counts as open from the call itself, not from
    // the end of its animation.
    EXPECT_TRUE(s.base->IsOpen());
    EXPECT_TRUE(s.content->active_self());
    world.step_seconds(c.open_seconds + 0.05);
    EXPECT_EQ(opened, 1);
    // The scale, alpha and position checks run for all four types, so an animation must also leave
    // the properties it doesn't drive at their resting values.
    EXPECT_NEAR(s.content->transform().local_scale().x, 1, 1e-4);
    EXPECT_NEAR(GroupAlpha(s.content), 1, 1e-4);
    EXPECT_NEAR(s.content->get_component<engine::RectTransform>()->anchored_position.y, 0, 1e-3);

    s.base->CloseLayer([&] { ++closed; });
    world.step_seconds(c.close_seconds + 0.05);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(s.base->IsOpen());
    EXPECT_FALSE(s.content->active_self());
    // Closing must not run the opening action a second time.
    EXPECT_EQ(opened, 1);
  }
}

TEST(UIBaseLayers, APausingScaleScreenAnimatesInRealTimeAndRestoresTheTimeScale) {
  TestWorld world;
  Screen s = MakeScreen(world, UIBase::LayerType::Scale, true, true);
  bool done = false;
  s.base->OpenLayer([&] { done = true; });
  // The scale is 0 as soon as OpenLayer returns, so an animation running on game time would stay
  // at its first frame.
  EXPECT_EQ(world.context().time().time_scale(), 0);
  world.step_seconds(0.15);
  float mid = s.content->transform().local_scale().x;
  EXPECT_GT(mid, 0.3f);  // growing although the game stands
  // Together with the first 0.15 s this makes 0.50 s, just past the 0.46 s that the Scale opening
  // takes.
  world.step_seconds(0.35);
  EXPECT_TRUE(done);
  EXPECT_NEAR(s.content->transform().local_scale().x, 1, 1e-4);
  EXPECT_NEAR(s.mask->color.a, 0.78f, 1e-3);
  EXPECT_EQ(world.context().time().time(), 0);  // no game time passed

  s.base->CloseLayer();
  // Game time resumes with the call, before the backdrop has faded.
  EXPECT_EQ(world.context().time().time_scale(), 1);
  // With a backdrop the screen counts as closed when the backdrop has faded (0.2 s).
  world.step_seconds(0.23);
  EXPECT_FALSE(s.base->IsOpen());
  EXPECT_FALSE(s.mask->game_object().active_self());
}

TEST(UIBaseLayers, AScaleScreenWithoutBackdropIsOpenUntilItsSequenceEnds) {
  TestWorld world;
  Screen s = MakeScreen(world, UIBase::LayerType::Scale, false, false);
  s.base->OpenLayer();
  world.step_seconds(0.5);
  s.base->CloseLayer();
  // At 0.22 s a 0.2 s backdrop fade would be over, but the 0.3 s scale sequence is not, so a
  // screen without a backdrop must still report itself open. The next 0.08 s reaches 0.30 s.
  world.step_seconds(0.22);
  EXPECT_TRUE(s.base->IsOpen());
  world.step_seconds(0.08);
  EXPECT_FALSE(s.base->IsOpen());
}

TEST(UIBaseLayers, FadeCloseTakesTheWaitAndSevenSteps) {
  TestWorld world;
  Screen s = MakeScreen(world, UIBase::LayerType::Fade, false, false);
  s.base->OpenLayer();
  world.step_seconds(0.3);
  bool closed = false;
  s.base->CloseLayer([&] { closed = true; });
  // At 60 frames a second 0.212 s is 12.7 frames. The test first runs 12 - 1 = 11 frames (0.183
  // s), when the action must not have run yet.
  const double expected = 0.1 + 7 * 0.016;  // 0.212 s
  // Routines wait at frame boundaries: the last step lands on the frame after 0.212 s.
  world.step(static_cast<int>(expected / TestWorld::kFrameSeconds) - 1);
  EXPECT_FALSE(closed);
  // Makes 14 frames in all, about 0.233 s, one more than the thirteenth frame on which the last
  // step is due.
  world.step(3);
  EXPECT_TRUE(closed);
  EXPECT_EQ(GroupAlpha(s.content), 0);
}

TEST(UIBaseLayers, ClosingAScreenThatWasNeverOpenedDoesNothing) {
  TestWorld world;
  Screen s = MakeScreen(world, UIBase::LayerType::Scale, true, true);
  bool ran = false;
  // 0.5 is neither the paused 0 nor the normal 1, so a close that wrote either value would be
  // noticed.
  world.context().time().set_time_scale(0.5f);
  s.base->CloseLayer([&] { ran = true; });
  world.step_seconds(1);
  EXPECT_FALSE(ran);
  EXPECT_EQ(world.context().time().time_scale(), 0.5f);
}

TEST(UIBaseLabels, I18nLabelsShowTheirKeyAndFollowALanguageChange) {
  TestWorld world;
  world.context().assets().add_root(std::filesystem::path(SPLITFIRE_SOURCE_DIR) / "assets");
  auto& table = world.scene().create("Text").add_component<ReadTextConfig>(SystemLanguageCode::Chinese);
  Screen s = MakeScreen(world, UIBase::LayerType::None, false, false);
  // The part of the object's name after "I18n_" is the key, looked up under "UI". An unknown key
  // shows the MissingText result, and a name without the prefix keeps its own text.
  auto& label = ui_kit::Label(*s.content, "I18n_Revive", "", 44, {0.5f, 0.5f}, {0, 0}, {300, 60});
  auto& missing = ui_kit::Label(*s.content, "I18n_NoSuchKey", "", 44, {0.5f, 0.5f}, {0, 0}, {300, 60});
  auto& plain = ui_kit::Label(*s.content, "Score", "12", 44, {0.5f, 0.5f}, {0, 0}, {300, 60});
  s.base->SetI18nLanguage();  // the inactive content is filled too
  EXPECT_EQ(label.text, "复活");
  EXPECT_EQ(missing.text, MissingText("UI", "NoSuchKey"));
  EXPECT_EQ(plain.text, "12");

  table.ChangeLanguage(1);
  // The labels are read again only after the screen has been switched off and on, so this doesn't
  // promise that a visible screen changes its text at once.
  s.base->game_object().set_active(false);
  s.base->game_object().set_active(true);
  EXPECT_EQ(label.text, table.GetText("UI", "Revive"));
  // Without this, a table that still returned the Chinese text would let the line above pass with
  // a stale label.
  EXPECT_NE(label.text, "复活");
}

}  // namespace
