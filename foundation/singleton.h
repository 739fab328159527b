// The generic holder of a manager component: finds the component in the scene of the game
// context, or creates an object "[singleton]<ClassName>" carrying one.
//
// The static pointer is dropped when its component is destroyed (derived classes that
// override on_destroy call Singleton<T>::on_destroy) and whenever the game context changes.
#pragma once

#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/component.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "foundation/game_context.h"

// "TimerManager" for TimerManager: the class name without namespaces or template arguments.
std::string SingletonClassName(const std::type_info& type);

template <class T>
class Singleton : public engine::Component {
 public:
  static T& Instance() {
    // Recursive: a T whose on_create reaches Instance() again must not deadlock.
    std::lock_guard<std::recursive_mutex> hold(_lock);
    if (_instance && _epoch != GameContextEpoch()) _instance = nullptr;
    if (!_instance) {
      engine::Scene& scene = GameContext().scene();
      std::vector<T*> found;
      scene.find_objects_of_type<T>(found);
      if (!found.empty()) {
        _instance = found.front();
        for (std::size_t i = 1; i < found.size(); ++i) scene.destroy(found[i]->game_object());
      } else {
        engine::GameObject& holder = scene.create("[singleton]" + SingletonClassName(typeid(T)));
        _instance = &holder.add_component<T>();
      }
      _epoch = GameContextEpoch();
    }
    // PersistBetweenScenes is never set, and this engine has one scene: nothing to mark.
    return *_instance;
  }
  static bool HasInstance() { return _instance != nullptr && _epoch == GameContextEpoch(); }

  static inline bool PersistBetweenScenes = false;

 protected:
  void on_destroy() override {
    if (_instance == static_cast<T*>(this)) _instance = nullptr;
  }

 private:
  static inline T* _instance = nullptr;
  static inline std::uint64_t _epoch = 0;
  static inline std::recursive_mutex _lock;
};
