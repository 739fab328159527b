// The one engine context the game's global holders reach. The app sets it once at start;
// a test fixture sets a fresh one per test. Setting it also clears every process-wide
// game state registered below, so that nothing built for an earlier context survives.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Context;
}

// The current context; throws std::logic_error when none is set.
engine::Context& GameContext();
bool HasGameContext();
// Runs every registered reset, then makes `context` current (null: none) and bumps the epoch.
void SetGameContext(engine::Context* context);
// Changes with every SetGameContext: holders compare it to drop pointers from an old context.
std::uint64_t GameContextEpoch();
// Process-wide state (lazily created holders, static caches) registers how to clear itself.
void RegisterGameReset(std::function<void()> reset);
