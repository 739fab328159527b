// The music loops: pulse lead, triangle bass, thin arpeggio, noise drums, on a sixteenth
// grid. Each loop is a whole number of bars, and every note's tail that runs past the end is
// written into the beginning, so the loop joins without a seam.
#include <algorithm>
#include <array>

#include "clips.h"

namespace sfxgen {
namespace {

constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// One bar of eighths: 'x' starts a note, '-' holds it, '.' rests.
constexpr const char* kRhythms[] = {"x.x.x-x.", "x-x-x.xx", "x..xx.x.", "x-.xx-x-", "xxx.x-x.", "x-x.xxx-"};

struct Score {
  const Song& song;
  double step;  // seconds per sixteenth
  Buffer out;
};

int scale_note(const Song& s, int degree) {
  const int* scale = s.minor ? kMinor : kMajor;
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  return s.root + 12 * octave + scale[degree - 7 * octave];
}

int chord_degree(const Song& s, int bar) { return s.progression[bar % 4]; }

void note(Score& g, int step, int steps, int midi, Wave wave, double amp, double duty = 0.5,
          bool vibrato = false) {
  const double length = steps * g.step;
  add_tone(g.out,
           {.start = step * g.step,
            .length = length * 0.88,
            .f0 = midi_hz(midi),
            .wave = wave,
            .duty = duty,
            .amp = amp,
            .attack = 0.003,
            .release = 0.015,
            .vibrato_hz = vibrato && steps >= 4 ? 5.5 : 0,
            .vibrato_cents = 18},
           true);
}

void drums(Score& g, int bar) {
  const int base = bar * 16;
  const bool four_on_floor = g.song.bpm >= 135;
  for (int s = 0; s < 16; ++s) {
    const double at = (base + s) * g.step;
    const bool kick =
        s == 0 || s == 8 || (four_on_floor && s % 4 == 0) || (!four_on_floor && bar % 2 && s == 10);
    if (kick)
      add_tone(g.out,
               {.start = at,
                .length = 0.14,
                .f0 = 160,
                .f1 = 45,
                .wave = Wave::Sine,
                .amp = 0.55,
                .attack = 0.001,
                .tau = 0.05},
               true);
    if (s == 4 || s == 12) {
      add_burst(
          g.out,
          {.start = at, .length = 0.16, .amp = 0.45, .tau = 0.045, .lp0 = 7000, .lp1 = 2500, .seed = 41},
          true);
      add_tone(g.out,
               {.start = at,
                .length = 0.06,
                .f0 = 220,
                .f1 = 160,
                .wave = Wave::Triangle,
                .amp = 0.2,
                .tau = 0.02},
               true);
    }
    if (s % 2 == 0)
      add_burst(
          g.out,
          {.start = at, .length = 0.04, .amp = s % 4 ? 0.12 : 0.07, .tau = 0.008, .lp0 = 10000, .seed = 43},
          true);
  }
}

void bass(Score& g, int bar) {
  const int root = scale_note(g.song, chord_degree(g.song, bar)) - 24;
  static constexpr int kPattern[8] = {0, 0, 12, 0, 7, 0, 12, 7};
  for (int e = 0; e < 8; ++e) note(g, bar * 16 + 2 * e, 2, root + kPattern[e], Wave::Triangle, 0.42);
}

void arpeggio(Score& g, int bar) {
  const int d = chord_degree(g.song, bar);
  const int tones[4] = {scale_note(g.song, d), scale_note(g.song, d + 2), scale_note(g.song, d + 4),
                        scale_note(g.song, d + 7)};
  for (int s = 0; s < 16; ++s) note(g, bar * 16 + s, 1, tones[s % 4] + 12, Wave::Square, 0.06, 0.125);
}

// A two-bar motif: a rhythm per bar from the table, pitches walking the scale and landing on a
// chord tone at each beat. Cadence motifs end on the root of their last chord.
struct Motif {
  std::array<int, 16> degree{};  // per eighth, relative to the root one octave up
  std::array<char, 16> kind{};
};

bool is_chord_tone(int degree, int chord) {
  const int r = ((degree - chord) % 7 + 7) % 7;
  return r == 0 || r == 2 || r == 4;
}

Motif make_motif(const Song& s, Noise& rng, int first_bar, bool cadence) {
  Motif m;
  int degree = chord_degree(s, first_bar) + 2 * static_cast<int>(rng.next_int() % 3);
  for (int half = 0; half < 2; ++half) {
    const char* rhythm = kRhythms[rng.next_int() % std::size(kRhythms)];
    for (int e = 0; e < 8; ++e) {
      const int i = half * 8 + e;
      m.kind[i] = rhythm[e];
      if (rhythm[e] != 'x') continue;
      if (e % 2 == 0) {  // on a beat: another chord tone near the last note
        const int c = chord_degree(s, first_bar + half);
        int near[8], count = 0;
        for (int k = degree - 3; k <= degree + 3; ++k)
          if (k != degree && k >= -2 && k <= 9 && is_chord_tone(k, c)) near[count++] = k;
        if (count) degree = near[rng.next_int() % static_cast<unsigned>(count)];
      } else {  // between beats: a passing step
        static constexpr int kSteps[] = {-2, -1, -1, 1, 1, 2};
        degree += kSteps[rng.next_int() % std::size(kSteps)];
      }
      degree = std::clamp(degree, -2, 9);
      m.degree[i] = degree;
    }
  }
  if (cadence) {
    m.kind[14] = 'x';
    m.kind[15] = '-';
    m.degree[14] = chord_degree(s, first_bar + 1);
  }
  return m;
}

void lead(Score& g, const Motif& m, int first_bar, double duty) {
  for (int i = 0; i < 16; ++i) {
    if (m.kind[i] != 'x') continue;
    int held = 1;
    while (i + held < 16 && m.kind[i + held] == '-') ++held;
    note(g, first_bar * 16 + 2 * i, 2 * held, scale_note(g.song, m.degree[i]) + 12, Wave::Square, 0.2, duty,
         true);
  }
}

}  // namespace

Buffer render_song(const Song& song) {
  Score g{song, 60.0 / song.bpm / 4, Buffer(samples(song.bars * 4 * 60.0 / song.bpm))};
  Noise rng(song.seed);
  // Each motif is made over the chords it is played on: 0 and 3 over the first chord pair,
  // 1 and the cadence 2 over the second.
  const Motif motifs[4] = {make_motif(song, rng, 0, false), make_motif(song, rng, 2, false),
                           make_motif(song, rng, 2, true), make_motif(song, rng, 0, false)};
  // Eight-bar sections: A B A C, then D B D C in a thinner voice over the arpeggio.
  static constexpr int kOrder[2][4] = {{0, 1, 0, 2}, {3, 1, 3, 2}};
  for (int bar = 0; bar < song.bars; ++bar) {
    drums(g, bar);
    bass(g, bar);
    const int section = bar / 8;
    if (section % 2 == 1 || bar >= 16) arpeggio(g, bar);
    if (bar % 2 == 0) lead(g, motifs[kOrder[section % 2][(bar / 2) % 4]], bar, section % 2 ? 0.125 : 0.25);
  }
  lowpass(g.out, 7000, true);
  normalize(g.out, kMusicPeakDbfs);
  return std::move(g.out);
}

LoopInfo loop_info(const Song& song) {
  return {static_cast<std::uint32_t>(song.bars * 4), static_cast<float>(song.bpm)};
}

std::span<const Song> songs() {
  // Tempos chosen so a beat is a whole number of samples: the loop length is then exact.
  static constexpr Song kSongs[] = {
      {"Music1", 126, 16, 57, true, {0, 5, 2, 6}, 101},
      {"Music2", 120, 20, 60, false, {0, 4, 5, 3}, 202},
      {"Music3", 140, 24, 52, true, {0, 3, 5, 4}, 303},
  };
  return kSongs;
}

}  // namespace sfxgen
