/*
 * Carries one virus through a life: birth fills it from a VirusData record, cures write to the
 * health property that the bar listens to, and death pays out effects, coins and props before the
 * virus leaves VirusMrg. Splitting and the hit slow-down are helpers for the kinds to call, as the
 * base Death does not split. Born has to come first, since it creates the health value and sets
 * size and movement.
 */
#include "enemy/base_virus.h"

#include <algorithm>
#include <cmath>

#include "enemy/death_explosion.h"
#include "enemy/virus_buff_mrg.h"
#include "enemy/virus_health_bar.h"
#include "enemy/virus_hurt_effect.h"
#include "enemy/virus_move.h"
#include "enemy/virus_sprite.h"
#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/object.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "presentation/presentation_hooks.h"
#include "presentation/virus_camera_shake.h"
#include "presentation/zhendong_manager.h"
#include "props/prop_templates.h"
#include "ui/progress_widgets.h"
#include "waves/virus_mrg.h"

namespace splitfire {

engine::Vec3 BaseVirus::Position() const { return game_object().transform().position(); }

void BaseVirus::Born(VirusData virusData) {
  VirusSprite = game_object().get_component<BaseVirusSprite>();
  if (VirusSprite) VirusSprite->Initi(virusData.VirusColorLevel);

  VirusHealth = std::make_shared<RectiveProperty<float>>(static_cast<float>(virusData.HealthValue));
  if (splitfire::VirusHealthBar* bar = HealthBar()) {
    bar->Initi(VirusTool::GetStrByIntger(virusData.HealthValue));
    VirusHealth->Subscibe(bar, &VirusHealthBar::SetValue);
  }

  SplitLevel = virusData.SplitLevel;
  CurColorLevel = OriginColorLevel = virusData.VirusColorLevel;
  TotalHealth = virusData.HealthValue;

  ScaleX = VirusTool::GetScaleByLevel(SplitLevel);
  game_object().transform().set_local_scale({ScaleX, ScaleX, 1});

  if (splitfire::VirusMove* move = VirusMove()) move->Initi(virusData.MoveSpeed, virusData.MoveDirection);
  if (auto* buffs = game_object().get_component<VirusBuffMrg>()) buffs->Initi();
  IsDeath = false;
}

float BaseVirus::StartCure(ICure* /*iCure*/, float healthValue) {
  const float old = Health();
  // With TotalHealth 100 and health 95, a cure of 10 writes 100 and returns 5; at full health it
  // returns 0.
  const float now = std::min(old + healthValue, static_cast<float>(TotalHealth));
  if (VirusHealth) VirusHealth->Value(now);
  return now - old;
}

void BaseVirus::Death(bool isEffect, bool /*isDivide*/, bool isCoin, bool isProp) {
  // Set before the hooks and events below, so that whatever they reach and checks IsDeath already
  // sees a dead virus.
  IsDeath = true;
  engine::Random& random = context().random();
  const int coins = VirusTool::GetVirusDeathCoin(VirusGameDataAdapter::GetLevel(), random);

  if (ComboM::instance) ComboM::instance->OnVirusDeath();
  if (ZhendongManager::instance) ZhendongManager::instance->zhendongBofang();

  const engine::Vec3 at = Position();
  if (isEffect) {
    // The upper bound is left out: 1 to 4 here, 5 to 9 fragments. Separate statements fix the
    // order of the draws, which C++ leaves open for call arguments.
    const int n = random.range(1, 5);
    const int fragments = random.range(5, 10);
    const float scale = 2 * game_object().transform().local_scale().x;
    SpawnDeathExplosion(n, fragments, at, scale, BaseVirusSprite::ColorOf(CurColorLevel));
    PlayVirusSound("VirusDeath", 0.7f);
    VirusCameraShake::ShakeInScene(game_object().scene());
  }

  if (coins > 0 && isCoin) {
    VirusGameDataAdapter::AddLevelCoin(coins);
    // Each raise flies one coin picture; the amount is already counted.
    const int flights = random.range(1, 4);
    for (int i = 0; i < flights; ++i)
      Tool::EventManager::TriggerEvent(Events::UIVirusAddLevelCoinEvent(engine::Vec2{at.x, at.y}));
  }

  if (isProp) DropEnergyBlock(game_object().scene(), at);

  // Comes last because the steps above still read this object's transform and scene. BossVirus
  // hands the object back to its pool only after this returns.
  VirusMrg::Instance().Remove(game_object());
}

void BaseVirus::Divide(const std::string& virusName, int colorLevel, int count) {
  // Children are born with SplitLevel - 1, so a virus of level 4 can split through four
  // generations, down to level 0.
  if (SplitLevel <= 0) return;
  const engine::Vec3 at = Position();
  const splitfire::VirusMove* move = VirusMove();
  // OriginSpeed is used because Speed() may hold the reduced value of a hit slow-down.
  const float speed = move ? move->OriginSpeed : 0;
  engine::Random& random = context().random();
  const int level = VirusGameDataAdapter::GetLevel();
  VirusMrg& mrg = VirusMrg::Instance();
  for (int i = 0; i < count; ++i) {
    const int colour = VirusTool::GetColorLevel(colorLevel, random);
    const float angle = random.range(-45.0f, 45.0f) * engine::kDegToRad;
    // The up vector turned about the screen normal: a 90° fan upward.
    const engine::Vec3 direction{-std::sin(angle), std::cos(angle), 0};
    const int health = VirusTool::GetVirusHealthByColorLevel(virusName, level, colour, random);
    mrg.SpawnVirus(virusName, VirusData{colour, health, speed, direction, SplitLevel - 1}, at, true);
  }
}

void BaseVirus::StartHurtEffect() {
  if (auto* hurt = game_object().get_component<VirusHurtEffect>()) hurt->StartHurtEffect();
}

void BaseVirus::BeginHitSlowDown() {
  splitfire::VirusMove* move = VirusMove();
  // A further hit during a slow-down changes nothing. At speed 6 the first hit stores 6 and sets
  // 2; a second pass would store 2 and lose the full speed.
  if (isJIanus || !move) return;
  yuanben = move->Speed();
  move->Speed(yuanben / jiansu2);
  isJIanus = true;
}

void BaseVirus::StepHitSlowDown(float dt) {
  if (!isJIanus) return;
  if (timer > 0) timer -= dt;
  if (timer <= 0) {
    // Re-armed here for the next slow-down, as BeginHitSlowDown does not touch the timer; keep it
    // equal to the starting value in the header.
    timer = 1.3f;
    if (splitfire::VirusMove* move = VirusMove()) move->Speed(yuanben);
    isJIanus = false;
  }
}

}  // namespace splitfire
