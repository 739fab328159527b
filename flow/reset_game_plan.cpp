#include "flow/reset_game_plan.h"

#include <cmath>
#include <string>

#include "engine/context.h"
#include "engine/tween.h"
#include "engine/ui_elements.h"
#include "flow/flow_standins.h"
#include "flow/virus_game_mrg.h"
#include "presentation/rewarded_ad.h"
#include "save/player_data_manager.h"
#include "ui/ui_kit.h"

namespace si = flow_standin;

void ResetGamePlan::on_create() {
  UIBase::on_create();
  instance = this;
  GugeGuanggaoManager::SetHandler(GuanggaoType::fuhuo, [] {
    if (instance) instance->wangzheFuhuo();
  });
}

void ResetGamePlan::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ResetGamePlan::OpenLayer(std::function<void()> action) {
  UIBase::OpenLayer(std::move(action));
  left_ = countdown;
}

void ResetGamePlan::on_frame() {
  if (!isOpen || left_ <= 0) return;
  // The sponsor card is up: the choice has been made, the clock waits for it.
  if (auto* ad = context().service<RewardedAdService>(); ad && ad->IsShowing()) return;
  left_ -= context().time().unscaled_delta();
  if (countdownText) countdownText->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, left_))));
  if (countdownRing) countdownRing->fill_amount = std::max(0.0f, left_) / countdown;
  if (left_ <= 0) reStartGame();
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
  left_ = 0;
  if (VirusGameMrg::instance) VirusGameMrg::instance->yijianEnd();
  CloseLayer();
}
