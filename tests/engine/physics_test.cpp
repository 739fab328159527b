// Trigger physics through the real frame loop: contacts, leaving, rigid bodies, queries.
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/context.h"
#include "engine/tween.h"

namespace engine {
namespace {

// Writes "a+b" (a entered b), "a=b" (stay) and "a-b" (exit) to a shared log.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(&log) {}
  std::function<void(Collider&)> on_enter;  // runs after the entry is logged

 protected:
  void on_trigger_enter(Collider& other) override {
    write('+', other);
    if (on_enter) on_enter(other);
  }
  void on_trigger_stay(Collider& other) override { write('=', other); }
  void on_trigger_exit(Collider& other) override { write('-', other); }

 private:
  void write(char kind, Collider& other) {
    log_->push_back(game_object().name() + kind + other.game_object().name());
  }
  std::vector<std::string>* log_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  GameObject& circle(const std::string& name, Vec2 at, float radius = 0.5f, int layer = 0) {
    GameObject& o = ctx.scene().create(name);
    o.set_layer(layer);
    o.transform().set_position(Vec3(at));
    o.add_component<CircleCollider>(radius);
    o.add_component<Recorder>(log);
    return o;
  }
  // Whole frames of one fixed step each; the log then holds what that step delivered.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) ctx.frame(ctx.time().fixed_delta());
  }
  std::vector<std::string> take() { return std::exchange(log, {}); }

  std::vector<std::string> log;  // outlives the context, whose last calls may still write
  Context ctx;
};

using Log = std::vector<std::string>;

TEST_F(PhysicsTest, EnterStayExitReachBothObjects) {
  GameObject& a = circle("a", {0, 0});
  GameObject& b = circle("b", {3, 0});
  step();
  EXPECT_EQ(take(), Log{});

  b.transform().set_position({0.8f, 0, 0});  // moved in code: the body follows
  step();
  EXPECT_EQ(take(), (Log{"a+b", "b+a"}));
  step(3);
  EXPECT_EQ(take(), (Log{"a=b", "b=a", "a=b", "b=a", "a=b", "b=a"}));

  a.transform().set_position({-0.5f, 0, 0});  // 1.3 apart, radii sum to 1
  step();
  EXPECT_EQ(take(), (Log{"a-b", "b-a"}));
  step();
  EXPECT_EQ(take(), Log{});
  EXPECT_EQ(ctx.physics().touching_count(), 0u);
}

TEST_F(PhysicsTest, CollidersOfOneObjectNeverTouch) {
  GameObject& a = circle("a", {0, 0});
  a.add_component<BoxCollider>(Vec2{1, 1});
  step(2);
  EXPECT_EQ(take(), Log{});
}

// A collider that leaves ends its contacts at once; the side still active hears the exit.
// One that comes back enters again.
TEST_F(PhysicsTest, LeavingEndsContacts) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> leave;
    Log heard;  // at once, and up to the end of that frame
    std::function<void(GameObject&)> come_back;
  };
  const Case cases[] = {
      {"deactivate",
       [](GameObject& b) { b.set_active(false); },
       {"a-b"},
       [](GameObject& b) { b.set_active(true); }},
      {"destroy", [](GameObject& b) { b.scene().destroy(b); }, {"a-b"}, nullptr},
      {"disable collider",
       [](GameObject& b) { b.get_component<Collider>()->set_enabled(false); },
       {"a-b", "b-a"},
       [](GameObject& b) { b.get_component<Collider>()->set_enabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context context;
    log.clear();
    auto make = [&](const char* name) -> GameObject& {
      GameObject& o = context.scene().create(name);
      o.add_component<CircleCollider>(0.5f);
      o.add_component<Recorder>(log);
      return o;
    };
    make("a");
    GameObject& b = make("b");
    context.frame(context.time().fixed_delta());
    ASSERT_EQ(take(), (Log{"a+b", "b+a"}));

    c.leave(b);
    context.frame(context.time().fixed_delta());
    EXPECT_EQ(take(), c.heard);
    context.frame(context.time().fixed_delta());
    EXPECT_EQ(take(), Log{});
    EXPECT_EQ(context.physics().touching_count(), 0u);
    if (!c.come_back) continue;
    c.come_back(b);
    context.frame(context.time().fixed_delta());
    EXPECT_EQ(take(), (Log{"a+b", "b+a"}));
  }
}

// Destroying takes effect at the end of the frame, deactivating at once (the exits then
// come from inside the handler); both are safe in the middle of the delivery.
TEST_F(PhysicsTest, HandlerThatRemovesTheOtherObjectIsSafe) {
  struct Case {
    const char* name;
    void (*remove)(GameObject&);
  };
  const Case cases[] = {
      {"destroy", [](GameObject& o) { o.scene().destroy(o); }},
      {"deactivate", [](GameObject& o) { o.set_active(false); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Context context;
    log.clear();
    auto make = [&](const char* name, Vec2 at) -> GameObject& {
      GameObject& o = context.scene().create(name);
      o.transform().set_position(Vec3(at));
      o.add_component<CircleCollider>(0.5f);
      o.add_component<Recorder>(log);
      return o;
    };
    make("a", {0, 0});
    GameObject& b = make("b", {5, 0});
    GameObject& c = make("c", {-5, 0});
    context.scene().find("a")->get_component<Recorder>()->on_enter = [&](Collider& other) {
      if (other.game_object().name() == "late") return;
      test.remove(other.game_object());
      // Spawning from a handler is fine too; it joins at the next step.
      if (!context.scene().find("late")) make("late", {0, 0.3f});
    };
    context.frame(context.time().fixed_delta());
    b.transform().set_position({0.2f, 0, 0});
    c.transform().set_position({-0.2f, 0, 0});
    context.frame(context.time().fixed_delta());
    // a removes b and c as they come in (b and c meet in the same step): a hears both
    // leave, b and c hear nothing, not even each other's exit, as they never heard an enter.
    Log heard = take();
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (Log{"a+b", "a+c", "a-b", "a-c"}));

    context.frame(context.time().fixed_delta());
    EXPECT_EQ(take(), (Log{"a+late", "late+a"}));
  }
}

TEST_F(PhysicsTest, RigidBodyMovesItsObjectByVelocityTimesTime) {
  GameObject& mover = circle("m", {0, 0}, 0.1f);
  mover.add_component<RigidBody>(Vec2{1.5f, -2});
  circle("wall", {1.5f, -2}, 0.1f);
  step(50);  // one second
  Vec3 p = mover.transform().position();
  EXPECT_NEAR(p.x, 1.5f, 1e-3f);
  EXPECT_NEAR(p.y, -2.0f, 1e-3f);
  // The collider went with it, and met the wall only near the end (0.2 from it: 0.1 s).
  Log heard = take();
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], "m+wall");
  EXPECT_LE(heard.size(), 2u + 2 * 6u);

  mover.get_component<RigidBody>()->set_enabled(false);
  step(10);
  EXPECT_NEAR(mover.transform().position().x, 1.5f, 1e-3f);
}

// Placement follows world position, rotation and lossy scale, parents included.
TEST_F(PhysicsTest, ShapesFollowTheObjectTransform) {
  GameObject& parent = ctx.scene().create("parent");
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_local_scale({2, 2, 1});
  GameObject& child = ctx.scene().create("circle", &parent);
  child.add_component<CircleCollider>(0.5f).set_offset({0.5f, 0});  // centre at world (11, 0), r 1
  GameObject& box = ctx.scene().create("box");
  box.transform().set_position({0, 10, 0});
  box.transform().set_rotation(90);
  box.add_component<BoxCollider>(Vec2{4, 1});  // turned: 1 wide, 4 tall
  step();

  struct Probe {
    Vec2 at;
    const char* hit;
  };
  const Probe probes[] = {
      {{11.9f, 0}, "circle"}, {{12.1f, 0}, nullptr}, {{10.1f, 0}, "circle"},
      {{0, 11.9f}, "box"},    {{1.9f, 10}, nullptr}, {{0.4f, 10}, "box"},
  };
  for (const Probe& p : probes) {
    Collider* c = ctx.physics().overlap_point(p.at);
    EXPECT_STREQ(c ? c->game_object().name().c_str() : nullptr, p.hit) << p.at.x << "," << p.at.y;
  }

  parent.transform().set_local_scale({1, 1, 1});  // now centre (10.5, 0), r 0.5
  EXPECT_EQ(ctx.physics().overlap_point({11.5f, 0}), nullptr);
  EXPECT_NE(ctx.physics().overlap_point({10.9f, 0}), nullptr);
}

// Bodies are placed again only when their transform says it changed: a collider carried by
// a tween of its grandparent, or turned by its parent, still has to follow, frame by frame.
TEST_F(PhysicsTest, CollidersFollowObjectsMovedFromAbove) {
  GameObject& carrier = ctx.scene().create("carrier");
  GameObject& arm = ctx.scene().create("arm", &carrier);
  arm.transform().set_local_position({2, 0, 0});
  GameObject& rider = ctx.scene().create("rider", &arm);
  rider.add_component<CircleCollider>(0.25f);
  rider.add_component<Recorder>(log);
  circle("post", {6, 0}, 0.25f);
  ctx.tweens().local_move_x(carrier.transform(), 8, 1).set_ease(Ease::Linear);

  int entered_at = -1;
  for (int frame = 0; frame < 60 && entered_at < 0; ++frame) {
    step();
    for (const std::string& line : take())
      if (line == "rider+post") entered_at = frame;
  }
  // The rider is at carrier + 2 and touches the post from x = 3.5: about 26 frames in.
  EXPECT_GE(entered_at, 20);
  EXPECT_LE(entered_at, 32);
  EXPECT_EQ(ctx.physics().overlap_point(rider.transform().position().xy()), rider.get_component<Collider>());

  // Turned about the carrier, the arm takes the rider out of the post's reach at once.
  carrier.transform().set_local_rotation(90);
  step();
  const Log exits = take();
  EXPECT_NE(std::find(exits.begin(), exits.end(), "rider-post"), exits.end());
  EXPECT_EQ(ctx.physics().overlap_point({6, 0}), ctx.scene().find("post")->get_component<Collider>());
}

TEST_F(PhysicsTest, OverlapQueriesFilterByLayerAndActivity) {
  GameObject& first = circle("first", {0, 0}, 0.5f, 3);
  circle("second", {0.2f, 0}, 0.5f, 5);
  circle("third", {0.4f, 0}, 0.5f, 3);
  circle("far", {4, 0}, 0.5f, 3);
  step();
  Physics& physics = ctx.physics();

  auto name = [](Collider* c) { return c ? c->game_object().name() : std::string("-"); };
  EXPECT_EQ(name(physics.overlap_point({0.3f, 0}, layer_mask(5))), "second");
  EXPECT_EQ(name(physics.overlap_point({0.3f, 0}, layer_mask(3))), "first");
  EXPECT_EQ(name(physics.overlap_point({0.3f, 0}, 0)), "-");
  EXPECT_EQ(name(physics.overlap_circle({2, 0}, 1.2f, layer_mask(3))), "third");

  std::vector<Collider*> all;
  EXPECT_EQ(physics.overlap_circle_all({0.2f, 0}, 0.1f, layer_mask(3) | layer_mask(5), all), 3u);
  std::vector<std::string> names;
  for (Collider* c : all) names.push_back(name(c));
  EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third"}));

  first.set_active(false);
  EXPECT_EQ(name(physics.overlap_point({0.3f, 0}, layer_mask(3))), "third");
  EXPECT_EQ(physics.overlap_circle_all({0.2f, 0}, 0.1f, kAllLayers, all), 2u);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitTheMaskAllows) {
  GameObject& near_one = circle("near", {0, 2}, 0.5f, 1);
  circle("blocked", {0, 3}, 0.5f, 2);
  circle("far", {0, 5}, 0.5f, 1);
  step();
  Physics& physics = ctx.physics();

  auto hit = physics.raycast({0, 0}, {0, 1}, 10, layer_mask(1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near_one.get_component<Collider>());
  EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit->fraction, 0.15f, 1e-4f);
  EXPECT_NEAR(hit->point.y, 1.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, -1.0f, 1e-4f);

  struct Case {
    const char* what;
    Vec2 origin;
    float distance;
    std::uint32_t mask;
    const char* hit;
    float at;
  };
  const Case cases[] = {
      {"mask skips the nearer one", {0, 0}, 10, layer_mask(2), "blocked", 2.5f},
      {"too short", {0, 0}, 1.4f, kAllLayers, nullptr, 0},
      {"nothing in the mask", {0, 0}, 10, layer_mask(7), nullptr, 0},
      {"starts inside", {0, 2.1f}, 10, layer_mask(1), "near", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = physics.raycast(c.origin, {0, 3}, c.distance, c.mask);
    ASSERT_EQ(h.has_value(), c.hit != nullptr);
    if (!h) continue;
    EXPECT_EQ(h->collider->game_object().name(), c.hit);
    EXPECT_NEAR(h->distance, c.at, 1e-4f);
  }

  near_one.set_active(false);
  hit = physics.raycast({0, 0}, {0, 1}, 10, layer_mask(1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->game_object().name(), "far");
}

TEST_F(PhysicsTest, RaycastAllReturnsEveryHitNearestFirst) {
  circle("near", {0, 2}, 0.5f, 1);
  circle("blocked", {0, 3}, 0.5f, 2);
  circle("far", {0, 5}, 0.5f, 1);
  circle("beyond", {0, 9}, 0.5f, 1);
  step();
  std::vector<RayHit> hits;
  auto names = [&] {
    std::vector<std::string> out;
    for (const RayHit& h : hits) out.push_back(h.collider->game_object().name());
    return out;
  };
  EXPECT_EQ(ctx.physics().raycast_all({0, 0}, {0, 1}, 7, kAllLayers, hits), 3u);
  EXPECT_EQ(names(), (std::vector<std::string>{"near", "blocked", "far"})) << "the one past the end is out";
  EXPECT_NEAR(hits[2].distance, 4.5f, 1e-4f);
  ctx.physics().raycast_all({0, 2.1f}, {0, 1}, 10, layer_mask(1), hits);
  EXPECT_EQ(names(), (std::vector<std::string>{"near", "far", "beyond"})) << "the start's own shape first, once";
  EXPECT_EQ(hits[0].distance, 0);
}

// Seeded chaos: handlers destroy, deactivate, recycle, disable, move and spawn while bodies fly
// about.
// Whatever they do, each object hears a pair as enter, stays, exit; never a call while it is
// inactive or destroyed; and every pair ends once either side is gone.
class Auditor : public Component {
 public:
  Auditor(std::map<std::pair<ObjectId, ObjectId>, int>& open, std::function<void(GameObject&, Collider&)> act)
      : open_(&open), act_(std::move(act)) {}

 protected:
  void on_trigger_enter(Collider& other) override {
    check();
    EXPECT_TRUE(open_->emplace(key(other), 0).second) << "enter twice";
    act_(game_object(), other);
  }
  void on_trigger_stay(Collider& other) override {
    check();
    EXPECT_TRUE(open_->count(key(other))) << "stay without enter";
  }
  void on_trigger_exit(Collider& other) override {
    check();
    EXPECT_EQ(open_->erase(key(other)), 1u) << "exit without enter";
  }
  void on_disable() override {  // an object that leaves hears no exits
    std::erase_if(*open_, [&](auto& e) { return e.first.first == game_object().id(); });
  }

 private:
  void check() {
    EXPECT_TRUE(game_object().active_in_hierarchy());
    EXPECT_FALSE(game_object().is_destroyed());
  }
  std::pair<ObjectId, ObjectId> key(Collider& other) {
    return {game_object().id(), other.game_object().id()};
  }
  std::map<std::pair<ObjectId, ObjectId>, int>* open_;
  std::function<void(GameObject&, Collider&)> act_;
};

TEST_F(PhysicsTest, HandlersMayChangeAnythingDuringDelivery) {
  std::map<std::pair<ObjectId, ObjectId>, int> open;
  Random& random = ctx.random();
  std::vector<ObjectId> asleep;
  std::function<void(Vec2)> spawn;
  auto act = [&](GameObject& self, Collider& other) {
    GameObject& o = other.game_object();
    switch (random.range(0, 8)) {
      case 0:
        ctx.scene().destroy(o);
        break;
      case 1:
        o.set_active(false), asleep.push_back(o.id());
        break;
      case 2:
        self.set_active(false), asleep.push_back(self.id());
        break;
      case 3:
        other.set_enabled(false);
        break;
      case 4:
        o.transform().set_position({random.range(-2.0f, 2.0f), random.range(-2.0f, 2.0f), 0});
        break;
      case 5:
        spawn(self.transform().position().xy());
        break;
      case 6:
        o.set_active(false), o.set_active(true);
        break;  // a pool recycling it at once
      default:
        break;
    }
  };
  spawn = [&](Vec2 at) {
    GameObject& o = ctx.scene().create("o");
    o.transform().set_position(Vec3(at));
    o.add_component<CircleCollider>(0.3f);
    o.add_component<RigidBody>(random.inside_unit_circle() * 3.0f);
    o.add_component<Auditor>(open, act);
  };
  for (int i = 0; i < 40; ++i) spawn({random.range(-2.0f, 2.0f), random.range(-2.0f, 2.0f)});

  for (int frame = 0; frame < 300; ++frame) {
    // Turn back at the edges; wake a few sleepers, re-enable colliders.
    ctx.scene().for_each_object([&](GameObject& o) {
      auto* body = o.get_component<RigidBody>();
      Vec2 p = o.transform().position().xy(), v = body->velocity();
      if (std::fabs(p.x) > 2 && p.x * v.x > 0) v.x = -v.x;
      if (std::fabs(p.y) > 2 && p.y * v.y > 0) v.y = -v.y;
      body->set_velocity(v);
      if (random.range(0, 10) == 0) o.get_component<Collider>()->set_enabled(true);
    });
    if (!asleep.empty() && random.range(0, 2) == 0) {
      if (GameObject* o = ctx.scene().find(asleep.back())) o->set_active(true);
      asleep.pop_back();
    }
    step();
    for (auto& [pair, _] : open) {
      for (ObjectId id : {pair.first, pair.second}) {
        GameObject* o = ctx.scene().find(id);
        ASSERT_TRUE(o && o->active_in_hierarchy()) << "a pair outlived object " << id;
      }
    }
    if (ctx.scene().object_count() > 120) break;
  }
  ctx.scene().clear();  // while `open` is still there
}

}  // namespace
}  // namespace engine

namespace {

struct Counter : engine::Component {
  int enters = 0;
  void on_trigger_enter(engine::Collider&) override { ++enters; }
};

TEST(PhysicsLayers, LayersSetApartNeverTouch) {
  engine::Context ctx;
  ctx.physics().set_layers_touch(10, 10, false);
  auto make = [&](int layer, float x) -> Counter& {
    auto& o = ctx.scene().create("o");
    o.set_layer(layer);
    o.transform().set_position({x, 0, 0});
    o.add_component<engine::CircleCollider>(1.0f);
    return o.add_component<Counter>();
  };
  Counter& bullet_a = make(10, 0);
  Counter& bullet_b = make(10, 0.5f);
  Counter& virus = make(8, 0.2f);
  for (int i = 0; i < 3; ++i) ctx.frame(1.0 / 50);
  EXPECT_EQ(bullet_a.enters, 1);  // the virus only
  EXPECT_EQ(bullet_b.enters, 1);
  EXPECT_EQ(virus.enters, 2);
  EXPECT_FALSE(ctx.physics().layers_touch(10, 10));
  EXPECT_TRUE(ctx.physics().layers_touch(10, 8));
}

}  // namespace
