// The mixer owns the real channels; this file keeps the logical state beside them so that a
// silent run (no device) answers every question the same way a run with sound does.
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

const std::vector<std::string> kExtensions = {".wav", ".ogg"};

// The mixer is one per process: a second service with a device would share its channels.
bool g_device_taken = false;

// Clamps first, then scales to the mixer's integer range, so 1.0 and anything above give
// MIX_MAX_VOLUME.
int mixer_volume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

struct Clip {
  bool found = false;
  Mix_Chunk* chunk = nullptr;  // null when silent, missing or undecodable
};

// What the mixer does not tell about a channel. The record stays after the sound ends, so `serial`
// keeps counting over the channel's life.
struct Channel {
  const Clip* clip = nullptr;
  std::uint32_t serial = 0;
  std::uint64_t started = 0;  // play order, to find the oldest
  bool loop = false;
};

// The voice a one-shot clip started this frame, and the loudest volume asked for so far.
struct Coalesced {
  int channel;
  std::uint32_t serial;
  float volume;
};

}  // namespace

struct Audio::Impl {
  Context& context;
  AudioConfig config;
  bool device = false;

  std::unordered_map<std::string, Clip> clips;
  std::unordered_map<std::string, Mix_Music*> tracks;
  std::vector<Channel> channels;
  // Keyed by address, which works because unordered_map does not move its elements when it grows
  // and no clip is erased.
  std::unordered_map<const Clip*, Coalesced> this_frame;
  std::uint64_t play_order = 0;
  std::uint64_t played = 0;

  std::string music;
  Mix_Music* music_track = nullptr;
  bool music_loop = true;
  bool music_on = false;  // played and not stopped
  bool music_paused = false;
  float music_volume = 1.0f;

  Impl(Context& c, AudioConfig cfg) : context(c), config(cfg) {}

  // Each failure returns with `device` still false, and the service then runs silent. The flags
  // are set last, so close() undoes only a complete opening.
  void open() {
    const bool wanted =
        config.device == AudioDevice::Always || (config.device == AudioDevice::Auto && !context.headless());
    if (!wanted) {
      log_info("no sound device: running silent (headless)");
      return;
    }
    if (g_device_taken) {
      log_warning("no sound device: running silent (another audio service holds the device)");
      return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log_warning(std::string("no sound device: running silent (") + SDL_GetError() + ")");
      return;
    }
    if (Mix_OpenAudio(config.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      log_warning(std::string("no sound device: running silent (") + Mix_GetError() + ")");
      // Balances the successful SDL_InitSubSystem above, as close() will not run its cleanup for
      // this instance.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; a missing OGG one shows as a load error
    // At least one channel, and the record vector has the same size, so a mixer channel number
    // indexes it directly.
    config.channels = std::max(1, config.channels);
    Mix_AllocateChannels(config.channels);
    channels.assign(static_cast<std::size_t>(config.channels), {});
    device = true;
    g_device_taken = true;
  }

  void close() {
    if (!device) return;
    // Playback stops before the chunks and music are freed, and both are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [_, clip] : clips)
      if (clip.chunk) Mix_FreeChunk(clip.chunk);
    for (auto& [_, track] : tracks)
      if (track) Mix_FreeMusic(track);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_device_taken = false;
  }

  std::optional<std::filesystem::path> find(std::string_view name) {
    auto path = context.assets().resolve_any(name, kExtensions);
    if (!path) log_warning("sound clip missing: " + std::string(name) + " (.wav or .ogg); it stays silent");
    return path;
  }

  // Missing and unreadable clips are cached too, so each is looked up and warned about once.
  // Without a device the file is still located, which keeps `found` the same in a silent run.
  Clip& clip(std::string_view name) {
    auto it = clips.find(std::string(name));
    if (it != clips.end()) return it->second;
    Clip& c = clips[std::string(name)];
    if (auto path = find(name)) {
      c.found = true;
      if (device && !(c.chunk = Mix_LoadWAV(path->string().c_str())))
        log_warning("sound clip unreadable: " + path->string() + ": " + Mix_GetError());
    }
    return c;
  }

  // Caches like clip(): a null entry means silent, missing or unreadable and is not tried again.
  Mix_Music* track(std::string_view name) {
    auto it = tracks.find(std::string(name));
    if (it != tracks.end()) return it->second;
    Mix_Music*& t = tracks[std::string(name)];
    t = nullptr;
    if (auto path = find(name); path && device && !(t = Mix_LoadMUS(path->string().c_str())))
      log_warning("music unreadable: " + path->string() + ": " + Mix_GetError());
    return t;
  }

  bool channel_busy(int ch) const { return Mix_Playing(ch) != 0; }

  // A free channel; else the oldest voice of this clip when it has too many; else the
  // oldest one-shot (loops are kept: they are stopped on purpose).
  int pick_channel(const Clip* c) {
    // One pass gathers the first free channel, the oldest one-shot of this clip with their number,
    // and the oldest one-shot of any clip.
    int free = -1, oldest_same = -1, same = 0, oldest_shot = -1;
    for (int ch = 0; ch < static_cast<int>(channels.size()); ++ch) {
      const Channel& s = channels[static_cast<std::size_t>(ch)];
      if (!channel_busy(ch)) {
        if (free < 0) free = ch;
        continue;
      }
      if (s.clip == c && !s.loop) {
        ++same;
        if (oldest_same < 0 || s.started < channels[static_cast<std::size_t>(oldest_same)].started)
          oldest_same = ch;
      }
      if (!s.loop && (oldest_shot < 0 || s.started < channels[static_cast<std::size_t>(oldest_shot)].started))
        oldest_shot = ch;
    }
    // Tested before the free channel, so the cap holds even with channels to spare: with a limit
    // of 3, a fourth overlapping play replaces the oldest of the three.
    if (oldest_same >= 0 && same >= config.voices_per_clip) return oldest_same;
    if (free >= 0) return free;
    // Still -1 when loops occupy every channel; play() then starts nothing.
    return oldest_shot;
  }

  Voice play(std::string_view name, float volume, bool loop) {
    Clip& c = clip(name);
    if (!c.found) return {};
    // Counted before the device check and the merging below, so the number matches between silent
    // and sounding runs.
    ++played;
    if (!device || !c.chunk) return {};
    // Repeats of a one-shot within a frame share one voice at the loudest volume: plays at 0.4,
    // 0.9 and 0.6 sound once at 0.9 and count as three. Loops are not merged, since each is
    // stopped by its own voice.
    if (!loop) {
      auto it = this_frame.find(&c);
      if (it != this_frame.end()) {
        Coalesced& co = it->second;
        // Another clip may have taken the channel since, and the serial check keeps this one from
        // changing its volume.
        if (volume > co.volume && channels[static_cast<std::size_t>(co.channel)].serial == co.serial) {
          co.volume = volume;
          Mix_Volume(co.channel, mixer_volume(volume));
        }
        return {co.channel, co.serial};
      }
    }
    const int ch = pick_channel(&c);
    if (ch < 0) return {};
    Mix_HaltChannel(ch);
    Mix_Volume(ch, mixer_volume(volume));
    if (Mix_PlayChannel(ch, c.chunk, loop ? -1 : 0) < 0) return {};
    Channel& s = channels[static_cast<std::size_t>(ch)];
    // The new serial makes voices handed out earlier for this channel stale. The record changes
    // only once the mixer has accepted the sound.
    s = {&c, s.serial + 1, ++play_order, loop};
    if (!loop) this_frame[&c] = {ch, s.serial, volume};
    return {ch, s.serial};
  }

  // True while the channel still belongs to the start that produced this voice, even if the sound
  // has ended. Without this check, stopping an old voice could cut off a newer sound.
  bool owns(Voice v) const {
    return device && v.channel >= 0 && v.channel < static_cast<int>(channels.size()) &&
           channels[static_cast<std::size_t>(v.channel)].serial == v.serial;
  }

  void apply_music_volume() {
    if (device) Mix_VolumeMusic(mixer_volume(music_volume));
  }
};

Audio::Audio(Context& context, AudioConfig config) : impl_(std::make_unique<Impl>(context, config)) {
  impl_->open();
  Impl* impl = impl_.get();
  // Coalescing is per frame. The hook outlives nothing: services go before the hooks do.
  context.add_phase_hook(FramePhase::EndOfFrame, [impl] { impl->this_frame.clear(); });
}

Audio::~Audio() { impl_->close(); }

bool Audio::has_device() const { return impl_->device; }

Voice Audio::play(std::string_view clip, float volume, bool loop) { return impl_->play(clip, volume, loop); }

void Audio::stop(Voice voice) {
  if (impl_->owns(voice)) Mix_HaltChannel(voice.channel);
}

bool Audio::is_playing(Voice voice) const { return impl_->owns(voice) && Mix_Playing(voice.channel) != 0; }

void Audio::stop_all() {
  if (impl_->device) Mix_HaltChannel(-1);
  // Forgets this frame's voices, so a clip played again in the same frame starts anew instead of
  // joining a halted one.
  impl_->this_frame.clear();
}

// Loads the clip ahead of its first play; true means the file was found, not that it could be
// decoded.
bool Audio::preload(std::string_view clip) { return impl_->clip(clip).found; }

void Audio::play_music(std::string_view clip, bool loop) {
  Impl& m = *impl_;
  // The logical state is set before the device is considered, so music() and music_playing()
  // answer alike in a silent run.
  m.music = std::string(clip);
  m.music_track = m.track(clip);
  m.music_loop = loop;
  m.music_on = true;
  m.music_paused = false;
  if (!m.device) return;
  // The old track stops even if the new one has no data, so it cannot play on under the new name.
  Mix_HaltMusic();
  if (m.music_track) {
    m.apply_music_volume();
    // Here the mixer counts plays, so 1 is once; for channels it counts repeats, so play() passes
    // 0.
    if (Mix_PlayMusic(m.music_track, loop ? -1 : 1) != 0)
      log_warning("music failed to start: " + m.music + ": " + Mix_GetError());
  }
}

void Audio::pause_music() {
  // Without started music there is nothing to pause, and the flag stays clear.
  if (!impl_->music_on) return;
  impl_->music_paused = true;
  if (impl_->device) Mix_PauseMusic();
}

void Audio::resume_music() {
  if (!impl_->music_on) return;
  impl_->music_paused = false;
  if (impl_->device) Mix_ResumeMusic();
}

void Audio::stop_music() {
  // The name and track are kept, so music() still reports the last one asked for.
  impl_->music_on = false;
  impl_->music_paused = false;
  if (impl_->device) Mix_HaltMusic();
}

void Audio::set_music_volume(float volume) {
  // The volume is remembered without a device and applied again whenever a track starts.
  impl_->music_volume = std::clamp(volume, 0.0f, 1.0f);
  impl_->apply_music_volume();
}

float Audio::music_volume() const { return impl_->music_volume; }

bool Audio::music_playing() const {
  const Impl& m = *impl_;
  // In a silent run, music counts as playing until it is paused or stopped, even a track meant to
  // play once.
  if (!m.music_on || m.music_paused) return false;
  // A track played once ends by itself; only the mixer knows when.
  if (m.device && m.music_track && !m.music_loop) return Mix_PlayingMusic() != 0;
  return true;
}

bool Audio::music_paused() const { return impl_->music_on && impl_->music_paused; }

const std::string& Audio::music() const { return impl_->music; }

std::uint64_t Audio::played_count() const { return impl_->played; }

// Includes names that were looked up but not found.
std::size_t Audio::cached_clip_count() const { return impl_->clips.size(); }

}  // namespace engine
