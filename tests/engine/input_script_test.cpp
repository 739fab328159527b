/*
 * Checks recorded input as text in both directions. The parser turns lines of frame number, event
 * name and arguments into a list of events, or into an error that starts with the source name and
 * line. A recorder attached to one context writes such text, which is parsed again and drives a
 * second context. The replay is called before each frame, because it hands over the events of the
 * frame about to run.
 */
#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/input_script.h"

namespace {

TEST(InputScript, ParsesEveryEventKindAndComments) {
  auto parsed = engine::parse_input_script(
      "# start a run\n"
      "10 down 540 1500\n"
      "10 move 560.5 1480   # drag\n"
      "\n"
      "12 up 560.5 1480\n"
      "20 key-down left\n"
      "25 key-up left\n",
      "run.txt");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.events.size(), 5u);
  EXPECT_EQ(parsed.events[1].event.position, engine::Vec2(560.5f, 1480));
  EXPECT_EQ(parsed.events[3].event.key, engine::Key::Left);
  EXPECT_EQ(parsed.events[4].event.kind, engine::InputEvent::Kind::KeyUp);
}

TEST(InputScript, NamesTheBadLine) {
  struct Case {
    const char* text;
    const char* expect;
  };
  for (Case c : {Case{"1 down 1 2\nx up 1 2\n", "run.txt:2: expected a frame number"},
                 Case{"5 down 1\n", "run.txt:1: expected '<frame> down <x> <y>'"},
                 Case{"5 key-down shift\n", "run.txt:1: expected '<frame> key-down <key name>'"},
                 Case{"5 jump\n", "run.txt:1: unknown event 'jump'"},
                 Case{"5 focus-lost now\n", "run.txt:1: expected '<frame> focus-lost' with nothing"},
                 Case{"5 up 1 1\n4 up 1 1\n", "run.txt:2: frame numbers must not decrease"}}) {
    auto parsed = engine::parse_input_script(c.text, "run.txt");
    // Searching backwards from position 0 can match only at the very start, so each expectation is
    // a prefix and the message may go on after it.
    EXPECT_EQ(parsed.error.rfind(c.expect, 0), 0u) << parsed.error;
  }
}

TEST(InputScript, ReplayFeedsTheRecordedFramesBack) {
  engine::Context recorded_ctx;
  engine::InputRecorder recorder(recorded_ctx);
  // An empty frame first, so what is injected next belongs to frame 2, the number written in the
  // text.
  recorded_ctx.frame(1.0 / 60);
  recorded_ctx.input().inject_pointer(engine::PointerPhase::Down, {100, 200.3f});
  recorded_ctx.input().inject_key(engine::Key::Space, true);
  recorded_ctx.input().inject_focus(false);
  recorded_ctx.frame(1.0 / 60);
  EXPECT_EQ(recorder.text(), "2 down 100 200.3\n2 key-down space\n2 focus-lost\n");

  engine::Context replay_ctx;
  engine::InputReplay replay(engine::parse_input_script(recorder.text(), "rec").events);
  bool seen_at_frame_2 = false, focus_lost_at_2 = false;
  for (int i = 0; i < 3; ++i) {
    replay.before_frame(replay_ctx);
    replay_ctx.frame(1.0 / 60);
    // Assigned, not or-ed: a press reported again in frame 3 would turn the flag back to false.
    if (replay_ctx.input().pointer_down()) seen_at_frame_2 = replay_ctx.time().frame_count() == 2;
    if (replay_ctx.input().focus_lost()) focus_lost_at_2 = replay_ctx.time().frame_count() == 2;
  }
  EXPECT_TRUE(seen_at_frame_2);
  EXPECT_TRUE(focus_lost_at_2);
  EXPECT_FALSE(replay_ctx.input().focused());
  EXPECT_TRUE(replay.finished());
}

}  // namespace
