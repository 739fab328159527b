// The interface toolkit: layout by anchors and pivot, which element takes the pointer, and
// text fitting.
#include "engine/ui.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "engine/ui_tween.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Compares each side within a thousandth of a unit, since layout goes through float products of
// anchors, pivots and sizes.
void expect_rect(Rect a, Rect b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.w, b.w, 1e-3f);
  EXPECT_NEAR(a.h, b.h, 1e-3f);
}

// Each test has its own Context with one canvas of sort order 0. The canvas is made by a member
// function that uses context, so context must stay declared before it. Points are given in canvas
// units with y up and turned into screen points when they are injected.
class UiTest : public ::testing::Test {
 protected:
  engine::Context context;
  GameObject& canvas = make_canvas(0);

  GameObject& make_canvas(int order) {
    auto& c = context.scene().create("Canvas");
    c.add_component<engine::UiCanvas>().sort_order = order;
    return c;
  }
  // A rectangle centred at a canvas point (y up).
  GameObject& node(GameObject& parent, Vec2 centre, Vec2 size) {
    // Both anchors sit at the parent's lower-left corner, so for a nested node the centre is
    // measured from that corner and not from the canvas origin.
    auto& o = context.scene().create("node", &parent);
    o.add_component<RectTransform>(Vec2{0, 0}, centre, size);
    return o;
  }
  engine::UiButton& button(GameObject& parent, Vec2 centre, Vec2 size, int& clicks) {
    auto& o = node(parent, centre, size);
    o.add_component<engine::UiImage>();
    auto& b = o.add_component<engine::UiButton>();
    // The counter is held by reference and has to outlive the button.
    b.on_click = [&clicks] { ++clicks; };
    return b;
  }
  // A tap at a canvas point (y up), pressed and released in two frames.
  void tap(Vec2 canvas_point, Vec2 release_at = {-1, -1}) {
    press(canvas_point);
    // A negative x stands for no release point given, and the tap then ends where it began.
    release(release_at.x < 0 ? canvas_point : release_at);
  }
  void press(Vec2 p) {
    // The injected event is only queued here; the frame that follows lets the interface handle it.
    // That is why a press and its release take a frame each.
    context.input().inject_pointer(engine::PointerPhase::Down, engine::canvas_to_screen(p));
    context.frame(1.0 / 60);
  }
  void move(Vec2 p) {
    context.input().inject_pointer(engine::PointerPhase::Move, engine::canvas_to_screen(p));
    context.frame(1.0 / 60);
  }
  void release(Vec2 p) {
    context.input().inject_pointer(engine::PointerPhase::Up, engine::canvas_to_screen(p));
    context.frame(1.0 / 60);
  }
};

TEST_F(UiTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
  struct Case {
    Vec2 anchor_min, anchor_max, pivot, position, size_delta;
    Rect expected;  // canvas space, y up
  };
  // The canvas is 1080 by 1920. In the second case the top-right corner plus (-10, -20) puts the
  // pivot at (1070, 1900), and taking off the size gives (970, 1850). With separate anchors the
  // size is the span plus the delta: the fifth case is 1080 - 40 = 1040 wide and 960 high, and its
  // left edge is at 540 - 520 = 20.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
      {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 50}, {30, 40, 100, 50}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1060, 1880}},
      {{0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 30}, {-40, 0}, {20, 30, 1040, 960}},
      {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 80}, {390, 1740, 300, 80}},
  };
  for (const Case& c : cases) {
    auto& o = context.scene().create("r", &canvas);
    auto& rt = o.add_component<RectTransform>();
    rt.anchor_min = c.anchor_min;
    rt.anchor_max = c.anchor_max;
    rt.pivot = c.pivot;
    rt.anchored_position = c.position;
    rt.size_delta = c.size_delta;
    expect_rect(rt.rect(), c.expected);
  }
}

TEST_F(UiTest, ChildrenLayOutInTheirParentAndFollowItsScaleAndRotation) {
  // The panel covers x 340 to 740 and y 860 to 1060, so a child of 100 by 50 hung from its
  // top-right corner starts at (640, 1010).
  auto& panel = node(canvas, {540, 960}, {400, 200});
  auto& child = context.scene().create("child", &panel);
  auto& rt = child.add_component<RectTransform>();
  rt.set_anchors({1, 1}, {1, 1});
  rt.pivot = {1, 1};
  rt.size_delta = {100, 50};
  expect_rect(rt.rect(), {640, 1010, 100, 50});  // the parent's top-right corner

  // The pivot is the fixed point when the size changes: the top-right corner stays at (740, 1060),
  // and the lower-left one moves to (660, 1020).
  rt.set_size({80, 40});
  expect_rect(rt.rect(), {660, 1020, 80, 40});

  // Turning the panel a quarter turn anticlockwise carries its top-right corner to the top-left.
  panel.get_component<RectTransform>()->set_rotation(90);
  Vec2 corners[4];
  rt.screen_corners(corners);
  Vec2 top_right_screen = corners[2];  // canvas (740, 1060) before turning
  Vec2 canvas_point = engine::screen_to_canvas(top_right_screen);
  // The corner lies (200, 100) from the panel's centre. A quarter turn anticlockwise makes that
  // (-100, 200), so it ends up at (440, 1160).
  EXPECT_NEAR(canvas_point.x, 540 - 100, 1e-2f);
  EXPECT_NEAR(canvas_point.y, 960 + 200, 1e-2f);
}

TEST_F(UiTest, StretchedChildOfAStretchedParentFollowsTheSizeDelta) {
  auto& outer = context.scene().create("outer", &canvas);
  // The margins add up through the levels: 40 and then 10 on each side leave 1080 - 100 = 980 by
  // 1920 - 100 = 1820, starting at (50, 50).
  outer.add_component<RectTransform>().stretch(40);
  auto& inner = context.scene().create("inner", &outer);
  inner.add_component<RectTransform>().stretch(10);
  expect_rect(inner.get_component<RectTransform>()->rect(), {50, 50, 980, 1820});
}

TEST_F(UiTest, ScreenToRectLocalIsRelativeToThePivot) {
  auto& o = node(canvas, {540, 960}, {200, 100});
  auto& rt = *o.get_component<RectTransform>();
  Vec2 local;
  ASSERT_TRUE(engine::screen_to_rect_local(rt, {540, 960}, &local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // Screen y runs down, so 910 on screen is 50 above the centre at 960, and the local y comes out
  // positive.
  ASSERT_TRUE(engine::screen_to_rect_local(rt, {640, 910}, &local));  // right and up
  EXPECT_NEAR(local.x, 100, 1e-3f);
  EXPECT_NEAR(local.y, 50, 1e-3f);
  // Local coordinates are in the element's own unscaled units: at twice the size the same screen
  // distance of (100, 50) is only (50, 25).
  rt.set_scale({2, 2});
  ASSERT_TRUE(engine::screen_to_rect_local(rt, {640, 910}, &local));
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 25, 1e-3f);
  // A scale of zero cannot be inverted, so the conversion has to report failure instead of
  // dividing by zero.
  rt.set_scale({0, 0});
  EXPECT_FALSE(engine::screen_to_rect_local(rt, {640, 910}, &local));
}

TEST_F(UiTest, TopmostElementTakesThePointer) {
  int below = 0, above = 0;
  // The first button covers x 350 to 650 and the second 450 to 750. In the strip they share, from
  // 450 to 650, the pointer belongs to the second.
  button(canvas, {500, 500}, {300, 300}, below);
  button(canvas, {600, 500}, {300, 300}, above);  // later sibling: drawn on top
  {  // many points with one walk answer as one point each
    const auto& ui = engine::UiSystem::of(context);
    std::vector<Vec2> at;
    for (Vec2 p : {Vec2{620, 500}, Vec2{560, 500}, Vec2{400, 500}, Vec2{10, 10}}) at.push_back(engine::canvas_to_screen(p));
    std::vector<GameObject*> hits;
    // The answers come back in the order of the points, with a null entry where nothing is hit, so
    // index i of one list belongs to index i of the other.
    ui.hit_test(at, hits);
    ASSERT_EQ(hits.size(), at.size());
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(hits[i], ui.hit_test(at[i])) << i;
    EXPECT_EQ(hits[3], nullptr);
    EXPECT_NE(hits[0], hits[2]);
  }
  tap({620, 500});                                // only inside the upper one
  tap({560, 500});                                // inside both
  tap({400, 500});                                // only inside the lower one
  EXPECT_EQ(above, 2);
  EXPECT_EQ(below, 1);

  // A canvas with a higher sort order is on top even when made first.
  int top_canvas = 0;
  auto& front = make_canvas(5);
  // The point (400, 500) belonged to the lower button a moment ago. Now the canvas in front takes
  // it, and the older counter must not move.
  button(front, {400, 500}, {100, 100}, top_canvas);
  tap({400, 500});
  EXPECT_EQ(top_canvas, 1);
  EXPECT_EQ(below, 1);

  // Of two canvases with one sort order the one made later is on top, even when the earlier one
  // wakes for the first time after it; a destroyed canvas takes nothing.
  int early = 0, late = 0;
  auto& first = context.scene().create("Canvas");
  // Deactivated before it gets its canvas component, so that it first wakes after the second
  // canvas exists. The order of creation decides between equal sort orders, not the order of
  // waking.
  first.set_active(false);
  first.add_component<engine::UiCanvas>().sort_order = 9;
  button(first, {800, 800}, {100, 100}, early);
  auto& second = make_canvas(9);
  button(second, {800, 800}, {100, 100}, late);
  first.set_active(true);
  tap({800, 800});
  EXPECT_EQ(late, 1);
  // With the later canvas gone, the same point falls through to the earlier one.
  context.scene().destroy(second);
  tap({800, 800});
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 1);
}

TEST_F(UiTest, PointerIsTakenOnlyOverInteractiveElements) {
  int clicks = 0;
  button(canvas, {540, 960}, {200, 200}, clicks);
  auto& label = node(canvas, {540, 300}, {400, 100});
  label.add_component<engine::UiText>("hello");  // text does not take the pointer by default

  press({540, 960});
  EXPECT_TRUE(context.input().pointer_taken());
  release({540, 960});
  EXPECT_TRUE(context.input().pointer_taken());  // still the button's press in the frame of the release
  // A frame without any pointer event ends the claim that the release still held.
  context.frame(1.0 / 60);
  EXPECT_FALSE(context.input().pointer_taken());

  // A press over the plain label, or over the bare canvas further down, is left to the rest of the
  // game.
  press({540, 300});
  EXPECT_FALSE(context.input().pointer_taken());
  release({540, 300});
  press({100, 1500});
  EXPECT_FALSE(context.input().pointer_taken());
  release({100, 1500});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, GroupsBlockOrPassInput) {
  int clicks = 0;
  button(canvas, {540, 960}, {200, 200}, clicks);

  // A popup: a group holding a full-screen backdrop above the button.
  auto& popup = context.scene().create("popup", &canvas);
  popup.add_component<RectTransform>().stretch();
  auto& group = popup.add_component<engine::UiGroup>();
  auto& backdrop = context.scene().create("backdrop", &popup);
  backdrop.add_component<RectTransform>().stretch();
  backdrop.add_component<engine::UiImage>().color = {0, 0, 0, 0.6f};

  tap({540, 960});
  EXPECT_EQ(clicks, 0);
  // The backdrop is a plain image without a button, yet it takes the pointer. That is how a popup
  // shields what lies under it.
  EXPECT_TRUE(context.input().pointer_taken());

  group.blocks_input = false;  // the popup lets the pointer through
  tap({540, 960});
  EXPECT_EQ(clicks, 1);

  popup.set_active(false);
  // Blocking is switched on again while the popup is inactive, to show that an inactive group
  // blocks nothing whatever its flag says.
  group.blocks_input = true;
  tap({540, 960});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, InactiveDisabledAndInertElementsDoNotClick) {
  int below = 0, above = 0;
  button(canvas, {540, 960}, {200, 200}, below);
  // Same place and size as the first button, but a later sibling, so the first gets a tap only
  // when this one does not take part.
  auto& top = button(canvas, {540, 960}, {200, 200}, above);

  top.game_object().set_active(false);  // inactive: as if absent
  tap({540, 960});
  EXPECT_EQ(below, 1);

  top.game_object().set_active(true);
  top.interactable = false;  // still takes the pointer, never clicks
  tap({540, 960});
  EXPECT_EQ(above, 0);
  EXPECT_EQ(below, 1);
  EXPECT_TRUE(context.input().pointer_taken());

  top.interactable = true;
  // The group sits on the button's own object, so a group's flag has to count for its own element
  // as well as for its children. The button's own interactable is true at this point.
  auto& inert = top.game_object().add_component<engine::UiGroup>();
  inert.interactable = false;
  tap({540, 960});
  EXPECT_EQ(above, 0);
  inert.interactable = true;
  tap({540, 960});
  EXPECT_EQ(above, 1);
}

TEST_F(UiTest, ReleaseAwayFromTheButtonCancelsTheClickAndPressMovesTheFace) {
  int clicks = 0;
  auto& b = button(canvas, {540, 960}, {200, 200}, clicks);
  // The face is centred in the button and is what moves. The button's own rectangle, which decides
  // the hits, stays where it is.
  auto& face = node(b.game_object(), {100, 100}, {200, 200});
  b.press_target = face.get_component<RectTransform>();
  press({540, 960});
  EXPECT_TRUE(b.pressed());
  // Pressing lowers the face by 6 units, from 100 to 94.
  EXPECT_NEAR(b.press_target->anchored_position.y, 94, 1e-4f);
  // The button ends at x 640, so at 900 the pointer has left it: the press is dropped and the face
  // goes back up before the release comes.
  move({900, 960});
  EXPECT_FALSE(b.pressed());
  EXPECT_NEAR(b.press_target->anchored_position.y, 100, 1e-4f);
  release({900, 960});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, MasksClipWhatTakesThePointer) {
  auto& window = node(canvas, {540, 960}, {200, 200});
  window.add_component<engine::UiMask>();
  int clicks = 0;
  // The window covers y 860 to 1060 and the button y 960 to 1360. A tap at 1150 hits only the part
  // that is clipped away, and one at 1000 lies inside both.
  button(window, {100, 300}, {200, 400}, clicks);  // sticks out above the mask
  tap({540, 1150});                                // outside the mask, inside the button
  EXPECT_EQ(clicks, 0);
  tap({540, 1000});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ScrollListDragsItsContentInsteadOfClicking) {
  auto& view = node(canvas, {540, 960}, {400, 400});
  auto& list = view.add_component<engine::UiScrollList>();
  auto& content = context.scene().create("content", &view);
  auto& crt = content.add_component<RectTransform>();
  // The content is tied to the top edge of the view and is as wide as the view. At 1200 high in a
  // window of 400 it can scroll 800 units.
  crt.set_anchors({0, 1}, {1, 1});
  crt.pivot = {0.5f, 1};
  crt.size_delta = {0, 1200};
  list.content = &crt;
  int clicks = 0;
  auto& item = button(content, {200, -100}, {300, 150}, clicks);  // near the content's top
  // Moved from the lower-left anchor that node() gives to the upper-left one, so that (200, -100)
  // means 100 below the top of the content: canvas point (540, 1060).
  item.game_object().get_component<RectTransform>()->set_anchors({0, 1}, {0, 1});

  tap({540, 1060});
  EXPECT_EQ(clicks, 1);

  press({540, 1060});
  // The move comes in two parts, in frames of their own, so the list sees a drag that goes on and
  // not a single jump.
  move({540, 1160});
  move({540, 1260});
  release({540, 1260});
  EXPECT_EQ(clicks, 1);
  // The finger travels 200 units. The bound of 150 leaves room for a start of the drag that does
  // not move the content.
  EXPECT_GT(crt.anchored_position.y, 150);
  EXPECT_GT(list.normalized_position(), 0.1f);

  // Dragged past the end, it springs back inside.
  list.set_normalized_position(1);
  // A position of 1 is the end of the list, so a further upward drag pulls the content beyond its
  // limit.
  press({540, 800});
  move({540, 1100});
  move({540, 1300});
  release({540, 1300});
  // Two seconds of frames give the spring time to settle before the position is read.
  for (int i = 0; i < 120; ++i) context.frame(1.0 / 60);
  EXPECT_NEAR(list.normalized_position(), 1, 1e-3f);
}

TEST_F(UiTest, TextMeasuresWrapsAndShrinksToFit) {
  auto& o = node(canvas, {540, 960}, {400, 100});
  auto& text = o.add_component<engine::UiText>("Clear the viruses", 44);
  float one_line = text.preferred_width();
  EXPECT_GT(one_line, 200);
  EXPECT_LT(one_line, 600);
  // A width of 0 means no wrapping, which gives the height of a single line to measure the others
  // by.
  float line = text.preferred_height(0);
  EXPECT_NEAR(text.preferred_height(one_line + 1), line, 0.5f);
  // Half of the width forces a break. The factor is 1.8 and not 2 because two lines need not be
  // exactly twice as high as one.
  EXPECT_GT(text.preferred_height(one_line / 2), 1.8f * line);  // two lines or more

  // Chinese wraps between characters, without spaces.
  text.text = "击败病毒获得金币金币可以升级火力";
  float cjk = text.preferred_width();
  // A third of the width needs at least three lines, although the text has no space to break at.
  EXPECT_GT(text.preferred_height(cjk / 3), 2.8f * line);

  struct Case {
    std::string text;
    Vec2 box;
    bool shrinks;
  };
  const Case cases[] = {{"OK", {400, 100}, false},
                        {"A much longer label that cannot fit", {300, 60}, true},
                        {"开始游戏吧朋友们", {200, 60}, true}};
  text.shrink_to_fit = true;
  text.min_size = 12;
  // With wrapping off a long label cannot escape into a second line, so the size is the only thing
  // left to give.
  text.wrap = false;
  for (const Case& c : cases) {
    text.text = c.text;
    float size = text.fitted_size(c.box);
    if (!c.shrinks) {
      // A text that already fits keeps its full size of 44; fitting never enlarges it.
      EXPECT_EQ(size, 44) << c.text;
      continue;
    }
    EXPECT_LT(size, 44) << c.text;
    EXPECT_GE(size, 12) << c.text;
    // Measured on a copy of the style, so the element keeps its own size of 44 for the next case.
    engine::TextStyle s = text.style;
    s.size = size;
    Vec2 fit = engine::Fonts::of(context).measure(c.text, s, 0);
    EXPECT_LE(fit.x, c.box.x + 0.5f) << c.text;
    // One unit larger must overflow in width or height. Together with the check above this shows
    // that the fitted size is the largest that fits, to within one unit, and not merely small
    // enough.
    s.size = size + 1;
    Vec2 over = engine::Fonts::of(context).measure(c.text, s, 0);
    EXPECT_TRUE(over.x > c.box.x || over.y > c.box.y) << c.text << " could be " << size + 1;
  }
}

TEST_F(UiTest, TweenShortcutsReachTheirEndAndStopWithTheirObject) {
  auto& panel = node(canvas, {540, -400}, {600, 400});
  auto& rt = *panel.get_component<RectTransform>();
  auto& group = panel.add_component<engine::UiGroup>();
  group.alpha = 0;
  engine::tween_anchored_y(rt, 960, 0.5f).set_ease(engine::Ease::OutBack);
  engine::tween_alpha(group, 1, 0.25f);
  // Forty frames are about 0.67 s, past the end of both tweens. OutBack goes beyond 960 on the
  // way, so the value is checked only after it has settled.
  for (int i = 0; i < 40; ++i) context.frame(1.0 / 60);
  EXPECT_NEAR(rt.anchored_position.y, 960, 1e-3f);
  // The tween for y must leave x as it was.
  EXPECT_NEAR(rt.anchored_position.x, 540, 1e-3f);
  EXPECT_NEAR(group.alpha, 1, 1e-4f);

  auto& fading = node(canvas, {100, 100}, {10, 10});
  auto& image = fading.add_component<engine::UiImage>();
  engine::tween_alpha(image, 0, 1);
  context.frame(1.0 / 60);
  // Destroyed one frame into a fade of one second. The tween must not write to the image any more,
  // and it has to leave the list of active tweens by itself.
  context.scene().destroy(fading);
  for (int i = 0; i < 70; ++i) context.frame(1.0 / 60);  // the tween ends quietly
  EXPECT_EQ(context.tweens().active_count(), 0);
}

}  // namespace
