// The one JSON line a run prints with --summary.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Context;
}

namespace splitfire {

struct RunCounts;

// `counts`: what the run watch saw (null: all zero).
std::string RunSummary(engine::Context& context, std::uint64_t frames, double wall_seconds, bool demo,
                       const RunCounts* counts = nullptr);

}  // namespace splitfire
