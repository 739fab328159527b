#include "enemy/boss_virus.h"

#include <cmath>

#include "enemy/virus_heal_signs.h"
#include "enemy/virus_move.h"
#include "enemy/virus_sprite.h"
#include "engine/context.h"
#include "engine/object.h"
#include "foundation/pools.h"
#include "presentation/bubble_effect.h"
#include "presentation/tingdun.h"
#include "save/player_data_manager.h"
#include "ui/progress_widgets.h"

namespace splitfire {

namespace {
constexpr float kDeathHitStop = 1;  // real seconds
constexpr int kChildren = 2;

// Uniform over a list, from the gameplay generator.
int Pick(engine::Context& context, std::size_t size) {
  return context.random().range(0, static_cast<int>(size));
}
}  // namespace

void BossVirus::on_create() {
  colorList.clear();
  for (int level = 0; level <= 8; ++level) colorList.push_back(level);
}

void BossVirus::Born(VirusData virusData) {
  pulse_.kill();
  StandardVirus::Born(virusData);
  if (_lanuch) _lanuch->set_local_scale({1, 1, 1});
  _totalTime = 0;
  _lanuchDuration = 5;
  _rotateDuration = 3;
  _totalAngle = 60;
}

void BossVirus::on_frame() { Step(context().time().delta()); }

// The timer runs twice as fast until it first reaches the rotate duration, so the first pulse
// comes about 6.5 s after birth and then one every 5 s.
void BossVirus::Step(float dt) {
  _totalTime += dt;
  if (_totalTime > _lanuchDuration) {
    RunAway();
    _totalTime -= _lanuchDuration;
  }
  if (!_isRotate) {
    _totalTime += dt;
    if (_totalTime >= _rotateDuration) {
      _totalTime -= _rotateDuration;
      _isRotate = true;
    }
  }
}

void BossVirus::RunAway() {
  if (!_lanuch) return;
  pulse_.kill();
  engine::Tweens& tweens = context().tweens();
  pulse_ =
      tweens.sequence()
          .append(tweens.scale(*_lanuch, engine::Vec3{1.3f, 1, 1}, 0.5f).set_ease(engine::Ease::OutCubic))
          .append_interval(0.2f)
          .append(tweens.scale(*_lanuch, engine::Vec3{1, 1, 1}, 0.5f).set_ease(engine::Ease::InCubic))
          .set_target(game_object().id());
}

void BossVirus::FlashColour() {
  if (colorList.empty()) return;
  const int level = colorList[static_cast<std::size_t>(Pick(context(), colorList.size()))];
  if (level == CurColorLevel) return;
  CurColorLevel = level;
  if (VirusSprite) VirusSprite->Initi(level);
  BubbleEffectMrg::SetBubbleSpriteOn(game_object(), level);
}

void BossVirus::Injured(float damageValue, bool isEffect) {
  BossXueTiaoManager* bar = BossXueTiaoManager::instance;
  if (Health() - damageValue <= 0) {
    // Hidden before the burst and the split, so the children never show under a dead bar.
    if (bar) bar->setHideShowXt(false);
    Death(true, true, true, true);
    return;
  }
  if (bar) bar->changeTiao(damageValue);
  BeginHitSlowDown();
  VirusHealth->Value(Health() - damageValue);
  FlashColour();
  if (isEffect) StartHurtEffect();
}

// Heals like any virus; the boss bar only ever shows damage.
float BossVirus::StartCure(ICure* iCure, float healthValue) {
  if (std::abs(static_cast<float>(TotalHealth) - Health()) > 0.1f)
    VirusHealSigns::Start(game_object(), iCure);
  const float healed = BaseVirus::StartCure(iCure, healthValue);
  FlashColour();
  return healed;
}

void BossVirus::Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) {
  // A clean-up (game over, giving up) passes no flag: the boss was not beaten, so it is not
  // counted, does not stop the game and leaves no children.
  const bool beaten = isEffect || isDivide || isCoin || isProp;
  if (beaten) {
    // Also when beaten by something other than a hit (a blast, a swallow).
    if (BossXueTiaoManager::instance) BossXueTiaoManager::instance->setHideShowXt(false);
    PlayerDataManager& players = PlayerDataManager::Instance();
    auto& handbook = players.Data.bingduMsgList;
    if (handbook.size() > kHandbookEntry && handbook[kHandbookEntry].curr < handbook[kHandbookEntry].max) {
      ++handbook[kHandbookEntry].curr;
      players.SaveData();
    }
    if (Tingdun::instance) Tingdun::instance->tingdunGjiLong(kDeathHitStop);
    ++players.Data.jishaBoss;
    players.SaveData();
  }
  if (isDivide && !fenlieBingdu.empty()) {
    const std::string& kind = fenlieBingdu[static_cast<std::size_t>(Pick(context(), fenlieBingdu.size()))];
    Divide(kind, OriginColorLevel, kChildren);
  }
  pulse_.kill();
  BaseVirus::Death(isEffect, isDivide, isCoin, isProp);
  Pools::Despawn(&game_object());
}

}  // namespace splitfire
