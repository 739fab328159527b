// One physics step with a playfield full of moving triggers, and queries against it.
//
// 1000 circles (radius 0.2, the size of a small virus) with random velocities bounce inside
// the playfield, x -5.4..5.4 and y -8.6..10.6; each step moves them, places their bodies,
// updates the touching pairs and delivers enter/stay/exit to a listening component.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/context.h"
#include "engine/physics.h"

namespace {

using namespace engine;

constexpr float kLeft = -5.4f, kRight = 5.4f, kBottom = -8.6f, kTop = 10.6f;

class Counter : public Component {
 public:
  std::uint64_t calls = 0;

 protected:
  void on_trigger_enter(Collider&) override { ++calls; }
  void on_trigger_stay(Collider&) override { ++calls; }
  void on_trigger_exit(Collider&) override { ++calls; }
};

struct Playfield {
  explicit Playfield(int count) {
    Random& random = ctx.random();
    for (int i = 0; i < count; ++i) {
      GameObject& o = ctx.scene().create("body");
      o.set_layer(i % 2 ? 8 : 9);
      o.transform().set_position({random.range(kLeft, kRight), random.range(kBottom, kTop), 0});
      o.add_component<CircleCollider>(0.2f);
      Vec2 v = random.inside_unit_circle() * 6.0f;
      bodies.push_back(&o.add_component<RigidBody>(v));
      counters.push_back(&o.add_component<Counter>());
    }
    ctx.frame(ctx.time().fixed_delta());  // every component created and enabled
  }
  // What the game's movers do in their physics-step calls: turn back at the edges.
  void bounce() {
    for (RigidBody* body : bodies) {
      Vec3 p = body->transform().position();
      Vec2 v = body->velocity();
      if ((p.x < kLeft && v.x < 0) || (p.x > kRight && v.x > 0)) v.x = -v.x;
      if ((p.y < kBottom && v.y < 0) || (p.y > kTop && v.y > 0)) v.y = -v.y;
      body->set_velocity(v);
    }
  }
  std::uint64_t calls() const {
    std::uint64_t n = 0;
    for (auto* c : counters) n += c->calls;
    return n;
  }

  Context ctx;
  std::vector<RigidBody*> bodies;
  std::vector<Counter*> counters;
};

void BM_PhysicsStep(benchmark::State& state) {
  Playfield field(static_cast<int>(state.range(0)));
  Physics& physics = field.ctx.physics();
  float dt = field.ctx.time().fixed_delta();
  std::uint64_t calls_before = field.calls();
  std::size_t pairs = 0;
  for (auto _ : state) {
    field.bounce();
    physics.step(dt);
    pairs += physics.touching_count();
  }
  auto steps = static_cast<double>(state.iterations());
  state.counters["pairs"] = static_cast<double>(pairs) / steps;
  state.counters["calls"] = static_cast<double>(field.calls() - calls_before) / steps;
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Queries place every body first, so their cost grows with the body count.
void BM_OverlapCircle(benchmark::State& state) {
  Playfield field(1000);
  Physics& physics = field.ctx.physics();
  std::vector<Collider*> hits;
  for (auto _ : state) {
    physics.overlap_circle_all({0, 1}, 1.0f, layer_mask(8), hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_OverlapCircle)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  Playfield field(1000);
  Physics& physics = field.ctx.physics();
  for (auto _ : state) {
    auto hit = physics.raycast({0, kBottom}, {0, 1}, kTop - kBottom, layer_mask(9));
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
