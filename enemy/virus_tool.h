// The numbers of the virus model: playfield edges, size per split level, health and colour
// bands, child colours, descendant counts, kill reward, and the compact number text the HUD and
// the health bars share. Everything is a lookup in a constant table; the few random helpers take
// the gameplay generator explicitly so that a seeded run stays reproducible.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "enemy/virus_types.h"
#include "engine/math.h"
#include "engine/random.h"

namespace splitfire {

// Name used by the boss in the tables; it is not a VirusName.
inline constexpr std::string_view kBossTableName = "Boss";

// One row of the kind table: health factor, handbook page and its texts.
struct VirusKindRow {
  std::string_view name;
  int healthFactor;  // base health = healthFactor * level^2 + healthOffset
  int healthOffset;
  int handbookId;  // also the bounty number of the kind
  std::string_view handbookName;
  std::string_view handbookText;
};

// What a birth writes into the handbook; the save side turns it into its own record.
struct VirusHandbookEntry {
  int id = 0;
  bool isjiesuo = true;
  int zhuanshi = 10;
  std::string_view bingduName;
  int max = 1;
  int curr = 0;
  std::string_view texing;
};

// Receives the kinds met, so that the tables need not know the save file. The save owner
// registers itself once at start-up (VirusTool::SetHandbookRecorder).
class VirusHandbookRecorder {
 public:
  virtual ~VirusHandbookRecorder() = default;
  // Every name asked for, known or not.
  virtual void jiluBingduName(std::string_view virusName) = 0;
  // Only for the seventeen known names.
  virtual void jiluBingdu(const VirusHandbookEntry& entry) = 0;
};

class VirusTool {
 public:
  VirusTool() = delete;

  static constexpr float LeftX = -5.4f;
  static constexpr float RightX = 5.4f;
  static constexpr float TopY = 10.6f;
  static constexpr float BottomY = -8.6f;

  static float GetScaleByLevel(int splitLevel);
  // (low, high) fractions of the base health; (0, 0) outside 0..8.
  static engine::Vec2 GetSectionByVirusLevel(int virusLevel);

  // The row of a kind or of "Boss"; nullptr for any other name.
  static const VirusKindRow* FindVirusKind(std::string_view virusName);
  // Every row, the sixteen kinds and then the boss.
  static std::span<const VirusKindRow> Kinds();
  // Base health at game level `level`; nullopt for an unknown name.
  static std::optional<int> GetVirusBaseHealth(std::string_view virusName, int level);

  // Random health inside the colour band; records the kind in the handbook. 0 for an unknown name.
  static int GetVirusHealthByColorLevel(std::string_view virusName, int level, int colorLevel,
                                        engine::Random& random);
  // The colour level a health stands for at this game level; 8 for an unknown name or the boss.
  static int GetVirusColorLevel(std::string_view virusName, int level, float health);
  static int GetVirusColorLevel(int totalValue, float curValue);
  // Random colour of a split child: the parent's colour or weaker, never the toughest.
  static int GetColorLevel(int lastLevel, engine::Random& random);

  // Viruses one virus of that size produces by splitting all the way down.
  static int GetSplit(int splitLevel, VirusName virusName);
  // Per-size count used by the wave plan's remaining-count value.
  static int GetChildSplit(int splitLevel, VirusName virusName);

  // Coins of one kill: nothing in 30 % of kills.
  static int GetVirusDeathCoin(int level, engine::Random& random);

  // 1500 -> "1.5K", 2500000 -> "2.5M"; up to 1000 (and anything negative) as plain digits.
  static std::string GetStrByIntger(std::int64_t value);

  static engine::Vec2 GetBesselPoint(engine::Vec2 start, engine::Vec2 end, engine::Vec2 mid, float t);
  // `count` increasing angles in degrees at least `offsetValue` apart; nullopt when they cannot fit.
  static std::optional<std::vector<float>> GetRandomAngles(int count, float offsetValue,
                                                           engine::Random& random);

  // In-place shuffle; the draw sequence is part of what a seed reproduces, so keep it as is.
  template <class T>
  static void Reshuffle(std::vector<T>& list, engine::Random& random) {
    const int n = static_cast<int>(list.size());
    for (int index = 0; index < n; ++index) {
      const int j = random.range(index, n);
      std::swap(list[index], list[j]);
    }
  }

  // Not owned; nullptr stops the recording.
  static void SetHandbookRecorder(VirusHandbookRecorder* recorder);

 private:
  static inline VirusHandbookRecorder* handbookRecorder_ = nullptr;
};

}  // namespace splitfire
