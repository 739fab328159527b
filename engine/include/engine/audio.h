// The sound service: one-shot clips, a few looping interface sounds, and one music source,
// over the mixer library (kept out of this header). Clips are found by their relative path
// without extension ("Sounds/Hit" finds "Sounds/Hit.wav" or ".ogg") and cached for the
// service's lifetime; a missing clip is silent and reported once.
//
// Without a sound device (headless runs, or no device could be opened) every call still
// keeps the same logical state (the current music, its volume, paused or not, the clip cache)
// but makes no sound, so a game cannot tell the two apart except by asking has_device().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/context.h"

namespace engine {

enum class AudioDevice {
  Auto,    // open one unless the context is headless
  Never,   // always silent
  Always,  // open one even in a headless context (tests with a dummy driver)
};

struct AudioConfig {
  AudioDevice device = AudioDevice::Auto;
  int channels = 32;  // one-shot clips playing at once
  int frequency = 44100;
  // Plays of one clip at once; one more takes over the oldest. Keeps a burst of identical
  // hits from stacking into clipping.
  int voices_per_clip = 4;
};

// One playing clip, for sounds that are stopped again (a looping wheel spin). Stale handles
// are harmless: they never stop a clip that started later on the same channel.
struct Voice {
  int channel = -1;
  std::uint32_t serial = 0;
  bool valid() const { return channel >= 0; }
};

class Audio : public Context::Service {
 public:
  explicit Audio(Context& context, AudioConfig config = {});
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool has_device() const;

  // Plays a clip at a volume in [0, 1]. The same clip asked for again within one frame
  // plays once, at the loudest of the asked volumes: ten kills in a frame are one sound.
  Voice play(std::string_view clip, float volume = 1.0f, bool loop = false);
  void stop(Voice voice);
  bool is_playing(Voice voice) const;
  void stop_all();
  // Loads (or finds in the cache) without playing; false when the clip is missing.
  bool preload(std::string_view clip);

  // The one music source. Playing starts the track from its beginning, replacing any other.
  void play_music(std::string_view clip, bool loop = true);
  void pause_music();
  void resume_music();
  void stop_music();
  void set_music_volume(float volume);
  float music_volume() const;
  bool music_playing() const;  // playing and not paused
  bool music_paused() const;
  const std::string& music() const;  // the track on the source, empty if none

  // Plays asked for of clips that exist (coalesced ones included), and clips looked up so
  // far, found or not: what tests of the game observe.
  std::uint64_t played_count() const;
  std::size_t cached_clip_count() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
