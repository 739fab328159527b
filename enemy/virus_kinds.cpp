/*
 * Gives each kind of virus its own behaviour on top of StandardVirus. Born calls the base and then
 * resets the kind's timers, flags and parts, since a pooled virus still carries those of its last
 * life. In most kinds on_frame hands the frame time to Step, which runs the timers and calls
 * RunAway for the kind's special act. Several RunAway methods read dt_, so Step must store it
 * first. Durations are drawn from the context's gameplay random source, and running tweens are
 * killed before they are replaced or the virus is reborn.
 */
#include "enemy/virus_kinds.h"

#include <algorithm>
#include <cmath>

#include "enemy/virus_fade_action.h"
#include "enemy/virus_health_bar.h"
#include "enemy/virus_scale_action.h"
#include "enemy/virus_move.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/world_text.h"

namespace splitfire {

namespace {
float FrameTime(const engine::Component& c) { return c.context().time().delta(); }
// Adds to the part's current local rotation; a part that is not set is skipped.
void Turn(engine::Transform* part, float degrees) {
  if (part) part->set_local_rotation(part->local_rotation() + degrees);
}
}  // namespace

// ---- NormalVirus

void NormalVirus::on_frame() { Step(FrameTime(*this)); }

void NormalVirus::Step(float dt) {
  dt_ = dt;
  RunAway();
}

// The two parts turn against each other at 100 degrees per second.
void NormalVirus::RunAway() {
  Turn(_top, 100 * dt_);
  Turn(_bottom, -100 * dt_);
}

// ---- FastVirus

void FastVirus::Born(VirusData virusData) {
  StandardVirus::Born(virusData);
  _duration = context().random().range(6.0f, 10.0f);
  _isSpeed = false;
  _rotateSpeed = 300;
  _speedMul = 1;
  _totalTime = 0;
  _speedTime = 0;
}

void FastVirus::on_frame() { Step(FrameTime(*this)); }

// The calm half of the cycle: turns the parts, and outside a burst lets spin and speed sink back
// to 300 and 1 while counting towards the next burst.
void FastVirus::RunAway() {
  const float dt = dt_;
  Turn(_virus1, _rotateSpeed * dt);
  Turn(_virus2, -_rotateSpeed * dt);
  if (_isSpeed) return;
  _totalTime += dt;
  _rotateSpeed -= 700 * dt;
  _speedMul -= dt;
  if (_totalTime > _duration) {
    _isSpeed = true;
    _totalTime = 0;
    _duration = context().random().range(6.0f, 10.0f);
    // Leaves before the lower limits are applied. Step goes on in the same frame and adds back the
    // 700 * dt and dt just taken off, so the burst starts from 300 and 1.
    return;
  }
  _rotateSpeed = std::max(_rotateSpeed, 300.0f);
  _speedMul = std::max(_speedMul, 1.0f);
  // The type is written with its namespace because inside the class the plain name VirusMove means
  // the member function.
  if (splitfire::VirusMove* move = VirusMove()) move->SpeedUp(_speedMul);
}

// RunAway goes first and may start a burst that the rest of this method then already advances. A
// burst lasts 1.5 s, but the speed factor reaches its limit of 2 after 1 s, and the spin reaches
// 1000 after 1 s as well. Cooling down in RunAway takes about another second.
void FastVirus::Step(float dt) {
  dt_ = dt;
  RunAway();
  if (!_isSpeed) return;
  _speedTime += dt;
  _rotateSpeed += 700 * dt;
  _speedMul += dt;
  // Clamped before it reaches the move, so that the factor never passes 2.
  _speedMul = std::min(_speedMul, 2.0f);
  if (splitfire::VirusMove* move = VirusMove()) move->SpeedUp(_speedMul);
  if (_speedTime > 1.5f) {
    _isSpeed = false;
    _speedTime = 0;
  }
  // Limited at the end, before the next frame's RunAway turns the parts with it.
  _rotateSpeed = std::min(_rotateSpeed, 1000.0f);
}

// ---- CollisionVirus

void CollisionVirus::Born(VirusData virusData) {
  StandardVirus::Born(virusData);
  _isRotate = false;
  _rotateDuration = 3;
  _totalTime = 0;
  _totalAngle = 60;
}

void CollisionVirus::on_frame() { Step(FrameTime(*this)); }

// Rests for 3 s, then turns 60 degrees at 100 per second, which takes 0.6 s. The rest timer stands
// still during the turn.
void CollisionVirus::Step(float dt) {
  dt_ = dt;
  if (_isRotate) {
    RunAway();
    return;
  }
  _totalTime += dt;
  if (_totalTime >= _rotateDuration) {
    // Keeps the overshoot for the next rest. The 3 has to match _rotateDuration.
    _totalTime -= 3;
    _isRotate = true;
    _totalAngle = 60;
  }
}

void CollisionVirus::RunAway() {
  const float a = 100 * dt_;
  // The last step turns only what is left, so a turn is 60 degrees at any frame rate: with dt 0.25
  // the steps are 25, 25 and 10.
  if (_totalAngle - a <= 0) {
    _isRotate = false;
    Turn(_rotateTransform, _totalAngle);
    _totalAngle = 0;
    return;
  }
  _totalAngle -= a;
  Turn(_rotateTransform, a);
}

// ---- TrackingVirus

void TrackingVirus::Born(VirusData virusData) {
  StandardVirus::Born(virusData);
  _isTracking = false;
  _totalTime = 0;
  _wanderDuration = context().random().range(3.0f, 4.0f);
  // A pooled virus may have died hunting.
  if (splitfire::VirusMove* move = VirusMove()) move->IsTracking = false;
  // The parts are used without a null check here and in the fades, so the list must hold only
  // valid pointers.
  for (VirusFadeAction* part : _fadeTransform) part->Initi();
}

void TrackingVirus::on_frame() { Step(FrameTime(*this)); }

// Starts the hunt. The outer parts leave one after another, 0.05 s apart, so the third begins at
// 0.1 s.
void TrackingVirus::RunAway() {
  if (splitfire::VirusMove* move = VirusMove()) move->IsTracking = true;
  for (std::size_t i = 0; i < _fadeTransform.size(); ++i) _fadeTransform[i]->FadeOut(0.3f, 0.05f * i);
  _isTracking = true;
}

// Alternates between 3 to 4 s of wandering and 10 to 20 s of hunting. Each length is drawn on
// entering its phase; _trackDuration is not set in Born because it is read only while hunting.
void TrackingVirus::Step(float dt) {
  _totalTime += dt;
  if (!_isTracking && _totalTime > _wanderDuration) {
    _totalTime = 0;
    _trackDuration = context().random().range(10.0f, 20.0f);
    RunAway();
  } else if (_isTracking && _totalTime > _trackDuration) {
    if (splitfire::VirusMove* move = VirusMove()) move->IsTracking = false;
    _totalTime = 0;
    _wanderDuration = context().random().range(3.0f, 4.0f);
    for (std::size_t i = 0; i < _fadeTransform.size(); ++i) _fadeTransform[i]->FadeIn(0.3f, 0.05f * i);
    _isTracking = false;
  }
}

// ---- ExpansionVirus

void ExpansionVirus::Born(VirusData virusData) {
  // A swell of the previous life would keep rescaling the new one.
  swell_.kill();
  StandardVirus::Born(virusData);
  _scale = 1;
  _runAwayDuration = 3;
  _totalTime = 0;
}

void ExpansionVirus::on_frame() { Step(FrameTime(*this)); }

// Starts a swell every 3 s and carries the overshoot over. The swell itself takes 2 s, so it
// normally ends before the next one.
void ExpansionVirus::Step(float dt) {
  _totalTime += dt;
  if (_totalTime > _runAwayDuration) {
    _totalTime -= _runAwayDuration;
    RunAway();
  }
  Turn(rotateTransform, 200 * dt);
}

// Replaces this kind's own factor and leaves the rest of the scale alone, so another change such
// as the hit swell survives. From 0.8 with _scale 1, t = 1.5 gives 1.2, and t = 2 then gives 1.6.
// _scale must never become 0.
void ExpansionVirus::SetScale(float t) {
  engine::Transform& tr = transform();
  const engine::Vec3 s = tr.local_scale();
  tr.set_local_scale({s.x / _scale * t, s.y / _scale * t, s.z});
  _scale = t;
}

void ExpansionVirus::RunAway() {
  // A swell cut short leaves _scale at its last factor, and SetScale divides by that, so the size
  // does not drift.
  swell_.kill();
  engine::Tweens& tweens = context().tweens();
  const engine::ObjectId id = game_object().id();
  auto set = [this](float t) { SetScale(t); };
  swell_ = tweens.sequence()
               .append(tweens.value(1, 2, 1, set).set_ease(engine::Ease::OutBack).set_target(id))
               .append(tweens.value(2, 1, 1, set).set_ease(engine::Ease::OutBounce).set_target(id))
               .set_target(id);
}

// ---- ThreePointsVirus

void ThreePointsVirus::Born(VirusData virusData) {
  StandardVirus::Born(virusData);
  for (VirusScaleAction* part : _scaleActions) part->Initi();
}

// Reads the frame time itself, as nothing in this kind sets dt_.
void ThreePointsVirus::RunAway() {
  const float dt = FrameTime(*this);
  for (VirusScaleAction* part : _scaleActions) part->OnUpdate(dt);
}

// ---- LaunchVirus

void LaunchVirus::Born(VirusData virusData) {
  pulse_.kill();
  StandardVirus::Born(virusData);
  // The killed pulse may have left the part stretched.
  if (_lanuch) _lanuch->set_local_scale({1, 1, 1});
  _totalTime = 0;
  _lanuchDuration = 5;
}

void LaunchVirus::on_frame() { Step(FrameTime(*this)); }

void LaunchVirus::RunAway() {
  if (!_lanuch) return;
  pulse_.kill();
  engine::Tweens& tweens = context().tweens();
  // Stretches to 1.3 along x, holds and returns, 1.2 s in all against a period of 5 s.
  pulse_ = tweens.sequence()
               .append(tweens.scale(*_lanuch, engine::Vec3{1.3f, 1, 1}, 0.5f).set_ease(engine::Ease::OutCubic))
               .append_interval(0.2f)
               .append(tweens.scale(*_lanuch, engine::Vec3{1, 1, 1}, 0.5f).set_ease(engine::Ease::InCubic))
               .set_target(game_object().id());
}

void LaunchVirus::Step(float dt) {
  _totalTime += dt;
  if (_totalTime > _lanuchDuration) {
    RunAway();
    _totalTime -= _lanuchDuration;
  }
  const splitfire::VirusMove* move = VirusMove();
  if (!move) return;
  const engine::Vec3 d = move->MoveDirection();
  for (engine::Transform* part : {_lanuch, _virus}) {
    if (!part) continue;
    const engine::Vec2 r = part->right();
    // Moves the part's right axis a share of the way to the travel direction: about 0.17 per frame
    // at 60 frames per second, and all the way from dt 0.1 on, where the limit prevents
    // overshooting.
    const float k = std::min(10 * dt, 1.0f);
    const engine::Vec2 n{r.x + (d.x - r.x) * k, r.y + (d.y - r.y) * k};
    // Opposite directions can cancel out, as {1, 0} and {-1, 0} do at k = 0.5. No angle follows
    // from that, so the part keeps its rotation for this frame.
    if (n.x * n.x + n.y * n.y < 1e-12f) continue;
    part->set_rotation(std::atan2(n.y, n.x) * engine::kRadToDeg);
  }
}

// ---- DefendingVirus

void DefendingVirus::HideHealthBar() {
  if (splitfire::VirusHealthBar* bar = HealthBar(); bar && bar->_healthText)
    bar->_healthText->game_object().set_active(false);
  else if (auto* text = game_object().get_component_in_children<engine::WorldText>(true))
    text->game_object().set_active(false);
}

void DefendingVirus::Born(VirusData virusData) {
  // A flip still waiting from the previous life would change the shield of the new one.
  settle_.kill();
  StandardVirus::Born(virusData);
  engine::Random& random = context().random();
  _invincible = true;
  _isFaded = false;
  _invincibleDuration = random.range(2.0f, 4.0f);
  _noinvincibleDuration = random.range(5.0f, 10.0f);
  _totalTime = 0;
  HideHealthBar();
  for (VirusFadeAction* part : _fadeViruss) part->Initi();
}

void DefendingVirus::on_frame() { RunAway(); }

void DefendingVirus::RunAway() { Step(FrameTime(*this)); }

// Switches between shielded for 2 to 4 s and open for 5 to 10 s. The timer restarts when a fade
// begins and runs on during it, so the fade is part of the new phase, but no new switch can start
// until _isFaded is cleared.
void DefendingVirus::Step(float dt) {
  _totalTime += dt;
  if (_isFaded) return;
  const bool open = _invincible && _totalTime > _invincibleDuration;
  const bool close = !_invincible && _totalTime > _noinvincibleDuration;
  if (!open && !close) return;
  _isFaded = true;
  _totalTime = 0;
  HideHealthBar();
  engine::Random& random = context().random();
  // Draws the length of the phase now beginning; the other one is drawn when its turn comes.
  if (open)
    _noinvincibleDuration = random.range(5.0f, 10.0f);
  else
    _invincibleDuration = random.range(2.0f, 4.0f);
  for (VirusFadeAction* part : _fadeViruss) open ? part->FadeOut(0.5f) : part->FadeIn(0.5f);
  // The shield state flips once the fade is over, in unscaled time.
  settle_ = context()
                .tweens()
                .delayed_call(0.5f,
                              [this, open] {
                                _invincible = !open;
                                _isFaded = false;
                              })
                .set_real_time()
                .set_target(game_object().id());
}

void DefendingVirus::Injured(float damageValue, bool isEffect) {
  // Damage is dropped before the base class sees it.
  if (_invincible) return;
  StandardVirus::Injured(damageValue, isEffect);
}

}  // namespace splitfire
