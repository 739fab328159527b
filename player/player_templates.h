// The scene content of the ship: its pictures, the four bullet templates, the hit spark and
// the damage number, and the ship object itself with its companions and children.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Context;
class GameObject;
class Scene;
}  // namespace engine

class BulletPools;
class EffectPools;
class VirusPlayer;

// The four bullet looks (pool names) and the effects the ship's parts take from the pools.
const std::vector<std::string>& PlayerBulletNames();
const std::vector<std::string>& PlayerEffectNames();

// Pictures, "BulletBlue", "BulletPower", "BulletCoin", "BulletCoinPower", "HitEffect" and
// "Shanghai" (the damage number) as scene templates.
void RegisterPlayerTemplates(engine::Scene& scene);
// Appends the names above to the pools' lists; call before the pools start.
void AddPlayerPoolNames(BulletPools& bullets, EffectPools& effects);

// Fills the ship's scene object (tag "Player", layer Player): picture, trigger body, muzzle, muzzle effect,
// revive marker, shield, upgrade flash, icon column, the nine weapon mounts, and the gun, movement and ship
// components, wired. The object is briefly deactivated while it is filled, as a scene editor would hold it.
VirusPlayer& BuildVirusPlayer(engine::GameObject& ship);

// The ship's side of a play scene in one call: the templates, the bullet and effect pools
// (created with their copies when the scene has none; existing ones get the names, which
// they must receive before they start) and the ship built on `ship`.
VirusPlayer& InstallPlayerSide(engine::Scene& scene, engine::GameObject& ship);
