// Bins of pooled copies of named templates: preallocated, grown a few at a time, with an
// optional hard limit on the objects out and optional culling of idle copies. A pooled object
// is named like its template, and that name finds its bin again when it is returned.
//
// Scene configuration (the bins, the cull interval) is set while the object is still inactive,
// before it is first activated: the bins are initialised when the component is created.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "foundation/multicast_action.h"
#include "foundation/singleton.h"

class Pools;

// A component that plays a particle effect: how long until a self-returning copy goes back
// (the effect's main duration plus its start-lifetime multiplier).
class IRecyclableParticleSystem {
 public:
  virtual ~IRecyclableParticleSystem() = default;
  virtual float RecycleDelay() const = 0;
};

// One bin: the copies of one template.
class Pool {
 public:
  std::string Template;  // the template's name, which is also the bin's name
  int InstancesToPreallocate = 5;
  int InstancesToAllocateIfEmpty = 1;
  bool ImposeHardLimit = false;
  int HardLimit = 5;
  bool CullExcessCopies = false;
  int InstancesToMaintainInPool = 5;
  float CullInterval = 10;
  bool AutomaticallyRecycleParticleSystems = false;
  bool PersistBetweenScenes = false;

  MulticastAction<engine::GameObject&> OnSpawnedEvent;
  MulticastAction<engine::GameObject&> OnDespawnedEvent;

  void Initialize();
  // An inactive object still parented under the pools, or null (empty template, hard limit).
  engine::GameObject* Spawn();
  void Despawn(engine::GameObject& go);
  void CullExcessObjects();
  void ClearBin(bool shouldDestroyAllManagedObjects);

  int IdleCount() const { return static_cast<int>(_objectPool.size()); }
  int SpawnedCount() const { return _spawnedInstanceCount; }

 private:
  friend class Pools;

  engine::GameObject* Pop();
  void AllocateObjects(int count);

  Pools* _pools = nullptr;                       // the owner, the parent of idle copies
  std::vector<engine::GameObject*> _objectPool;  // a stack: the last returned goes out first
  int _spawnedInstanceCount = 0;
  float _timeOfLastCull = std::numeric_limits<float>::lowest();
};

class Pools : public Singleton<Pools> {
 public:
  // Scene configuration.
  std::vector<std::unique_ptr<Pool>> recycleBinCollection;
  float cullExcessObjectsInterval = 10;  // 0 or less: no culling
  bool persistBetweenScenes = false;

  // A stable id per template name, standing for the template object's instance id.
  static int TemplateInstanceId(std::string_view templateName);

  static engine::GameObject* Spawn(std::string_view objectName, engine::Vec3 position, float rotation = 0);
  static engine::GameObject* Spawn(int objectInstanceId, engine::Vec3 position, float rotation = 0);
  // By template object: `go` stands for its template (its name); without a bin, a warning and
  // a fresh copy from the template of that name.
  static engine::GameObject* Spawn(engine::GameObject& go, engine::Vec3 position, float rotation = 0);
  static void Despawn(engine::GameObject* go);
  static void DespawnAfterDelay(engine::GameObject* go, float delayInSeconds);
  // Adds and initialises a bin at run time; null (and an error) when its name is managed already.
  static Pool* ManageRecycleBin(std::unique_ptr<Pool> pool);
  static void RemoveRecycleBin(Pool& recycleBin, bool shouldDestroyAllManagedObjects);
  static Pool* RecycleBinForObjectName(std::string_view objectName);
  static Pool* RecycleBinForObject(const engine::GameObject& go);

  engine::Transform& Transform() const { return transform(); }

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  void Register(Pool& pool);
  engine::GameObject* SpawnById(int objectInstanceId, engine::Vec3 position, float rotation);
  void DespawnNow(engine::GameObject& go);
  engine::Routine CullRoutine();
  engine::Routine DespawnLater(engine::ObjectId id, float delay);

  std::unordered_map<int, Pool*> _instanceIdToRecycleBin;
  std::unordered_map<std::string, int> _poolNameToInstanceId;
};
