/*
 * Drives the ship once per OnUpdate call, with two branches chosen by IsControl. Under control,
 * arrow presses go out as FirstByteClick records, whose handlers set four direction flags; KeyMove
 * turns the flags into a step, SpeedFactor then adjusts the multiplier, and TouchMove applies a
 * drag to the resulting position. The income bonus runs only in that branch, the energy bonus only
 * in the other.
 */
#include "player/virus_player_move.h"

#include <algorithm>
#include <cmath>

#include "enemy/layers.h"
#include "engine/context.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "flow/virus_game_data_adapter.h"
#include "presentation/presentation_hooks.h"
#include "save/player_data_manager.h"
#include "ui/ui_main_panel.h"

// The direction flags are set only through these records: 1 is left, 2 right, 3 up, 4 down. Each
// subscription here needs its counterpart in on_disable.
void VirusPlayerMove::on_enable() {
  Tool::EventStartListening<FirstByteClick1DownEvent>(this);
  Tool::EventStartListening<FirstByteClick2DownEvent>(this);
  Tool::EventStartListening<FirstByteClick3DownEvent>(this);
  Tool::EventStartListening<FirstByteClick4DownEvent>(this);
  Tool::EventStartListening<FirstByteClick1UpEvent>(this);
  Tool::EventStartListening<FirstByteClick2UpEvent>(this);
  Tool::EventStartListening<FirstByteClick3UpEvent>(this);
  Tool::EventStartListening<FirstByteClick4UpEvent>(this);
}

void VirusPlayerMove::on_disable() {
  Tool::EventStopListening<FirstByteClick1DownEvent>(this);
  Tool::EventStopListening<FirstByteClick2DownEvent>(this);
  Tool::EventStopListening<FirstByteClick3DownEvent>(this);
  Tool::EventStopListening<FirstByteClick4DownEvent>(this);
  Tool::EventStopListening<FirstByteClick1UpEvent>(this);
  Tool::EventStopListening<FirstByteClick2UpEvent>(this);
  Tool::EventStopListening<FirstByteClick3UpEvent>(this);
  Tool::EventStopListening<FirstByteClick4UpEvent>(this);
}

// A drag in progress survives the reset: the finger is still on the ship. (The engine
// reads one pointer, so multi-touch is off already.)
void VirusPlayerMove::OnAwake() {
  _isSlowDown = false;
  // The flags follow press and release records, so a key held across the reset moves the ship
  // again only after a new press.
  _isLeft = _isRight = _isUp = _isDown = false;
  MoveDirection = {1, 0, 0};
  _multiplier = 1;
}

void VirusPlayerMove::OnUpdate(float deltaTime) {
  if (IsControl) {
    RaiseKeyEvents();
    KeyMove(deltaTime);
    SpeedFactor(deltaTime);
    TouchMove(deltaTime);
    IncomeBonus(deltaTime);
  } else {
    EnergyBonus(deltaTime);
  }
}

void VirusPlayerMove::RaiseKeyEvents() {
  engine::Input& in = context().input();
  using engine::Key;
  using Tool::EventManager;
  // Adds one per press, not per frame held.
  for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) keyMoves += in.key_down(k);
  if (in.key_down(Key::Left)) EventManager::TriggerEvent(FirstByteClick1DownEvent{});
  if (in.key_up(Key::Left)) EventManager::TriggerEvent(FirstByteClick1UpEvent{});
  if (in.key_down(Key::Right)) EventManager::TriggerEvent(FirstByteClick2DownEvent{});
  if (in.key_up(Key::Right)) EventManager::TriggerEvent(FirstByteClick2UpEvent{});
  if (in.key_down(Key::Up)) EventManager::TriggerEvent(FirstByteClick3DownEvent{});
  if (in.key_up(Key::Up)) EventManager::TriggerEvent(FirstByteClick3UpEvent{});
  if (in.key_down(Key::Down)) EventManager::TriggerEvent(FirstByteClick4DownEvent{});
  if (in.key_up(Key::Down)) EventManager::TriggerEvent(FirstByteClick4UpEvent{});
}

void VirusPlayerMove::KeyMove(float deltaTime) {
  engine::Transform& t = transform();
  const engine::Vec3 p0 = t.position();
  const float dx = xmoveSpeed * deltaTime * _multiplier;
  const float dy = ymoveSpeed * deltaTime * _multiplier;
  engine::Vec3 p = p0;
  if (_isRight) {
    p.x += dx;
    if (p.x > kMaxX) p = {kMaxX, p.y, 0};
  }
  if (_isLeft) {
    p.x -= dx;
    if (p.x < kMinX) p = {kMinX, p.y, 0};
  }
  if (_isUp) {
    p.y += dy;
    if (p.y > kMaxY) p = {p.x, kMaxY, 0};
  }
  if (_isDown) {
    p.y -= dy;
    if (p.y < kMinY) p = {p.x, kMinY, 0};
  }
  if (!(p == p0)) t.set_position(p);
  // Keeps the last real displacement, not a unit vector; steps of 0.01 or less on both axes leave
  // it alone.
  if (std::fabs(p.x - p0.x) > 0.01f || std::fabs(p.y - p0.y) > 0.01f) MoveDirection = p - p0;
}

// Ramps instead of jumping: at 10 per second, going from 1 to 0.4 takes 0.06 s. KeyMove has
// already run, so the new value counts from the next frame.
void VirusPlayerMove::SpeedFactor(float deltaTime) {
  if (_isSlowDown)
    _multiplier = std::max(kSlowest, _multiplier - kMultiplierRate * deltaTime);
  else
    _multiplier = std::min(1.0f, _multiplier + kMultiplierRate * deltaTime);
}

// The ship must be grabbed: a press beside it starts nothing, even if the finger then
// passes over it. A press counts as a fingertip, not a point, so that a small ship is easy to
// take without a grab area on the Player layer that other queries would mistake for the hull.
// The interface keeps the pointer when a button was pressed.
void VirusPlayerMove::TouchMove(float deltaTime) {
  engine::Input& in = context().input();
  if (in.pointer_taken()) return;
  if (in.pointer_down()) {
    const engine::Vec2 at = engine::screen_to_world(context(), in.pointer_position());
    if (context().physics().overlap_circle(at, kFingerRadius,
                                           engine::layer_mask(splitfire::GameLayers::Player)))
      _isTouchOn = true;
  }
  if (in.pointer_up()) _isTouchOn = false;
  if (!in.pointer_held() || !_isTouchOn) return;
  engine::Transform& t = transform();
  const engine::Vec3 target{engine::screen_to_world(context(), in.pointer_position()), 0};
  // Covers a share of the remaining distance: half in a frame of 1/60 s, all of it from 1/30 s up.
  // The clamp to 1 keeps a long frame from overshooting the finger.
  engine::Vec3 p = engine::Vec3::lerp(t.position(), target, engine::clamp01(kFollow * deltaTime));
  p.x = std::clamp(p.x, kMinX, kMaxX);
  p.y = std::clamp(p.y, kMinY, kMaxY);
  p.z = 0;
  t.set_position(p);
}

// The countdown restarts at 1 and drops any overshoot. The 2 % is cut to a whole number: 120 coins
// pay 2, and fewer than 50 pay nothing.
void VirusPlayerMove::IncomeBonus(float deltaTime) {
  if (!PlayerDataManager::Instance().Data.isOpenJrMohe) return;
  if (jinr > 0) {
    jinr -= deltaTime;
    return;
  }
  jinr = 1;
  VirusGameDataAdapter::AddLevelCoin(static_cast<int>(0.02 * VirusGameDataAdapter::GetCurLevelCoin()));
}

void VirusPlayerMove::EnergyBonus(float deltaTime) {
  if (!PlayerDataManager::Instance().Data.isOpenFn) return;
  if (fn > 0) {
    fn -= deltaTime;
    return;
  }
  fn = 1;
  // The limit is tested before adding, so 0.95 becomes 1.05 and then stays. Without a HUD the
  // second is spent with no gain.
  if (auto* hud = UIMainPanel::instance; hud && hud->nenglzhi < 1) {
    hud->nenglzhi += 0.1f;
    hud->gengxinJindu();
  }
}
