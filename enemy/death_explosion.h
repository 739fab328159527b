// The death burst's effect templates ("Explosion1" … "Explosion4", "Fragment", and the ship's
// "Death") and their pictures, and the spawn of a burst where a virus or the ship died.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace splitfire {

// The ship's own burst when it is lost: the ring look, larger, with more pieces.
inline constexpr const char* kShipDeathEffect = "Death";
inline constexpr float kShipDeathScale = 3.5f;
inline constexpr int kShipDeathLook = 0;
inline constexpr int kShipDeathFragments = 12;

// The effect pool's names for the bursts and their fragments.
const std::vector<std::string>& DeathExplosionNames();
// Registers the templates and lists their names in the scene's effect pool (made if the scene
// has none yet); before the pool's first frame, which makes its copies.
void InstallDeathBursts(engine::Scene& scene);

// Burst "Explosion<n>" (n 1 … 4) at `at`, scaled `scale`, with `fragments` pieces in `colour`;
// nothing without an effect pool.
void SpawnDeathExplosion(int n, int fragments, engine::Vec3 at, float scale, engine::Color colour);
// The "Death" burst where the ship was lost; nothing without an effect pool.
void SpawnShipDeath(engine::GameObject& ship);

}  // namespace splitfire
