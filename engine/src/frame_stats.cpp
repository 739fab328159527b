#include "engine/frame_stats.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {

FrameStats& FrameStats::of(Context& context) {
  if (auto* s = find(context)) return *s;
  return context.install(std::make_unique<FrameStats>());
}

FrameStats* FrameStats::find(Context& context) { return context.service<FrameStats>(); }

void FrameStats::add(double ms) {
  if (!(ms >= 0)) return;
  auto bin = static_cast<std::size_t>(ms / kStepMs);
  ++bins_[std::min(bin, kBins - 1)];
  ++count_;
  max_ = std::max(max_, ms);
}

double FrameStats::quantile(double q) const {
  if (count_ == 0) return 0;
  auto rank = static_cast<std::uint64_t>(std::ceil(std::clamp(q, 0.0, 1.0) * count_));
  rank = std::max<std::uint64_t>(rank, 1);
  std::uint64_t seen = 0;
  for (std::size_t i = 0; i < kBins; ++i) {
    seen += bins_[i];
    // The upper edge of the bin, but never past the largest value seen; the last bin holds
    // everything longer, of which only the largest is known.
    if (seen >= rank) return i + 1 == kBins ? max_ : std::min((i + 1) * kStepMs, max_);
  }
  return max_;
}

double ms_since_process_start() {
  // Field 22 of /proc/self/stat is the start in clock ticks after boot; the comm field
  // before it may hold spaces, so fields are counted from its closing parenthesis.
  std::ifstream in("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double start_ms = std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6 - start_ms;
}

}  // namespace engine
