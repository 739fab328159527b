// One whole engine frame of a busy scene: 1000 moving trigger bodies bouncing in the
// playfield and 2000 running tweens.
#include <benchmark/benchmark.h>

#include "engine/context.h"
#include "engine/physics.h"
#include "engine/tween.h"

namespace {

// Times whole engine frames over a scene filled once before timing starts. Each body carries a
// RigidBody, a trigger circle, a Bouncer and two looping tweens; the Bouncer reads position and
// velocity in every physics step and writes the velocity back, so the bodies stay in the playfield
// and the load stays steady.
class Bouncer final : public engine::Component {
 protected:
  void on_physics_step() override {
    auto* body = game_object().get_component<engine::RigidBody>();
    engine::Vec2 v = body->velocity();
    engine::Vec3 p = transform().position();
    // A component flips only when the body is past the edge and still heading outward. With x at
    // 5.5 and v.x at 2 it becomes -2, and the next step leaves it alone even if x is still above
    // 5.4; testing position alone would flip it back and trap the body at the edge.
    if ((p.x < -5.4f && v.x < 0) || (p.x > 5.4f && v.x > 0)) v.x = -v.x;
    if ((p.y < -8.6f && v.y < 0) || (p.y > 10.6f && v.y > 0)) v.y = -v.y;
    body->set_velocity(v);
  }
};

void BM_EngineFrame(benchmark::State& state) {
  engine::ContextConfig config;
  config.data_folder = "/nonexistent-unused";
  engine::Context ctx(config);
  auto& random = ctx.random();
  std::vector<engine::GameObject*> tweened;
  for (int i = 0; i < 1000; ++i) {
    auto& o = ctx.scene().create("Body");
    o.transform().set_position({random.range(-5.4f, 5.4f), random.range(-8.6f, 10.6f), 0});
    o.add_component<engine::RigidBody>(random.inside_unit_circle() * 3.0f);
    o.add_component<engine::CircleCollider>(0.15f);
    o.add_component<Bouncer>();
    tweened.push_back(&o);
  }
  for (int i = 0; i < 2000; ++i) {
    // The 2000 tweens wrap round the 1000 bodies, and i and i + 1000 have the same parity, so a
    // body gets two tweens of one kind: body 0 two rotations, body 1 two scales.
    auto& t = tweened[i % tweened.size()]->transform();
    if (i % 2)
      ctx.tweens().scale(t, 1.2f, 1.0f + (i % 7) * 0.1f).set_loops(-1, engine::LoopType::Yoyo);
    else
      ctx.tweens().local_rotate(t, 180, 2.0f).set_loops(-1, engine::LoopType::Restart);
  }
  // Ten untimed frames keep first-frame work out of the measurement.
  for (int i = 0; i < 10; ++i) ctx.frame(1.0 / 60);
  for (auto _ : state) ctx.frame(1.0 / 60);
  state.counters["bodies"] = 1000;
  state.counters["tweens"] = ctx.tweens().active_count();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
