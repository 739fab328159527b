// One call at start binds the save files to an engine context (its storage, clock and
// gameplay generator) and drops whatever the save managers loaded before, so that the next
// access loads from the new folder.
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
