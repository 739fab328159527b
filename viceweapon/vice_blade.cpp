/*
 * Runs a repeating cycle of charge, spread, cut and return for two wing-mounted blade sets.
 * VirusVice8Weapon owns the cycle: OnUpdate starts the FadeOut routine, counts down the cutting
 * time, then starts FadeIn, whose end allows the next charge. Each VirusVice8MiniCanon animates
 * its own blades in a routine of its own, which the weapon starts but does not await, so the
 * timings of the two classes have to agree. Despite the names, FadeOut brings the blades out and
 * FadeIn puts them away.
 */
#include "viceweapon/vice_blade.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/sprite.h"

namespace {
float Dt(engine::Component& c) { return c.context().time().delta(); }
void SetAlpha(engine::Sprite* sprite, float alpha) {
  if (sprite) sprite->color.a = alpha;
}
}  // namespace

void VirusVice8MiniCanon::Initi() {
  // A fold or unfold still running would overwrite the folded pose set below, so it is stopped
  // first.
  stop_all_routines();
  for (auto* part : dartLeafTransform)
    if (part) {
      part->transform().set_local_scale({0, 0, 1});
      part->transform().set_local_position({0, 0, 0});
    }
  if (leafTransform) leafTransform->set_active(false);
  SetAlpha(_leafRenderer, 0);
  _isFadeOut = false;
  _spinning = false;
  _curLeafSpeed = _curDartSpeed = 0;
}

void VirusVice8MiniCanon::SetDotAlpha(float alpha) {
  if (_dotRenderer) _dotRenderer->color = {1, 1, 1, alpha};
}

// The path starts at the positions stored by FadeOut. From the centre, fraction 0.5 puts a blade
// at 0.825 with scale 1.75.
void VirusVice8MiniCanon::Blades(float fraction) {
  static constexpr float kDirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (std::size_t i = 0; i < 4; ++i) {
    engine::GameObject* part = dartLeafTransform[i];
    if (!part) continue;
    const engine::Vec3 end{kDirs[i][0] * kReach, kDirs[i][1] * kReach, 0};
    part->transform().set_local_position(engine::Vec3::lerp(_from[i], end, fraction));
    const float s = engine::lerp(_fromScale, kBladeScale, fraction);
    part->transform().set_local_scale({s, s, 1});
  }
}

void VirusVice8MiniCanon::FadeOut() {
  _curLeafSpeed = _curDartSpeed = 0;
  if (leafTransform) leafTransform->set_active(true);
  // Keeps the present positions as the start, so blades caught partway do not jump back to the
  // centre; their scale does restart from 0.
  for (std::size_t i = 0; i < 4; ++i)
    _from[i] = dartLeafTransform[i] ? dartLeafTransform[i]->transform().local_position() : engine::Vec3{};
  _fromScale = 0;
  stop_all_routines();
  start_routine(Unfold());
}

engine::Routine VirusVice8MiniCanon::Unfold() {
  for (float t = 0; t < kFoldSeconds;) {
    // Clamping makes the last pass land on fraction 1 exactly, and as that pass does not wait, the
    // flags below are set in the same frame.
    t = std::min(kFoldSeconds, t + Dt(*this));
    const float f = t / kFoldSeconds;
    Blades(f);
    SetAlpha(_leafRenderer, f);
    if (t < kFoldSeconds) co_await engine::next_frame();
  }
  // Set after the blades are fully out, so touching them while they open does no damage.
  _isFadeOut = true;
  _spinning = true;
}

void VirusVice8MiniCanon::FadeIn() {
  stop_all_routines();
  start_routine(Fold());
}

engine::Routine VirusVice8MiniCanon::Fold() {
  // Stops on_frame from speeding the blades up again while this routine slows them. _isFadeOut
  // stays set until the end, so the folding blades still turn and still hurt. Halfway, at 0.3
  // seconds, the speeds are 270 and 450 and the blades are at half reach.
  _spinning = false;
  for (float t = 0; t < kFoldSeconds;) {
    t = std::min(kFoldSeconds, t + Dt(*this));
    const float f = 1 - t / kFoldSeconds;  // 1 out .. 0 in
    _curLeafSpeed = leafRotateSpeed * f;
    _curDartSpeed = dartRotateSpeed * f;
    for (std::size_t i = 0; i < 4; ++i)
      if (auto* part = dartLeafTransform[i]) {
        static constexpr float kDirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        part->transform().set_local_position({kDirs[i][0] * kReach * f, kDirs[i][1] * kReach * f, 0});
        part->transform().set_local_scale({kBladeScale * f, kBladeScale * f, 1});
      }
    SetAlpha(_leafRenderer, f);
    if (t < kFoldSeconds) co_await engine::next_frame();
  }
  _isFadeOut = false;
  _curLeafSpeed = _curDartSpeed = 0;
}

void VirusVice8MiniCanon::on_frame() {
  if (!_isFadeOut) return;
  const float dt = Dt(*this);
  if (_spinning) {
    // Adding the full speed times dt brings both parts from rest to full speed in one second.
    _curLeafSpeed = std::min(leafRotateSpeed, _curLeafSpeed + leafRotateSpeed * dt);
    _curDartSpeed = std::min(dartRotateSpeed, _curDartSpeed + dartRotateSpeed * dt);
  }
  if (leafTransform)
    leafTransform->transform().set_local_rotation(leafTransform->transform().local_rotation() +
                                                  _curLeafSpeed * dt);
  if (dartTransform)
    dartTransform->transform().set_local_rotation(dartTransform->transform().local_rotation() +
                                                  _curDartSpeed * dt);
}

void VirusVice8MiniCanon::on_trigger_enter(engine::Collider& other) {
  // Damage is dealt on entering contact, and its range does not depend on the saved attack.
  if (_isFadeOut && viceweapon::IsVirus(other))
    viceweapon::Hurt(viceweapon::VirusOf(other), context().random().range(27000.0f, 30000.0f));
}

float VirusVice8Weapon::DotAlpha(float s) {
  s = std::clamp(s, 0.0f, 100.0f);
  // Even segments fall from 1 to 0 and odd ones rise back: 5 gives 0.5, 10 gives 0 and 20 gives 1.
  // The cap at 9 keeps 100 in the last rising segment, so the charge ends at 1 instead of opening
  // an eleventh segment.
  const int segment = std::min(9, static_cast<int>(s / 10));
  const float f = (s - segment * 10.0f) / 10.0f;
  return segment % 2 == 0 ? 1 - f : f;
}

void VirusVice8Weapon::resetShesu() {
  _chargeEnergyDuration = viceweapon::ChargePeriod(BaseCharge(), Fuwuqi().sheshuLv);
}

void VirusVice8Weapon::Initi() {
  // Ends a cycle in progress before its flags are cleared, or its remaining steps would move the
  // wings again and set the flags behind the new one.
  stop_all_routines();
  _isEnergyFull = false;
  _isShoot = false;
  if (_leftWing) _leftWing->transform().set_local_position({-kRestX, 0, 0});
  if (_rightWing) _rightWing->transform().set_local_position({kRestX, 0, 0});
  for (auto* canon : {_leftMiniCanon, _rightMiniCanon})
    if (canon) canon->Initi();
  _totalTime = 0;
  resetShesu();
}

void VirusVice8Weapon::OnUpdate() {
  if (!IsUpdate) return;
  // A mount not yet switched in cannot run the cycle; it starts once the mount is there.
  if (!_isEnergyFull && game_object().active_in_hierarchy()) {
    // Set when the charge begins, not when it is complete, so it marks a cycle in progress and
    // keeps a second one from starting. It is cleared at the end of FadeIn or by Initi; ReIniti
    // stops the routines but leaves it as it is.
    _isEnergyFull = true;
    start_routine(FadeOut());
  }
  if (!_isShoot) return;
  // The countdown stands still while IsUpdate is false, which keeps the blades out for longer.
  _totalTime -= context().time().delta();
  if (_totalTime <= 0) {
    _isShoot = false;
    start_routine(FadeIn());
  }
}

engine::Routine VirusVice8Weapon::DoDotAlpha() {
  for (float t = 0; t < _chargeEnergyDuration;) {
    t = std::min(_chargeEnergyDuration, t + Dt(*this));
    const float alpha = DotAlpha(t * 100 / _chargeEnergyDuration);
    for (auto* canon : {_leftMiniCanon, _rightMiniCanon})
      if (canon) canon->SetDotAlpha(alpha);
    if (t < _chargeEnergyDuration) co_await engine::next_frame();
  }
}

// Both wings from where they are to `left` and `right` on one axis (0: x, 1: y), linearly,
// the other axis kept, the end set exactly on the last frame.
engine::Routine VirusVice8Weapon::DoMove(int axis, float left, float right, float duration) {
  // Without both wings the move ends at once, and the cycle goes on without that delay.
  if (!_leftWing || !_rightWing) co_return;
  auto get = [axis](engine::GameObject* wing) {
    const engine::Vec3 p = wing->transform().local_position();
    return axis == 0 ? p.x : p.y;
  };
  auto set = [axis](engine::GameObject* wing, float v) {
    engine::Vec3 p = wing->transform().local_position();
    (axis == 0 ? p.x : p.y) = v;
    wing->transform().set_local_position(p);
  };
  const float l0 = get(_leftWing);
  const float r0 = get(_rightWing);
  for (float t = 0; t < duration;) {
    t = std::min(duration, t + Dt(*this));
    const float f = t / duration;
    set(_leftWing, engine::lerp(l0, left, f));
    set(_rightWing, engine::lerp(r0, right, f));
    if (t < duration) co_await engine::next_frame();
  }
}

engine::Routine VirusVice8Weapon::FadeOut() {
  co_await start_routine(DoDotAlpha());
  // The blades unfold over 0.6 seconds while the wings spread for 0.3 and rise for 0.6, so they
  // already cut during the last part of the rise.
  for (auto* canon : {_leftMiniCanon, _rightMiniCanon})
    if (canon) canon->FadeOut();
  viceweapon::Sound("ViceBullet8");
  co_await start_routine(DoMove(0, -kSpreadX, kSpreadX, 0.3f));
  co_await start_routine(DoMove(1, kRaisedY, kRaisedY, 0.6f));
  _isShoot = true;
  // With the default 2.5 this gives 3.1 seconds, counted from the top of the rise.
  _totalTime = _shootDuration + 0.6f;
}

engine::Routine VirusVice8Weapon::FadeIn() {
  for (auto* canon : {_leftMiniCanon, _rightMiniCanon})
    if (canon) canon->FadeIn();
  // As long as kFoldSeconds, so the blades are folded before the wings come down. The moves then
  // run in the reverse order of FadeOut, and the next charge can begin about 1.5 seconds after
  // this routine started.
  co_await engine::seconds(0.6);
  co_await start_routine(DoMove(1, 0, 0, 0.6f));
  co_await start_routine(DoMove(0, -kRestX, kRestX, 0.3f));
  _isEnergyFull = false;
}
