// The virus side of a play scene in one call: the virus templates, a pool bin per kind and the
// spawner. For the scene builder, the tests and the benchmark.
#pragma once

namespace engine {
class Scene;
}

namespace splitfire {

class VirusMrg;

// Needs the game context set to the scene's context (the pools and the spawner are global
// holders). Creates the pools and the spawner if the scene has none yet.
VirusMrg& InstallVirusSide(engine::Scene& scene, int preallocate = 5);

}  // namespace splitfire
