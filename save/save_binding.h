// With a game context set, the save files use its storage, clock and gameplay generator
// with no further call. These bind them explicitly instead (tools, tests without a game
// context) and drop whatever the save managers loaded before, so that the next access loads
// from the new folder. A binding points into the context: unbind before the context goes,
// or hold a ScopedSaveFiles beside it.
#pragma once

namespace engine {
class Clock;
class Context;
class Random;
class Storage;
}  // namespace engine

void BindSaveFiles(engine::Context& context);
void BindSaveFiles(engine::Storage& storage, engine::Clock& clock, engine::Random& random);
void UnbindSaveFiles();

class ScopedSaveFiles {
 public:
  explicit ScopedSaveFiles(engine::Context& context) { BindSaveFiles(context); }
  ~ScopedSaveFiles() { UnbindSaveFiles(); }
  ScopedSaveFiles(const ScopedSaveFiles&) = delete;
  ScopedSaveFiles& operator=(const ScopedSaveFiles&) = delete;
};
