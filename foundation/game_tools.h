// Small shared helpers: gameplay random draws, the repeated-tap guard shared by every
// guarded action, and clearing the children of a list.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

class GameTools {
 public:
  static GameTools& instances();

  // True when a guarded action may run now. Every guarded action shares the one lock, so a
  // guarded tap also blocks a different guarded action for the lock's length.
  bool fangduodian();
  // Half-open: 0 … max − 1, and start … max − 1.
  int getRands(int max);
  int getRands(int start, int max);
  // Destroys every child of `parent` (deferred to the end of the frame).
  void clearZiji(engine::GameObject& parent);

  // The moment until which the guard refuses, as date-time text with whole seconds.
  std::optional<std::string> shangci;

 private:
  static inline std::unique_ptr<GameTools> gt;
};
