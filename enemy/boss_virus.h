// The boss of every fifth level: a huge virus that flashes a random colour whenever it is hit
// or healed (its colour tells nothing of its health), pulses its launcher, drives the boss
// health bar, and on death stops the game for a moment, counts the kill and breaks into two
// large viruses of a kind from its template's list. It has no pool: its object is destroyed.
#pragma once

#include <string>
#include <vector>

#include "enemy/standard_virus.h"
#include "engine/tween.h"

namespace engine {
class Transform;
}

namespace splitfire {

class BossVirus : public StandardVirus {
 public:
  // Per template.
  engine::Transform* _lanuch = nullptr;  // the launcher that pulses
  engine::Transform* _virus = nullptr;
  std::vector<std::string> fenlieBingdu;  // the kinds its children may be (each with a pool)

  float _totalTime = 0;
  float _lanuchDuration = 5;
  std::vector<int> colorList;  // 0 … 8, made when first active
  float _rotateDuration = 3;
  float _totalAngle = 60;
  bool _isRotate = false;

  // The handbook entry that counts boss kills.
  static constexpr std::size_t kHandbookEntry = 16;

  void Born(VirusData virusData) override;
  void RunAway() override;  // the launcher's pulse
  void Injured(float damageValue, bool isEffect) override;
  float StartCure(ICure* iCure, float healthValue) override;
  void Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) override;
  void Step(float dt);

 protected:
  void on_create() override;
  void on_frame() override;

 private:
  // A colour from colorList, redrawn only when it differs from the current one.
  void FlashColour();

  engine::Sequence pulse_;
};

}  // namespace splitfire
