// The named pools: one template per frame at start, first-in first-out lists, fresh copies
// when a list runs dry.
#include "foundation/named_pools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/support/test_world.h"

namespace {

// Builds a pool component with two template names and a chosen number of copies, then checks it
// through idle counts, object identity and captured error lines. The constructor only fills in the
// settings; the copies appear while the world steps, so a test needs two steps before both lists
// can be used. The capture is declared after the vector it writes to, so it is destroyed first.
struct NamedWorld {
  TestWorld world;
  std::vector<std::string> errors;
  engine::ScopedLogCapture capture{[this](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  }};
  EffectPools& pools;

  explicit NamedWorld(int count) : pools(world.scene().create("EffectPools").add_component<EffectPools>()) {
    for (const char* name : {"HitEffect", "Death"})
      world.scene().register_template(name, [](engine::GameObject&) {});
    pools._effectList = {"HitEffect", "Death"};
    pools._originCount = count;
  }
};

TEST(NamedPools, TemplatesAreReadyOnePerFrameAfterStart) {
  NamedWorld w(2);
  w.world.step();  // first active: HitEffect at once, Death on the next frame
  EXPECT_EQ(w.pools.IdleCount("HitEffect"), 2);
  // Death has no list yet, so this gives null and an error; a list that exists but is empty would
  // make a fresh copy instead.
  EXPECT_EQ(w.pools.Spawn("Death"), nullptr);
  ASSERT_EQ(w.errors.size(), 1u);
  EXPECT_EQ(
      w.errors[0],
      "attempted to spawn a GameObject from recycle bin (Death) but there is no recycle bin setup for it");
  w.world.step();
  EXPECT_EQ(w.pools.IdleCount("Death"), 2);
  EXPECT_EQ(w.pools.game_object().child_count(), 4u);
}

TEST(NamedPools, TheLongestIdleGoesOutFirstAndAnEmptyListMakesAFreshCopy) {
  NamedWorld w(2);
  w.world.step(2);
  engine::GameObject* first = w.pools.Spawn("HitEffect");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->active_self());
  EXPECT_EQ(first->parent(), nullptr);
  w.pools.DeSpawn(first);
  EXPECT_FALSE(first->active_self());
  engine::GameObject* second = w.pools.Spawn("HitEffect");
  EXPECT_NE(second, first);

  // After the return the order was second, first, so these spawns use up both copies and the next
  // one finds nothing.
  engine::GameObject* third = w.pools.Spawn("HitEffect");  // first again
  engine::GameObject* fresh = w.pools.Spawn("HitEffect");  // the list is dry now
  EXPECT_EQ(third, first);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->name(), "HitEffect");
  for (auto* go : {second, third, fresh}) w.pools.DeSpawn(go);
  // The fresh copy joins the list as well, which grows from the original 2 to 3.
  EXPECT_EQ(w.pools.IdleCount("HitEffect"), 3);
  EXPECT_TRUE(w.errors.empty());
}

TEST(NamedPools, WithoutCopiesNoNameHasAListAndStrangersAreDestroyed) {
  NamedWorld w(0);
  w.world.step(3);
  // -1 means that the name has no list at all, whereas an empty list would count 0.
  EXPECT_EQ(w.pools.IdleCount("HitEffect"), -1);
  EXPECT_EQ(w.pools.Spawn("HitEffect"), nullptr);
  EXPECT_EQ(w.errors.size(), 1u);

  engine::GameObject& stray = w.world.scene().create("HitEffect");
  engine::ObjectId id = stray.id();
  w.pools.DeSpawn(&stray);
  w.world.step();
  EXPECT_EQ(w.world.scene().find(id), nullptr);
}

}  // namespace
