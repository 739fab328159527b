// The three simple pools: a list of templates, a fixed number of copies per template made
// over the first frames (one template per frame), spawn by name from a first-in first-out
// idle list, and a fresh copy when that list is empty. Lists are unbounded.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "foundation/singleton.h"

// Shared body of BulletPools, EffectPools and PropPools; Self lists its templates.
template <class Self>
class NamedPools : public Singleton<Self> {
 public:
  int _originCount = 0;  // copies per template (scene)

  // Active, unparented, at whatever place it had (callers place it); null for an unknown name.
  engine::GameObject* Spawn(const std::string& str);
  void DeSpawn(engine::GameObject* obj);

  // Idle copies of a name; −1 while the name has no list yet.
  int IdleCount(const std::string& str) const;

 protected:
  void on_start() override;

 private:
  engine::Routine Preallocate();
  const std::vector<std::string>& Templates() { return static_cast<Self*>(this)->TemplateList(); }

  std::unordered_map<std::string, std::deque<engine::GameObject*>> _cache;
  std::unordered_map<std::string, std::string> _originCache;  // name -> template name
};

class BulletPools : public NamedPools<BulletPools> {
 public:
  std::vector<std::string> _bulletList;
  const std::vector<std::string>& TemplateList() const { return _bulletList; }
};

class EffectPools : public NamedPools<EffectPools> {
 public:
  std::vector<std::string> _effectList;
  const std::vector<std::string>& TemplateList() const { return _effectList; }
};

class PropPools : public NamedPools<PropPools> {
 public:
  std::vector<std::string> _propsList;
  const std::vector<std::string>& TemplateList() const { return _propsList; }
};

extern template class NamedPools<BulletPools>;
extern template class NamedPools<EffectPools>;
extern template class NamedPools<PropPools>;
