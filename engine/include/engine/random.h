// The seeded generator every gameplay draw goes through, and the cryptographic source.
#pragma once

#include <cstdint>
#include <span>

#include "engine/math.h"

namespace engine {

// xoshiro256** seeded through splitmix64: fast, small state, identical on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  std::uint64_t next_u64();
  // Integers from the half-open range [min, max); returns min when the range is empty.
  int range(int min, int max);
  // Floats from the closed range [min, max].
  float range(float min, float max);
  float value();  // [0, 1]
  Vec2 inside_unit_circle();

 private:
  std::uint64_t s_[4];
};

// Bytes from the operating system's cryptographic source.
void crypto_random_bytes(std::span<std::uint8_t> out);

}  // namespace engine
