#include "app/run.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/autoplay/autoplay_bot.h"
#include "app/demo_scene.h"
#include "app/game_scene.h"
#include "app/run_watch.h"
#include "app/screenshots.h"
#include "app/showcase.h"
#include "app/summary.h"
#include "engine/context.h"
#include "engine/folder_lock.h"
#include "engine/frame_stats.h"
#include "engine/input_script.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/storage.h"
#include "engine/window.h"

namespace splitfire {
namespace {

engine::ContextConfig make_config(const Options& o, const char* argv0) {
  engine::ContextConfig config;
  config.seed = o.seed;
  config.data_folder = o.data_dir;
  config.asset_roots = engine::Assets::locate(o.assets, argv0);
  if (o.assets.empty() && std::filesystem::is_directory(SPLITFIRE_SOURCE_ASSETS))
    config.asset_roots.insert(config.asset_roots.begin(), SPLITFIRE_SOURCE_ASSETS);
  config.headless = o.headless;
  config.language = o.lang;
  if (!o.date.empty())
    config.start_date = engine::parse_date_time(o.date);
  else if (o.headless)
    config.start_date = engine::DateTime::from_parts(2026, 1, 1, 12);  // headless runs repeat exactly
  return config;
}

std::optional<engine::InputReplay> load_replay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = engine::parse_input_script(text.str(), path);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "splitfire: --replay: %s\n", parsed.error.c_str());
    return std::nullopt;
  }
  return engine::InputReplay(std::move(parsed.events));
}

bool write_record(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) std::fprintf(stderr, "splitfire: --record: cannot write '%s'\n", path.c_str());
  return static_cast<bool>(out);
}

std::uint64_t headless_frame_limit(const Options& o) {
  if (o.frames) return o.frames;
  if (o.levels > 0) return static_cast<std::uint64_t>(o.levels) * kMaxFramesPerLevel;
  // Game time runs slower than frames while the game is slowed (hit-stop, pauses).
  if (o.seconds > 0) return static_cast<std::uint64_t>(std::ceil(o.seconds * 60)) * 4 + 600;
  return kDefaultHeadlessFrames;
}

bool levels_reached(const Options& o, const RunWatch& watch, std::uint64_t frames) {
  if (o.levels <= 0 || watch.Counts().levels_cleared >= o.levels) return true;
  std::fprintf(stderr, "splitfire: --levels %d: %d cleared when the run stopped after %llu frames\n",
               o.levels, watch.Counts().levels_cleared, static_cast<unsigned long long>(frames));
  return false;
}

// What every run does at its end, in the window or headless: the record, the summary line,
// the release of the game's bindings, and the exit status.
int finish_run(engine::Context& context, const Options& options,
               const std::optional<engine::InputRecorder>& recorder, const RunWatch& watch,
               std::uint64_t frames, double wall_seconds, bool ok) {
  if (recorder && !write_record(options.record, recorder->text())) ok = false;
  if (options.summary)
    std::puts(RunSummary(context, frames, wall_seconds, options.demo, &watch.Counts()).c_str());
  std::fflush(stdout);
  if (!options.demo) ReleaseGameScene();
  return ok && levels_reached(options, watch, frames) ? 0 : 1;
}

}  // namespace

int run(const Options& options, const char* argv0) {
  if (options.headless) engine::set_log_quiet(true);
  if (!options.headless) {
    std::string why = engine::missing_display();
    if (!why.empty()) {
      std::fprintf(stderr, "splitfire: %s; --headless runs without one\n", why.c_str());
      return 1;
    }
  }
  std::optional<engine::InputReplay> replay;
  if (!options.replay.empty() && !(replay = load_replay(options.replay))) return 2;

  engine::ContextConfig config = make_config(options, argv0);
  std::filesystem::path folder =
      config.data_folder.empty() ? engine::Storage::default_folder(config.app_name) : config.data_folder;
  engine::FolderLock lock;
  std::string lock_error;
  switch (lock.acquire(folder, "splitfire.lock", &lock_error)) {
    case engine::FolderLock::Result::Held:
      break;
    case engine::FolderLock::Result::Busy:
      std::fprintf(stderr, "splitfire is already running with the data folder %s\n", folder.c_str());
      return 1;
    case engine::FolderLock::Result::Failed:
      // A folder we cannot lock is one we cannot save in either; the save reports that.
      std::fprintf(stderr, "splitfire: cannot lock the data folder: %s\n", lock_error.c_str());
      break;
  }
  engine::Context context(config);
  std::optional<engine::InputRecorder> recorder;
  if (!options.record.empty()) recorder.emplace(context);
  if (options.demo) {
    build_demo_scene(context);
    build_showcase(context);
  } else {
    BuildGameScene(context);
  }
  RunWatch watch(context, {options.levels, options.seconds});
  context.add_phase_hook(engine::FramePhase::EndOfFrame, [&] {
    watch.AfterFrame();
    if (watch.Done()) engine::QuitRequest::of(context).request();
  });
  if (options.autoplay && !options.demo) autoplay::AutoplayBot::Install(context);
  if (!options.headless) {
    engine::WindowOptions window;
    window.max_frames = options.frames;
    if (replay) window.before_frame = [&] { replay->before_frame(context); };
    auto window_start = std::chrono::steady_clock::now();
    int status = engine::run_windowed(context, window);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - window_start).count();
    int finished =
        finish_run(context, options, recorder, watch, context.time().frame_count(), seconds, status == 0);
    return status != 0 ? status : finished;
  }
  Screenshots shots(context, options);

  auto wall_start = std::chrono::steady_clock::now();
  engine::HeadlessRun loop;
  loop.max_frames = headless_frame_limit(options);
  engine::FrameStats& frame_stats = engine::FrameStats::of(context);
  auto frame_start = std::chrono::steady_clock::now();
  loop.before_frame = [&](std::uint64_t) {
    frame_start = std::chrono::steady_clock::now();
    if (replay) replay->before_frame(context);
  };
  bool shots_ok = true;
  const engine::QuitRequest& quit = engine::QuitRequest::of(context);
  loop.after_frame = [&](std::uint64_t frame) {
    frame_stats.add(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frame_start).count());
    if (shots.wanted()) shots_ok = shots.after_frame(frame);
    return shots_ok && !watch.Done() && !quit.requested();
  };
  std::uint64_t frames = engine::run_headless(context, loop);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

  if (shots_ok) shots_ok = shots.finish();
  return finish_run(context, options, recorder, watch, frames, wall, shots_ok);
}

}  // namespace splitfire
