/*
 * Carries one run from parsed options to an exit status. A replay's header is merged into the
 * options first, then the display, the assets and the data folder's lock are checked, and only
 * then is the context built. The scene, the RunWatch and the optional recorder and replay work on
 * that one context, which either the window loop or the headless loop drives. Both paths end in
 * finish_run while the context still stands, since it reads the scene and the recorded input.
 * Status 2 means a rejected replay; a headless replay that diverges gives 1.
 */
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
#include "app/kinds_sheet.h"
#include "app/record_header.h"
#include "app/run_watch.h"
#include "app/screenshots.h"
#include "app/showcase.h"
#include "app/showcase_weapons.h"
#include "app/start_checks.h"
#include "app/summary.h"
#include "engine/app_name.h"
#include "engine/context.h"
#include "engine/folder_lock.h"
#include "engine/frame_stats.h"
#include "engine/input_script.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/storage.h"
#include "engine/text.h"
#include "engine/window.h"

namespace splitfire {
namespace {

// A binary run from its build tree also finds the repository's authored assets; an installed
// one finds only its own, so a broken install shows instead of borrowing the checkout's.
bool in_build_tree() {
  std::error_code ec;
  // With an error_code both calls give an empty path instead of throwing, so where /proc/self/exe
  // cannot be read the answer is simply false.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path build = std::filesystem::weakly_canonical(SPLITFIRE_BUILD_DIR, ec);
  // The added slash keeps a sibling folder out: /src/build2/app does not start with /src/build/.
  return !exe.empty() && !build.empty() && exe.string().starts_with(build.string() + "/");
}

engine::ContextConfig make_config(const Options& o, const char* argv0) {
  engine::ContextConfig config;
  config.seed = o.seed;
  config.data_folder = o.data_dir;
  config.asset_roots = engine::Assets::locate(o.assets, argv0);
  // An explicit --assets folder switches the source assets off; otherwise they go to the front of
  // the root list, and only if the folder exists.
  if (o.assets.empty() && in_build_tree() && std::filesystem::is_directory(SPLITFIRE_SOURCE_ASSETS))
    config.asset_roots.insert(config.asset_roots.begin(), SPLITFIRE_SOURCE_ASSETS);
  config.headless = o.headless;
  config.language = o.lang;
  // A given date wins in both modes. Without one, a headless run starts at a fixed noon, while a
  // windowed run leaves start_date as the config has it.
  if (!o.date.empty())
    config.start_date = engine::parse_date_time(o.date);
  else if (o.headless)
    config.start_date = engine::DateTime::from_parts(2026, 1, 1, 12);  // headless runs repeat exactly
  return config;
}

// A record to play again: its events and the header that says how it was made.
struct Replay {
  RecordHeader header;
  engine::InputReplay input;
};

// Reads the file once and parses the text twice, for the header and for the events. An error in
// either rejects the whole record, so a run does not start on settings that were only half read.
std::optional<Replay> load_replay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  RecordHeader header = ParseRecordHeader(text.str(), &error);
  auto parsed = engine::parse_input_script(text.str(), path);
  // The event parser's own error goes first; a header error is reported only when the events
  // parsed.
  if (parsed.error.empty() && !error.empty()) parsed.error = path + ": header " + error;
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "splitfire: --replay: %s\n", parsed.error.c_str());
    return std::nullopt;
  }
  return Replay{header, engine::InputReplay(std::move(parsed.events))};
}

bool write_record(const std::string& path, const std::string& text) {
  // The record is written at the end of the run, long after load_replay has read its file into
  // memory, so --record may name the file being replayed; truncation then replaces it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) std::fprintf(stderr, "splitfire: --record: cannot write '%s'\n", path.c_str());
  return static_cast<bool>(out);
}

// Takes its settings from the merged options, so a record made during a replay describes the run
// as it was really played. The frame count is the number of frames run, not the --frames limit.
RecordHeader header_of_run(engine::Context& context, const Options& o, const std::string& start_date,
                           std::uint64_t frames) {
  RecordHeader h;
  h.format = 1;
  h.version = SPLITFIRE_VERSION;
  h.seed = o.seed;
  h.date = start_date;
  h.headless = o.headless;
  h.levels = o.levels;
  h.seconds = o.seconds;
  h.lang = o.lang;
  h.frames = frames;
  if (o.headless) h.state_hash = context.scene().state_hash();
  return h;
}

// A replay of a headless record ends where the record ended, with the state it had then.
bool replay_matches(engine::Context& context, const std::optional<Replay>& replay) {
  // Having nothing to compare counts as a match: there is no replay, or its header carries no hash
  // because it was recorded in a window.
  if (!replay || !replay->header.state_hash) return true;
  std::uint64_t now = context.scene().state_hash(), recorded = *replay->header.state_hash;
  if (now == recorded) return true;
  std::fprintf(stderr, "splitfire: replay diverged: state hash %016llx, recorded %016llx\n",
               static_cast<unsigned long long>(now), static_cast<unsigned long long>(recorded));
  return false;
}

// Picks a ceiling for the headless loop, in the order --frames, replay, --levels, --seconds,
// default. It is only a ceiling: RunWatch, a quit request or a failed screenshot may end the run
// sooner. For --seconds 10 it is ceil(600) * 4 + 600 = 3000 frames, which leaves room for slowed
// game time.
std::uint64_t headless_frame_limit(const Options& o, const std::optional<Replay>& replay) {
  if (o.frames) return o.frames;
  // A record plays to its end: the frame its header names, else its last event.
  if (replay)
    return replay->header.frames ? replay->header.frames
                                 : std::max<std::uint64_t>(1, replay->input.last_frame());
  if (o.levels > 0) return static_cast<std::uint64_t>(o.levels) * kMaxFramesPerLevel;
  // Game time runs slower than frames while the game is slowed (hit-stop, pauses).
  if (o.seconds > 0) return static_cast<std::uint64_t>(std::ceil(o.seconds * 60)) * 4 + 600;
  return kDefaultHeadlessFrames;
}

// Makes a missed --levels goal a failure, for example when the frame ceiling came first. It asks
// for cleared levels, not settled ones, so a run stopped between the last clearing and the return
// to the title still passes.
bool levels_reached(const Options& o, const RunWatch& watch, std::uint64_t frames) {
  if (o.levels <= 0 || watch.Counts().levels_cleared >= o.levels) return true;
  std::fprintf(stderr, "splitfire: --levels %d: %d cleared when the run stopped after %llu frames\n",
               o.levels, watch.Counts().levels_cleared, static_cast<unsigned long long>(frames));
  return false;
}

// What every run does at its end, in the window or headless: the record, the summary line,
// the release of the game's bindings, and the exit status.
int finish_run(engine::Context& context, const Options& options,
               const std::optional<engine::InputRecorder>& recorder, const std::string& start_date,
               const RunWatch& watch, std::uint64_t frames, double wall_seconds, bool ok) {
  // The record and the summary read the context, so both come before the release below. A record
  // that cannot be written makes the run fail, but the summary is still printed.
  if (recorder &&
      !write_record(options.record, FormatRecordHeader(header_of_run(context, options, start_date, frames)) +
                                        recorder->text()))
    ok = false;
  if (options.summary)
    std::puts(
        RunSummary(context, frames, wall_seconds, options.demo || !options.showcase.empty(), &watch.Counts())
            .c_str());
  std::fflush(stdout);
  if (!options.demo) ReleaseGameScene();
  return ok && levels_reached(options, watch, frames) ? 0 : 1;
}

}  // namespace

int run(const Options& given, const char* argv0) {
  // First: the engine names the data folder, the install folder and its settings after it.
  engine::set_app_name("splitfire");
  std::optional<Replay> replay;
  if (!given.replay.empty() && !(replay = load_replay(given.replay))) return 2;
  // This merged copy must stay alive to the end of the function: Screenshots keeps a reference to
  // it, not a copy.
  const Options options = replay ? ReplayOptions(given, replay->header) : given;
  if (options.headless) engine::set_log_quiet(true);
  if (!options.headless) {
    std::string why = engine::missing_display();
    if (!why.empty()) {
      std::fprintf(stderr, "splitfire: %s; --headless runs without one\n", why.c_str());
      return 1;
    }
  }

  engine::ContextConfig config = make_config(options, argv0);
  if (!options.demo) {
    // Unlike config.asset_roots, this list gets the source folder even if it does not exist, so
    // MissingResources receives the places tried beside the roots in use.
    std::vector<std::filesystem::path> looked_in = engine::Assets::candidates(options.assets, argv0);
    if (options.assets.empty() && in_build_tree())
      looked_in.insert(looked_in.begin(), SPLITFIRE_SOURCE_ASSETS);
    std::string missing =
        MissingResources(options.assets, looked_in, config.asset_roots, engine::default_font_path());
    if (!missing.empty()) {
      std::fprintf(stderr, "splitfire: %s\n", missing.c_str());
      return 1;
    }
  }
  std::filesystem::path folder =
      config.data_folder.empty() ? engine::Storage::default_folder(config.app_name) : config.data_folder;
  // Declared before the context and therefore destroyed after it, so the lock object outlives
  // whatever the context does while it is torn down.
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
  engine::Context context(std::move(config));
  // Taken from the context's clock before the first frame, so a run without --date still records
  // the start time that a replay needs.
  const std::string start_date = engine::format_date_time(context.clock().now());
  std::optional<engine::InputRecorder> recorder;
  if (!options.record.empty()) recorder.emplace(context);
  // The order decides between options given together: the weapons sheet wins over --demo, and
  // --demo wins over the kinds sheet.
  if (options.showcase == "weapons") {
    build_weapons_sheet(context);
  } else if (options.demo) {
    build_demo_scene(context);
    build_showcase(context);
  } else if (options.showcase == "kinds") {
    BuildKindsSheet(context);
  } else {
    BuildGameScene(context);
  }
  RunWatch watch(context, {options.levels, options.seconds});
  // The hook refers to watch and must not run once this function returns. It turns a met limit
  // into a quit request; the headless loop also asks watch.Done() itself.
  context.add_phase_hook(engine::FramePhase::EndOfFrame, [&] {
    watch.AfterFrame();
    if (watch.Done()) engine::QuitRequest::of(context).request();
  });
  if (options.autoplay && !options.demo && options.showcase.empty()) autoplay::AutoplayBot::Install(context);
  if (!options.headless) {
    engine::WindowOptions window;
    window.max_frames = options.frames;
    // A replay is fed here as in the headless loop, but its end state is not compared, since only
    // headless runs repeat exactly.
    if (replay) window.before_frame = [&] { replay->input.before_frame(context); };
    auto window_start = std::chrono::steady_clock::now();
    int status = engine::run_windowed(context, window);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - window_start).count();
    int finished = finish_run(context, options, recorder, start_date, watch, context.time().frame_count(),
                              seconds, status == 0);
    // The loop's own failure code wins over the 0 or 1 of finish_run, which has already written
    // the record and the summary by then.
    return status != 0 ? status : finished;
  }
  Screenshots shots(context, options);

  auto wall_start = std::chrono::steady_clock::now();
  engine::HeadlessRun loop;
  loop.max_frames = headless_frame_limit(options, replay);
  engine::FrameStats& frame_stats = engine::FrameStats::of(context);
  // Set in before_frame and read in after_frame. The sample therefore includes feeding the
  // replay's input, but not the screenshot, which is drawn after the sample is added.
  auto frame_start = std::chrono::steady_clock::now();
  loop.before_frame = [&](std::uint64_t) {
    frame_start = std::chrono::steady_clock::now();
    if (replay) replay->input.before_frame(context);
  };
  bool shots_ok = true;
  const engine::QuitRequest& quit = engine::QuitRequest::of(context);
  loop.after_frame = [&](std::uint64_t frame) {
    frame_stats.add(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frame_start).count());
    if (shots.wanted()) shots_ok = shots.after_frame(frame);
    // A failed screenshot ends the loop here, so a later success cannot overwrite shots_ok.
    return shots_ok && !watch.Done() && !quit.requested();
  };
  std::uint64_t frames = engine::run_headless(context, loop);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

  if (shots_ok) shots_ok = shots.finish();
  // Compared before finish_run, which releases the game's bindings. A mismatch turns the status
  // into 1, yet the record and summary are still written.
  bool same = replay_matches(context, replay);
  int status = finish_run(context, options, recorder, start_date, watch, frames, wall, shots_ok);
  return same ? status : 1;
}

}  // namespace splitfire
