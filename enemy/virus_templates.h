// The virus templates of the scene: one per kind under the kind's name, and the boss. Each
// carries the kind's own virus component (a StandardVirus, or its subclass with its parts),
// its move, collision, buffs, picture, health number and trigger body on the "Virus" layer.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace splitfire {

class StandardVirus;

inline constexpr float kVirusRadius = 0.5f;  // body radius at scale 1

// What every virus template shares around its kind's component: tag and layer, move,
// collision, buffs, picture, health number and trigger body.
void BuildVirusBody(engine::GameObject& root, StandardVirus& virus, const std::string& kind);

// Registers the sixteen kinds and "Boss" as scene templates.
void RegisterVirusTemplates(engine::Scene& scene);
// Adds a recycle bin per kind to the pools (Pools::Instance()), `preallocate` copies each.
void ManageVirusPools(int preallocate = 5);

}  // namespace splitfire
