// The game's clips: one-shot effects by the game's sound names, interface sounds, and the
// music loops. Each recipe renders a finished, normalised buffer.
#pragma once

#include <span>

#include "synth.h"

namespace sfxgen {

// Every one-shot effect peaks here or lower, so a handful of overlapping plays at the
// game's volume stay clear of clipping.
inline constexpr double kEffectPeakDbfs = -7.0;
// Music sits well under the effects.
inline constexpr double kMusicPeakDbfs = -14.0;

struct Clip {
  const char* name;
  Buffer (*render)();
};
std::span<const Clip> effect_clips();     // the gameplay effects, each under 0.6 s
std::span<const Clip> interface_clips();  // button click, wheel spin loop, fanfare

struct Song {
  const char* name;
  int bpm;
  int bars;  // of four beats
  int root;  // MIDI note of the key
  bool minor;
  int progression[4];  // scale degrees (0-based) of the chord of each bar, repeated
  std::uint32_t seed;  // for the melody
};
std::span<const Song> songs();
Buffer render_song(const Song& song);
LoopInfo loop_info(const Song& song);

}  // namespace sfxgen
