// One update of 2000 running tweens: through getters and setters (floats and Vec3s), and on
// transforms, where every step also checks that the target object still exists.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "engine/context.h"
#include "engine/tween.h"

namespace {

// Split evenly in both benchmarks: 1000 floats and 1000 Vec3s, or 1000 moves and 1000 scales.
constexpr int kTweens = 2000;

void BM_UpdateValueTweens(benchmark::State& state) {
  engine::Context ctx;
  std::vector<float> floats(kTweens / 2);
  std::vector<engine::Vec3> vecs(kTweens / 2);
  auto& tweens = ctx.tweens();
  for (int i = 0; i < kTweens / 2; ++i) {
    // The lambdas keep raw pointers into the two vectors, which stay valid because both are sized
    // up front and never grow.
    float* f = &floats[i];
    engine::Vec3* v = &vecs[i];
    // Lengths run from 1.0 s to 1.999 s in steps of 1 ms, so the turns of the loops spread over
    // many updates instead of falling together.
    tweens.to([f] { return *f; }, [f](float x) { *f = x; }, 1.0f + i, 1.0f + i * 0.001f)
        .set_loops(-1, engine::LoopType::Yoyo);
    tweens.to([v] { return *v; }, [v](engine::Vec3 x) { *v = x; }, engine::Vec3{1, 2, 3}, 0.5f + i * 0.001f)
        .set_ease(engine::Ease::InOutBack)
        .set_loops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    tweens.update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(floats.data());
    benchmark::DoNotOptimize(vecs.data());
  }
  // Read after the timed loop: tweens that loop without end should all still be running, so a
  // count below 2000 would mean that part of the load was lost.
  state.counters["tweens"] = tweens.active_count();
}
BENCHMARK(BM_UpdateValueTweens)->Unit(benchmark::kMicrosecond);

void BM_UpdateTransformTweens(benchmark::State& state) {
  engine::Context ctx;
  auto& tweens = ctx.tweens();
  for (int i = 0; i < kTweens; ++i) {
    auto& obj = ctx.scene().create("o");
    if (i % 2)
      tweens.local_move(obj.transform(), engine::Vec3{1, 2, 0}, 1.0f).set_loops(-1, engine::LoopType::Yoyo);
    else
      tweens.scale(obj.transform(), 2.0f, 0.7f).set_ease(engine::Ease::OutBack).set_loops(-1);
  }
  for (auto _ : state) tweens.update(1.0f / 60, 1.0f / 60);
  state.counters["tweens"] = tweens.active_count();
}
BENCHMARK(BM_UpdateTransformTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
