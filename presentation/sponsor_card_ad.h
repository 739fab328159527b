// The desktop stand-in of the advertising service: a short sponsor card over everything,
// counting down in real time (the game may be paused behind it), then the ad counts as watched.
#pragma once

#include "presentation/rewarded_ad.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

class SponsorCardAd final : public Mono {
 public:
  float seconds = 3;
  engine::GameObject* card = nullptr;
  engine::UiText* countdownText = nullptr;
  engine::UiImage* ring = nullptr;

  void Begin(GuanggaoType purpose, RewardedAdService::Completion watched);
  bool Showing() const { return showing_; }
  float Left() const { return left_; }

 protected:
  void on_frame() override;

 private:
  void ShowLeft();
  bool showing_ = false;
  float left_ = 0;
  GuanggaoType purpose_ = GuanggaoType::test;
  RewardedAdService::Completion watched_;
};

class SponsorCardAdService final : public RewardedAdService {
 public:
  explicit SponsorCardAdService(SponsorCardAd& card) : card_(&card) {}
  void ShowRewardedAd(GuanggaoType purpose, Completion watched) override {
    card_->Begin(purpose, std::move(watched));
  }
  bool IsShowing() const override { return card_->Showing(); }

 private:
  SponsorCardAd* card_;
};

// Builds the card on its own top canvas and installs the service in the context.
SponsorCardAd& InstallSponsorCardAd(engine::Context& context);
