// The presentation layer's cost per frame: drawing the playfield background (backdrop and two
// scrolling pattern copies) against a lone backdrop in the software renderer at 540 x 960,
// and the frame step of 60 viruses wearing bubble rings (up to 300 pulsing bubbles).
#include <benchmark/benchmark.h>

#include "engine/context.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "foundation/game_context.h"
#include "presentation/background_pictures.h"
#include "presentation/bubble_effect.h"
#include "presentation/build_presentation.h"

namespace {

// Times background drawing and bubble animation, each in a World that owns an engine context and
// publishes it as the game context for as long as the benchmark runs. Every benchmark builds its
// scene, then steps one untimed frame before its loop; the two that draw also render once
// beforehand, so first-draw work such as baking pictures is not timed.
struct World {
  World() {
    engine::ContextConfig config;
    context = std::make_unique<engine::Context>(config);
    SetGameContext(context.get());
  }
  ~World() {
    // Destruction comes before clearing the published pointer, so code that runs during teardown
    // does not find the game context already null.
    context.reset();
    SetGameContext(nullptr);
  }
  std::unique_ptr<engine::Context> context;
};

void BM_BackdropOnly540(benchmark::State& state) {
  World w;
  auto& renderer = engine::Renderer::install_headless(*w.context, 540, 960);
  presentation_art::RegisterBackgroundPictures(*w.context);
  auto& bg = w.context->scene().create("bg");
  bg.transform().set_position({0, 1, 0});
  bg.add_component<engine::Sprite>(engine::Picture(presentation_art::kBackdrop), engine::Vec2{12, 21});
  w.context->frame(1.0 / 60);
  renderer.draw_frame();
  for (auto _ : state) renderer.draw_frame();
}
BENCHMARK(BM_BackdropOnly540)->Unit(benchmark::kMillisecond);

void BM_PresentationBackground540(benchmark::State& state) {
  World w;
  auto& renderer = engine::Renderer::install_headless(*w.context, 540, 960);
  BuildPresentation(*w.context);
  w.context->frame(1.0 / 60);
  renderer.draw_frame();
  // Here an iteration covers the frame step as well as the drawing, because the pattern copies
  // scroll only when frames advance. The backdrop benchmark times drawing alone, so the difference
  // between the two includes the step.
  for (auto _ : state) {
    w.context->frame(1.0 / 60);
    renderer.draw_frame();
  }
}
BENCHMARK(BM_PresentationBackground540)->Unit(benchmark::kMillisecond);

void BM_SixtyVirusesWithBubbles(benchmark::State& state) {
  World w;
  BuildPresentation(*w.context);
  auto& scene = w.context->scene();
  for (int i = 0; i < 60; ++i) {
    auto& virus = scene.create("Virus");
    // Sixty viruses form a grid of ten columns and six rows. The integer division i / 10 picks the
    // row before the scaling: i = 37 gives column 7 and row 3, so x = 2.5 and y = 1.5.
    virus.transform().set_position({-4.5f + i % 10, -6.0f + i / 10 * 2.5f, 0});
    auto& ring = virus.add_component<BubbleEffectMrg>();
    // One Initi call may leave the ring without bubbles, so it is repeated until there is at least
    // one; otherwise some viruses would add no load. The loop relies on Initi producing bubbles
    // sooner or later for this level and colour.
    while (ring._bubbleObjects.empty())
      ring.Initi(i, splitfire::SplitLevel::Level5, static_cast<splitfire::ColorLevel>(i % 9));
  }
  w.context->frame(1.0 / 60);
  for (auto _ : state) w.context->frame(1.0 / 60);
}
BENCHMARK(BM_SixtyVirusesWithBubbles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
