#include "app/run.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

#include "app/demo_scene.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/loop.h"

namespace splitfire {
namespace {

engine::ContextConfig make_config(const Options& o, const char* argv0) {
  engine::ContextConfig config;
  config.seed = o.seed;
  config.data_folder = o.data_dir;
  config.asset_roots = engine::Assets::locate(o.assets, argv0);
  config.headless = o.headless;
  config.language = o.lang;
  if (!o.date.empty())
    config.start_date = engine::parse_date_time(o.date);
  else if (o.headless)
    config.start_date = engine::DateTime::from_parts(2026, 1, 1, 12);  // headless runs repeat exactly
  return config;
}

void print_summary(engine::Context& context, std::uint64_t frames, double wall_seconds) {
  const auto* stats = demo_stats(context);
  std::string line = fmt::format(
      R"({{"frames":{},"game_seconds":{:.6f},"wall_seconds":{:.6f},"state_hash":"{:016x}","objects":{},"contacts":{}}})",
      frames, context.time().time(), wall_seconds, context.scene().state_hash(), context.scene().object_count(),
      stats ? stats->contacts : 0);
  std::puts(line.c_str());
  std::fflush(stdout);
}

}  // namespace

int run(const Options& options, const char* argv0) {
  if (options.headless) engine::set_log_quiet(true);
  engine::Context context(make_config(options, argv0));
  build_demo_scene(context);

  auto wall_start = std::chrono::steady_clock::now();
  engine::HeadlessRun loop;
  loop.max_frames = options.frames ? options.frames : kDefaultHeadlessFrames;
  std::uint64_t frames = engine::run_headless(context, loop);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

  if (options.summary) print_summary(context, frames, wall);
  return 0;
}

}  // namespace splitfire
