/*
 * Carries out the choices on the revive panel through VirusGameMrg, the ad manager and the
 * player's save data. The ad choice comes back through the handler set in on_create, which runs
 * wangzheFuhuo.
 */
#include "flow/reset_game_plan.h"

#include "engine/context.h"
#include "flow/virus_game_mrg.h"
#include "presentation/rewarded_ad.h"
#include "save/player_data_manager.h"
#include "ui/ui_kit.h"

void ResetGamePlan::on_create() {
  UIBase::on_create();
  instance = this;
  // The handler looks up instance when it runs instead of capturing this, so it does nothing once
  // the panel is destroyed.
  GugeGuanggaoManager::SetHandler(GuanggaoType::fuhuo, [] {
    if (instance) instance->wangzheFuhuo();
  });
}

void ResetGamePlan::on_destroy() {
  // An older panel destroyed late must not clear the pointer to a newer one.
  if (instance == this) instance = nullptr;
}

void ResetGamePlan::resetGames() {
  ui_kit::PlayClick();
  if (VirusGameMrg::instance) VirusGameMrg::instance->resetGame();
  CloseLayer();
}

void ResetGamePlan::wangzheFuhuo() {
  resetGames();
  ui_kit::PlayClick();
  PlayerDataManager::Instance().Data.isKing = true;
  PlayerDataManager::Instance().SaveData();
  CloseLayer();
}

void ResetGamePlan::guanggaofuhuo() {
  if (!isOpen) return;
  if (GugeGuanggaoManager::instance)
    GugeGuanggaoManager::instance->playGuanggao(GuanggaoType::fuhuo);
  else
    wangzheFuhuo();
}

// Giving up after a death clears the field as the one-key end does, then returns to the title.
void ResetGamePlan::reStartGame() {
  if (!isOpen) return;
  ui_kit::PlayClick();
  if (VirusGameMrg::instance) VirusGameMrg::instance->yijianEnd();
  CloseLayer();
}
