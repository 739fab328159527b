// Software rendering of a busy frame at 540 x 960: the background, 300 sprites (bodies,
// bullets, some turned), 50 world texts and 20 panels with a title each. Pictures and texts
// are baked in the warm-up frame, as in a running game.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/ui_elements.h"
#include "engine/world_text.h"

namespace {

using engine::Color;
using engine::Vec2;

void build_busy_scene(engine::Context& context) {
  auto& book = engine::PictureBook::of(context);
  book.add("bg", {1080, 1920}, [](engine::art::Image& img) { engine::art::backdrop(img, {}); });
  for (int i = 0; i < 3; ++i)
    book.add("body" + std::to_string(i), {260, 260}, [i](engine::art::Image& img) {
      engine::art::CreatureLook look;
      look.body = Color::hex(i == 0 ? 0xE53935 : i == 1 ? 0x7CB342 : 0x00ACC1);
      look.spikes = static_cast<engine::art::CreatureLook::Spikes>(i);
      engine::art::creature(img, look);
    });
  book.add("bullet", {34, 84}, [](engine::art::Image& img) { engine::art::glowing_capsule(img, {}); });
  book.add("panel", {160, 160}, [](engine::art::Image& img) { engine::art::panel(img, {}); },
           {60, 60, 60, 60});

  engine::Scene& scene = context.scene();
  auto& bg = scene.create("bg");
  bg.transform().set_position({0, 1, 0});
  bg.add_component<engine::Sprite>(engine::Picture("bg"), Vec2{10.8f, 19.2f}).sorting_order = -100;
  engine::Random rng(7);
  for (int i = 0; i < 300; ++i) {
    auto& o = scene.create("s");
    o.transform().set_position({rng.range(-5.0f, 5.0f), rng.range(-8.0f, 10.0f), 0});
    bool body = i % 3 == 0;
    float size = body ? rng.range(0.8f, 2.4f) : 0.0f;
    auto& s = o.add_component<engine::Sprite>(
        body ? engine::Picture("body" + std::to_string(i % 9 / 3)) : engine::Picture("bullet"),
        body ? Vec2{size, size} : Vec2{0.34f, 0.84f});
    if (i % 10 == 0) o.transform().set_local_rotation(rng.range(0.0f, 360.0f));
    if (i % 6 == 0 && i / 6 < 50) {
      auto& t = scene.create("hp", &o);
      t.add_component<engine::WorldText>(std::to_string(i * 7)).sorting_order = 1;
    }
    (void)s;
  }
  auto& canvas = scene.create("canvas");
  canvas.add_component<engine::UiCanvas>();
  for (int i = 0; i < 20; ++i) {
    auto& p = scene.create("panel", &canvas);
    p.add_component<engine::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{(i % 4 - 1.5f) * 250, (i / 4 - 2.0f) * 300},
                                           Vec2{240, 280});
    p.add_component<engine::UiImage>(engine::Picture("panel")).type = engine::UiImage::Type::Sliced;
  }
}

// Argument: drawing threads (1: the calling thread alone; 0: chosen from the machine).
void BM_BusyFrameSoftware540(benchmark::State& state) {
  engine::Context context;
  auto& renderer = engine::Renderer::install_headless(context, 540, 960, static_cast<int>(state.range(0)));
  build_busy_scene(context);
  context.frame(1.0 / 60);
  renderer.draw_frame();
  // The background nudged every frame, so that each frame is drawn whole (a frame that
  // repeats the last one costs nothing).
  engine::GameObject* bg = context.scene().find("bg");
  float x = 0;
  for (auto _ : state) {
    bg->transform().set_position({x = x == 0 ? 0.01f : 0, 1, 0});
    renderer.draw_frame();
  }
}
BENCHMARK(BM_BusyFrameSoftware540)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame again: only the walk and the comparison with the last frame.
void BM_StillFrameSoftware540(benchmark::State& state) {
  engine::Context context;
  auto& renderer = engine::Renderer::install_headless(context, 540, 960, 1);
  build_busy_scene(context);
  context.frame(1.0 / 60);
  renderer.draw_frame();
  for (auto _ : state) renderer.draw_frame();
}
BENCHMARK(BM_StillFrameSoftware540)->Unit(benchmark::kMillisecond)->UseRealTime();

// Play's many small pictures drawn scaled: 250 gems baked at 35 px and drawn at 27.5, a
// quarter of them turned, over a still backdrop. They all move every frame, so none is
// served from a stored draw, and many straddle the boundary between two bands of rows.
void BM_MovingSpritesSoftware540(benchmark::State& state) {
  engine::Context context;
  auto& renderer = engine::Renderer::install_headless(context, 540, 960, 1);
  auto& book = engine::PictureBook::of(context);
  book.add("bg", {1080, 1920}, [](engine::art::Image& img) { engine::art::backdrop(img, {}); });
  book.add("gem", {70, 70},
           [](engine::art::Image& img) { engine::art::soft_spot(img, Color::hex(0x7CB342)); });
  engine::Scene& scene = context.scene();
  auto& bg = scene.create("bg");
  bg.transform().set_position({0, 1, 0});
  bg.add_component<engine::Sprite>(engine::Picture("bg"), Vec2{12, 21}).sorting_order = -100;
  engine::Random rng(11);
  std::vector<engine::GameObject*> gems;
  std::vector<Vec2> at;
  for (int i = 0; i < 250; ++i) {
    auto& o = scene.create("gem");
    at.push_back({rng.range(-5.0f, 5.0f), rng.range(-8.0f, 10.0f)});
    o.add_component<engine::Sprite>(engine::Picture("gem"), Vec2{0.55f, 0.55f});
    if (i % 4 == 0) o.transform().set_local_rotation(rng.range(0.0f, 360.0f));
    gems.push_back(&o);
  }
  float step = 0;
  for (auto _ : state) {
    step = step == 0 ? 0.013f : 0;
    for (std::size_t i = 0; i < gems.size(); ++i)
      gems[i]->transform().set_position({at[i].x + step, at[i].y - step, 0});
    context.frame(1.0 / 60);
    renderer.draw_frame();
  }
}
BENCHMARK(BM_MovingSpritesSoftware540)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
