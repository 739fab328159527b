#include "save/read_write_json.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/clock.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/storage.h"
#include "foundation/game_context.h"
#include "save/save_json.h"

std::string ReadWriteJson::filePath;

namespace {

struct Binding {
  engine::Storage* storage = nullptr;
  engine::Clock* clock = nullptr;
  engine::Random* random = nullptr;
};

// Which file a path names, and as of which change: a rename puts a new inode there, a write
// in place moves the modification time, a removal leaves nothing.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> Identify(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino, st.st_size,
                      static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// What the last operations on one file left behind.
struct FileState {
  bool write_failing = false;  // the last write failed and was logged
  bool held = false;           // unreadable and could not be moved aside: never written
  bool held_logged = false;
  // The bytes of the last write that reached the disk, and the file it made there; empty
  // after a failure, so that the next save always writes.
  std::string written;
  std::optional<FileIdentity> written_file;
};

Binding g_binding;
std::map<std::string, FileState, std::less<>> g_files;

void SetBinding(engine::Storage& storage, engine::Clock& clock, engine::Random& random) {
  // A new game context drops the binding with everything else built for the old one.
  static const bool registered = [] {
    RegisterGameReset([] { ReadWriteJson::Unbind(); });
    return true;
  }();
  (void)registered;
  g_binding = {&storage, &clock, &random};
  g_files.clear();
  ReadWriteJson::filePath = storage.folder().string() + "/";
}

const Binding& Bound() {
  if (!g_binding.storage && HasGameContext()) {
    engine::Context& context = GameContext();
    SetBinding(context.storage(), context.clock(), context.random());
  }
  if (!g_binding.storage)
    throw std::logic_error(
        "save files used with no data folder: set the game context or call BindSaveFiles at start");
  return g_binding;
}

// "20261223T101500": sorts with time and is a valid file name everywhere.
std::string Stamp(engine::DateTime t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02d", t.year(), t.month(), t.day(), t.hour(),
                t.minute(), t.second());
  return buf;
}

void KeepAside(const Binding& b, const std::string& file, const std::string& why) {
  std::string kept = b.storage->move_aside(file, ".unreadable-" + Stamp(b.clock->now()));
  std::string path = b.storage->path_of(file).string();
  if (kept.empty()) {
    g_files[file].held = true;
    engine::log_error(
        path + " cannot be read (" + why +
        ") nor moved aside; it is left untouched and not saved over; starting from the defaults");
  } else {
    engine::log_warning(path + " cannot be read (" + why + "); kept aside as " +
                        b.storage->path_of(kept).string() + "; starting from the defaults");
  }
}

template <class R>
bool Read(std::string_view jsonName, R& record) {
  const Binding& b = Bound();
  std::string file = ReadWriteJson::FileName(jsonName);
  if (!b.storage->exists(file)) return false;
  std::string why;
  if (auto text = b.storage->read_all(file)) {
    if (SaveFromJson(*text, record, &why)) return true;
  } else {
    why = "the file cannot be opened";
  }
  KeepAside(b, file, why);
  return false;
}

template <class R>
bool Write(std::string_view jsonName, const R& record) {
  const Binding& b = Bound();
  std::string file = ReadWriteJson::FileName(jsonName);
  FileState& state = g_files[file];
  std::string path = b.storage->path_of(file).string();
  if (state.held) {
    if (!state.held_logged)
      engine::log_error(path + " is not saved: the unreadable file there could not be moved aside");
    state.held_logged = true;
    return false;
  }
  std::string text = SaveToJson(record);
  // Rules save on every change and the counted seconds save every second, often twice over
  // with nothing new: the same bytes over the same untouched file would only cost a flush.
  if (state.written_file && text == state.written && Identify(path) == state.written_file) return true;
  std::string error;
  if (b.storage->write_atomic(file, text, &error)) {
    if (state.write_failing) engine::log_info(path + " saved again");
    state.write_failing = false;
    state.written = std::move(text);
    state.written_file = Identify(path);
    return true;
  }
  state.written.clear();
  state.written_file.reset();
  // Saves come every second; one line per run of failures says all there is to say.
  if (!state.write_failing) {
    // The storage's reason usually names the path already.
    std::string reason = error.starts_with(path) ? error : path + " (" + error + ")";
    engine::log_error("cannot save " + reason + "; the game goes on and saves again later");
  }
  state.write_failing = true;
  return false;
}

}  // namespace

void ReadWriteJson::Bind(engine::Storage& storage, engine::Clock& clock, engine::Random& random) {
  SetBinding(storage, clock, random);
}

void ReadWriteJson::Unbind() {
  g_binding = {};
  g_files.clear();
  filePath.clear();
}

bool ReadWriteJson::IsBound() { return g_binding.storage != nullptr; }

engine::Random& ReadWriteJson::GetRandom() { return *Bound().random; }

bool ReadWriteJson::ReadJson(std::string_view jsonName, PlayerSave& record) { return Read(jsonName, record); }
bool ReadWriteJson::ReadJson(std::string_view jsonName, YindaoData& record) { return Read(jsonName, record); }

bool ReadWriteJson::WriteJson(std::string_view jsonName, const PlayerSave& record) {
  return Write(jsonName, record);
}
bool ReadWriteJson::WriteJson(std::string_view jsonName, const YindaoData& record) {
  return Write(jsonName, record);
}

bool ReadWriteJson::HaveJson(std::string_view jsonName) {
  return Bound().storage->exists(FileName(jsonName));
}

std::string ReadWriteJson::GetTextFromResourceOrHotFix(std::string_view resourcePath,
                                                       std::string_view subfix) {
  std::string s(resourcePath);
  if (!subfix.empty()) {
    s += '.';
    s += subfix;
  }
  return s;
}
