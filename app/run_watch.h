// Watches a game run from the outside, frame by frame: counts cleared levels, deaths, revives
// and kills from what the flow controller and the spawner expose, keeps the peaks of live
// viruses and scene objects, and says when the run's limits (--levels, --seconds) are met.
// It only reads; the game runs the same with or without it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "flow/virus_game_state.h"

namespace engine {
class Context;
}

namespace splitfire {

struct RunLimits {
  int levels = 0;      // 0: no limit; else stop once this many levels are cleared and settled
  double seconds = 0;  // 0: no limit; else stop at this much game time
};

struct RunCounts {
  int levels_cleared = 0;
  int kills = 0;
  int deaths = 0;
  int revives = 0;
  int boss_kills = 0;  // bosses beaten during the run (the record's count, from its value at start)
  int peak_live_viruses = 0;
  std::uint64_t peak_objects = 0;
  std::map<std::string, int> kinds_seen;  // kind name -> viruses of it born in the run
};

class RunWatch {
 public:
  RunWatch(engine::Context& context, RunLimits limits);

  // After every frame.
  void AfterFrame();
  bool Done() const { return !stop_reason_.empty(); }
  // "levels" or "seconds" once Done.
  const std::string& StopReason() const { return stop_reason_; }
  const RunCounts& Counts() const { return counts_; }
  const RunLimits& Limits() const { return limits_; }

 private:
  void CountKills(bool in_play);

  engine::Context& context_;
  RunLimits limits_;
  RunCounts counts_;
  VirusGameState state_ = VirusGameState::None;
  std::vector<std::uint64_t> live_, now_;
  std::string stop_reason_;
  int boss_kills_at_start_ = -1;  // read on the first frame with a game
};

}  // namespace splitfire
