/*
 * Runs the timed buffs of one virus, changing its speed or scale a little each frame. VirusBuffMrg
 * owns the buffs in _buffs and finds them by kind through _cache, which holds at most one of each
 * kind. A stop only turns the ramp round; the buff removes itself once its factor is back at 1.
 */
#include "enemy/virus_buff_mrg.h"

#include <algorithm>

#include "enemy/virus_move.h"
#include "engine/context.h"
#include "engine/object.h"

namespace splitfire {

BaseVirusBuff::BaseVirusBuff(engine::GameObject& target, VirusBuffKind kind)
    : Target(&target), VirusPropEnum(kind), _buffMrg(target.get_component<VirusBuffMrg>()) {}

bool BaseVirusBuff::Ramp(float dt, float peak, float rate) {
  const bool up = peak > 1;
  if (_isActive) {
    // With peak 2 and rate 2, a frame of 0.1 s takes the factor from 1 to 1.2, and it is held at 2
    // after half a second.
    factor_ = up ? std::min(factor_ + rate * dt, peak) : std::max(factor_ - rate * dt, peak);
    return true;
  }
  factor_ += up ? -rate * dt : rate * dt;
  if (up ? factor_ > 1 : factor_ < 1) return true;
  // Overshoot is cut to exactly 1, so the caller's last update takes the whole buff out again.
  factor_ = 1;
  return false;
}

SpeedVirusBuff::SpeedVirusBuff(engine::GameObject& target, VirusBuffKind kind)
    : BaseVirusBuff(target, kind), _virusMove(target.get_component<splitfire::VirusMove>()) {}

void SpeedVirusBuff::OnUpdate(float dt) {
  const bool weaken = VirusPropEnum == VirusBuffKind::Weaken;
  const float before = factor_;
  const bool held = Ramp(dt, weaken ? 0.5f : 2.0f, weaken ? 1.0f : 2.0f);
  // Speed 3 under factor 1.2 becomes 3 / 1.2 × 1.4 = 3.5 when the factor rises to 1.4; changes
  // from elsewhere survive.
  if (_virusMove) _virusMove->Speed(_virusMove->Speed() / before * factor_);
  if (!held && _buffMrg) _buffMrg->RemoveBuff(VirusPropEnum);
}

void BiggerVirusBuff::OnUpdate(float dt) {
  const float before = factor_;
  const bool held = Ramp(dt, 2.0f, 2.0f);
  engine::Transform& t = Target->transform();
  const engine::Vec3 s = t.local_scale();
  t.set_local_scale({s.x / before * factor_, s.y / before * factor_, 1});
  if (!held && _buffMrg) _buffMrg->RemoveBuff(VirusPropEnum);
}

void VirusBuffMrg::Initi() {
  // The buffs go without ramping back: their factors are not divided out of speed or scale here.
  _buffs.clear();
  _cache = {};
}

bool VirusBuffMrg::AddBuff(VirusBuffKind kind) {
  if (HasBuff(kind)) return false;
  std::unique_ptr<BaseVirusBuff> buff;
  if (kind == VirusBuffKind::Bigger)
    buff = std::make_unique<BiggerVirusBuff>(game_object(), kind);
  else
    buff = std::make_unique<SpeedVirusBuff>(game_object(), kind);
  _cache[Index(kind)] = buff.get();
  _buffs.push_back(std::move(buff));
  return true;
}

void VirusBuffMrg::StopBuff(VirusBuffKind kind) {
  if (BaseVirusBuff* buff = _cache[Index(kind)]) buff->Stop();
}

void VirusBuffMrg::RemoveBuff(VirusBuffKind kind) {
  BaseVirusBuff* buff = _cache[Index(kind)];
  if (!buff) return;
  _cache[Index(kind)] = nullptr;
  // A buff removes itself from its own update: it is freed once the frame's loop is past it.
  if (!stepping_) std::erase_if(_buffs, [buff](const auto& held) { return held.get() == buff; });
}

void VirusBuffMrg::Step(float dt) {
  stepping_ = true;
  // The loop goes by index because an update may add a buff and move the vector's storage; one
  // removed earlier in the frame is skipped.
  for (std::size_t i = 0; i < _buffs.size(); ++i)
    if (_cache[Index(_buffs[i]->VirusPropEnum)] == _buffs[i].get()) _buffs[i]->OnUpdate(dt);
  stepping_ = false;
  // Pointers are compared, not kinds, so a new buff that took over a removed one's slot is kept.
  std::erase_if(_buffs,
                [this](const auto& held) { return _cache[Index(held->VirusPropEnum)] != held.get(); });
}

void VirusBuffMrg::on_frame() { Step(context().time().delta()); }

}  // namespace splitfire
