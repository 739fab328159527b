// Runs a fuzz target over files and folders of inputs without libFuzzer, so that the seed
// corpus and every crash once found stay passing in the ordinary test run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void run_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::fprintf(stdout, "%s (%zu bytes)\n", path.c_str(), bytes.size());
  std::fflush(stdout);
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

// Inputs too big to keep in the repository: ten megabytes of one opening bracket (nesting no
// parser should follow by recursion), of one letter, and of one long quoted text.
int run_big() {
  constexpr std::size_t kSize = 10 * 1024 * 1024;
  for (const std::string& bytes : {std::string(kSize, '['), std::string(kSize, 'a'),
                                   "{\"jinbi\":\"" + std::string(kSize, 'x') + "\"}"}) {
    std::fprintf(stdout, "generated input of %zu bytes starting '%c'\n", bytes.size(), bytes[0]);
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  return 3;
}

int main(int argc, char** argv) {
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--big") {
      files += run_big();
      continue;
    }
    std::filesystem::path root(argv[i]);
    if (!std::filesystem::exists(root)) continue;  // a crash folder appears only after a finding
    if (std::filesystem::is_directory(root)) {
      std::vector<std::filesystem::path> paths;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) paths.push_back(entry.path());
      std::sort(paths.begin(), paths.end());
      for (const auto& p : paths) run_file(p), ++files;
    } else {
      run_file(root), ++files;
    }
  }
  if (files == 0) {
    std::fprintf(stderr, "no input files found\n");
    return 1;
  }
  std::fprintf(stdout, "%d inputs passed\n", files);
  return 0;
}
