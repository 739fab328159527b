/*
 * Keeps the process-wide context pointer, a counter of its changes and the list of reset
 * callbacks. SetGameContext runs the resets in registration order while the former context is
 * still current, and only then swaps the pointer and raises the counter.
 */
#include "foundation/game_context.h"

#include <stdexcept>
#include <vector>

namespace {
engine::Context* g_context = nullptr;
std::uint64_t g_epoch = 0;

// Built on first use, so a registration made while another source file initialises its statics
// finds a live list.
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

engine::Context& GameContext() {
  if (!g_context) throw std::logic_error("GameContext: no engine context has been set (call SetGameContext)");
  return *g_context;
}

bool HasGameContext() { return g_context != nullptr; }

void SetGameContext(engine::Context* context) {
  // Resets may register further resets (a holder created while clearing another): walk by index.
  auto& list = resets();
  for (std::size_t i = 0; i < list.size(); ++i) list[i]();
  g_context = context;
  ++g_epoch;
}

std::uint64_t GameContextEpoch() { return g_epoch; }

void RegisterGameReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }
