// Secondary weapon 8: two blade drones on the wings. After a charge (the dots blink) the wings
// spread and rise, the blades unfold and cut every virus that touches them for a while, then
// fold away, and the cycle repeats while the ship fires.
#pragma once

#include <array>

#include "engine/routine.h"
#include "viceweapon/base_virus_vice_weapon.h"

namespace engine {
class Sprite;
}

class VirusVice8MiniCanon : public engine::Component {
 public:
  engine::Sprite* _dotRenderer = nullptr;
  engine::Sprite* _leafRenderer = nullptr;
  engine::GameObject* leafTransform = nullptr;
  engine::GameObject* dartTransform = nullptr;
  std::array<engine::GameObject*, 4> dartLeafTransform{};
  float leafRotateSpeed = 540;
  float dartRotateSpeed = 900;
  float _curLeafSpeed = 0;
  float _curDartSpeed = 0;
  bool _isFadeOut = false;  // blades out and cutting

  static constexpr float kFoldSeconds = 0.6f;
  static constexpr float kReach = 1.65f;
  static constexpr float kBladeScale = 3.5f;

  void Initi();
  void FadeOut();
  void FadeIn();
  void SetDotAlpha(float alpha);

 protected:
  void on_frame() override;
  void on_trigger_enter(engine::Collider& other) override;

 private:
  engine::Routine Unfold();
  engine::Routine Fold();
  void Blades(float fraction);  // 0 folded .. 1 unfolded, from where they started
  std::array<engine::Vec3, 4> _from{};
  float _fromScale = 0;
  bool _spinning = false;
};

class VirusVice8Weapon : public BaseVirusViceWeapon {
 public:
  VirusVice8MiniCanon* _leftMiniCanon = nullptr;
  VirusVice8MiniCanon* _rightMiniCanon = nullptr;
  engine::GameObject* _leftWing = nullptr;
  engine::GameObject* _rightWing = nullptr;
  float _chargeEnergyDuration = 0.5f;
  float _shootDuration = 2.5f;
  bool _isEnergyFull = false;
  bool _isShoot = false;
  float _totalTime = 0;

  static constexpr float kRestX = 0.8f;
  static constexpr float kSpreadX = 1.2f;
  static constexpr float kRaisedY = 2.5f;

  void Initi() override;
  void ReIniti() override { stop_all_routines(); }
  void resetShesu() override;
  void OnUpdate() override;

  // The charge's blink: alpha at s in 0..100, ten straight segments starting at 1.
  static float DotAlpha(float s);

 private:
  engine::Routine FadeOut();
  engine::Routine FadeIn();
  engine::Routine DoDotAlpha();
  // DoMoveX is DoMove(0, ...), DoMoveY DoMove(1, ...).
  engine::Routine DoMove(int axis, float left, float right, float duration);
};
