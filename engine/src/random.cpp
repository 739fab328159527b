/*
 * Provides a repeatable generator and, apart from it, bytes from the system's random source. Every
 * draw goes through next_u64 and advances the shared state s_, so equal seeds give equal results
 * only if the calls come in the same order.
 */
#include "engine/random.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace engine {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::reseed(std::uint64_t seed) {
  // splitmix64 advances the local seed by reference, so each state word differs even for seed 0;
  // an all-zero state would yield zeros forever.
  for (auto& s : s_) s = splitmix64(seed);
}

std::uint64_t Random::next_u64() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened first, because max - min can overflow an int. With min 1 and max 7 the span is 6,
  // giving 1 to 6: max is excluded.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift maps 64 random bits onto the span without a division.
  auto scaled = static_cast<std::uint64_t>((static_cast<unsigned __int128>(next_u64()) * span) >> 64);
  return static_cast<int>(min + static_cast<std::int64_t>(scaled));
}

float Random::value() {
  // 24 bits over 2^24 - 1 steps: both ends are reachable, as a closed range needs.
  return static_cast<float>(next_u64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

Vec2 Random::inside_unit_circle() {
  for (;;) {
    float x = range(-1.0f, 1.0f), y = range(-1.0f, 1.0f);
    // Points in the square's corners are redrawn, which keeps the spread even but makes the number
    // of draws vary.
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

void crypto_random_bytes(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    // getrandom may return fewer bytes than asked, so the loop continues from what is filled.
    ssize_t n = ::getrandom(out.data() + filled, out.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the system's random source failed");
    }
    filled += static_cast<std::size_t>(n);
  }
}

}  // namespace engine
