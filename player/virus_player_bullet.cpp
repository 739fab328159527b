#include "player/virus_player_bullet.h"

#include <algorithm>

#include "enemy/base_virus.h"
#include "enemy/layers.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/world_text.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "foundation/named_pools.h"
#include "player/virus_player_data_adapter.h"
#include "save/player_data_manager.h"

void VirusPlayerBulletMove::InitiDir(float borderX, bool isSector) {
  _startX = transform().position().x;
  _borderX = borderX;
  _isSector = isSector;
  if (isSector) _totalTime = 0;
}

void VirusPlayerBulletMove::on_frame() { Step(context().time().delta()); }

void VirusPlayerBulletMove::Step(float deltaTime) {
  engine::Transform& t = transform();
  engine::Vec3 p = t.position();
  if (_isSector) {
    _totalTime += deltaTime;
    if (_totalTime >= kSectorTime) {
      _totalTime = kSectorTime;
      _isSector = false;
    }
    p.x = engine::lerp(_startX, _borderX, _totalTime / kSectorTime);
    p.z = 0;
  }
  p.y += static_cast<float>(PlayerDataManager::Instance().Data.shesu) * deltaTime;
  t.set_position(p);
  if (p.y > _threshold) BulletPools::Instance().DeSpawn(&game_object());
}

void VirusBulletDamage::on_trigger_enter(engine::Collider& other) {
  // A bullet touching two viruses in one step hits only the first: it is back in the pool.
  if (!game_object().active_in_hierarchy() || !other.compare_tag(splitfire::GameTags::Virus)) return;
  const engine::Vec3 at = transform().position();

  if (VirusPlayerDataAdapter::GetShootCoin()) {
    Tool::EventManager::TriggerEvent(Events::UIVirusAddLevelCoinEvent({at.x, at.y}));
    VirusGameDataAdapter::AddLevelCoin(1);
  }

  engine::Scene& scene = game_object().scene();
  if (scene.has_template(dameji))
    if (engine::GameObject* number = scene.instantiate(dameji)) {
      // Scattered a little, so that the numbers of a stream of hits stay readable.
      engine::Random& looks = context().cosmetic_random();
      number->transform().set_position(
          {at.x + looks.range(-0.35f, 0.35f), at.y + looks.range(0.0f, 0.3f), 0});
      if (auto* script = number->get_component<ShanghaiScript>())
        script->shanghai = _damageValue * context().cosmetic_random().range(10, 17);  // display only
    }

  if (auto* virus = other.game_object().get_component<splitfire::BaseVirus>())
    if (!virus->IsDeath) virus->Injured(static_cast<float>(_damageValue), true);

  if (engine::GameObject* spark = EffectPools::Instance().Spawn(hitEffect)) {
    spark->transform().set_position(at);
    spark->transform().set_local_scale({1.5f, 1.5f, 1});
    // Played here, once placed: the pool activates a copy where it last was.
    if (auto* burst = spark->get_component<engine::ParticleBurst>()) burst->play();
  }
  BulletPools::Instance().DeSpawn(&game_object());
}

void ShanghaiScript::on_start() {
  if (auto* text = game_object().get_component<engine::WorldText>()) text->text = std::to_string(shanghai);
  engine::GameObject& self = game_object();
  invoke("destroy", 0.5f, [&self] { self.scene().destroy(self); });
}

// A short rise that fades out over the number's half second.
void ShanghaiScript::on_frame() {
  const float dt = context().time().delta();
  _age += dt;
  transform().translate({0, 1.2f * dt, 0});
  if (auto* text = game_object().get_component<engine::WorldText>())
    text->color.a = engine::clamp01(1.0f - std::max(0.0f, _age - 0.25f) / 0.25f);
}

// Only a copy out of the pool counts down: an idle copy made active and put away again
// (as the pool does when it fills) must not be returned a second time.
void EffectRecycle::on_enable() {
  cancel_invoke("recycle");
  engine::GameObject& self = game_object();
  invoke("recycle", delay, [&self] { EffectPools::Instance().DeSpawn(&self); });
}

void EffectRecycle::on_disable() { cancel_invoke("recycle"); }
