// The numbers that describe the running game: current level, difficulty, the coins of the
// level being played and the coin total. Static and process-wide; seeded from the player
// record by the flow controller and never saved itself.
#pragma once

#include <cstdint>

enum class DifficultLevel : std::int32_t { Simple = 0, General = 1, Difficult = 2 };

struct VirusGameData {
  int TotalCoin = 0;
  int CurLevelCoin = 0;
  int Level = 1;
};

class VirusGameDataAdapter {
 public:
  VirusGameDataAdapter() = delete;

  // A fresh record (level 1, no coins) and the difficulty `Difficult`. Once per process.
  static void Load();
  static bool IsLoaded();
  // Back to the state before Load (tests).
  static void Unload();

  static int GetLevel();
  static void setLevel(int leve);
  static void AddLevel();

  static int GetTotalCoin();
  static void setCoin(int jinbi);
  static void AddTotalCoin(int value);
  // Refused, silently, when the total would not stay above 0.
  static void MinusTotalCoin(int value);

  static int GetCurLevelCoin();
  // No clamping: a negative value lowers the level coin.
  static void AddLevelCoin(int value);
  static void ResetLevelCoin();

  static inline DifficultLevel CurDifficultLevel = DifficultLevel::Simple;

 private:
  static VirusGameData& GameData();
};
