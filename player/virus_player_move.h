// Moves the ship inside its rectangle: by a drag that began on the ship (never slowed) and by
// the arrow keys (slowed to 40 % while a slow-down is in force). The keys travel as the
// FirstByteClick records, which the ship raises from the keyboard itself. Also runs the two
// once-a-second perk bonuses. The ship calls OnUpdate every frame; it has no frame call of
// its own.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"

class VirusPlayerMove : public engine::Component,
                        public Tool::IEventListener<FirstByteClick1DownEvent>,
                        public Tool::IEventListener<FirstByteClick2DownEvent>,
                        public Tool::IEventListener<FirstByteClick3DownEvent>,
                        public Tool::IEventListener<FirstByteClick4DownEvent>,
                        public Tool::IEventListener<FirstByteClick1UpEvent>,
                        public Tool::IEventListener<FirstByteClick2UpEvent>,
                        public Tool::IEventListener<FirstByteClick3UpEvent>,
                        public Tool::IEventListener<FirstByteClick4UpEvent> {
 public:
  static constexpr float kMinX = -4.8f, kMaxX = 4.8f, kMinY = -8, kMaxY = 9;
  static constexpr float kSlowest = 0.4f;
  static constexpr float kMultiplierRate = 10;   // per second, down and up
  static constexpr float kFollow = 30;           // drag: fraction of the distance per second
  static constexpr float kFingerRadius = 0.45f;  // a press grabs the ship within this of its body

  float xmoveSpeed = 12;
  float ymoveSpeed = 12;
  bool _isLeft = false, _isRight = false, _isUp = false, _isDown = false;
  bool _isSlowDown = false;
  bool _isTouchOn = false;
  float _multiplier = 1;
  engine::Vec3 MoveDirection{1, 0, 0};
  bool IsControl = false;
  float jinr = 1;
  float fn = 1;
  int keyMoves = 0;  // arrow presses taken while in control, in this process

  void OnAwake();
  void OnUpdate(float deltaTime);
  void Decelerate() { _isSlowDown = true; }
  void Recover() { _isSlowDown = false; }

  void OnEvent(FirstByteClick1DownEvent) override { _isLeft = true; }
  void OnEvent(FirstByteClick2DownEvent) override { _isRight = true; }
  void OnEvent(FirstByteClick3DownEvent) override { _isUp = true; }
  void OnEvent(FirstByteClick4DownEvent) override { _isDown = true; }
  void OnEvent(FirstByteClick1UpEvent) override { _isLeft = false; }
  void OnEvent(FirstByteClick2UpEvent) override { _isRight = false; }
  void OnEvent(FirstByteClick3UpEvent) override { _isUp = false; }
  void OnEvent(FirstByteClick4UpEvent) override { _isDown = false; }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  void RaiseKeyEvents();
  void KeyMove(float deltaTime);
  void SpeedFactor(float deltaTime);
  void TouchMove(float deltaTime);
  void IncomeBonus(float deltaTime);
  void EnergyBonus(float deltaTime);
};
