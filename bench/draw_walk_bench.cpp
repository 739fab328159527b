// The walks of a frame that repeats the one before (nothing is drawn again, so what is left is
// finding what to draw): as in play, 2000 pooled objects with a sprite and a child sprite each,
// about 150 of them awake, and an interface of 250 elements under a canvas, a fifth of them
// hidden.
#include <benchmark/benchmark.h>

#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"

namespace {

void BM_StillFrameWalks(benchmark::State& state) {
  engine::Context context;
  auto& renderer = engine::Renderer::install_headless(context, 540, 960, 1);
  engine::PictureBook::of(context).add("dot", {16, 16}, [](engine::art::Image& img) {
    engine::art::fill_all(img, engine::art::Paint::solid({1, 1, 1, 1}));
  });
  engine::Scene& scene = context.scene();
  for (int i = 0; i < 2000; ++i) {
    auto& pooled = scene.create("pooled");
    pooled.transform().set_position({static_cast<float>(i % 9) - 4, static_cast<float>(i % 15) - 6, 0});
    pooled.add_component<engine::Sprite>(engine::Picture("dot"), engine::Vec2{0.3f, 0.3f});
    scene.create("trail", &pooled).add_component<engine::Sprite>(engine::Picture("dot"), engine::Vec2{0.1f, 0.1f});
    pooled.set_active(i % 14 == 0);  // about 150 awake
  }
  auto& canvas = scene.create("canvas");
  canvas.add_component<engine::UiCanvas>();
  for (int p = 0; p < 25; ++p) {
    auto& panel = scene.create("panel", &canvas);
    panel.add_component<engine::RectTransform>(engine::Vec2{0.5f, 0.5f}, engine::Vec2{0, p * 30.0f - 360}, engine::Vec2{800, 24});
    panel.add_component<engine::UiGroup>();
    for (int e = 0; e < 9; ++e) {
      auto& element = scene.create("element", &panel);
      element.add_component<engine::RectTransform>(engine::Vec2{0, 0.5f}, engine::Vec2{e * 90.0f + 40, 0}, engine::Vec2{80, 20});
      element.add_component<engine::UiImage>(engine::Picture("dot"));
      if (e % 3 == 0) element.add_component<engine::UiButton>();
    }
    panel.set_active(p % 5 != 0);
  }
  for (int i = 0; i < 3; ++i) context.frame(1.0 / 60);
  renderer.draw_frame();
  for (auto _ : state) renderer.draw_frame();
  state.counters["objects"] = static_cast<double>(scene.object_count());
}
BENCHMARK(BM_StillFrameWalks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
