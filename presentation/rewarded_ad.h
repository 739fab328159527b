// Rewarded ads. A screen asks GugeGuanggaoManager for an ad with a purpose; the advertising
// service shows one and reports when it was watched; the manager then grants the reward of
// the purpose it remembered through the handler its owner registered. The service is a
// context service, so a real provider replaces the desktop stand-in without touching a panel.
#pragma once

#include <functional>
#include <string>

#include "engine/context.h"
#include "foundation/mono.h"

enum class GuanggaoType : int {
  test = 0,
  shiyong = 1,
  shangdianshiyong = 2,
  huoquzuanshi = 3,
  zhuanpanX3 = 4,
  jiangliX3 = 5,
  fuhuo = 6,
  zhuanpan = 7,   // a wheel spin after the day's free one
  qiandaoX2 = 8,  // the doubled seven-day gift
  // Stamina from the exchange window's ad button (the window itself has no purpose of its own).
  tili = 9,
};

class RewardedAdService : public engine::Context::Service {
 public:
  using Completion = std::function<void(GuanggaoType)>;
  // Shows an ad; `watched` is called once it was watched to the end.
  virtual void ShowRewardedAd(GuanggaoType purpose, Completion watched) = 0;
  virtual bool IsShowing() const = 0;
};

class GugeGuanggaoManager final : public Mono {
 public:
  static inline GugeGuanggaoManager* instance = nullptr;
  GuanggaoType ggType = GuanggaoType::test;
  int rewardsGranted = 0;  // ads watched to the end that paid, in this process

  // Asks for an ad; the purpose replaces any earlier one. Without a service the ad counts as
  // watched at once.
  void playGuanggao(GuanggaoType gType);
  // The service's report that the ad was watched: grants the remembered purpose's reward.
  void RequestAndLoadRewardedAd();

  // The owner of a purpose's reward registers it (the game context's reset forgets them).
  static void SetHandler(GuanggaoType type, std::function<void()> handler);
  static bool HasHandler(GuanggaoType type);
  // Told of every ad watched to the end that granted a reward (the daily ad task counts them).
  static void SetWatchedListener(std::function<void()> listener);

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override {
    if (instance == this) instance = nullptr;
  }
  void on_physics_step() override;
};
