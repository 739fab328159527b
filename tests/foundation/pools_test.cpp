// Bins: preallocation, the stack order, hard limits, culling, the fallbacks and the
// self-returning particle copies.
#include "foundation/pools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/support/test_world.h"

namespace {

// Runs a Pools component over two templates: the bare Dot, and Spark, which carries this
// recyclable component with its half-second delay. A test configures bins and hands them to Make,
// which gives them to the component and activates it, so the copies exist when Make returns.
// Copies leave through the static Spawn without a parent and come back through Despawn as inactive
// children of the holder. Idle counts, child counts and pointer identity show where each copy is,
// and the captured log tells fallbacks that report from those that stay silent.
class Sparks : public engine::Component, public IRecyclableParticleSystem {
 public:
  float RecycleDelay() const override { return 0.5f; }
};

// The capture writes into both vectors, so it is declared after them and destroyed before them.
// The pools pointer stays null until Make has run.
struct PoolWorld {
  TestWorld world;
  std::vector<std::string> errors, warnings;
  engine::ScopedLogCapture capture{[this](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  }};
  Pools* pools = nullptr;

  PoolWorld() {
    world.scene().register_template("Dot", [](engine::GameObject&) {});
    world.scene().register_template("Spark", [](engine::GameObject& root) { root.add_component<Sparks>(); });
  }
  // Bins are scene configuration: set while the object is inactive, then it is activated.
  Pool& Make(std::vector<std::unique_ptr<Pool>> bins, float cullEvery = 0) {
    engine::GameObject& holder = world.scene().create("Pools");
    holder.set_active(false);
    pools = &holder.add_component<Pools>();
    pools->recycleBinCollection = std::move(bins);
    pools->cullExcessObjectsInterval = cullEvery;
    holder.set_active(true);
    // Only the first bin is returned, so the vector must not be empty and the bin a test wants to
    // watch goes in front.
    return *pools->recycleBinCollection.front();
  }
  // Sets just the name and the number of copies; limits, culling and recycling are added by the
  // test before ownership passes to Make.
  static std::unique_ptr<Pool> Bin(std::string name, int preallocate) {
    auto bin = std::make_unique<Pool>();
    bin->Template = std::move(name);
    bin->InstancesToPreallocate = preallocate;
    return bin;
  }
};

// A braced list would have to copy the unique_ptr, which cannot be copied, so the single element
// is moved in.
std::vector<std::unique_ptr<Pool>> One(std::unique_ptr<Pool> bin) {
  std::vector<std::unique_ptr<Pool>> v;
  v.push_back(std::move(bin));
  return v;
}

TEST(Pools, PreallocatedCopiesWaitInactiveAndTheLastReturnedGoesOutFirst) {
  PoolWorld w;
  Pool& bin = w.Make(One(PoolWorld::Bin("Dot", 5)));
  EXPECT_EQ(bin.IdleCount(), 5);
  EXPECT_EQ(w.pools->game_object().child_count(), 5u);
  EXPECT_FALSE(w.pools->game_object().child(0)->active_self());

  engine::GameObject* a = Pools::Spawn("Dot", {1, 2, 0}, 90);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->active_self());
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(a->transform().position(), engine::Vec3(1, 2, 0));
  EXPECT_FLOAT_EQ(a->transform().rotation(), 90);
  engine::GameObject* b = Pools::Spawn("Dot", {}, 0);
  // The return order decides what follows: b comes back last and lies on top, so it goes out first
  // and a goes out second, ahead of the three copies that never left.
  Pools::Despawn(a);
  Pools::Despawn(b);
  EXPECT_EQ(b->parent(), &w.pools->game_object());
  EXPECT_FALSE(b->active_self());
  EXPECT_EQ(Pools::Spawn("Dot", {}, 0), b);
  EXPECT_EQ(Pools::Spawn(Pools::TemplateInstanceId("Dot"), {}, 0), a);
}

TEST(Pools, AHardLimitCapsTheObjectsOutUntilOneIsReturned) {
  PoolWorld w;
  auto bin = PoolWorld::Bin("Dot", 2);
  bin->ImposeHardLimit = true;
  // With 2 copies preallocated and a limit of 5, three of the five spawns must make new copies,
  // and the sixth is refused with null.
  bin->HardLimit = 5;
  Pool& pool = w.Make(One(std::move(bin)));
  std::vector<engine::GameObject*> out;
  for (int i = 0; i < 5; ++i) out.push_back(Pools::Spawn("Dot", {}, 0));
  for (auto* go : out) ASSERT_NE(go, nullptr);
  EXPECT_EQ(Pools::Spawn("Dot", {}, 0), nullptr);
  EXPECT_TRUE(w.errors.empty());  // the limit is silent
  // Returning one copy makes room for exactly one more spawn, and the count of objects out is back
  // at 5 afterwards.
  Pools::Despawn(out[2]);
  EXPECT_EQ(Pools::Spawn("Dot", {}, 0), out[2]);
  EXPECT_EQ(pool.SpawnedCount(), 5);
}

TEST(Pools, CullingRemovesAboutHalfTheExcessPerPass) {
  PoolWorld w;
  auto bin = PoolWorld::Bin("Dot", 10);
  bin->CullExcessCopies = true;
  // Ten idle copies against 5 to keep is an excess of 5, and the first pass removes 3 of them. The
  // excess of 2 left then goes in a single later pass.
  bin->InstancesToMaintainInPool = 5;
  bin->CullInterval = 2.5f;
  Pool& pool = w.Make(One(std::move(bin)), 1.0f);
  EXPECT_EQ(pool.IdleCount(), 7);  // the first pass runs at once
  w.world.step_seconds(2.2);
  EXPECT_EQ(pool.IdleCount(), 7);  // passes at 1 s and 2 s are within the bin's interval
  // This brings the clock to about 3.2 s. The pass at 3 s is the first one more than 2.5 s after
  // the initial cull, so it may remove copies again.
  w.world.step_seconds(1.0);
  EXPECT_EQ(pool.IdleCount(), 5);
  w.world.step_seconds(5);
  EXPECT_EQ(pool.IdleCount(), 5);
  EXPECT_EQ(w.pools->game_object().child_count(), 5u);
}

TEST(Pools, UnknownNamesAndUnpooledObjectsFallBack) {
  PoolWorld w;
  w.Make(One(PoolWorld::Bin("Dot", 1)));
  EXPECT_EQ(Pools::Spawn("Ghost", {}, 0), nullptr);
  ASSERT_EQ(w.errors.size(), 1u);
  EXPECT_EQ(
      w.errors[0],
      "attempted to spawn a GameObject from recycle bin (Ghost) but there is no recycle bin setup for it");
  EXPECT_EQ(Pools::Spawn(12345, {}, 0), nullptr);  // by id: silently nothing
  EXPECT_EQ(w.errors.size(), 1u);

  engine::GameObject& stray = w.world.scene().create("Stray");
  engine::ObjectId stray_id = stray.id();
  Pools::Despawn(&stray);
  w.world.step();
  EXPECT_EQ(w.world.scene().find(stray_id), nullptr);

  // By template object without a bin: a warning and a fresh copy of that template.
  engine::GameObject* model = w.world.scene().instantiate("Spark");
  // The model is a live object made outside the bins, so the result must be another object that
  // carries the template's name.
  engine::GameObject* copy = Pools::Spawn(*model, {3, 0, 0}, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, model);
  EXPECT_EQ(copy->name(), "Spark");
  EXPECT_EQ(w.warnings.size(), 1u);
}

TEST(Pools, BinsAreManagedAtRunTimeAndRemovedWithTheirIdleCopies) {
  PoolWorld w;
  w.Make(One(PoolWorld::Bin("Dot", 3)));
  // The name is already taken, so the offered bin is turned down with null and an error.
  EXPECT_EQ(Pools::ManageRecycleBin(PoolWorld::Bin("Dot", 1)), nullptr);
  ASSERT_EQ(w.errors.size(), 1u);
  EXPECT_EQ(w.errors[0],
            "Cannot manage the recycle bin because there is already a GameObject with the name (Dot) being "
            "managed");

  Pool* spark = Pools::ManageRecycleBin(PoolWorld::Bin("Spark", 2));
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(Pools::RecycleBinForObjectName("Spark"), spark);
  // Takes one of the two copies out, so that the removal below meets both an idle copy and one in
  // use.
  engine::GameObject* out = Pools::Spawn("Spark", {}, 0);
  Pools::RemoveRecycleBin(*spark, true);
  EXPECT_EQ(Pools::RecycleBinForObjectName("Spark"), nullptr);
  w.world.step();
  EXPECT_EQ(w.pools->game_object().child_count(), 3u);  // the spare Spark went; the one out stays
  EXPECT_FALSE(out->is_destroyed());
}

TEST(Pools, ParticleCopiesReturnThemselvesAndOthersAreReported) {
  PoolWorld w;
  auto sparks = PoolWorld::Bin("Spark", 1);
  sparks->AutomaticallyRecycleParticleSystems = true;
  auto dots = PoolWorld::Bin("Dot", 1);
  // Dot asks for automatic return too, but its template has no recyclable component to supply a
  // delay.
  dots->AutomaticallyRecycleParticleSystems = true;
  std::vector<std::unique_ptr<Pool>> bins;
  // Sparks must be pushed first, because Make returns the front bin and spark_bin has to refer to
  // it.
  bins.push_back(std::move(sparks));
  bins.push_back(std::move(dots));
  Pool& spark_bin = w.Make(std::move(bins));

  engine::GameObject* spark = Pools::Spawn("Spark", {}, 0);
  // The delay is 0.5 s, so the copy is still out at 0.4 s and back in its bin at 0.6 s.
  w.world.step_seconds(0.4);
  EXPECT_TRUE(spark->active_self());
  w.world.step_seconds(0.2);
  EXPECT_FALSE(spark->active_self());
  EXPECT_EQ(spark_bin.IdleCount(), 1);

  // The missing component is reported, yet the copy is still handed out.
  EXPECT_NE(Pools::Spawn("Dot", {}, 0), nullptr);
  ASSERT_EQ(w.errors.size(), 1u);
  EXPECT_EQ(w.errors[0],
            "automaticallyRecycleParticleSystems is true but there is no ParticleSystem on this GameObject!");
}

}  // namespace
