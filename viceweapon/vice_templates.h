// The scene content of the secondary weapons: their pictures, the projectile and effect
// templates with their pool names, and the eight weapon mounts built on the ship's mount
// objects (mount 0 gets wings only: it is the bare ship).
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class VirusPlayer;

const std::vector<std::string>& ViceBulletNames();
const std::vector<std::string>& ViceEffectNames();

// Pictures and the projectile and effect templates, once per scene.
void RegisterViceTemplates(engine::Scene& scene);
// One mount: its wings and, for 1..8, that weapon with its parts.
void BuildViceWeaponMount(engine::GameObject& mount, int index);
// Fills the ship's nine mounts: wings on each, weapon 1..8 on mounts 1..8.
void BuildViceWeaponMounts(VirusPlayer& player);
