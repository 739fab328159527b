#include "presentation/kai_guan_manager.h"

#include "engine/context.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/ui_elements.h"
#include "engine/ui_tween.h"
#include "presentation/virus_sound_mrg.h"
#include "save/player_data_manager.h"

bool& KaiGuanManager::SavedSwitch() const {
  auto& data = PlayerDataManager::Instance().Data;
  return isYinxiaoOrYinyue == YinxiaoMeiju::yinyue ? data.yinyueKaiguan : data.yinxiaoKaiguan;
}

void KaiGuanManager::on_start() {
  started_ = true;
  kaiguan = SavedSwitch();
  Show(kaiguan);
}

void KaiGuanManager::on_enable() {
  if (!started_) return;  // the first showing is on_start's
  kaiguan = SavedSwitch();
  Show(kaiguan);
}

// The knob is an interface element when it has a rectangle, a scene object otherwise.
void KaiGuanManager::Show(bool on) {
  const float x = on ? kOnX : kOffX;
  _slide.kill();
  if (qiu) {
    auto& tweens = context().tweens();
    if (auto* rect = qiu->get_component<engine::RectTransform>())
      _slide = engine::tween_anchored_x(*rect, x, kSlideSeconds).set_real_time();
    else
      _slide = tweens.local_move_x(qiu->transform(), x, kSlideSeconds).set_real_time();
  }
  if (beijing) beijing->picture = on ? open : close;
}

void KaiGuanManager::setOnOrOff() {
  const bool music = isYinxiaoOrYinyue == YinxiaoMeiju::yinyue;
  kaiguan = !kaiguan;
  ++flips;
  Show(kaiguan);
  if (music && !kaiguan && VirusSoundMrg::instance) VirusSoundMrg::instance->CloseBg();
  SavedSwitch() = kaiguan;
  PlayerDataManager::Instance().SaveData();
  // After the save: the change-over reads the switch it has just been given.
  if (music && kaiguan && VirusSoundMrg::instance) VirusSoundMrg::instance->PlayBgSound();
}
