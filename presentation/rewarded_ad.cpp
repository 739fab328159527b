/*
 * Runs the reward handler set for an ad type, when the ad service calls back or at once if there
 * is no service. playGuanggao stores the type in ggType and RequestAndLoadRewardedAd looks the
 * handler up by it, so the type must be set first. The handlers and the watched listener live in
 * function statics, shared by all managers and emptied by a game reset.
 */
#include "presentation/rewarded_ad.h"

#include <map>

#include "engine/input.h"
#include "engine/log.h"
#include "foundation/game_context.h"

namespace {

std::map<GuanggaoType, std::function<void()>>& Handlers() {
  static std::map<GuanggaoType, std::function<void()>> handlers;
  static bool registered = false;
  if (!registered) {
    registered = true;
    RegisterGameReset([] { handlers.clear(); });
  }
  return handlers;
}

std::function<void()>& WatchedListener() {
  static std::function<void()> listener;
  // The initialiser of a static runs once, so the reset is registered a single time however often
  // the listener is fetched.
  static const bool registered = [] {
    RegisterGameReset([] { listener = nullptr; });
    return true;
  }();
  (void)registered;
  return listener;
}

}  // namespace

void GugeGuanggaoManager::SetWatchedListener(std::function<void()> listener) {
  WatchedListener() = std::move(listener);
}

void GugeGuanggaoManager::SetHandler(GuanggaoType type, std::function<void()> handler) {
  Handlers()[type] = std::move(handler);
}

bool GugeGuanggaoManager::HasHandler(GuanggaoType type) { return Handlers().count(type) != 0; }

void GugeGuanggaoManager::playGuanggao(GuanggaoType gType) {
  engine::log_info("开始加载广告------------------------------------------------1");
  engine::log_info("开始加载广告------------------------------------------------2");
  ggType = gType;
  auto* service = context().service<RewardedAdService>();
  if (!service) {
    RequestAndLoadRewardedAd();
    return;
  }
  if (service->IsShowing()) return;
  service->ShowRewardedAd(gType, [this](GuanggaoType) { RequestAndLoadRewardedAd(); });
}

void GugeGuanggaoManager::RequestAndLoadRewardedAd() {
  engine::log_info("广告----------------------------------------------------------Requesting Rewarded ad.");
  engine::log_info("广告回调------------------------------------------------1");
  auto found = Handlers().find(ggType);
  // The test type, a type with no handler and an empty handler all stop here, so they neither
  // raise the count nor reach the listener.
  if (ggType == GuanggaoType::test || found == Handlers().end() || !found->second) return;
  found->second();
  ++rewardsGranted;
  if (WatchedListener()) WatchedListener()();
}

void GugeGuanggaoManager::on_physics_step() {
  if (context().input().key_down(engine::Key::G)) playGuanggao(GuanggaoType::test);
}
