// Writes every clip of the game into one folder: sfxgen <output folder> [stamp file].
// The stamp is touched last, so a build system can tell a complete run from an interrupted one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "clips.h"

namespace {

bool write(const std::filesystem::path& folder, const char* name, const sfxgen::Buffer& buffer,
           const sfxgen::LoopInfo* loop = nullptr) {
  const std::string path = (folder / (std::string(name) + ".wav")).string();
  const std::string error = sfxgen::write_wav(path, buffer, loop);
  if (!error.empty()) std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
  return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: sfxgen <output folder> [stamp file]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", folder.string().c_str(), ec.message().c_str());
    return 1;
  }
  bool ok = true;
  for (const auto& clip : sfxgen::effect_clips()) ok = write(folder, clip.name, clip.render()) && ok;
  for (const auto& clip : sfxgen::interface_clips()) ok = write(folder, clip.name, clip.render()) && ok;
  for (const auto& song : sfxgen::songs()) {
    const auto info = sfxgen::loop_info(song);
    ok = write(folder, song.name, sfxgen::render_song(song), &info) && ok;
  }
  if (!ok) return 1;
  if (argc == 3 && !std::ofstream(argv[2]).good()) {
    std::fprintf(stderr, "sfxgen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
