/*
 * Runs one spin of the prize wheel from button press to prize popup. A free spin or a finished ad
 * leads to Spin, which draws the prize and turns the wheel onto it, and Stopped then hands that
 * prize to the popup. isZhuanpanxuanzhuan guards the whole path: while it is set, the spin button,
 * the close button and the ad handler do nothing.
 */
#include "meta/zhuanpan_contorl.h"

#include <cmath>

#include "engine/context.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "meta/daily_tally.h"
#include "meta/zhuanpan_prizes.h"
#include "meta/zhuanpan_zilei_manager.h"
#include "presentation/audio_managers.h"
#include "presentation/rewarded_ad.h"
#include "save/player_data_manager.h"
#include "ui/ui_kit.h"

namespace {
constexpr int kSpinSound = 1;
PlayerSave& Record() { return PlayerDataManager::Instance().Data; }
}  // namespace

void ZhuanpanContorl::on_create() {
  UIBase::on_create();
  instance = this;
  GugeGuanggaoManager::SetHandler(GuanggaoType::zhuanpan, [] {
    // Checked before the tally, so an ad counts as a wheel spin only when it really starts one.
    if (!instance || instance->isZhuanpanxuanzhuan) return;
    DailyTally::Get().wheelAdSpins += 1;
    instance->Spin();
  });
}

void ZhuanpanContorl::on_destroy() {
  if (instance == this) instance = nullptr;
}

int ZhuanpanContorl::Angle() const {
  auto* rt = zhuanpan ? zhuanpan->get_component<engine::RectTransform>() : nullptr;
  if (!rt) return 0;
  const int whole = static_cast<int>(std::trunc(rt->rotation()));
  // The remainder of a negative number is negative in C++, hence the added turn: -1710 gives -270,
  // then 90.
  return ((whole % 360) + 360) % 360;
}

void ZhuanpanContorl::OpenLayer() {
  ShowLooks();
  UIBase::OpenLayer();
}

void ZhuanpanContorl::ShowLooks() {
  const bool free = Record().isMianfei;
  if (free_) free_->set_active(free);
  if (lookVideo) lookVideo->set_active(!free);
  if (tishi) tishi->set_active(free);
}

void ZhuanpanContorl::Kaishixuanzhuan() {
  ui_kit::PlayClick();
  if (isZhuanpanxuanzhuan) return;
  PlayerSave& r = Record();
  if (!r.isMianfei) {
    if (GugeGuanggaoManager::instance) GugeGuanggaoManager::instance->playGuanggao(GuanggaoType::zhuanpan);
    return;
  }
  // The free spin is marked used and saved before the wheel turns, and the ShowLooks call in Spin
  // then already draws the ad look.
  r.isMianfei = false;
  PlayerDataManager::Instance().SaveData();
  Spin();
}

void ZhuanpanContorl::Spin() {
  if (isZhuanpanxuanzhuan) return;
  if (AudioManagers::instance) AudioManagers::instance->playYx(kSpinSound);
  ShowLooks();
  isZhuanpanxuanzhuan = true;
  if (guanbi) guanbi->interactable = false;
  // The result is fixed here, before any movement; the animation only leads to it.
  zhongjiangzhi = DrawZhongjiangzhi(context().random());
  DailyTally::Get().wheelSpins += 1;
  auto* rt = zhuanpan ? zhuanpan->get_component<engine::RectTransform>() : nullptr;
  // With no wheel to turn, the spin ends at once and its prize still reaches the popup.
  if (!rt) {
    Stopped();
    return;
  }
  // The wheel turns clockwise (its angle falls) and comes to rest on the prize's angle.
  const float from = static_cast<float>(Angle());
  const float prize = static_cast<float>(PrizeOf(zhongjiangzhi).angle);
  // How far the wheel must fall to reach the prize, from 0 up to just under 360. From 330 to a
  // prize at 90 it is 240, so with five full turns the end is 330 - 240 - 1800 = -1710, which is
  // 90 again. Adding 360 keeps fmod's argument positive.
  const float back = std::fmod(from - prize + 360.0f, 360.0f);
  const float to = from - back - 360.0f * static_cast<float>(fullTurns);
  // Brings the angle back into 0 to 359 before the turn, so it does not sink further with every
  // spin.
  rt->set_rotation(from);
  context()
      .tweens()
      .to([rt] { return rt->rotation(); }, [rt](float a) { rt->set_rotation(a); }, to, spinSeconds)
      .set_ease(engine::Ease::OutQuart)
      .set_target(zhuanpan->id())
      .on_complete([this] { Stopped(); });
}

void ZhuanpanContorl::Stopped() {
  if (AudioManagers::instance) AudioManagers::instance->tingzhiYx(kSpinSound);
  const ZhuanpanPrize& prize = PrizeOf(zhongjiangzhi);
  // The guard and the close button are released only after this delay, so no new spin can begin
  // while the popup is coming up.
  invoke("spinDone", 0.3f, [this] {
    isZhuanpanxuanzhuan = false;
    if (guanbi) guanbi->interactable = true;
  });
  if (ZhuanpanZileiManager::instance) {
    // The popup is given its prize before it opens.
    ZhuanpanZileiManager::instance->setMsg(prize.kind, prize.shuzhi);
    ZhuanpanZileiManager::instance->OpenLayer();
  }
}

void ZhuanpanContorl::closeButton() {
  ui_kit::PlayClick();
  if (isZhuanpanxuanzhuan) return;
  CloseLayer();
}
