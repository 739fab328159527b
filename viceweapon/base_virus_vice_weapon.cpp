/*
 * Gives the secondary weapons their shared arithmetic, damage and pool access. A weapon reads its
 * saved entry through SavedSlot, turns the level into a period with FiringInterval or
 * ChargePeriod, and asks Tick whether that period has passed. Shots and effects are then taken
 * from the pools by name, and damage goes through Hurt, which also feeds the one counter that Hits
 * reports.
 */
#include "viceweapon/base_virus_vice_weapon.h"

#include <algorithm>

#include "enemy/base_virus.h"
#include "enemy/layers.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "foundation/game_context.h"
#include "foundation/named_pools.h"
#include "player/virus_player.h"
#include "presentation/presentation_hooks.h"
#include "save/player_data_manager.h"

FuwuqiBean BaseVirusViceWeapon::Fuwuqi() const { return viceweapon::SavedSlot(slot); }

float BaseVirusViceWeapon::BaseInterval() const {
  return VirusPlayer::instance ? VirusPlayer::instance->jisuanshesu : 5.0f;
}

float BaseVirusViceWeapon::BaseCharge() const {
  return VirusPlayer::instance ? VirusPlayer::instance->jisuanshesu2 : 0.5f;
}

namespace viceweapon {

namespace {
// The first call registers the reset; later calls return the same integer. The reset calls
// HitCount again, so it must run after this initialiser has finished, since re-entering it is
// undefined behaviour.
int& HitCount() {
  static int hits = [] {
    RegisterGameReset([] { HitCount() = 0; });
    return 0;
  }();
  return hits;
}
}  // namespace

Ref::Ref(engine::GameObject* go) : scene_(go ? &go->scene() : nullptr), id_(go ? go->id() : 0) {}

engine::GameObject* Ref::get() const {
  return scene_ && id_ ? scene_->find(static_cast<engine::ObjectId>(id_)) : nullptr;
}

bool Ref::Alive() const {
  engine::GameObject* go = get();
  return go && go->active_in_hierarchy();
}

// With base 5 and divisor 10, level 20 gives 3 seconds; level 60 would give -1, which the floor
// turns into 0.1.
float FiringInterval(float base, int lv, float divisor) {
  return std::max(0.1f, base - static_cast<float>(lv) / divisor);
}

float ChargePeriod(float base, int lv) { return base + static_cast<float>(lv) / 10.0f; }

bool Tick(float& totalTime, float duration, float dt, bool orEqual) {
  totalTime += dt;
  if (totalTime > duration || (orEqual && totalTime >= duration)) {
    // Subtracting instead of zeroing keeps the remainder: 0.55 against 0.5 leaves 0.05 towards the
    // next shot. After a long frame 1.2 leaves 0.7, so the next call fires again.
    totalTime -= duration;
    return true;
  }
  return false;
}

FuwuqiBean SavedSlot(int slot) {
  const auto& list = PlayerDataManager::Instance().Data.fuwuqiList;
  if (slot >= 0 && slot < static_cast<int>(list.size())) return list[static_cast<std::size_t>(slot)];
  // An index outside the list gets strength 1; the fields not set here keep the bean's own
  // defaults.
  FuwuqiBean bean;
  bean.id = slot;
  bean.atk = 1.0;
  bean.sheshu = 1.0;
  return bean;
}

splitfire::BaseVirus* VirusOf(const engine::Collider& collider) {
  return collider.game_object().get_component<splitfire::BaseVirus>();
}

bool IsVirus(const engine::Collider& collider) { return collider.compare_tag(splitfire::GameTags::Virus); }

bool Hurt(splitfire::BaseVirus* virus, float damage) {
  // The null test lets callers pass the result of VirusOf straight in, and a dead virus adds
  // nothing to the count.
  if (!virus || virus->IsDeath) return false;
  virus->Injured(damage, false);
  ++HitCount();
  return true;
}

int Hits() { return HitCount(); }

engine::GameObject* SpawnBullet(const std::string& name, engine::Vec3 at) {
  engine::GameObject* go = BulletPools::Instance().Spawn(name);
  if (go) go->transform().set_position(at);
  return go;
}

engine::GameObject* SpawnAt(const std::string& name, engine::GameObject* at) {
  if (!at) return nullptr;
  engine::GameObject* go = SpawnBullet(name, at->transform().position());
  if (!go) return nullptr;
  // Parented before the local pose is zeroed, so that the zeros are measured from the shoot point.
  go->set_parent(at, false);
  go->transform().set_local_position({0, 0, 0});
  go->transform().set_local_rotation(0);
  return go;
}

bool WaitsAt(const engine::Component* shot, bool released, const engine::GameObject* at) {
  return shot && !released && shot->game_object().active_self() && shot->game_object().parent() == at;
}

void DespawnBullet(engine::GameObject& bullet) { BulletPools::Instance().DeSpawn(&bullet); }

engine::GameObject* SpawnEffect(const std::string& name, engine::Vec3 at, float scale) {
  engine::GameObject* go = EffectPools::Instance().Spawn(name);
  if (!go) return nullptr;
  go->transform().set_position({at.x, at.y, 0});
  go->transform().set_local_scale({scale, scale, 1});
  go->transform().set_local_rotation(0);
  // Played once placed: the pool activates a copy where it last was.
  if (auto* burst = go->get_component<engine::ParticleBurst>()) burst->play();
  return go;
}

void Sound(const char* name) { PlayVirusSound(name, 0.7f); }

}  // namespace viceweapon
