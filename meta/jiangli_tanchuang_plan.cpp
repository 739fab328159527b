/*
 * Shows and pays the reward of a cleared level. citiaoB must hold the level's perks before
 * opening, because OpenLayer both displays them and settles their effects on the record and the
 * level coins. Payment goes through Claim, directly for the plain button and through the ad
 * handler for the tripled one, and claimed_ lets one opening pay once. At start-up, on_start
 * undoes perk effects that an unfinished level left in the record.
 */
#include "meta/jiangli_tanchuang_plan.h"

#include <cmath>

#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/tween.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "meta/shop_manager.h"
#include "meta/sw_buff_manager.h"
#include "player/virus_player_data_adapter.h"
#include "presentation/bg_move.h"
#include "presentation/rewarded_ad.h"
#include "save/player_data_manager.h"
#include "ui/progress_widgets.h"
#include "ui/ui_kit.h"
#include "viceweapon/vice_weapon_choice.h"

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }
void Save() { PlayerDataManager::Instance().SaveData(); }

}  // namespace

void JiangliTanchuangPlan::on_create() {
  UIBase::on_create();
  instance = this;
  // Finds the popup when the reward arrives, so an ad outliving it pays nothing instead of using a
  // dead object.
  GugeGuanggaoManager::SetHandler(GuanggaoType::jiangliX3, [] {
    if (instance) instance->getJiangliX3();
  });
}

void JiangliTanchuangPlan::on_destroy() {
  if (instance == this) instance = nullptr;
}

// A level quit half-way leaves its perk flags in the record; the next launch takes them back.
void JiangliTanchuangPlan::on_start() {
  UIBase::on_start();
  PlayerSave& r = Record();
  // The flag says that 0.3 is still included in shesu. Both change together, otherwise a later
  // start would subtract it again.
  if (r.isOpenGit) {
    r.shesu -= 0.3;
    r.isOpenGit = false;
  }
  r.isOpenFn = r.isOpenJrMohe = r.isOpenRonglu = r.isOpenJiaota = false;
  if (r.isOpenHuobao) {
    // The shot power is set back from the attack value kept in the record.
    VirusPlayerDataAdapter::setShootPower(r.playerAtk);
    r.isOpenHuobao = false;
  }
  if (r.isKing) {
    r.isKing = false;
    VirusPlayerDataAdapter::setShootNum(2);
  }
  // The ship is equipped from the saved selection shortly after launch; only the flag is left.
  r.isShiyongZhong = false;
  Save();
  citiaoB.clear();
}

void JiangliTanchuangPlan::OpenLayer() {
  UIBase::OpenLayer();
  // Opening rearms the claim for the new level.
  claimed_ = false;
  // Goes over the two display places, not the perks: a place without a perk is hidden, and perks
  // beyond the second are not displayed, though the loop further down still settles them.
  for (std::size_t i = 0; i < buffShow.size(); ++i) {
    bool show = i < citiaoB.size();
    // One perk sits in the middle of the row, two share it.
    float x = citiaoB.size() == 1 ? 0.0f : (i == 0 ? -200.0f : 200.0f);
    // The icon sits 110 left of the place's centre and the name 40 right of it. One perk gives
    // -110 and 40; two give -310 and -160, then 90 and 240.
    if (auto* rt = buffShow[i] ? buffShow[i]->game_object().get_component<engine::RectTransform>() : nullptr)
      rt->anchored_position.x = x - 110;
    if (auto* rt = buffName[i] ? buffName[i]->game_object().get_component<engine::RectTransform>() : nullptr)
      rt->anchored_position.x = x + 40;
    if (buffShow[i]) {
      buffShow[i]->game_object().set_active(show);
      if (show) buffShow[i]->picture = hljList[SwBuffManager::ColourIndex(citiaoB[i].leixing)];
    }
    if (buffName[i]) {
      buffName[i]->game_object().set_active(show);
      if (show) buffName[i]->text = SwBuffManager::Title(citiaoB[i]);
    }
  }
  const int coins = VirusGameDataAdapter::GetCurLevelCoin();
  if (jinbiWenben) jinbiWenben->text = splitfire::VirusTool::GetStrByIntger(coins);
  if (jinbiBeishuWenben)
    jinbiBeishuWenben->text = splitfire::VirusTool::GetStrByIntger(static_cast<long long>(coins) * 3);

  PlayerSave& r = Record();
  r.tongguoCishu += 1;
  Save();
  r.isKing = false;
  if (r.isShiyongZhong) {
    // Ending the try-out is left to the shop; when there is none, clearing the flag is all that
    // can be done.
    if (ShopManager::instance) {
      ShopManager::instance->huanyuan();
    } else {
      r.isShiyongZhong = false;
    }
  }
  Save();
  VirusPlayerDataAdapter::setShootNum(2);
  if (BossXueTiaoManager::instance) BossXueTiaoManager::instance->setHideShowXt(false);

  for (const CitiaoBean& perk : citiaoB) {
    // The perks settled here are all gold ones, so other colours are skipped. The codes follow the
    // row order of CitiaoTable, and a perk without a code matches none of them.
    if (perk.leixing != CitiaoLeixing::jinse) continue;
    const std::string id = perk.CitiaoId.value_or("");
    if (id == "PWUP005") {
      // Adds 30 percent of the coins held at this moment, with the fraction dropped: 105 coins
      // gain 31. A second such perk would work on the raised amount.
      VirusGameDataAdapter::AddLevelCoin(
          static_cast<int>(static_cast<float>(VirusGameDataAdapter::GetCurLevelCoin()) * 0.3f));
    } else if (id == "PWUP008") {
      r.isOpenJrMohe = false;
      Save();
    } else if (id == "PWUP009") {
      r.isOpenRonglu = false;
      Save();
    }
  }
}

void JiangliTanchuangPlan::getGuanggaojiangli() {
  // Tested before the ad starts, so nobody watches one for a reward that can no longer be claimed.
  // Claim tests again because the state may change while the ad plays.
  if (claimed_ || !isOpen) return;
  if (GugeGuanggaoManager::instance)
    GugeGuanggaoManager::instance->playGuanggao(GuanggaoType::jiangliX3);
  else
    getJiangliX3();
}

void JiangliTanchuangPlan::Claim(int times) {
  if (claimed_ || !isOpen) return;
  // Set before anything is paid, so a second press or a late ad reward stops at the test above.
  claimed_ = true;
  ui_kit::PlayClick();
  if (VirusGameMrg::instance) VirusGameMrg::instance->setZidanshuGuihuan();
  Record().jinbi += VirusGameDataAdapter::GetCurLevelCoin() * times;
  Tool::EventManager::TriggerEvent(FirstByteClick5DownEvent{});
  // The background changes 1.8 seconds after the claim, once closing has already begun.
  invoke("yanchiqiehuan", 1.8f, [this] { yanchiqiehuan(); });
  CloseLayer();
}

void JiangliTanchuangPlan::yanchiqiehuan() {
  if (BgMove::instance) BgMove::instance->setRandBg();
}
