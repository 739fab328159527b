// The engine's demo until the game stands on it: circles with trigger bodies bouncing in
// the playfield and counting their contacts.
#pragma once

#include <cstdint>

namespace engine {
class Context;
}

namespace splitfire {

struct DemoStats {
  std::uint64_t contacts = 0;
};

// Adds `count` balls at seeded positions and velocities; the stats live in the scene.
void build_demo_scene(engine::Context& context, int count = 24);
const DemoStats* demo_stats(engine::Context& context);

}  // namespace splitfire
