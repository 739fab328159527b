/*
 * Holds one wheel prize, a kind and an amount, from setMsg until a claim pays it out. setMsg has
 * to come before OpenLayer, which picks the icon and the text from the two stored values. The
 * plain and the tripled claim meet in Claim; the tripled one is reached through the ad handler
 * that on_create registers.
 */
#include "meta/zhuanpan_zilei_manager.h"

#include <string>

#include "engine/ui_elements.h"
#include "meta/zhuanpan_contorl.h"
#include "presentation/rewarded_ad.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/ui_kit.h"

void ZhuanpanZileiManager::on_create() {
  UIBase::on_create();
  instance = this;
  // Captures nothing and looks the popup up when the ad reports back, so one destroyed meanwhile
  // is skipped.
  GugeGuanggaoManager::SetHandler(GuanggaoType::zhuanpanX3, [] {
    if (instance) instance->getsX3();
  });
}

void ZhuanpanZileiManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ZhuanpanZileiManager::setMsg(RenwuMeiju rw, int amount) {
  rwMj = rw;
  shuzhi = amount;
}

void ZhuanpanZileiManager::OpenLayer() {
  int icon = -1;
  switch (rwMj) {
    case RenwuMeiju::nengliang:
      icon = 4;
      break;
    case RenwuMeiju::jinbi:
      // 1500 coins give icon 3, 200 give icon 2, and 10 give -1.
      icon = shuzhi >= 1500 ? 3 : shuzhi >= 16 ? 2 : -1;
      break;
    case RenwuMeiju::zuanshi:
      icon = shuzhi > 1 ? 1 : 0;
      break;
  }
  // Below 16 coins the popup keeps its last look, as there is no such prize on the wheel.
  if (icon >= 0) {
    if (tubiao && icon < static_cast<int>(tubiaoList.size()))
      tubiao->picture = engine::Picture(tubiaoList[icon]);
    if (wenben) wenben->text = "x " + std::to_string(shuzhi);
  }
  UIBase::OpenLayer();
}

void ZhuanpanZileiManager::Claim(int times) {
  ui_kit::PlayClick();
  // Paid and saved before either layer closes; shuzhi 50 with times 3 pays 150.
  PayInto(rwMj, shuzhi * times);
  PlayerDataManager::Instance().SaveData();
  PlayerMsgData::RefreshBalances();
  if (ZhuanpanContorl::instance && ZhuanpanContorl::instance->IsOpen())
    ZhuanpanContorl::instance->CloseLayer();
  CloseLayer();
}

void ZhuanpanZileiManager::gets() { Claim(1); }
void ZhuanpanZileiManager::getsX3() { Claim(3); }

void ZhuanpanZileiManager::lookVix3() {
  ui_kit::PlayClick();
  if (GugeGuanggaoManager::instance) GugeGuanggaoManager::instance->playGuanggao(GuanggaoType::zhuanpanX3);
}
