// Building blocks of the clip generator: oscillators, envelopes, noise and filters over a
// mono float buffer at one sample rate. Everything is deterministic (our own noise source,
// no library distributions), so the same build writes the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

inline constexpr int kRate = 22050;
using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

// xorshift32: white noise in [-1, 1], the same on every platform.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float next();
  std::uint32_t next_int();

 private:
  std::uint32_t state_;
};

// One pitched voice. The frequency glides exponentially from f0 to f1 over the note; the
// envelope rises linearly over `attack`, decays with time constant `tau` (0: sustains) and is
// released over the last `release` seconds so no note ends on a step.
struct Tone {
  double start = 0, length = 0.1;
  double f0 = 440, f1 = 0;  // f1 0: no glide
  Wave wave = Wave::Square;
  double duty = 0.5;  // square only
  double amp = 0.5;
  double attack = 0.002, tau = 0, release = 0.01;
  double vibrato_hz = 0, vibrato_cents = 0;
};

// A noise burst through a low-pass whose cutoff glides from lp0 to lp1 (Hz).
struct Burst {
  double start = 0, length = 0.1;
  double amp = 0.5;
  double attack = 0.001, tau = 0.05, release = 0.005;
  double lp0 = 8000, lp1 = 0;  // lp1 0: fixed cutoff
  std::uint32_t seed = 1;
};

// Writes past the end wrap to the start when `wrap` is set: music loops render their tails
// into the loop's beginning so the seam is continuous.
void add_tone(Buffer& out, const Tone& tone, bool wrap = false);
void add_burst(Buffer& out, const Burst& burst, bool wrap = false);
// A plucked string (Karplus-Strong), soft because of the averaging filter.
void add_pluck(Buffer& out, double start, double freq, double amp, double length, std::uint32_t seed);
// A bell: inharmonic sine partials, the upper ones dying faster.
void add_bell(Buffer& out, double start, double freq, double amp, double length);

// Scales so the peak sits at `peak_dbfs` (a silent buffer stays silent).
void normalize(Buffer& buffer, double peak_dbfs);
// A one-pole low-pass; `circular` runs it around the buffer twice so the result is periodic.
void lowpass(Buffer& buffer, double cutoff_hz, bool circular);
// A short linear fade at both ends of a one-shot, so it neither starts nor stops on a click.
void fade_ends(Buffer& buffer, double seconds);
double peak(const Buffer& buffer);

double midi_hz(double note);
std::size_t samples(double seconds);

// Tempo metadata for a loop, written as an "acid" chunk.
struct LoopInfo {
  std::uint32_t beats = 0;
  float bpm = 0;
};
// 16-bit mono PCM; written to a temporary file and renamed, so a failed run leaves no half
// file behind. Returns an error text, empty on success.
std::string write_wav(const std::string& path, const Buffer& buffer, const LoopInfo* loop = nullptr);

}  // namespace sfxgen
