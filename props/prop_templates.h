// The scene side of drops and power-ups: the energy block, the power-up objects, the icon of
// the ship's column, their pictures, the prop pool, and the drop of a block where a virus died.
#pragma once

#include <string>

#include "engine/math.h"
#include "props/virus_prop_enum.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class VirusPlayer;

inline constexpr const char* kEnergyBlockTemplate = "Nengliang";
inline constexpr const char* kPropIconTemplate = "PropItem";

// The kind's picture, the same as on the power-up chooser's card.
std::string PropPicture(VirusPropEnum kind);
// "Prop" + the kind's name: the pool name of its power-up object.
std::string PropObjectName(VirusPropEnum kind);

void RegisterPropTemplates(engine::Scene& scene);
// Templates, the prop pool with its copies, the physics layers of drops and the sensor, and
// on the ship its sensor and power-up manager.
void InstallPropSide(engine::Scene& scene, VirusPlayer& ship);

// The block a virus killed by damage leaves: placed, set drifting, listed with the flow
// controller. Null when the scene has no block template (a world without drops).
engine::GameObject* DropEnergyBlock(engine::Scene& scene, engine::Vec3 at);
