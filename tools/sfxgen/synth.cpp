/*
 * Voices are mixed into one mono float buffer, whole-buffer passes then finish it, and the result
 * is packed as a WAV file. Generators add to the samples already there, so voices can overlap and
 * their sum may exceed 1. Scaling belongs after mixing and filtering, since both change the peak.
 * Nothing is shared between calls: each noise source starts from its own seed, so equal arguments
 * give equal samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace sfxgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Phase counts cycles, not radians, and must lie in [0, 1). The triangle starts at its lowest
// point: 0 gives -1, 0.25 gives 0.
double wave_value(Wave wave, double phase, double duty) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Wave::Triangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Square:
      return phase < duty ? 1.0 : -1.0;
    case Wave::Saw:
      return 2 * phase - 1;
  }
  return 0;
}

// Attack, exponential decay, final release: the shape every note and burst shares.
double envelope(double t, double length, double attack, double tau, double release) {
  double e = attack > 0 && t < attack ? t / attack : 1.0;
  if (tau > 0) e *= std::exp(-std::max(0.0, t - attack) / tau);
  double left = length - t;
  // The release multiplies the decayed level: with length 0.1 and release 0.01, t = 0.095 leaves
  // 0.005, so the level is halved.
  if (release > 0 && left < release) e *= std::max(0.0, left / release);
  return e;
}

// An index past the end is dropped, or folded back when wrapping: in 1000 samples, 1005 lands on
// 5. The empty test avoids a remainder by zero.
void put(Buffer& out, std::size_t index, double value, bool wrap) {
  if (index >= out.size()) {
    if (!wrap || out.empty()) return;
    index %= out.size();
  }
  out[index] += static_cast<float>(value);
}

void put_u32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

// A nonzero state never turns into zero here, but zero would stay zero for good, which is why the
// constructor replaces seed 0.
std::uint32_t Noise::next_int() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float Noise::next() { return static_cast<float>(next_int() / 2147483647.5 - 1.0); }

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
std::size_t samples(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

void add_tone(Buffer& out, const Tone& tone, bool wrap) {
  const std::size_t first = samples(tone.start), n = samples(tone.length);
  const double f1 = tone.f1 > 0 ? tone.f1 : tone.f0;
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Equal times give equal frequency ratios: a glide from 160 to 45 Hz passes about 85 Hz
    // halfway. f0 must be above zero.
    double f = tone.f0 * std::pow(f1 / tone.f0, t / tone.length);
    if (tone.vibrato_hz > 0)
      f *= std::pow(2.0, tone.vibrato_cents / 1200 * std::sin(2 * kPi * tone.vibrato_hz * t));
    const double e = envelope(t, tone.length, tone.attack, tone.tau, tone.release);
    put(out, first + i, tone.amp * e * wave_value(tone.wave, phase, tone.duty), wrap);
    // Summing the phase sample by sample lets glide and vibrato change the pitch without a jump in
    // the waveform. Dropping whole cycles keeps it in wave_value's range.
    phase += f / kRate;
    phase -= std::floor(phase);
  }
}

void add_burst(Buffer& out, const Burst& burst, bool wrap) {
  const std::size_t first = samples(burst.start), n = samples(burst.length);
  const double lp1 = burst.lp1 > 0 ? burst.lp1 : burst.lp0;
  Noise noise(burst.seed);
  double state = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double cutoff = burst.lp0 * std::pow(lp1 / burst.lp0, t / burst.length);
    const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
    state += a * (noise.next() - state);
    const double e = envelope(t, burst.length, burst.attack, burst.tau, burst.release);
    put(out, first + i, burst.amp * e * state, wrap);
  }
}

void add_pluck(Buffer& out, double start, double freq, double amp, double length, std::uint32_t seed) {
  // The line holds a whole number of samples: 440 Hz needs 50.1 and gets 50. At least two are kept
  // so each has a neighbour to average with.
  const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kRate / freq)));
  Noise noise(seed);
  std::vector<double> line(period);
  // A pre-smoothed excitation takes the harsh edge off the attack.
  double prev = 0;
  for (auto& v : line) v = prev = 0.5 * (prev + noise.next());
  const std::size_t first = samples(start), n = samples(length);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = i % period;
    const double v = line[k];
    // The cell is overwritten only after it was read, with the damped mean of itself and its
    // neighbour, so each trip round the line is duller and quieter. That is the decay, hence tau 0
    // in the envelope below.
    line[k] = 0.996 * 0.5 * (v + line[(k + 1) % period]);
    const double t = static_cast<double>(i) / kRate;
    put(out, first + i, amp * v * envelope(t, length, 0.001, 0, 0.02), false);
  }
}

void add_bell(Buffer& out, double start, double freq, double amp, double length) {
  struct Partial {
    double ratio, gain, tau;
  };
  static constexpr Partial kPartials[] = {
      {1.0, 1.0, 0.35}, {2.0, 0.5, 0.2}, {2.76, 0.35, 0.12}, {5.4, 0.2, 0.06}};
  for (const auto& p : kPartials)
    add_tone(out, Tone{.start = start,
                       .length = length,
                       .f0 = freq * p.ratio,
                       .wave = Wave::Sine,
                       .amp = amp * p.gain,
                       .attack = 0.001,
                       .tau = p.tau,
                       .release = 0.02});
}

double peak(const Buffer& buffer) {
  double p = 0;
  for (float v : buffer) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

void normalize(Buffer& buffer, double peak_dbfs) {
  const double p = peak(buffer);
  if (p <= 0) return;
  const double gain = std::pow(10.0, peak_dbfs / 20) / p;
  for (auto& v : buffer) v = static_cast<float>(v * gain);
}

void lowpass(Buffer& buffer, double cutoff_hz, bool circular) {
  const double a = 1 - std::exp(-2 * kPi * cutoff_hz / kRate);
  double state = 0;
  // A circular run filters the same input twice. The first pass only finds the filter's state at
  // the loop's end and its output is discarded; the second starts from that state, as if the last
  // sample came just before the first.
  for (int pass = circular ? 2 : 1; pass > 0; --pass) {
    Buffer filtered(buffer.size());
    double s = state;
    for (std::size_t i = 0; i < buffer.size(); ++i)
      filtered[i] = static_cast<float>(s += a * (buffer[i] - s));
    state = s;
    if (pass == 1) buffer.swap(filtered);
  }
}

void fade_ends(Buffer& buffer, double seconds) {
  // Capping at half the buffer keeps the fades from overlapping. With 0 or 1 samples n is 0, so
  // the division never runs.
  const std::size_t n = std::min(samples(seconds), buffer.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    buffer[i] *= g;
    buffer[buffer.size() - 1 - i] *= g;
  }
}

std::string write_wav(const std::string& path, const Buffer& buffer, const LoopInfo* loop) {
  std::string data;
  data.reserve(buffer.size() * 2);
  for (float v : buffer) {
    // Clipping comes before scaling, so 1.5 is stored as 32767 instead of overflowing 16 bits.
    const long s = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767);
    put_u16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
  }
  std::string chunks;
  chunks += "fmt ";
  put_u32(chunks, 16);
  put_u16(chunks, 1);  // PCM
  put_u16(chunks, 1);  // mono
  put_u32(chunks, kRate);
  put_u32(chunks, kRate * 2);
  put_u16(chunks, 2);
  put_u16(chunks, 16);
  if (loop) {
    // "acid": flags (bit 0: one-shot, clear for a loop), root note, two reserved fields,
    // beat count, meter denominator and numerator, tempo.
    chunks += "acid";
    put_u32(chunks, 24);
    put_u32(chunks, 0);
    put_u16(chunks, 60);
    put_u16(chunks, 0);
    put_u32(chunks, 0);
    put_u32(chunks, loop->beats);
    put_u16(chunks, 4);
    put_u16(chunks, 4);
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof loop->bpm);
    std::memcpy(&bits, &loop->bpm, sizeof bits);
    put_u32(chunks, bits);
  }
  chunks += "data";
  put_u32(chunks, static_cast<std::uint32_t>(data.size()));
  std::string file = "RIFF";
  // Counts everything after this field: WAVE, the chunks with the data header, and the samples.
  // Without a loop that is 36 bytes plus the samples.
  put_u32(file, static_cast<std::uint32_t>(4 + chunks.size() + data.size()));
  file += "WAVE";
  file += chunks;
  file += data;

  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + temp;
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // Flushing pushes buffered bytes out, so a full disk is noticed by the test below and not
    // after it.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp);
      return "cannot write " + temp;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp);
    return "cannot rename " + temp + " to " + path + ": " + ec.message();
  }
  return {};
}

}  // namespace sfxgen
