/*
 * Carries a virus through its shared life: birth, injury, heal, colour change and death. BaseVirus
 * does the common part of birth, heal and death, and this class adds the kind's own settings
 * around it. Injuries and heals both end in UpdateColour, while a fatal injury goes to Death
 * instead, which gives the object back to its pool.
 */
#include "enemy/standard_virus.h"

#include <cmath>

#include "enemy/virus_births.h"
#include "enemy/virus_heal_signs.h"
#include "enemy/virus_health_bar.h"
#include "enemy/virus_move.h"
#include "enemy/virus_sprite.h"
#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/object.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/pools.h"
#include "presentation/bubble_effect.h"
#include "save/player_data_manager.h"

namespace splitfire {

// Only a found component is remembered; after a miss the next call looks again.
splitfire::VirusHealthBar* StandardVirus::HealthBar() const {
  if (!healthBar_) healthBar_ = game_object().get_component<splitfire::VirusHealthBar>();
  return healthBar_;
}

splitfire::VirusMove* StandardVirus::VirusMove() const {
  if (!move_) move_ = game_object().get_component<splitfire::VirusMove>();
  return move_;
}

// A pooled virus may have died while slowed; its next life starts at its own speed.
void StandardVirus::on_enable() {
  isJIanus = false;
  timer = 1.3f;
}

void StandardVirus::on_physics_step() { StepHitSlowDown(context().time().delta()); }

void StandardVirus::Born(VirusData virusData) {
  BaseVirus::Born(virusData);
  VirusBirths::Count(kindName);
  // The factor multiplies the speed left by BaseVirus::Born, so the base call has to come first.
  if (splitfire::VirusMove* move = VirusMove(); applyJiansulv && move) move->Speed(move->Speed() * jiansulv);
}

void StandardVirus::huifuSudu() { engine::log_error(kindName + ".huifuSudu is not implemented"); }

void StandardVirus::UpdateColour() {
  const int level = VirusTool::GetVirusColorLevel(kindName, VirusGameDataAdapter::GetLevel(), Health());
  // Most hits stay within one level, and the sprite and bubble are then left alone.
  if (level == CurColorLevel) return;
  CurColorLevel = level;
  if (VirusSprite) VirusSprite->Initi(level);
  BubbleEffectMrg::SetBubbleSpriteOn(game_object(), level);
}

void StandardVirus::Injured(float damageValue, bool isEffect) {
  // A second blow on a dying virus (a drain that only checks the prey is still in the scene)
  // must not kill it twice: that would pay, split and drop its block again.
  if (IsDeath) return;
  // The blow is tested before it is applied: 10 health and 10 damage give 0, which already kills.
  // Health is not written on this path.
  if (Health() - damageValue <= 0) {
    Death(true, true, true, true);
    return;
  }
  BeginHitSlowDown();
  VirusHealth->Value(Health() - damageValue);
  UpdateColour();
  if (isEffect) StartHurtEffect();
}

float StandardVirus::StartCure(ICure* iCure, float healthValue) {
  // Fullness is judged before this heal. With a total of 100, 99.5 still starts the signs, while
  // 99.95 counts as full and stops them if the kind asks for it.
  const bool full = std::abs(static_cast<float>(TotalHealth) - Health()) <= 0.1f;
  if (!full)
    VirusHealSigns::Start(game_object(), iCure);
  else if (stopsCureWhenFull)
    VirusHealSigns::Stop(game_object(), iCure);
  const float healed = BaseVirus::StartCure(iCure, healthValue);
  UpdateColour();
  return healed;
}

void StandardVirus::StopCure(ICure* iCure) { VirusHealSigns::Stop(game_object(), iCure); }

void StandardVirus::CountBounty() {
  if (bountyId < 0) return;
  PlayerDataManager& players = PlayerDataManager::Instance();
  auto& bounty = players.Data.xuanshang;
  // The count stops at its maximum: 4 of 5 becomes 5 and is saved, and a further kill neither
  // counts nor saves.
  if (bounty && bounty->xuanshangId == bountyId && bounty->needJisha < bounty->maxJisha) {
    ++bounty->needJisha;
    players.SaveData();
  }
}

void StandardVirus::Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) {
  CountBounty();
  if (isDivide) Divide(kindName, OriginColorLevel, childCount);
  BaseVirus::Death(isEffect, isDivide, isCoin, isProp);
  // Last, because the split and the base death still work on this object before the pool takes it
  // back.
  Pools::Despawn(&game_object());
}

}  // namespace splitfire
