/*
 * Runs the frame rules of the virus kinds that act on their neighbours or on the ship. Except in
 * ExplosiveVirus, on_frame hands the frame time to Step, which keeps the phase timers and calls
 * RunAway for the kind's own act or its turning. Neighbours come from VirusesAround; where one is
 * held over several frames its object id is kept too, and Find resolves it again before use.
 * Viruses are pooled, so Born or on_enable must reset whatever the last life left behind. Death
 * first undoes what the virus did to others (links, slowing, frozen motion), then hands over to
 * the shared death.
 */
#include "enemy/virus_kinds2.h"

#include <algorithm>
#include <cmath>

#include "enemy/layers.h"
#include "enemy/virus_effects2.h"
#include "enemy/virus_heal_signs.h"
#include "enemy/virus_move.h"
#include "enemy/virus_part_actions.h"
#include "enemy/virus_sprite.h"
#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/pools.h"
#include "player/virus_player.h"
#include "waves/virus_mrg.h"

namespace splitfire {

namespace {

float FrameTime(const engine::Component& c) { return c.context().time().delta(); }

void Turn(engine::Transform* part, float degrees) {
  if (part) part->set_local_rotation(part->local_rotation() + degrees);
}

// Squared and flat: z is ignored, and callers compare it with a squared radius to spare the root.
float Distance2(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The living viruses whose bodies lie in a circle, in the physics world's order.
std::vector<BaseVirus*> VirusesAround(engine::Component& self, engine::Vec3 centre, float radius) {
  std::vector<engine::Collider*> bodies;
  self.context().physics().overlap_circle_all({centre.x, centre.y}, radius, GameLayers::VirusMask, bodies);
  std::vector<BaseVirus*> out;
  // A body may belong to something that has no BaseVirus, and a dying virus can still have a body,
  // so both are filtered out here. The asking virus itself is not: callers must skip it.
  for (engine::Collider* body : bodies)
    if (auto* virus = body->game_object().get_component<BaseVirus>(); virus && !virus->IsDeath)
      out.push_back(virus);
  return out;
}

// Stricter than IsDeath alone: a virus put back in its pool is inactive, and must not be treated
// as a target either.
bool Alive(const BaseVirus* virus) {
  return virus && !virus->IsDeath && virus->game_object().active_in_hierarchy();
}

// A virus held across frames is looked up again by its id: the boss is destroyed, not pooled,
// when it dies, and a pointer kept to it would dangle.
BaseVirus* Find(const engine::Component& self, engine::ObjectId id) {
  engine::GameObject* object = self.game_object().scene().find(id);
  return object ? object->get_component<BaseVirus>() : nullptr;
}

// The slot receives the spawned object even when it has no VirusLinkLine, so the caller can still
// return it to the pool. On a failed spawn both the slot and the result are null.
VirusLinkLine* SpawnLine(const char* kind, engine::Vec3 at, engine::GameObject*& slot) {
  slot = Pools::Spawn(kind, at);
  return slot ? slot->get_component<VirusLinkLine>() : nullptr;
}

VirusLinkLine* LineOf(engine::GameObject* line) {
  return line ? line->get_component<VirusLinkLine>() : nullptr;
}

// Clears the caller's own pointer as well, so a second call does nothing and the same line cannot
// be despawned twice.
void ReturnLine(engine::GameObject*& line) {
  if (line) Pools::Despawn(line);
  line = nullptr;
}

// The up vector turned by `degrees` about the screen normal.
engine::Vec3 UpTurned(float degrees) {
  // Positive angles turn counter-clockwise: 0 gives (0, 1), 90 gives (-1, 0).
  const float a = degrees * engine::kDegToRad;
  return {-std::sin(a), std::cos(a), 0};
}

}  // namespace

// ---- CureVirus

void CureVirus::on_enable() {
  // This kind has no Born of its own, so its reset sits here. Clearing the lists only forgets the
  // pointers; the lines themselves go back to the pool in Release, which Death calls.
  StandardVirus::on_enable();
  engine::Random& random = context().random();
  _duration = random.range(1.0f, 3.0f);
  _cureDuration = random.range(2.0f, 3.0f);
  _cureTotalTime = _totalTime = 0;
  _isCure = false;
  _beCuredVirus.clear();
  curedIds_.clear();
  _lines.clear();
}

void CureVirus::on_frame() { Step(FrameTime(*this)); }

// RunAway takes no argument, so Step must store the frame time in dt_ before calling it.
void CureVirus::RunAway() { Turn(_rotateTransform, 50 * dt_); }

// Alternates between waiting and a cure round. The targets are chosen once, when the round starts:
// a virus that comes near later has to wait for the next one.
void CureVirus::Step(float dt) {
  dt_ = dt;
  RunAway();
  const engine::Vec3 at = Position();
  if (!_isCure) {
    _totalTime += dt;
    if (_totalTime <= _duration) return;
    // Keeps the overshoot rather than zeroing: with a wait of 2 s and a clock at 2.01, 0.01 s
    // counts towards the next wait. The clock stands still during the round.
    _totalTime -= _duration;
    _isCure = true;
    for (BaseVirus* target : VirusesAround(*this, at, _cureRadius)) {
      // This also drops the healer itself, which the search finds too.
      if (dynamic_cast<CureVirus*>(target)) continue;
      _beCuredVirus.push_back(target);
      curedIds_.push_back(target->game_object().id());
      engine::GameObject* slot = nullptr;
      if (VirusLinkLine* line = SpawnLine(kCureLine, at, slot))
        line->UpdateLine(at, target->Position(), BaseVirusSprite::ColorOf(target->CurColorLevel), false, dt);
      // Pushed even when the spawn failed, because the three lists share one index. A null entry
      // means the target is let go, so a target without a line gets no healing.
      _lines.push_back(slot);
    }
    return;
  }
  _cureTotalTime += dt;
  if (_cureTotalTime >= _cureDuration) {
    Release();
    _isCure = false;
    _cureTotalTime = 0;
    _cureDuration = context().random().range(2.0f, 3.0f);
    return;
  }
  for (std::size_t i = 0; i < _beCuredVirus.size(); ++i) {
    // The id is used and not the pointer in _beCuredVirus, which may be stale by now.
    BaseVirus* target = Find(*this, curedIds_[i]);
    // A dead or pooled target only loses its line; StopCure is kept for those still alive.
    if (!Alive(target)) {
      ReturnLine(_lines[i]);
      continue;
    }
    // Measured to the target's centre: with the radius of 2.6 the squared limit is 6.76. The line
    // doubles as the mark that the target is still held.
    if (_lines[i] && Distance2(target->Position(), at) <= _cureRadius * _cureRadius) {
      // Scaled by the frame time, so a frame of 0.02 s gives 0.2 health whatever the frame rate.
      target->StartCure(this, 10 * dt);
      if (VirusLinkLine* line = LineOf(_lines[i]))
        line->UpdateLine(at, target->Position(), BaseVirusSprite::ColorOf(target->CurColorLevel), true, dt);
    } else if (_lines[i]) {
      // Out of reach: let go for the rest of this round.
      ReturnLine(_lines[i]);
      target->StopCure(this);
    }
  }
}

// Ends the round for all targets, including those let go earlier, so StopCure can reach a virus a
// second time. The ids must be read before they are cleared.
void CureVirus::Release() {
  for (engine::ObjectId id : curedIds_)
    if (BaseVirus* target = Find(*this, id); Alive(target)) target->StopCure(this);
  _beCuredVirus.clear();
  curedIds_.clear();
  for (engine::GameObject*& line : _lines) ReturnLine(line);
  _lines.clear();
}

// Heals like any virus but shows nothing: no healer ever links to a healer.
float CureVirus::StartCure(ICure* iCure, float healthValue) {
  return BaseVirus::StartCure(iCure, healthValue);
}

void CureVirus::Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) {
  // Must come before the shared death: no later Step of this life would stop the cures or return
  // the lines.
  Release();
  _isCure = false;
  StandardVirus::Death(isEffect, isDivide, isCoin, isProp);
}

// ---- RegenerativeVirus

void RegenerativeVirus::Born(VirusData virusData) {
  StandardVirus::Born(virusData);
  _ishurt = false;
  _totalTime = 0;
}

void RegenerativeVirus::on_frame() { Step(FrameTime(*this)); }

void RegenerativeVirus::RunAway() {
  for (engine::Transform* part : _rotateObjects) Turn(part, 80 * dt_);
}

// Heals itself on each frame until a hit sets _ishurt; then _totalTime runs down, and healing
// resumes on the frame after it drops below zero.
void RegenerativeVirus::Step(float dt) {
  dt_ = dt;
  RunAway();
  if (!_ishurt) {
    StartCure(this, 10 * dt);
    return;
  }
  _totalTime -= dt;
  if (_totalTime >= 0) return;
  _ishurt = false;
  // Health is a float sum and may not land exactly on the total, so a gap of up to 0.1 counts as
  // full. StartCure uses the same margin to stop the signs.
  if (std::abs(Health() - static_cast<float>(TotalHealth)) > 0.1f)
    VirusHealSigns::Start(game_object(), static_cast<ICure*>(this));
}

void RegenerativeVirus::Injured(float damageValue, bool isEffect) {
  StandardVirus::Injured(damageValue, isEffect);
  // A hit that killed it must not start the pause or touch the signs of a virus already handed to
  // its death.
  if (IsDeath) return;
  VirusHealSigns::Stop(game_object(), static_cast<ICure*>(this));
  // Set afresh by each hit, not added up: hits 0.3 s apart keep the regrowth off until half a
  // second after the last one.
  _totalTime = 0.5f;
  _ishurt = true;
}

// A healer healing it shows no signs of its own; only its own regrowth does, until it is full.
float RegenerativeVirus::StartCure(ICure* iCure, float healthValue) {
  const float healed = BaseVirus::StartCure(iCure, healthValue);
  UpdateColour();
  if (std::abs(Health() - static_cast<float>(TotalHealth)) < 0.1f)
    VirusHealSigns::Stop(game_object(), static_cast<ICure*>(this));
  return healed;
}

// ---- SlowDownVirus

void SlowDownVirus::on_frame() { Step(FrameTime(*this)); }

void SlowDownVirus::RunAway() { Turn(_rotateTransform, 50 * dt_); }

// Decides anew on each frame whether the ship is in reach. AddDecelerate and RemoveDecelerate are
// therefore repeated for the same virus while nothing changes, and must put up with that.
void SlowDownVirus::Step(float dt) {
  dt_ = dt;
  RunAway();
  VirusPlayer* ship = VirusPlayer::instance;
  if (!ship || !ship->game_object().active_in_hierarchy()) {
    RemoveLine();
    return;
  }
  const engine::Transform* anchor = ship->SlowTransform() ? ship->SlowTransform() : &ship->transform();
  const engine::Vec3 e = anchor->position();
  const engine::Vec3 at = Position();
  // Reach is measured to a point 0.85 above the anchor, though the line is drawn to the anchor
  // itself. With a radius of 3.2, a virus 4 above the anchor is 3.15 away and slows the ship; one
  // 2.4 below it is 3.25 away and does not.
  if (Distance2(at, {e.x, e.y + 0.85f, 0}) < _slowDownRadius * _slowDownRadius) {
    // One line is kept for the whole stay in reach and only updated; spawning without this test
    // would take a new one from the pool on each frame.
    if (!_forceLine) _forceLine = Pools::Spawn(kForceLine, at);
    if (VirusLinkLine* line = LineOf(_forceLine))
      line->UpdateLine(at, e, engine::Color::hex(0x81D4FA, 0.8f), true, dt);
    ship->AddDecelerate(this);
  } else {
    RemoveLine();
    ship->RemoveDecelerate(this);
  }
}

void SlowDownVirus::RemoveLine() { ReturnLine(_forceLine); }

void SlowDownVirus::Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) {
  // Both the line and the slowing are undone here, since Step will not run again in this life to
  // notice that the ship is free.
  RemoveLine();
  if (VirusPlayer::instance) VirusPlayer::instance->RemoveDecelerate(this);
  StandardVirus::Death(isEffect, isDivide, isCoin, isProp);
}

// ---- SwallowVirus

void SwallowVirus::JawsAtRest() {
  if (_top) _top->Initi({0, -0.4f, 0}, {0, 0, 0}, 0.5f);
  if (_bottom) _bottom->Initi({0, 0.32f, 0}, {0, 0, 0}, 0.5f);
}

void SwallowVirus::Born(VirusData virusData) {
  // Tweens left from the last life must go first, or their callbacks would move or unlock the
  // newborn.
  meal_.kill();
  grow_.kill();
  for (engine::Tween& t : preyTweens_) t.kill();
  preyTweens_.clear();
  StandardVirus::Born(virusData);
  // Finish compares this number with the one noted when the meal began, to tell a prey from a
  // later virus in the same pooled object.
  ++life_;
  JawsAtRest();
  // As a prey it may have been spun by its eater, so the angle has to be reset.
  transform().set_local_rotation(0);
  _duration = 0.1f;
  _totalTime = 0;
  _isRunAway = false;
  _invincible = false;
}

void SwallowVirus::on_frame() { Step(FrameTime(*this)); }

// Tries to swallow about every 0.1 s. _isRunAway blocks further tries: RunAway clears it when
// nothing fits, otherwise it stays set through the meal until the copy has grown. The jaws move in
// either case.
void SwallowVirus::Step(float dt) {
  if (!_isRunAway) {
    _totalTime += dt;
    if (_totalTime > _duration) {
      _totalTime -= _duration;
      _isRunAway = true;
      RunAway();
    }
  }
  if (_top) _top->OnUpdate(dt);
  if (_bottom) _bottom->OnUpdate(dt);
}

// Looks only at the nearest of its kind. If that one does not fit, the attempt fails even when
// another would.
void SwallowVirus::RunAway() {
  const splitfire::VirusMove* move = VirusMove();
  const float R = move ? move->Radius() : 0;
  const engine::Vec3 at = Position();
  SwallowVirus* nearest = nullptr;
  float best = R * R;
  for (BaseVirus* other : VirusesAround(*this, at, R)) {
    auto* swallow = dynamic_cast<SwallowVirus*>(other);
    if (!swallow || swallow == this) continue;
    const float d2 = Distance2(other->Position(), at);
    if (d2 < best) best = d2, nearest = swallow;
  }
  if (nearest) {
    const float D = std::sqrt(best);
    const float r = nearest->VirusMove() ? nearest->VirusMove()->Radius() : 0;
    // The prey's circle must lie wholly inside this one: with R = 1 and r = 0.5, a distance of 0.4
    // passes (0.9) and 0.6 fails (1.1). The prey must also have both a lower split level and less
    // health, so two viruses cannot each qualify to eat the other.
    if (R >= D + r && nearest->SplitLevel < SplitLevel && nearest->Health() < Health()) {
      Swallow(*nearest);
      return;
    }
  }
  _isRunAway = false;
}

void SwallowVirus::Swallow(SwallowVirus& prey) {
  _invincible = true;
  // Both stop moving of their own accord for the meal; Finish or Death gives this one its motion
  // back.
  if (splitfire::VirusMove* move = VirusMove()) move->IsUpdate = false;
  if (splitfire::VirusMove* move = prey.VirusMove()) move->IsUpdate = false;
  if (_top) _top->Initi({0, -0.6f, 0}, {0, 0, 0}, 0.2f);
  if (_bottom) _bottom->Initi({0, 0.48f, 0}, {0, 0, 0}, 0.2f);
  engine::Tweens& tweens = context().tweens();
  engine::Transform& p = prey.transform();
  const engine::ObjectId preyId = prey.game_object().id();
  preyTweens_.clear();
  preyTweens_.push_back(
      tweens.value(0, 540, 0.8f, [&p](float a) { p.set_local_rotation(a); }).set_target(preyId));
  preyTweens_.push_back(tweens.scale(p, engine::Vec3{0, 0, 1}, 1).set_target(preyId));
  // The meal outlasts the prey's spin (0.8 s) and shrinking (1 s). The prey's life number is
  // copied now, because its object may be serving another life when Finish runs.
  meal_ = tweens.delayed_call(3, [this, prey = &prey, life = prey.Life()] { Finish(prey, life); })
              .set_real_time()
              .set_target(game_object().id());
}

// Ends the meal: frees the eater, removes the prey if it is still the same living one, then spawns
// the copy. The copy is made even when the prey had already died.
void SwallowVirus::Finish(SwallowVirus* prey, std::uint32_t preyLife) {
  if (splitfire::VirusMove* move = VirusMove()) move->IsUpdate = true;
  _invincible = false;
  // A prey shot dead meanwhile (or already back in a new life) is not killed twice.
  if (prey->Life() == preyLife && !prey->IsDeath) {
    VirusMrg::Instance().MinusVirusCount(prey->game_object());
    prey->Death(false, false, false, false);
  }
  JawsAtRest();
  engine::Random& random = context().random();
  // The copy keeps the eater's colour and split level, but its health is drawn anew for the
  // current level, not taken from the eater.
  const int health = VirusTool::GetVirusHealthByColorLevel(kindName, VirusGameDataAdapter::GetLevel(),
                                                           CurColorLevel, random);
  const engine::Vec3 direction = UpTurned(random.range(0.0f, 360.0f));
  engine::GameObject* copy = VirusMrg::Instance().SpawnVirus(
      kindName, VirusData{CurColorLevel, health, 4, direction, SplitLevel}, Position(), true);
  if (!copy) {
    // Without a copy there is no growth tween to clear the flag, so it is cleared here, or this
    // virus would not try again.
    _isRunAway = false;
    return;
  }
  const float size = VirusTool::GetScaleByLevel(SplitLevel);
  // Starts at zero size and grows to the scale of its split level in half a second; the eater may
  // hunt again only when that is done.
  copy->transform().set_local_scale({0, 0, 1});
  grow_ = context()
              .tweens()
              .scale(copy->transform(), engine::Vec3{size, size, 1}, 0.5f)
              .set_target(copy->id())
              .on_complete([this, life = life_] {
                // The growth may end after the eater has been reborn; the flag then belongs to the
                // new life and is left alone.
                if (life == life_) _isRunAway = false;
              });
}

void SwallowVirus::Injured(float damageValue, bool isEffect) {
  if (_invincible) return;
  StandardVirus::Injured(damageValue, isEffect);
}

void SwallowVirus::Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) {
  // A clean-up in the middle of a meal ends it here, not in the virus's next life.
  meal_.kill();
  // The meal had frozen the motion and Finish will no longer run, so it is switched back on here.
  if (splitfire::VirusMove* move = VirusMove()) move->IsUpdate = true;
  StandardVirus::Death(isEffect, isDivide, isCoin, isProp);
}

// ---- ExplosiveVirus

void ExplosiveVirus::on_enable() {
  StandardVirus::on_enable();
  // A fuse from the last life would otherwise go on scaling this one and despawn it at the end.
  fuse_.kill();
  _isStretch = true;
  _isDeath = false;
}

void ExplosiveVirus::RunAway() {
  if (!_isStretch) return;
  const float dt = FrameTime(*this);
  for (VirusStretchAction* part : _stretchTransforms) part->OnUpdate(dt);
}

void ExplosiveVirus::Injured(float damageValue, bool isEffect) {
  // Once the fuse burns, further hits change nothing.
  if (_isDeath) return;
  StandardVirus::Injured(damageValue, isEffect);
}

void ExplosiveVirus::Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) {
  // Larger sizes take the shared death; only split level 0 lights the fuse.
  if (SplitLevel > 0) {
    StandardVirus::Death(isEffect, isDivide, isCoin, isProp);
    return;
  }
  // Death can be called again while the fuse burns; without this the fuse would be lit anew and
  // hurts_ overwritten.
  if (_isDeath) return;
  // The clean-ups of a level end still burst, but harmlessly: a won level must not cost the ship.
  hurts_ = isEffect;
  CountBounty();
  // Goes straight to BaseVirus, past the shared StandardVirus death, because the object must stay
  // on the field for the fuse. Explode hands it back to the pool.
  BaseVirus::Death(false, false, false, false);
  DelayedExplosion();
}

void ExplosiveVirus::DelayedExplosion() {
  if (splitfire::VirusMove* move = VirusMove()) move->IsUpdate = false;
  _isStretch = false;
  _isDeath = true;
  // The swelling is added to the scale at this moment, so it must be read before the tween starts
  // changing it.
  const float s = transform().local_scale().x;
  fuse_ = context()
              .tweens()
              .value(0, 100, 2,
                     [this, s](float t) {
                       const int a = static_cast<int>(t);
                       // In the first half the size dips by 0.03 except at multiples of 5, in the
                       // second half at each odd step, so the flicker quickens. From a scale of 1,
                       // step 50 gives 1.1, step 51 gives 1.072 and step 100 gives 1.2.
                       const bool flicker = a <= 50 ? a % 5 != 0 : a % 2 != 0;
                       const float k = a / 500.0f + s - (flicker ? 0.03f : 0.0f);
                       transform().set_local_scale({k, k, 1});
                     })
              .set_target(game_object().id())
              .on_complete([this] { Explode(); });
}

void ExplosiveVirus::Explode() {
  const engine::Vec3 at = Position();
  engine::GameObject* burst = Pools::Spawn(kExplosiveEffect, at);
  // A harmless burst keeps its look but has its body switched off, and no neighbour is injured.
  if (!hurts_) {
    if (auto* effect = burst ? burst->get_component<VirusBurst>() : nullptr; effect && effect->_body)
      effect->_body->set_enabled(false);
    Pools::Despawn(&game_object());
    return;
  }
  const float damage = BurstDamage();
  // The list was gathered before the first injury, so death is tested again for each virus just
  // before it is hit.
  for (BaseVirus* other : VirusesAround(*this, at, VirusBurst::kRadius))
    if (other != this && !other->IsDeath) other->Injured(damage, true);
  Pools::Despawn(&game_object());
}

// ---- AdsorptionVirus

void AdsorptionVirus::Born(VirusData virusData) {
  StandardVirus::Born(virusData);
  _totalTime = 0;
  _duration = 0.1f;
  _cornerCache = {};
  _transformCache.clear();
  _virusList.clear();
  captiveIds_.clear();
}

void AdsorptionVirus::on_frame() { Step(FrameTime(*this)); }

// Sets the captive beyond its anchor, along the line from this virus's centre, and further out the
// larger it is. A captive radius of 0.8 gives k = 0.5, so an anchor 1 away puts it at 1.5. A
// missing anchor leaves the captive where it is.
void AdsorptionVirus::Place(splitfire::VirusMove& captive, int anchor) {
  const engine::Transform* corner = _corners[static_cast<std::size_t>(anchor)];
  if (!corner) return;
  const engine::Vec3 c = Position(), a = corner->position();
  const float k = captive.Radius() * 0.5f + 0.1f;
  captive.transform().set_position({a.x + (a.x - c.x) * k, a.y + (a.y - c.y) * k, 0});
}

void AdsorptionVirus::Step(float dt) {
  // Lost captives must go before the others are placed. The id lookup comes first, as the pointer
  // may no longer be valid; after it fails, the pointer serves only as a map key to free the
  // anchor.
  std::erase_if(_virusList, [this](splitfire::VirusMove* captive) {
    if (Find(*this, captiveIds_[captive]) && captive->game_object().active_in_hierarchy()) return false;
    captiveIds_.erase(captive);
    _cornerCache[static_cast<std::size_t>(_transformCache[captive])] = false;
    _transformCache.erase(captive);
    return true;
  });
  Turn(_rotateTransform, 50 * dt);
  _totalTime += dt;
  if (_totalTime > _duration) {
    _totalTime -= _duration;
    RunAway();
  }
  // Comes after the turn, so the captives follow the anchors to their new places within the same
  // frame.
  for (splitfire::VirusMove* captive : _virusList) Place(*captive, _transformCache[captive]);
}

void AdsorptionVirus::RunAway() {
  splitfire::VirusMove* own = VirusMove();
  if (!own) return;
  const float radius = transform().local_scale().x * own->Radius();
  for (BaseVirus* other : VirusesAround(*this, Position(), radius)) {
    // Searched again for each candidate, since the last capture may have taken an anchor; with
    // none left the round ends.
    const auto free = std::find(_cornerCache.begin(), _cornerCache.end(), false);
    if (free == _cornerCache.end()) return;
    splitfire::VirusMove* move = other->VirusMove();
    // A virus whose motion is already off is skipped: another of this kind, or a meal, may be
    // holding it. Its own kind is not caught, so clusters do not nest.
    if (other == this || !move || !move->IsUpdate || _transformCache.count(move) ||
        dynamic_cast<AdsorptionVirus*>(other))
      continue;
    const int anchor = static_cast<int>(free - _cornerCache.begin());
    move->IsUpdate = false;
    Place(*move, anchor);
    *free = true;
    _virusList.push_back(move);
    captiveIds_[move] = other->game_object().id();
    _transformCache[move] = anchor;
    // Taken over all the captives held, not just the new one. With captives of radius 0.3 and 0.5
    // and an own radius of 0.8, the border becomes 2 * 0.5 + 0.8 + 0.2 = 2.0.
    float largest = 0;
    for (splitfire::VirusMove* captive : _virusList) largest = std::max(largest, captive->Radius());
    // The cluster leaves at the bottom and comes back from the top as one.
    own->BorderRadius = 2 * largest + own->Radius() + 0.2f;
  }
}

void AdsorptionVirus::Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) {
  // Captives still on the field get their own motion back. This needs the ids, so it comes before
  // the lists are cleared.
  for (splitfire::VirusMove* captive : _virusList)
    if (Find(*this, captiveIds_[captive]) && captive->game_object().active_in_hierarchy())
      captive->IsUpdate = true;
  _virusList.clear();
  captiveIds_.clear();
  _transformCache.clear();
  _cornerCache = {};
  StandardVirus::Death(isEffect, isDivide, isCoin, isProp);
}

// ---- VampireVirus

void VampireVirus::Born(VirusData virusData) {
  StandardVirus::Born(virusData);
  _vampireDuration = 5;
  _runAwayDuration = 3;
  _totalTime = 0;
  _isVampire = false;
  _targetVirus = nullptr;
}

void VampireVirus::on_frame() { Step(FrameTime(*this)); }

void VampireVirus::huifuSudu() {
  if (splitfire::VirusMove* move = VirusMove()) move->Speed(move->Speed() * 2);
}

void VampireVirus::RunAway() {
  const engine::Vec3 at = Position();
  std::vector<BaseVirus*> prey;
  for (BaseVirus* other : VirusesAround(*this, at, _vampireRadius))
    if (!dynamic_cast<VampireVirus*>(other)) prey.push_back(other);
  // Step has already zeroed the clock, so a search that finds nobody is repeated only after
  // another full wait.
  if (prey.empty()) return;
  _targetVirus = prey[static_cast<std::size_t>(context().random().range(0, static_cast<int>(prey.size())))];
  preyId_ = _targetVirus->game_object().id();
  _isVampire = true;
  engine::GameObject* slot = nullptr;
  if (VirusLinkLine* line = SpawnLine(kVampireLine, at, slot))
    line->UpdateLine(at, _targetVirus->Position(), engine::Color::hex(0xE53935, 0.85f), false, 0);
  _vampireLine = slot;
}

// One clock serves both phases: the wait for a prey, then the feeding. Feeding ends when its time
// is up, or when the prey dies, is pooled or gets out of reach.
void VampireVirus::Step(float dt) {
  if (context().input().key_down(engine::Key::Space)) {
    Injured(1, false);
    if (IsDeath) return;
  }
  _totalTime += dt;
  if (!_isVampire) {
    if (_totalTime > _runAwayDuration) {
      _totalTime = 0;
      RunAway();
    }
    return;
  }
  if (_totalTime > _vampireDuration) {
    _isVampire = false;
    _totalTime = 0;
    StopFeeding();
    return;
  }
  const engine::Vec3 at = Position();
  BaseVirus* prey = Find(*this, preyId_);
  if (!Alive(prey) || Distance2(prey->Position(), at) >= _vampireRadius * _vampireRadius) {
    _isVampire = false;
    StopFeeding();
    return;
  }
  // Copied before the bite, because the bite may kill the prey and the line is still drawn
  // afterwards.
  const engine::Vec3 preyAt = prey->Position();
  // Asks for dt health, thus 1 a second, and bites the prey for exactly what StartCure returns. If
  // 0.02 was asked and only 0.005 came back, the prey loses 0.005 and the bite does not count as
  // full.
  const float healed = StartCure(nullptr, dt);
  // A whole bite, up to the rounding of the health's float sum.
  const bool full = healed >= dt * 0.999f;
  // Also when nothing was healed: a full vampire still bites.
  prey->Injured(healed, false);
  if (VirusLinkLine* line = LineOf(_vampireLine))
    line->UpdateLine(at, preyAt, engine::Color::hex(0xE53935, 0.85f), full, dt);
  if (!full)
    VirusHealSigns::Stop(game_object(), static_cast<ICure*>(nullptr));
  else
    Turn(_rotateTransform, 200 * dt);
}

void VampireVirus::StopFeeding() {
  ReturnLine(_vampireLine);
  _targetVirus = nullptr;
  // Null is the healer's key here, matching the StartCure call in Step, since this kind is no
  // ICure itself.
  StopCure(nullptr);
}

void VampireVirus::Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) {
  ReturnLine(_vampireLine);
  _targetVirus = nullptr;
  _isVampire = false;
  StandardVirus::Death(isEffect, isDivide, isCoin, isProp);
}

// ---- DartVirus

void DartVirus::Born(VirusData virusData) {
  spin_.kill();
  StandardVirus::Born(virusData);
  engine::Random& random = context().random();
  _totalTime = 0;
  _rotateSpeed = 100;
  _isRunAway = false;
  _isSpawn = false;
  _duration = random.range(4.0f, 10.0f);
  _runAwayDuration = random.range(1.0f, 3.0f);
  // A spin cut short in the last life can leave the part shrunken.
  if (_rotateTransform) _rotateTransform->set_local_scale({1, 1, 1});
}

void DartVirus::on_frame() { Step(FrameTime(*this)); }

// Waits at a speed of 100, then gains 500 a second, reaching 1000 after 1.8 s, which is also how
// long the part takes to shrink. There it throws once and keeps spinning up for _runAwayDuration,
// before the speed sinks back to 100.
void DartVirus::Step(float dt) {
  Turn(_rotateTransform, _rotateSpeed * dt);
  engine::Tweens& tweens = context().tweens();
  if (!_isRunAway) {
    _rotateSpeed = std::max(_rotateSpeed - 500 * dt, 100.0f);
    _totalTime += dt;
    if (_totalTime > _duration) {
      _isRunAway = _isSpawn = true;
      _totalTime = 0;
      if (_rotateTransform)
        spin_ =
            tweens.scale(*_rotateTransform, engine::Vec3{0.8f, 0.8f, 1}, 1.8f).set_target(game_object().id());
    }
    return;
  }
  _rotateSpeed += 500 * dt;
  if (_rotateSpeed < 1000) return;
  // The speed stays above 1000 for many frames; this flag keeps it to one throw per spin.
  if (_isSpawn) {
    RunAway();
    _isSpawn = false;
    spin_.kill();
    if (_rotateTransform)
      spin_ = tweens.scale(*_rotateTransform, engine::Vec3{1, 1, 1}, 1.8f).set_target(game_object().id());
  }
  _totalTime += dt;
  if (_totalTime >= _runAwayDuration) _isRunAway = false;
}

void DartVirus::RunAway() {
  VirusMrg& mrg = VirusMrg::Instance();
  const int darts =
      static_cast<int>(std::count_if(mrg._virusObjects.begin(), mrg._virusObjects.end(),
                                     [](engine::GameObject* v) { return v->get_component<DartVirus>(); }));
  // Counts this virus too, and throws all three or none: with 21 on the field the throw brings
  // them to 24, with 22 it is left out.
  if (darts + 3 > kMaxDarts) return;
  engine::Random& random = context().random();
  const int level = VirusGameDataAdapter::GetLevel();
  const splitfire::VirusMove* move = VirusMove();
  const float speed = move ? move->OriginSpeed : 0;
  const engine::Vec3 at = Position();
  // Each dart gets a random angle in its own third, so the three spread round the circle however
  // the draws fall.
  for (int k : {0, 120, 240}) {
    const float a = static_cast<float>(random.range(k, k + 120)) * engine::kDegToRad;
    const int colour = VirusTool::GetColorLevel(CurColorLevel, random);
    // Drawn from the dart's own new colour, so the colour has to be chosen first.
    const int health = VirusTool::GetVirusHealthByColorLevel(kindName, level, colour, random);
    mrg.SpawnVirus(
        kindName,
        VirusData{colour, health, speed, {std::cos(a), std::sin(a), 0}, std::max(SplitLevel - 1, 0)}, at,
        true);
  }
}

}  // namespace splitfire
