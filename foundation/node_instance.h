// Holder of a plain-data manager created on first use (the save-file owners use it).
#pragma once

#include <memory>

#include "foundation/game_context.h"

template <class T>
class NodeInstance {
 public:
  static T& Instance() {
    if (!instance) {
      instance = std::make_unique<T>();
      // Cleared when the game context changes, so each test starts without a stale manager.
      static const bool registered = [] {
        RegisterGameReset([] { instance.reset(); });
        return true;
      }();
      (void)registered;
    }
    return *instance;
  }
  static bool HasInstance() { return instance != nullptr; }
  static void Reset() { instance.reset(); }

 private:
  static inline std::unique_ptr<T> instance;
};
