// The behaviour the kinds share: the standard injury with its hit slow-down and colour
// change, the standard heal and the standard death (bounty, split, reward, back to the pool).
// A kind whose own rules are not built yet is a StandardVirus under its kind's name; kinds
// with rules derive from it and override what departs.
#pragma once

#include <string>

#include "enemy/base_virus.h"

namespace splitfire {

class StandardVirus : public BaseVirus {
 public:
  // Per template.
  std::string kindName = "NormalVirus";  // the kind's table and pool name
  int bountyId = 0;                      // bounty and handbook number; -1: no bounty
  int childCount = 2;                    // children of a split
  bool applyJiansulv = true;             // the kind multiplies its speed by jiansulv at birth
  bool stopsCureWhenFull = false;        // stops the heal effect once within 0.1 of full

  splitfire::VirusHealthBar* HealthBar() const override;
  splitfire::VirusMove* VirusMove() const override;
  void RunAway() override {}
  void Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) override;
  void huifuSudu() override;
  void Born(VirusData virusData) override;
  void Injured(float damageValue, bool isEffect) override;
  float StartCure(ICure* iCure, float healthValue) override;
  void StopCure(ICure* iCure) override;

 protected:
  void on_enable() override;
  void on_physics_step() override;

  // Redraws the virus when its health crossed into another colour level.
  void UpdateColour();
  // The first step of every death: one more kill for a running bounty of this kind.
  void CountBounty();

 private:
  // Looked up on first use: a template adds its components one by one, after this one.
  mutable splitfire::VirusHealthBar* healthBar_ = nullptr;
  mutable splitfire::VirusMove* move_ = nullptr;
};

}  // namespace splitfire
