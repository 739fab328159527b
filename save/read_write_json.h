// The only code that touches the save files. Each record named N lives in the private data
// folder as "N.Json". Writes replace the file atomically; a file that exists but cannot be
// read is never saved over: it is renamed aside, named in one log line, and the caller
// starts from its defaults. A failed write is logged once per run of failures, and every
// later save simply tries again. A save whose bytes are those of the last write, while the
// file that write made is still there untouched, writes nothing.
#pragma once

#include <string>
#include <string_view>

#include "save/player_save.h"
#include "save/yindao_data.h"

namespace engine {
class Clock;
class Context;
class Random;
class Storage;
}  // namespace engine

class ReadWriteJson {
 public:
  // The data folder, the clock that dates a file kept aside, and the generator a new record
  // draws from: those of the game context, unless bound here explicitly (tools, tests
  // without a game context). Bound objects must outlive every later call; a new game
  // context drops the binding. Prefer BindSaveFiles (save_binding.h), which also drops the
  // managers' records loaded from an earlier binding.
  static void Bind(engine::Storage& storage, engine::Clock& clock, engine::Random& random);
  static void Unbind();
  static bool IsBound();
  static engine::Random& GetRandom();

  // The data folder followed by "/"; empty until bound (or first used with a game context).
  static std::string filePath;

  static std::string FileName(std::string_view jsonName) { return std::string(jsonName) + ".Json"; }

  // True when the file exists and was read into `record`, which must hold its defaults; a
  // key missing from the file keeps its default. False when there is no file, or it was
  // unreadable and has been kept aside (the record is then unchanged).
  static bool ReadJson(std::string_view jsonName, PlayerSave& record);
  static bool ReadJson(std::string_view jsonName, YindaoData& record);
  // False when the write failed (already logged); the old file, if any, is still whole.
  static bool WriteJson(std::string_view jsonName, const PlayerSave& record);
  static bool WriteJson(std::string_view jsonName, const YindaoData& record);
  static bool HaveJson(std::string_view jsonName);

  static std::string GetTextFromResourceOrHotFix(std::string_view resourcePath, std::string_view subfix);
};
