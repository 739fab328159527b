// The plan of viruses for one level, made once when the level starts and shared by all its
// waves: which kinds may appear (one more kind every five levels), how likely each colour is
// (tougher as the level grows), twenty viruses of each of the four smaller sizes, shuffled.
// The adapter is static because the spawner, the restart path and the boss choice all reach the
// same plan, and the last boss kind must be remembered from level to level for the whole run.
#pragma once

#include <map>
#include <vector>

#include "enemy/virus_types.h"
#include "engine/random.h"
#include "foundation/chance_roll.h"

namespace splitfire {

struct WaveVirusItem {
  ::splitfire::VirusName VirusName{};
  ::splitfire::SplitLevel SplitLevel{};
  ::splitfire::ColorLevel ColorLevel{};

  bool operator==(const WaveVirusItem&) const = default;
};

struct WaveVirusData {
  std::vector<std::vector<WaveVirusItem>> Data;  // the first list is the one spawned
  std::map<SplitLevel, int> Cache;               // planned viruses per size
  bool HasBoss = false;                          // a level that is a multiple of 5
};

class WaveVirusDataAdapter {
 public:
  WaveVirusDataAdapter() = delete;

  // Makes the plan of `level`; returns its remaining-count value.
  static int Load(int level, engine::Random& random);
  // The wave list every wave of the level spawns; empty before the first Load.
  static const std::vector<WaveVirusItem>& GetWaveVirus();
  static bool IsShowBoss() { return _data.HasBoss; }

  // Boss kind of a boss level; levels off the fixed table draw one far from the previous boss.
  static VirusName GetBossVirusName(int level, engine::Random& random);

  static const WaveVirusData& Plan() { return _data; }
  static const std::vector<VirusName>& VirusNames() { return _virusNames; }
  static const ChanceRoll& NameRoll() { return _nameRoll; }
  static const ChanceRoll& ColorRoll() { return _colorRoll; }
  static VirusName LastBossName() { return _lastBossName; }
  static VirusName CurBossName() { return _curBossName; }

  // Forgets the plan and the boss history, as at application start.
  static void Reset();

  static inline int WaveIndex = 0;
  static inline bool IsNextWave = false;

 private:
  static void FillCache();
  static void FillVirusNames(int level);
  static void FillNameRoll();
  static void FillColorRoll(int level);
  static int FillData(engine::Random& random);

  static inline WaveVirusData _data;
  static inline ChanceRoll _nameRoll{false};
  static inline ChanceRoll _colorRoll{false};
  static inline std::vector<VirusName> _virusNames;
  static inline VirusName _lastBossName{};
  static inline VirusName _curBossName{};
};

}  // namespace splitfire
