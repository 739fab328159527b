/*
 * Moves copies between the scene and one idle queue per name: Spawn takes from the front, DeSpawn
 * appends at the back, and the object's own name is the key. A routine started by on_start fills
 * the queues, so a name can be spawned only once its template's turn has come.
 */
#include "foundation/named_pools.h"

#include "engine/log.h"
#include "engine/scene.h"

template <class Self>
void NamedPools<Self>::on_start() {
  _cache.clear();
  _originCache.clear();
  for (const auto& name : Templates()) _originCache[name] = name;
  this->start_routine(Preallocate());
}

template <class Self>
engine::Routine NamedPools<Self>::Preallocate() {
  engine::GameObject& self = this->game_object();
  for (const auto& name : Templates()) {
    if (_originCount > 0) {
      for (int i = 0; i < _originCount; ++i) {
        engine::GameObject* copy = self.scene().instantiate(name, &self);
        if (!copy) continue;
        copy->set_active(false);
        copy->set_name(name);
        // The first copy creates the queue; with _originCount at 0, or when no copy could be made,
        // the name has none and Spawn refuses it.
        _cache[name].push_back(copy);
      }
    }
    co_await engine::next_frame();
  }
}

template <class Self>
engine::GameObject* NamedPools<Self>::Spawn(const std::string& str) {
  auto list = _cache.find(str);
  if (list == _cache.end()) {
    engine::log_error("attempted to spawn a GameObject from recycle bin (" + str +
                      ") but there is no recycle bin setup for it");
    return nullptr;
  }
  if (!list->second.empty()) {
    engine::GameObject* go = list->second.front();
    list->second.pop_front();
    go->set_active(true);
    go->set_parent(nullptr, true);
    return go;
  }
  // Reached only when the queue exists but is empty. The extra copy joins the queue when it is
  // despawned, so the pool grows to the peak demand.
  auto origin = _originCache.find(str);
  if (origin == _originCache.end()) return nullptr;
  engine::GameObject* copy = this->game_object().scene().instantiate(origin->second);
  if (!copy) return nullptr;
  copy->set_name(str);
  copy->set_parent(nullptr, true);
  return copy;
}

template <class Self>
void NamedPools<Self>::DeSpawn(engine::GameObject* obj) {
  if (!obj) return;
  // An object whose name has no queue is destroyed instead of kept.
  auto list = _cache.find(obj->name());
  if (list == _cache.end()) {
    obj->scene().destroy(*obj);
    return;
  }
  list->second.push_back(obj);
  obj->set_parent(&this->game_object(), true);
  obj->set_active(false);
}

template <class Self>
int NamedPools<Self>::IdleCount(const std::string& str) const {
  auto list = _cache.find(str);
  return list == _cache.end() ? -1 : static_cast<int>(list->second.size());
}

// The template bodies are visible only here, so each pool type the header declares extern needs
// its line.
template class NamedPools<BulletPools>;
template class NamedPools<EffectPools>;
template class NamedPools<PropPools>;
