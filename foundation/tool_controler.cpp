#include "foundation/tool_controler.h"

#include <array>
#include <cstring>

#include "engine/context.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "foundation/game_context.h"

void ToolControler::on_create() {
  Mono::on_create();
  instance = this;
}

void ToolControler::on_destroy() {
  Mono::on_destroy();
  if (instance == this) instance = nullptr;
}

ToolControler& ToolControler::GetInstance() {
  if (instance) return *instance;
  engine::Scene& scene = GameContext().scene();
  engine::GameObject* holder = scene.find("Script");
  // Scene changes do not exist here, so a new holder needs no marking to survive them.
  if (!holder) holder = &scene.create("ToolControler");
  ToolControler& added = holder->add_component<ToolControler>();
  // An inactive holder has not created the component yet; it still is the instance.
  if (!instance) instance = &added;
  return *instance;
}

int ToolControler::ScaleRNG(std::int64_t n, int maxNumber) {
  // |n| fits unsigned even for the lowest value; 128-bit products keep the fraction exact.
  unsigned __int128 magnitude =
      n < 0 ? static_cast<unsigned __int128>(-(n + 1)) + 1 : static_cast<unsigned __int128>(n);
  constexpr __int128 kMax = static_cast<__int128>((static_cast<unsigned __int128>(1) << 63) - 1);
  __int128 scaled = static_cast<__int128>(magnitude) * (static_cast<__int128>(maxNumber) + 1) / kMax;
  return static_cast<int>(scaled);
}

int ToolControler::GetRNGRandom(int maxNumber) {
  std::array<std::uint8_t, 8> bytes{};
  engine::crypto_random_bytes(bytes);
  std::int64_t n;
  std::memcpy(&n, bytes.data(), sizeof(n));
  return ScaleRNG(n, maxNumber);
}
