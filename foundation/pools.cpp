/*
 * Lends out copies of templates and takes them back, with Pools routing each request to the Pool
 * that holds the stack of idle copies. A request goes from a name to an id to a bin; SpawnById
 * then detaches, places and activates what Pool::Spawn hands over, while DespawnNow finds the bin
 * by the object's name and parents the copy under the pools again. The two lookup maps must change
 * together, and a bin needs its _pools pointer before it can allocate. Timed returns and culling
 * run as routines on the Pools component.
 */
#include "foundation/pools.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/scene.h"

// ---- Pool ------------------------------------------------------------------------------

void Pool::Initialize() {
  // A negative count would turn into a huge unsigned size, hence the floor of 0.
  _objectPool.reserve(std::max(0, InstancesToPreallocate));
  AllocateObjects(InstancesToPreallocate);
}

void Pool::AllocateObjects(int count) {
  // The limit caps idle copies here: with HardLimit 5, 3 idle and 4 asked for, 2 are made. A
  // result of 0 or less makes none.
  if (ImposeHardLimit && IdleCount() + count > HardLimit) count = HardLimit - IdleCount();
  engine::GameObject& parent = _pools->game_object();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = parent.scene().instantiate(Template, &parent);
    if (!copy) continue;  // unknown template: the scene has logged it
    copy->set_name(Template);
    copy->set_active(false);
    _objectPool.push_back(copy);
  }
}

engine::GameObject* Pool::Pop() {
  // An empty stack is refilled and the loop goes round once more to take from it. With a hard
  // limit, the number of objects out is tested before each attempt.
  while (!ImposeHardLimit || _spawnedInstanceCount < HardLimit) {
    if (!_objectPool.empty()) {
      ++_spawnedInstanceCount;
      engine::GameObject* go = _objectPool.back();
      _objectPool.pop_back();
      return go;
    }
    std::size_t before = _objectPool.size();
    AllocateObjects(InstancesToAllocateIfEmpty);
    // Nothing was added, for instance because the template is unknown or the allocation count is
    // 0; giving up here keeps the loop from running forever.
    if (_objectPool.size() == before) return nullptr;
  }
  return nullptr;
}

engine::GameObject* Pool::Spawn() {
  engine::GameObject* go = Pop();
  if (!go) return nullptr;
  // Handlers see the object still inactive and under the pools, since SpawnById places and
  // activates it only after this method returns.
  OnSpawnedEvent.Invoke(*go);
  if (AutomaticallyRecycleParticleSystems) {
    const IRecyclableParticleSystem* particles = nullptr;
    for (const auto& c : go->components())
      if ((particles = dynamic_cast<const IRecyclableParticleSystem*>(c.get()))) break;
    if (particles)
      Pools::DespawnAfterDelay(go, particles->RecycleDelay());
    else
      engine::log_error(
          "automaticallyRecycleParticleSystems is true but there is no ParticleSystem on this GameObject!");
  }
  return go;
}

void Pool::Despawn(engine::GameObject& go) {
  go.set_active(false);
  --_spawnedInstanceCount;
  // Pushed before the event, so handlers already find the object counted as idle.
  _objectPool.push_back(&go);
  OnDespawnedEvent.Invoke(go);
}

void Pool::CullExcessObjects() {
  if (!CullExcessCopies || IdleCount() <= InstancesToMaintainInPool) return;
  float now = static_cast<float>(_pools->context().time().time());
  // _timeOfLastCull starts at the lowest float, so the first pass with an excess is not held back
  // by the interval.
  if (!(now > _timeOfLastCull + CullInterval)) return;
  _timeOfLastCull = now;
  // Removes about half the excess per pass: 10 idle with 5 kept become 7, then 5.
  for (int counter = InstancesToMaintainInPool; counter <= IdleCount(); ++counter) {
    engine::GameObject* go = _objectPool.back();
    _objectPool.pop_back();
    go->scene().destroy(*go);
  }
}

// Touches idle copies only. Without the flag they are merely forgotten by the bin and stay in the
// scene.
void Pool::ClearBin(bool shouldDestroyAllManagedObjects) {
  while (!_objectPool.empty()) {
    engine::GameObject* go = _objectPool.back();
    _objectPool.pop_back();
    if (shouldDestroyAllManagedObjects) go->scene().destroy(*go);
  }
}

// ---- Pools -----------------------------------------------------------------------------

int Pools::TemplateInstanceId(std::string_view templateName) {
  static std::unordered_map<std::string, int> ids;
  // The size is read before the insertion, so the first name gets 1, the second 2, and a known
  // name keeps its id. Asking about a new name is enough to give it one.
  auto [at, added] = ids.try_emplace(std::string(templateName), static_cast<int>(ids.size()) + 1);
  return at->second;
}

void Pools::on_create() {
  for (auto& pool : recycleBinCollection) {
    if (!pool || pool->Template.empty()) continue;
    // A skipped duplicate stays in the collection with a null _pools, which is how CullRoutine
    // knows to pass over it.
    if (_poolNameToInstanceId.count(pool->Template)) {
      engine::log_error("Pools: two recycle bins use the template (" + pool->Template +
                        "); only the first is managed");
      continue;
    }
    // Must precede Initialize, which reaches the parent object and the scene through this pointer.
    pool->_pools = this;
    pool->Initialize();
    Register(*pool);
  }
  // PersistBetweenScenes: this engine has one scene, so there is nothing to keep across.
  Singleton<Pools>::PersistBetweenScenes = persistBetweenScenes;
  if (cullExcessObjectsInterval > 0) start_routine(CullRoutine());
}

void Pools::on_destroy() { Singleton<Pools>::on_destroy(); }

void Pools::Register(Pool& pool) {
  int id = TemplateInstanceId(pool.Template);
  _instanceIdToRecycleBin[id] = &pool;
  _poolNameToInstanceId[pool.Template] = id;
}

engine::Routine Pools::CullRoutine() {
  for (;;) {
    // Each bin also applies its own CullInterval: with passes every 10 seconds and a CullInterval
    // of 25, a bin with a lasting excess is culled at about 0, 30 and 60 seconds.
    for (auto& pool : recycleBinCollection)
      if (pool && pool->_pools) pool->CullExcessObjects();
    co_await engine::seconds(cullExcessObjectsInterval);
  }
}

engine::GameObject* Pools::SpawnById(int objectInstanceId, engine::Vec3 position, float rotation) {
  auto found = _instanceIdToRecycleBin.find(objectInstanceId);
  if (found == _instanceIdToRecycleBin.end()) return nullptr;
  engine::GameObject* go = found->second->Spawn();
  if (!go) return nullptr;
  // The copy is detached and placed while inactive and activated last, so components that wake up
  // find it at its final position.
  go->set_parent(nullptr, true);
  go->transform().set_position(position);
  go->transform().set_rotation(rotation);
  go->set_active(true);
  return go;
}

engine::GameObject* Pools::Spawn(int objectInstanceId, engine::Vec3 position, float rotation) {
  return Instance().SpawnById(objectInstanceId, position, rotation);
}

engine::GameObject* Pools::Spawn(std::string_view objectName, engine::Vec3 position, float rotation) {
  Pools& pools = Instance();
  auto found = pools._poolNameToInstanceId.find(std::string(objectName));
  if (found != pools._poolNameToInstanceId.end()) return pools.SpawnById(found->second, position, rotation);
  engine::log_error("attempted to spawn a GameObject from recycle bin (" + std::string(objectName) +
                    ") but there is no recycle bin setup for it");
  return nullptr;
}

engine::GameObject* Pools::Spawn(engine::GameObject& go, engine::Vec3 position, float rotation) {
  Pools& pools = Instance();
  // The object's name stands for its template, so a spawned copy that kept its name leads to the
  // same bin.
  int id = TemplateInstanceId(go.name());
  if (pools._instanceIdToRecycleBin.count(id)) return pools.SpawnById(id, position, rotation);
  engine::log_warning("attempted to spawn go (" + go.name() +
                      ") but there is no recycle bin setup for it. Falling back to Instantiate");
  engine::GameObject* copy = go.scene().instantiate(go.name());
  if (!copy) return nullptr;
  copy->transform().set_position(position);
  copy->transform().set_rotation(rotation);
  copy->set_parent(nullptr, true);
  return copy;
}

void Pools::DespawnNow(engine::GameObject& go) {
  Pool* bin = RecycleBinForObjectName(go.name());
  if (!bin) {
    go.scene().destroy(go);
    return;
  }
  // The bin deactivates the object and raises its event first; handlers therefore run before the
  // object is back under the pools.
  bin->Despawn(go);
  go.set_parent(&game_object(), true);
}

void Pools::Despawn(engine::GameObject* go) {
  if (!go) return;
  Instance().DespawnNow(*go);
}

engine::Routine Pools::DespawnLater(engine::ObjectId id, float delay) {
  co_await engine::seconds(delay);
  // The object may have been destroyed meanwhile; then there is nothing to return.
  if (engine::GameObject* go = game_object().scene().find(id)) DespawnNow(*go);
}

void Pools::DespawnAfterDelay(engine::GameObject* go, float delayInSeconds) {
  if (!go) return;
  Pools& pools = Instance();
  // The id is taken now because the pointer may dangle by the time the delay ends.
  pools.start_routine(pools.DespawnLater(go->id(), delayInSeconds));
}

Pool* Pools::ManageRecycleBin(std::unique_ptr<Pool> pool) {
  Pools& pools = Instance();
  if (!pool) return nullptr;
  if (pools._poolNameToInstanceId.count(pool->Template)) {
    engine::log_error("Cannot manage the recycle bin because there is already a GameObject with the name (" +
                      pool->Template + ") being managed");
    return nullptr;
  }
  // Taken before the move empties the unique_ptr. The Pool itself stays at its heap address when
  // the collection grows, so the raw pointers in the map remain valid.
  Pool& ref = *pool;
  pools.recycleBinCollection.push_back(std::move(pool));
  ref._pools = &pools;
  ref.Initialize();
  pools.Register(ref);
  return &ref;
}

void Pools::RemoveRecycleBin(Pool& recycleBin, bool shouldDestroyAllManagedObjects) {
  Pools& pools = Instance();
  auto name = pools._poolNameToInstanceId.find(recycleBin.Template);
  if (name == pools._poolNameToInstanceId.end()) return;
  // The id entry goes first, because its key is read from the name entry. Once both are gone,
  // copies still out no longer find this bin and are destroyed when despawned.
  pools._instanceIdToRecycleBin.erase(name->second);
  pools._poolNameToInstanceId.erase(name);
  recycleBin.ClearBin(shouldDestroyAllManagedObjects);
  auto& bins = pools.recycleBinCollection;
  auto at = std::find_if(bins.begin(), bins.end(), [&](const auto& p) { return p.get() == &recycleBin; });
  // This frees the Pool, so the caller's reference and any pointer to it are dead afterwards.
  if (at != bins.end()) bins.erase(at);
}

Pool* Pools::RecycleBinForObjectName(std::string_view objectName) {
  Pools& pools = Instance();
  auto found = pools._poolNameToInstanceId.find(std::string(objectName));
  if (found == pools._poolNameToInstanceId.end()) return nullptr;
  // Register and RemoveRecycleBin change both maps together, so a name that was found has its id
  // here too.
  return pools._instanceIdToRecycleBin.at(found->second);
}

Pool* Pools::RecycleBinForObject(const engine::GameObject& go) { return RecycleBinForObjectName(go.name()); }
