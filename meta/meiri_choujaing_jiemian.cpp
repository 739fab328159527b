/*
 * Runs the daily lottery from button to prize. startRot uses up a draw and animates the box,
 * openJiemian follows at the end of the animation, and the result popup picks the prize, pays and
 * saves it while opening. Closing the popup therefore decides nothing. isDianji marks a draw in
 * progress and blocks both another draw and closing the window.
 */
#include "meta/meiri_choujaing_jiemian.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/context.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/ui_elements.h"
#include "meta/daily_tally.h"
#include "meta/zhuanpan_prizes.h"
#include "presentation/audio_managers.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/error_manager.h"
#include "ui/screen_builders.h"
#include "ui/ui_kit.h"

namespace {

constexpr int kSpinSound = 1;
constexpr int kFanfare = 2;

void Save() { PlayerDataManager::Instance().SaveData(); }

}  // namespace

void MeiriChoujaingJiemian::on_destroy() {
  if (instance == this) instance = nullptr;
}

void MeiriChoujaingJiemian::ShowJihui() {
  if (jihuiText) jihuiText->text = std::to_string(jihui) + "/" + std::to_string(kJihui);
  // The mark is also hidden during a draw, when the button does not respond.
  if (tishi) tishi->set_active(jihui > 0 && !isDianji);
}

void MeiriChoujaingJiemian::OpenLayer() {
  ShowJihui();
  UIBase::OpenLayer();
}

void MeiriChoujaingJiemian::startRot() {
  ui_kit::PlayClick();
  if (jihui <= 0) {
    if (ErrorManager::instance)
      ErrorManager::instance->genterError(screens::T("LackOfOpportunity", "Lack of opportunity"));
    return;
  }
  if (isDianji) return;
  if (AudioManagers::instance) AudioManagers::instance->playYx(kSpinSound);
  isDianji = true;
  jihui -= 1;
  DailyTally::Get().lotteryDraws += 1;
  ShowJihui();
  invoke("drawDone", 1.0f, [this] {
    isDianji = false;
    ShowJihui();
  });
  // Without a box to animate the result opens at once.
  if (!an) {
    openJiemian();
    return;
  }
  // The box rocks faster and swells, then bursts open into the result.
  engine::Transform& tf = an->transform();
  // The tween runs on after this function returns, so its progress is shared by the getter and
  // setter instead of living on the stack.
  auto progress = std::make_shared<float>(0.0f);
  // Stops an earlier animation of the same box, since two would fight over its rotation and scale.
  context().tweens().kill_target(an->id());
  context()
      .tweens()
      .to([progress] { return *progress; },
          [progress, &tf](float t) {
            *progress = t;
            // Squaring t makes the rocking speed up: of six full swings of 14 degrees either way,
            // 1.5 are done at half time and 4.5 fall in the second half. The cubed scale stays
            // near 1.03 at half time and ends at 1.25.
            tf.set_local_rotation(14.0f * std::sin(t * t * 2.0f * std::numbers::pi_v<float> * 6.0f));
            const float s = 1.0f + 0.25f * t * t * t;
            tf.set_local_scale({s, s, 1});
          },
          1.0f, drawSeconds)
      .set_ease(engine::Ease::Linear)
      .set_target(an->id())
      .on_complete([this, &tf] {
        // The box ends swollen, so it is put back at rest before the result covers it.
        tf.set_local_scale({1, 1, 1});
        tf.set_local_rotation(0);
        openJiemian();
      });
}

void MeiriChoujaingJiemian::openJiemian() {
  if (AudioManagers::instance) {
    AudioManagers::instance->playYx(kFanfare);
    AudioManagers::instance->tingzhiYx(kSpinSound);
  }
  if (ChoujiangJiesuan::instance) ChoujiangJiesuan::instance->OpenLayer();
}

void MeiriChoujaingJiemian::closeButton() {
  ui_kit::PlayClick();
  if (isDianji) return;
  CloseLayer();
}

void ChoujiangJiesuan::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ChoujiangJiesuan::OpenLayer() {
  engine::Random& random = context().random();
  // Rolls below 90 pay diamonds, about nine draws in ten; the rest pay coins.
  if (random.range(0, 100) < 90) {
    choujiang = choujiangType::zhuanshi;
    amount = random.range(1, 3);
    PayInto(RenwuMeiju::zuanshi, amount);
  } else {
    choujiang = choujiangType::jinbi;
    amount = random.range(500, 5000);
    PayInto(RenwuMeiju::jinbi, amount);
  }
  if (shopImg)
    shopImg->picture = engine::Picture(choujiang == choujiangType::zhuanshi ? "ui/diamond" : "ui/coin");
  if (shuliangTxt) shuliangTxt->text = "X " + std::to_string(amount);
  // Saved before the popup appears, so quitting while it is open does not lose the prize.
  Save();
  PlayerMsgData::RefreshBalances();
  UIBase::OpenLayer();
}

void ChoujiangJiesuan::closeButton() {
  ui_kit::PlayClick();
  CloseLayer();
}
