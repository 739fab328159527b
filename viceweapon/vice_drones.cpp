/*
 * Charges four drones piece by piece, sends them out against viruses and brings them back to their
 * docks. ViceDroneWeapon handles charging, Launch and the count of returned drones, while its two
 * subclasses choose the targets. A drone runs itself in on_frame, where StepHome goes first and
 * takes over the whole frame while the drone is returning. The last shot, or a lack of viruses,
 * leads through FlyHomeIfControlled and BackToDock to StartHoming; landing calls Docked, and the
 * fourth landing lets the weapon charge again.
 */
#include "viceweapon/vice_drones.h"

#include <cmath>

#include "enemy/base_virus.h"
#include "enemy/virus_move.h"
#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "waves/virus_mrg.h"

namespace {

using engine::Vec2;

Vec2 Normalised(Vec2 v) { return v.normalized(); }
Vec2 Xy(engine::Vec3 v) { return {v.x, v.y}; }

engine::GameObject* RandomVirus() { return splitfire::VirusMrg::Instance().GetRandomVirus(); }

bool OutOfField(engine::Vec3 p) {
  using splitfire::VirusTool;
  constexpr float m = 2;
  // The margin lets a bullet go two units past the field's edge before it is put away.
  return p.x > VirusTool::RightX + m || p.x < VirusTool::LeftX - m || p.y > VirusTool::TopY + m ||
         p.y < VirusTool::BottomY - m;
}

// Both tests of arrival: along the heading and in distance, within one step.
bool Arrived(Vec2 remaining, Vec2 right, float step) {
  // This is the distance measured along the heading. For a unit heading it cannot exceed the full
  // distance, so the second test decides: with step 0.1, a remainder of (0.03, 0.04) has length
  // 0.05 and counts as arrived.
  const float along = remaining.x * right.x + remaining.y * right.y;
  const float s2 = step * step;
  return along * along <= s2 && remaining.x * remaining.x + remaining.y * remaining.y <= s2;
}

}  // namespace

void ViceBullet5::on_frame() {
  engine::Transform& t = transform();
  // The direction is the bullet's own, given by the shoot point's rotation when it was fired.
  const Vec2 up = t.up();
  const float step = _moveSpeed * context().time().delta();
  t.translate({up.x * step, up.y * step, 0});
  if (OutOfField(t.position())) viceweapon::DespawnBullet(game_object());
}

void ViceBullet5::on_trigger_enter(engine::Collider& other) {
  if (!game_object().active_in_hierarchy() || !viceweapon::IsVirus(other)) return;
  viceweapon::Hurt(viceweapon::VirusOf(other), _damageValue);
  // Read before the bullet goes back to the pool, since the effect is placed afterwards.
  const engine::Vec3 at = transform().position();
  viceweapon::DespawnBullet(game_object());
  viceweapon::SpawnEffect("HitEffect", at, 1.5f);
}

// ---- the drone ----

Vec2 ViceMiniCanon::Right() const { return transform().right(); }

void ViceMiniCanon::SetRight(Vec2 right) {
  // A zero vector has no angle, so the drone keeps its rotation. (0, 1) gives 90 degrees.
  if (right.x != 0 || right.y != 0)
    transform().set_rotation(std::atan2(right.y, right.x) * engine::kRadToDeg);
}

void ViceMiniCanon::InitiPiece(ViceDroneWeapon* weapon) {
  _weapon = weapon;
  for (auto* piece : _pieces)
    if (piece) piece->set_active(false);
  // Launch and wing tweens carry the drone's id, so this also stops a launch in progress from
  // moving it after the reset.
  context().tweens().kill_target(game_object().id());
  for (auto* wing : {_leftWing, _rightWing})
    if (wing) wing->transform().set_local_rotation(0);
  _homing = Homing::None;
  _target.reset();
  IsControl = false;
}

void ViceMiniCanon::ChargeEnergy(int index) {
  if (index >= 0 && index < 3 && _pieces[static_cast<std::size_t>(index)])
    _pieces[static_cast<std::size_t>(index)]->set_active(true);
}

void ViceMiniCanon::OpenWings() { TurnWings(0, kWingDegrees); }

void ViceMiniCanon::TurnOffWings() { TurnWings(kWingDegrees, 0); }

// The left wing turns to -angle, the right to +angle.
void ViceMiniCanon::TurnWings(float from, float to) {
  engine::GameObject* l = _leftWing;
  engine::GameObject* r = _rightWing;
  context()
      .tweens()
      .value(from, to, kWingSeconds,
             [l, r](float a) {
               if (l) l->transform().set_local_rotation(-a);
               if (r) r->transform().set_local_rotation(a);
             })
      .set_target(game_object().id());
}

void ViceMiniCanon::StartHoming(int index) {
  _dock = index;
  _glide = 0;
  _homing = Homing::Flying;
}

void ViceMiniCanon::FlyHomeIfControlled() {
  // IsControl is the permission to return: once ReIniti has cleared it, a drone that finishes its
  // shots stays where it is.
  if (IsControl && _weapon) _weapon->BackToDock(*this);
}

void ViceMiniCanon::Shoot() {
  if (_bulletCount <= 0) return;
  const int before = _bulletCount--;
  // Works on the count before this shot: 7 to 5 darken piece 0, 4 to 2 piece 1, and the last shot
  // piece 2. Higher counts leave the pieces alone.
  const int piece = before >= 5 && before <= 7 ? 0 : before >= 2 && before <= 4 ? 1 : before == 1 ? 2 : -1;
  if (piece >= 0 && _pieces[static_cast<std::size_t>(piece)])
    _pieces[static_cast<std::size_t>(piece)]->set_active(false);
  // This only switches the drone's state and does not move it, so the last bullet still leaves
  // from the present shoot point.
  if (before == 1) EndSortie();
  if (!_shootPos) return;
  engine::GameObject* go = viceweapon::SpawnBullet(BulletName(), _shootPos->transform().position());
  if (auto* bullet = go ? go->get_component<ViceBullet5>() : nullptr) {
    go->transform().set_rotation(_shootPos->transform().rotation());
    bullet->_damageValue = Damage();
  }
  viceweapon::Sound("ViceBullet6");
  if (_shootEffect) {
    engine::Transform& flash = _shootEffect->transform();
    engine::Tweens& tweens = context().tweens();
    // Shots can come faster than the flash's 0.6 seconds, so the previous one is ended before the
    // scale is reset.
    tweens.kill_target(_shootEffect->id());
    flash.set_local_scale({0, 0, 1});
    tweens.sequence()
        .append(tweens.scale(flash, engine::Vec3{1, 1, 1}, 0.3f))
        .append(tweens.scale(flash, engine::Vec3{0, 0, 1}, 0.3f))
        .set_target(_shootEffect->id());
  }
}

// True means the drone was moved here and the caller must skip its own steering for this frame.
bool ViceMiniCanon::StepHome(float dt) {
  if (_homing == Homing::None || !_weapon) return false;
  engine::GameObject* dock = _weapon->Dock(_dock);
  if (!dock) {
    _homing = Homing::None;
    return false;
  }
  engine::Transform& t = transform();
  const Vec2 d = Xy(dock->transform().position());
  const Vec2 p = Xy(t.position());
  const float step = kSpeed * dt;
  if (_homing == Homing::Flying) {
    Vec2 right = Right();
    // The sum comes to three parts old heading and two parts wanted heading. Flying along (1, 0)
    // with the dock towards (0, 1) gives (3, 2), a turn of about 34 degrees in one call.
    right = Normalised((Normalised(d - p) - right) * 2 + right * 5);
    SetRight(right);
    if (Arrived(d - p, right, step)) {
      // Close enough to the dock, the drone takes over its heading and shuts the wings; the glide
      // below starts on the next call.
      SetRight(dock->transform().right());
      TurnOffWings();
      _homing = Homing::Gliding;
      _glide = 0;
    }
    right = Right();
    t.translate({right.x * step, right.y * step, 0});
    return true;
  }
  // The glide lasts one second. It blends from the present position and not from a stored start,
  // so the gap closes faster and faster, and the final value of 1 lands exactly on the dock.
  _glide = std::min(1.0f, _glide + dt);
  SetRight(Normalised(Vec2::lerp(Right(), dock->transform().right(), dt)));
  const Vec2 at = Vec2::lerp(p, d, _glide);
  t.set_position({at.x, at.y, 0});
  if (_glide >= 1) {
    _homing = Homing::None;
    // Attached to the wing first, then given the dock's local pose, which matches the dock as long
    // as that hangs from the same wing.
    if (engine::GameObject* wing = _weapon->WingOf(_dock)) game_object().set_parent(wing, false);
    t.set_local_position(dock->transform().local_position());
    t.set_local_rotation(dock->transform().local_rotation());
    // Called last, with the drone already in place, because weapon 6 may reset all four drones
    // from inside it.
    _weapon->Docked();
  }
  return true;
}

// ---- weapon 5's drone ----

void VirusVice5MiniCanon::Initi(engine::GameObject* target, float angle) {
  _target = viceweapon::Ref(target);
  _angle = angle;
  _isLerp = false;
  _isFllow = true;
  _isStartShoot = false;
  _lerpDelta = 0;
  _totalTime = 0;
  _bulletCount = kShots;
  auto* move = target ? target->get_component<splitfire::VirusMove>() : nullptr;
  // A target without a VirusMove is treated as having radius 0.5.
  _radius = move ? move->Radius() : 0.5f;
  IsControl = true;
}

void VirusVice5MiniCanon::EndSortie() {
  _isStartShoot = false;
  _isFllow = false;
  FlyHomeIfControlled();
}

float VirusVice5MiniCanon::Damage() { return context().random().range(460.0f, 500.0f); }

void VirusVice5MiniCanon::on_frame() {
  const float dt = context().time().delta();
  if (StepHome(dt)) return;
  // The timer runs only once the drone has reached its station, as the flag is tested before Tick.
  if (_isStartShoot && viceweapon::Tick(_totalTime, _shootDuration, dt)) {
    if (!_target.Alive())
      _isStartShoot = false;
    else
      Shoot();
  }
  if (!_isFllow) return;
  engine::GameObject* target = _target.Alive() ? _target.get() : nullptr;
  if (!target) {
    engine::GameObject* next = RandomVirus();
    if (!next) {
      _isStartShoot = false;
      _isFllow = false;
      FlyHomeIfControlled();
      return;
    }
    _target = viceweapon::Ref(next);
    // Back to the approach phase; the flight itself begins on the next frame.
    _isLerp = false;
    _lerpDelta = 0;
    return;
  }
  engine::Transform& t = transform();
  const Vec2 centre = Xy(target->transform().position());
  const float a = _angle * engine::kDegToRad;
  const Vec2 left{-std::cos(a), -std::sin(a)};
  // The station lies opposite the angle, 1.5 units outside the virus. With angle 0 and radius 0.5
  // it is 2 units to the left, and the aim is (1, 0), straight at the centre.
  const Vec2 station = centre + left * (_radius + 1.5f);
  const Vec2 aim = Normalised(centre - station);
  const Vec2 p = Xy(t.position());
  if (!_isLerp) {
    Vec2 right = Right();
    // A gentler turn than the flight home: from (1, 0) towards (0, 1) it comes to about 9 degrees
    // a call.
    right = Normalised(right * 5 + Normalised(Normalised(station - p) - right));
    SetRight(right);
    if (Arrived(station - p, right, kSpeed * dt)) {
      SetRight(aim);
      _isLerp = true;
      _lerpDelta = 0;
      return;
    }
    t.translate({right.x * kSpeed * dt, right.y * kSpeed * dt, 0});
    return;
  }
  _lerpDelta += 4 * dt;
  // Reached after a quarter of a second. From then on the blend stays at 1, so the drone keeps
  // exactly to its station as the virus moves, and firing is allowed.
  if (_lerpDelta >= 1) {
    _lerpDelta = 1;
    _isStartShoot = true;
  }
  SetRight(Normalised(Vec2::lerp(Right(), aim, dt)));
  const Vec2 at = Vec2::lerp(p, station, _lerpDelta);
  t.set_position({at.x, at.y, 0});
}

// ---- weapon 6's drone ----

void VirusVice6MiniCanon::Initi(engine::GameObject* target, engine::GameObject* fllower) {
  // The target may be null; on_frame then looks for another virus or sends the drone home.
  _target = viceweapon::Ref(target);
  _fllower = fllower;
  _bulletCount = kShots;
  _totalTime = 0;
  _isLerp = true;
  IsControl = true;
}

void VirusVice6MiniCanon::EndSortie() {
  _isLerp = false;
  FlyHomeIfControlled();
}

float VirusVice6MiniCanon::Damage() { return context().random().range(1100.0f, 1500.0f); }

void VirusVice6MiniCanon::on_frame() {
  const float dt = context().time().delta();
  if (StepHome(dt) || !_isLerp) return;
  // Tick comes first in the test, so a beat that falls while the target is gone is used up without
  // a shot.
  if (viceweapon::Tick(_totalTime, _shootDuration, dt) && _target.Alive()) Shoot();
  if (!_isLerp) return;  // the last shot sent it home
  engine::Transform& t = transform();
  // Kept to its ready point, so the formation follows the ship.
  if (IsControl && _fllower) {
    const Vec2 at =
        Vec2::lerp(Xy(t.position()), Xy(_fllower->transform().position()), std::min(1.0f, 6 * dt));
    t.set_position({at.x, at.y, 0});
  }
  if (engine::GameObject* target = _target.Alive() ? _target.get() : nullptr) {
    const Vec2 to = Normalised(Xy(target->transform().position()) - Xy(t.position()));
    // At dt 0.02 this covers 0.4 of the way to the target's direction; from 0.05 up the cap makes
    // the drone face it at once.
    SetRight(Normalised(Vec2::lerp(Right(), to, std::min(1.0f, 20 * dt))));
    return;
  }
  if (engine::GameObject* next = RandomVirus()) {
    _target = viceweapon::Ref(next);
    return;
  }
  _isLerp = false;
  FlyHomeIfControlled();
}

// ---- the weapons ----

int ViceDroneWeapon::IndexOf(const ViceMiniCanon& canon) const {
  for (int i = 0; i < 4; ++i)
    if (_miniCanons[static_cast<std::size_t>(i)] == &canon) return i;
  return -1;
}

void ViceDroneWeapon::resetShesu() {
  _chargeEnergyDuration = viceweapon::ChargePeriod(BaseCharge(), Fuwuqi().sheshuLv);
}

void ViceDroneWeapon::Initi() {
  for (int i = 0; i < 4; ++i) {
    ViceMiniCanon* canon = _miniCanons[static_cast<std::size_t>(i)];
    engine::GameObject* dock = Dock(i);
    if (!canon) continue;
    canon->InitiPiece(this);
    // The same reset serves both weapons, and these fields belong to the drone subclasses.
    // Clearing them keeps a docked drone from steering or shooting.
    if (auto* six = dynamic_cast<VirusVice6MiniCanon*>(canon)) {
      six->_bulletCount = 0;
      six->_totalTime = 0;
      six->_isLerp = false;
    }
    if (auto* five = dynamic_cast<VirusVice5MiniCanon*>(canon)) {
      five->_isStartShoot = false;
      five->_isFllow = false;
    }
    // Launch detached the drone from the ship, so it is attached again before the local pose is
    // set.
    if (engine::GameObject* wing = WingOf(i)) canon->game_object().set_parent(wing, false);
    if (dock) {
      canon->transform().set_local_position(dock->transform().local_position());
      canon->transform().set_local_rotation(dock->transform().local_rotation());
    }
  }
  _isEnergyFull = false;
  _totalTime = 0;
  _miniIndex = 0;
  _curPiece = -1;
  resetShesu();
}

void ViceDroneWeapon::ReIniti() {
  for (ViceMiniCanon* canon : _miniCanons)
    if (canon) {
      canon->IsControl = false;
      canon->StopHoming();
    }
}

void ViceDroneWeapon::OnUpdate() {
  if (!IsUpdate || _isEnergyFull) return;
  _totalTime += context().time().delta();
  if (_totalTime <= _chargeEnergyDuration) return;
  // Starts from -1, so a drone's pieces light as 0, 1, 2. Three pieces for each of four drones
  // make twelve periods: with a period of 0.5 the launch comes after about 6 seconds.
  ++_curPiece;
  if (ViceMiniCanon* canon = _miniCanons[static_cast<std::size_t>(std::min(_miniIndex, 3))])
    canon->ChargeEnergy(_curPiece);
  if (_curPiece > 1) {
    ++_miniIndex;
    _curPiece = -1;
  }
  _totalTime -= _chargeEnergyDuration;
  if (_miniIndex < 4) return;
  Launch();
  // The returns of the coming sortie are counted from zero.
  _backCount = 0;
  _isEnergyFull = true;
  _miniIndex = 0;
  _curPiece = -1;
}

void ViceDroneWeapon::Launch() {
  engine::Tweens& tweens = context().tweens();
  for (int i = 0; i < 4; ++i) {
    ViceMiniCanon* canon = _miniCanons[static_cast<std::size_t>(i)];
    engine::GameObject* ready = readyPoss[static_cast<std::size_t>(i)];
    if (!canon || !ready) continue;
    engine::Transform& t = canon->transform();
    tweens.local_move(t, ready->transform().local_position(), kLaunchSeconds)
        .set_target(canon->game_object().id());
    engine::GameObject* drone = &canon->game_object();
    tweens.local_rotate(t, ready->transform().local_rotation(), kLaunchSeconds)
        .set_target(drone->id())
        .on_complete([drone] { drone->set_parent(nullptr, true); });
    canon->OpenWings();
  }
  engine::Tween choose =
      tweens.delayed_call(kTargetDelay, [this] { ChooseTargets(); }).set_target(game_object().id());
  if (TargetsInRealTime()) choose.set_real_time();
}

void ViceDroneWeapon::BackToDock(ViceMiniCanon& canon) {
  const int i = IndexOf(canon);
  if (i >= 0) canon.StartHoming(i);
}

void ViceDroneWeapon::Docked() {
  // Charging resumes at the fourth landing, so the weapon relies on all four drones being set and
  // coming back.
  if (++_backCount >= 4) _isEnergyFull = false;
}

void VirusVice5Weapon::ChooseTargets() {
  const auto angles = splitfire::VirusTool::GetRandomAngles(4, 30, context().random());
  engine::GameObject* virus = RandomVirus();
  for (int i = 0; i < 4; ++i) {
    auto* canon = dynamic_cast<VirusVice5MiniCanon*>(_miniCanons[static_cast<std::size_t>(i)]);
    if (!canon) continue;
    // All four drones share one virus and differ in their angle. Without a virus or angles they
    // are sent home the usual way, so that their landings still count.
    if (virus && angles) {
      canon->Initi(virus, (*angles)[static_cast<std::size_t>(i)]);
    } else {
      canon->IsControl = true;
      BackToDock(*canon);
    }
  }
}

void VirusVice6Weapon::ChooseTargets() {
  engine::GameObject* virus = RandomVirus();
  for (int i = 0; i < 4; ++i)
    if (auto* canon = dynamic_cast<VirusVice6MiniCanon*>(_miniCanons[static_cast<std::size_t>(i)]))
      canon->Initi(virus, readyPoss[static_cast<std::size_t>(i)]);
}

void VirusVice6Weapon::Docked() {
  // The base call comes first because it counts the landing and clears the flag tested next. The
  // full reset after the fourth landing also reads the charge period again.
  ViceDroneWeapon::Docked();
  if (!_isEnergyFull) Initi();
}
