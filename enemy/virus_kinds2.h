// The kinds that act on others or on the ship: they heal, regenerate, slow the ship, swallow
// and multiply, explode, capture, drain and throw darts. Each keeps the shared injury, heal and
// death of StandardVirus where it does not depart; the template gives each its parts.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "enemy/standard_virus.h"
#include "engine/tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace splitfire {

class VirusLinkLine;
class VirusPingPongAction;
class VirusStretchAction;

// Every 1 to 3 s it links to the viruses around it (healers excepted) and heals them by 10 a
// second for 2 to 3 s, as long as they stay within its radius.
class CureVirus : public StandardVirus, public ICure {
 public:
  engine::Transform* _rotateTransform = nullptr;
  float _cureRadius = 2.6f;
  std::vector<BaseVirus*> _beCuredVirus;
  std::vector<engine::GameObject*> _lines;  // index-aligned with _beCuredVirus; null once let go
  float _duration = 0, _totalTime = 0, _cureDuration = 0, _cureTotalTime = 0;
  bool _isCure = false;

  void RunAway() override;
  float StartCure(ICure* iCure, float healthValue) override;
  void StopCure(ICure*) override {}
  void Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) override;
  void Step(float dt);

 protected:
  void on_enable() override;
  void on_frame() override;

 private:
  void Release();
  std::vector<std::uint64_t> curedIds_;  // object ids, index-aligned with _beCuredVirus
  float dt_ = 0;
};

// Heals itself by 10 a second unless it was hit in the last half second.
class RegenerativeVirus : public StandardVirus, public ICure {
 public:
  std::vector<engine::Transform*> _rotateObjects;
  float _totalTime = 0;
  bool _ishurt = false;

  void Born(VirusData virusData) override;
  void RunAway() override;
  void Injured(float damageValue, bool isEffect) override;
  float StartCure(ICure* iCure, float healthValue) override;
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  float dt_ = 0;
};

// Slows the ship while the ship is near it, with a force line to it.
class SlowDownVirus : public StandardVirus {
 public:
  engine::Transform* _rotateTransform = nullptr;
  float _slowDownRadius = 3.2f;
  engine::GameObject* _forceLine = nullptr;

  void RunAway() override;
  void Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) override;
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  void RemoveLine();
  float dt_ = 0;
};

// Eats a smaller one of its kind lying wholly inside it, is untouchable while it eats, then a
// copy of itself grows out of it.
class SwallowVirus : public StandardVirus {
 public:
  VirusPingPongAction* _top = nullptr;
  VirusPingPongAction* _bottom = nullptr;
  float _totalTime = 0, _duration = 0.1f;
  bool _isRunAway = false;  // an attempt or a meal under way
  bool _invincible = false;

  void Born(VirusData virusData) override;
  void RunAway() override;  // one swallow attempt
  void Injured(float damageValue, bool isEffect) override;
  void Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) override;
  void Step(float dt);
  std::uint32_t Life() const { return life_; }

 protected:
  void on_frame() override;

 private:
  void JawsAtRest();
  void Swallow(SwallowVirus& prey);
  void Finish(SwallowVirus* prey, std::uint32_t preyLife);
  std::uint32_t life_ = 0;  // one more at each birth: a pooled prey reborn is not the prey
  engine::Tween meal_, grow_;
  std::vector<engine::Tween> preyTweens_;
};

// Its smallest size does not die at once: it freezes, swells and flickers for 2 s, then bursts,
// hurting what is near; it pays nothing.
class ExplosiveVirus : public StandardVirus {
 public:
  std::vector<VirusStretchAction*> _stretchTransforms;
  bool _isStretch = true;
  bool _isDeath = false;

  void RunAway() override;
  void Injured(float damageValue, bool isEffect) override;
  void Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) override;
  // The burst's damage to each virus in its reach.
  float BurstDamage() const { return static_cast<float>(TotalHealth); }

 protected:
  void on_enable() override;
  void on_frame() override { RunAway(); }

 private:
  void DelayedExplosion();
  void Explode();
  engine::Tween fuse_;
  bool hurts_ = false;  // only a kill by damage lights a burst that hurts
};

// Catches up to five moving viruses onto its anchors and carries them round.
class AdsorptionVirus : public StandardVirus {
 public:
  static constexpr int kAnchors = 5;
  engine::Transform* _rotateTransform = nullptr;
  std::array<engine::Transform*, kAnchors> _corners{};
  float _totalTime = 0, _duration = 0.1f;
  std::array<bool, kAnchors> _cornerCache{};
  std::map<splitfire::VirusMove*, int> _transformCache;
  std::vector<splitfire::VirusMove*> _virusList;

  void Born(VirusData virusData) override;
  void RunAway() override;  // one capture round
  void Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) override;
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  void Place(splitfire::VirusMove& captive, int anchor);
  std::map<splitfire::VirusMove*, std::uint64_t> captiveIds_;
};

// Every 3 s it picks a random nearby virus (vampires excepted) and drains up to 1 health a
// second from it for up to 5 s.
class VampireVirus : public StandardVirus {
 public:
  engine::Transform* _rotateTransform = nullptr;
  float _vampireRadius = 2.8f;
  float _totalTime = 0, _runAwayDuration = 3, _vampireDuration = 5;
  bool _isVampire = false;
  BaseVirus* _targetVirus = nullptr;
  engine::GameObject* _vampireLine = nullptr;

  void Born(VirusData virusData) override;
  void RunAway() override;  // picks a prey
  void huifuSudu() override;
  void Death(bool isEffect, bool isDivide, bool isCoin, bool isProp) override;
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  void StopFeeding();
  std::uint64_t preyId_ = 0;  // the prey's object id
};

// Spins up every 4 to 10 s and throws three smaller darts, one into each third of the circle.
class DartVirus : public StandardVirus {
 public:
  // Darts multiply; past this many on the field a spin throws nothing.
  static constexpr int kMaxDarts = 24;
  engine::Transform* _rotateTransform = nullptr;
  float _rotateSpeed = 100, _duration = 0, _runAwayDuration = 0, _totalTime = 0;
  bool _isRunAway = false, _isSpawn = false;

  void Born(VirusData virusData) override;
  void RunAway() override;  // the throw
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  engine::Tween spin_;
};

}  // namespace splitfire
