// The back, home and menu keys quit at once, unless a quit handler takes over.
#include <gtest/gtest.h>

#include "engine/window.h"
#include "presentation/chengxu_tuichu_jt.h"
#include "tests/support/test_world.h"

namespace {

TEST(LifecycleKeys, BackHomeAndMenuQuitUnlessAHandlerTakesOver) {
  for (engine::Key key : {engine::Key::Escape, engine::Key::Back, engine::Key::Home, engine::Key::Menu}) {
    // A new world for each key, so a quit request left by one key cannot pass the check for the
    // next.
    TestWorld world;
    world.scene().create("ChengxuTuichuJt").add_component<ChengxuTuichuJt>();
    world.step();
    // An ordinary key first, to show that not just any key press quits.
    world.context().input().inject_key(engine::Key::Left, true);
    world.step();
    EXPECT_FALSE(engine::QuitRequest::of(world.context()).requested());
    world.context().input().inject_key(key, true);
    world.step();
    EXPECT_TRUE(engine::QuitRequest::of(world.context()).requested()) << engine::key_name(key);
  }

  TestWorld world;
  world.scene().create("ChengxuTuichuJt").add_component<ChengxuTuichuJt>();
  int asked = 0;
  // The handler is static and captures a local by reference, so it is cleared again below before
  // the test ends.
  ChengxuTuichuJt::gameQuitDelegate = [&] { ++asked; };
  world.context().input().inject_key(engine::Key::Escape, true);
  world.step(2);
  ChengxuTuichuJt::gameQuitDelegate = nullptr;
  // The handler runs in place of the quit request, which is never made.
  EXPECT_EQ(asked, 2);  // every frame while held
  EXPECT_FALSE(engine::QuitRequest::of(world.context()).requested());
}

}  // namespace
