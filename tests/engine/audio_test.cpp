// The sound service (silent and with a dummy device) and the generated clips it ships with.
#include "engine/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using engine::Audio;
using engine::AudioConfig;
using engine::AudioDevice;

// Exercises the sound service first without a device, where calls must still keep their logical
// state, then with SDL's dummy driver, where voices occupy channels. Both install an Audio into a
// fresh Context rooted at the parent of the sound folder and count log lines through Lines. The
// last group bypasses the service: a small WAV reader loads the clips from kSounds to check
// format, level, length and loop seams, and the generator is run again to compare its output byte
// for byte.
const fs::path kSounds = SPLITFIRE_GENERATED_SOUNDS;

// The vector is declared before the capture, so it exists before the first message and outlives
// the last. The callback holds this, so an instance must stay where it was built.
struct Lines {
  std::vector<std::string> lines;
  engine::ScopedLogCapture capture{[this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); }};
  // Counts matching lines, not occurrences; each comparison adds 0 or 1.
  int containing(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }
};

// Clips are asked for as "Sounds/Name", hence the parent folder as root. Headless keeps a default
// Audio from opening a device; tests that want one say AudioDevice::Always.
engine::ContextConfig config_over(const fs::path& assets) {
  engine::ContextConfig c;
  c.asset_roots = {assets};
  c.headless = true;
  return c;
}

// ---- the service without a device ----

TEST(AudioSilent, HeadlessNeverOpensADeviceAndSaysSoOnce) {
  // Comes before the context so that messages from installing the service are caught too.
  Lines log;
  engine::Context context(config_over(kSounds.parent_path()));
  auto& audio = context.install(std::make_unique<Audio>(context));
  EXPECT_FALSE(audio.has_device());
  EXPECT_EQ(log.containing("no sound device"), 1);

  // Every call is safe and keeps the logical state a game may ask about.
  const auto voice = audio.play("Sounds/VirusDeath", 0.7f);
  EXPECT_FALSE(voice.valid());
  EXPECT_FALSE(audio.is_playing(voice));
  audio.stop(voice);
  // A handle that no play returned must be ignored as well.
  audio.stop(engine::Voice{5, 9});
  audio.stop_all();
  // The play counts although nothing could be heard: the clip exists, and that is what matters.
  EXPECT_EQ(audio.played_count(), 1u);

  EXPECT_FALSE(audio.music_playing());
  audio.pause_music();  // nothing on the source yet: stays stopped
  audio.resume_music();
  EXPECT_FALSE(audio.music_playing());
  audio.play_music("Sounds/Music2");
  EXPECT_EQ(audio.music(), "Sounds/Music2");
  EXPECT_TRUE(audio.music_playing());
  audio.pause_music();
  // Paused and playing exclude each other, and stopping clears both.
  EXPECT_TRUE(audio.music_paused());
  EXPECT_FALSE(audio.music_playing());
  audio.resume_music();
  EXPECT_TRUE(audio.music_playing());
  // Volumes are clamped to 0 to 1, not rejected.
  audio.set_music_volume(1.7f);
  EXPECT_EQ(audio.music_volume(), 1.0f);
  audio.set_music_volume(-1);
  EXPECT_EQ(audio.music_volume(), 0.0f);
  audio.stop_music();
  EXPECT_FALSE(audio.music_playing());
  EXPECT_FALSE(audio.music_paused());
  for (int i = 0; i < 3; ++i) context.frame(1.0 / 60);
  // Counted again after plays, music and frames, since a warning repeated per call would only show
  // up here.
  EXPECT_EQ(log.containing("no sound device"), 1);
}

TEST(AudioSilent, MissingClipIsSilentAndReportedOncePerName) {
  Lines log;
  engine::Context context(config_over(kSounds.parent_path()));
  auto& audio = context.install(std::make_unique<Audio>(context, AudioConfig{.device = AudioDevice::Never}));
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(audio.play("Sounds/NoSuchClip", 0.7f).valid());
    audio.play("Sounds/AnotherMissing");
  }
  audio.play_music("Sounds/NoSuchTrack");
  audio.play_music("Sounds/NoSuchTrack");
  EXPECT_FALSE(audio.preload("Sounds/NoSuchClip"));
  // Loading a clip needs no device.
  EXPECT_TRUE(audio.preload("Sounds/LevelCoin"));
  EXPECT_EQ(log.containing("Sounds/NoSuchClip"), 1);
  EXPECT_EQ(log.containing("Sounds/AnotherMissing"), 1);
  EXPECT_EQ(log.containing("Sounds/NoSuchTrack"), 1);
  EXPECT_EQ(log.containing("LevelCoin"), 0);
  EXPECT_EQ(audio.played_count(), 0u);  // missing clips are not plays
  // Repeated misses do not grow the cache: four names were requested, one of them only as music,
  // and the count is 3.
  EXPECT_EQ(audio.cached_clip_count(), 3u);
}

TEST(AudioSilent, DeviceThatCannotOpenFallsBackOnceAndTheGameGoesOn) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer from getenv. The pointer itself is kept only
  // to tell an unset variable from an empty one when restoring.
  const std::string previous = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Lines log;
  {
    // The inner block destroys the context while the bogus driver name is still set and the log
    // still listens.
    engine::Context context(config_over(kSounds.parent_path()));
    auto& audio =
        context.install(std::make_unique<Audio>(context, AudioConfig{.device = AudioDevice::Always}));
    EXPECT_FALSE(audio.has_device());
    audio.play("Sounds/VirusDeath");
    audio.play_music("Sounds/Music1");
    EXPECT_TRUE(audio.music_playing());
    context.frame(1.0 / 60);
  }
  if (saved) {
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_EQ(log.containing("no sound device"), 1);
}

TEST(AudioSilent, EscapingOrEmptyPathsAreMissingNotErrors) {
  Lines log;
  engine::Context context(config_over(kSounds.parent_path()));
  auto& audio = context.install(std::make_unique<Audio>(context, AudioConfig{.device = AudioDevice::Never}));
  // An absolute path or one that climbs out with ".." counts as not found, just like the empty
  // name: the result is false and nothing is thrown.
  for (const char* path : {"", "../Sounds/LevelCoin", "/etc/passwd"})
    EXPECT_FALSE(audio.preload(path)) << path;
}

// ---- the service with the dummy driver: the mixer really plays ----

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already chosen in the environment. This has to happen before
    // Audio is built on the next line.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_ = &context_.install(std::make_unique<Audio>(context_, AudioConfig{.device = AudioDevice::Always}));
    // Skipping in SetUp also skips the test body, so the tests below may rely on a device.
    if (!audio_->has_device()) GTEST_SKIP() << "no dummy sound driver here";
  }
  // Members are destroyed in reverse, so the context, which owns the Audio behind audio_, goes
  // before the log it may write to.
  Lines log_;
  engine::Context context_{config_over(kSounds.parent_path())};
  Audio* audio_ = nullptr;
};

TEST_F(AudioDeviceTest, PlaysStopsAndIgnoresStaleHandles) {
  auto spin = audio_->play("Sounds/WheelSpin", 1.0f, true);
  ASSERT_TRUE(spin.valid());
  EXPECT_TRUE(audio_->is_playing(spin));
  audio_->stop(spin);
  EXPECT_FALSE(audio_->is_playing(spin));

  // The freed channel is reused; the old handle must not reach the new clip.
  auto again = audio_->play("Sounds/WheelSpin", 1.0f, true);
  ASSERT_TRUE(again.valid());
  audio_->stop(spin);
  EXPECT_TRUE(audio_->is_playing(again));
  audio_->stop_all();
  EXPECT_FALSE(audio_->is_playing(again));
  EXPECT_EQ(log_.containing("unreadable"), 0);
}

TEST_F(AudioDeviceTest, SameClipInOneFramePlaysOnceAndVoicesPerClipAreCapped) {
  const auto a = audio_->play("Sounds/PlayerDeath", 0.3f);
  const auto b = audio_->play("Sounds/PlayerDeath", 0.7f);
  // A second request within the same frame returns the voice already started, yet both calls count
  // as plays.
  EXPECT_EQ(a.channel, b.channel);
  EXPECT_EQ(a.serial, b.serial);
  EXPECT_EQ(audio_->played_count(), 2u);

  std::vector<engine::Voice> voices{a};
  for (int i = 0; i < 6; ++i) {
    // Advancing a frame lifts the once-per-frame merge, so each further play starts a voice of its
    // own: seven in all, above the cap.
    context_.frame(1.0 / 60);
    voices.push_back(audio_->play("Sounds/PlayerDeath", 0.7f));
  }
  int playing = 0;
  for (auto v : voices) playing += audio_->is_playing(v);
  // The cap is read from the default config, which the fixture leaves untouched, so a new default
  // needs no edit here while it stays at seven or less.
  EXPECT_EQ(playing, AudioConfig{}.voices_per_clip);
  EXPECT_TRUE(audio_->is_playing(voices.back()));  // the newest took over the oldest
  EXPECT_FALSE(audio_->is_playing(voices.front()));

  // Other clips still find channels.
  EXPECT_TRUE(audio_->is_playing(audio_->play("Sounds/LevelCoin")));
}

TEST_F(AudioDeviceTest, MusicPlaysPausesAndStops) {
  audio_->play_music("Sounds/Music1");
  EXPECT_TRUE(audio_->music_playing());
  audio_->set_music_volume(0.25f);
  audio_->pause_music();
  EXPECT_TRUE(audio_->music_paused());
  audio_->resume_music();
  EXPECT_TRUE(audio_->music_playing());
  // Starting another track replaces the current one without a stop in between.
  audio_->play_music("Sounds/Music3");
  EXPECT_EQ(audio_->music(), "Sounds/Music3");
  EXPECT_TRUE(audio_->music_playing());
  audio_->stop_music();
  EXPECT_FALSE(audio_->music_playing());
  // The logical state alone would look right even if a track could not be decoded, so the log is
  // searched for trouble as well.
  EXPECT_EQ(log_.containing("unreadable"), 0);
  EXPECT_EQ(log_.containing("failed"), 0);
}

// The fixture already holds the device, so a second service in the same process gets none, and its
// silent calls must not disturb the first.
TEST_F(AudioDeviceTest, SecondServiceWithADeviceFallsBackToSilence) {
  engine::Context other(config_over(kSounds.parent_path()));
  auto& second = other.install(std::make_unique<Audio>(other, AudioConfig{.device = AudioDevice::Always}));
  EXPECT_FALSE(second.has_device());
  EXPECT_EQ(log_.containing("no sound device"), 1);
  second.play("Sounds/LevelCoin");
  EXPECT_TRUE(audio_->is_playing(audio_->play("Sounds/LevelCoin")));
}

// ---- the generated clips ----

struct Wav {
  int rate = 0, channels = 0, bits = 0, format = 0;
  std::vector<std::int16_t> pcm;
  // Filled only from an "acid" chunk; stays empty for a clip that carries no tempo.
  std::optional<std::uint32_t> beats;
  float bpm = 0;
  // Samples divided by rate is a duration only for one channel, which expect_plain_pcm demands.
  double seconds() const { return static_cast<double>(pcm.size()) / rate; }
  double peak_dbfs() const {
    int p = 0;
    for (auto s : pcm) p = std::max(p, std::abs(static_cast<int>(s)));
    // Full scale, 32768, is 0 dB and half of it about -6. The floor of 1 avoids the logarithm of
    // zero and puts pure silence near -90.
    return 20 * std::log10(std::max(p, 1) / 32768.0);
  }
};

std::uint32_t u32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  // Little-endian, so it starts at the highest byte: 22 56 00 00 in hex becomes 0x5622 = 22050.
  // The unsigned cast stops bytes from 0x80 up from being sign-extended.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}
std::uint16_t u16(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1])
                                                                            << 8);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The file is opened at its end, so the position is its size. A failed open reports -1, which
  // becomes an empty string that callers then see as a mismatch.
  std::string s(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
  in.seekg(0);
  in.read(s.data(), static_cast<std::streamsize>(s.size()));
  return s;
}

// A strict reader: every chunk must lie inside the file and the RIFF size must match.
Wav read_wav(const fs::path& path) {
  const std::string s = read_file(path);
  Wav w;
  EXPECT_GE(s.size(), 12u) << path;
  if (s.size() < 12 || s.compare(0, 4, "RIFF") || s.compare(8, 4, "WAVE")) {
    // ASSERT macros need a function returning void, so failures are added by hand and the partly
    // filled result is returned.
    ADD_FAILURE() << path << " is not a RIFF WAVE file";
    return w;
  }
  // The RIFF size leaves out its own first eight bytes.
  EXPECT_EQ(u32(s, 4), s.size() - 8) << path;
  for (std::size_t at = 12; at + 8 <= s.size();) {
    const std::string id = s.substr(at, 4);
    const std::uint32_t size = u32(s, at + 4);
    if (at + 8 + size > s.size()) {
      ADD_FAILURE() << path << ": chunk " << id << " runs past the end";
      return w;
    }
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      w.format = u16(s, body);
      w.channels = u16(s, body + 2);
      w.rate = static_cast<int>(u32(s, body + 4));
      w.bits = u16(s, body + 14);
    } else if (id == "data") {
      w.pcm.resize(size / 2);
      std::memcpy(w.pcm.data(), s.data() + body, size / 2 * 2);
    } else if (id == "acid") {
      // The beat count sits at offset 12 and the tempo at 20 as a raw float, so its bits are
      // copied rather than converted.
      w.beats = u32(s, body + 12);
      const std::uint32_t bits = u32(s, body + 20);
      std::memcpy(&w.bpm, &bits, sizeof bits);
    }
    // Chunks are padded to an even length and the padding is not part of the size: after a 5-byte
    // body the next chunk starts 6 bytes on.
    at = body + size + (size & 1);
  }
  return w;
}

void expect_plain_pcm(const Wav& w, const std::string& name) {
  EXPECT_EQ(w.format, 1) << name;
  EXPECT_EQ(w.bits, 16) << name;
  EXPECT_EQ(w.channels, 1) << name;
  EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << name << ": " << w.rate;
  // A failed ASSERT leaves only this helper, not the calling test, which is why callers test for
  // empty samples again themselves.
  ASSERT_FALSE(w.pcm.empty()) << name;
}

constexpr const char* kEffects[] = {"Clear",
                                    "LevelCoin",
                                    "PlayerDeath",
                                    "PlayerShoot",
                                    "Prop",
                                    "TotalCoin",
                                    "ViceBullet1Explosion",
                                    "ViceBullet2Explosion",
                                    "ViceBullet3",
                                    "ViceBullet4Explosion",
                                    "ViceBullet6",
                                    "ViceBullet7Explosion",
                                    "ViceBullet8",
                                    "VirusDeath",
                                    "Waring",
                                    "UpgradeGun",
                                    "Unlock"};
constexpr const char* kInterface[] = {"ButtonClick", "WheelSpin", "Fanfare"};
constexpr const char* kMusic[] = {"Music1", "Music2", "Music3"};

TEST(GeneratedClips, EffectsAreShortQuietEnoughAndStartAndEndAtRest) {
  // Starts below anything peak_dbfs can return, so the first effect always replaces it.
  double loudest = -100;
  for (const char* name : kEffects) {
    const Wav w = read_wav(kSounds / (std::string(name) + ".wav"));
    expect_plain_pcm(w, name);
    if (w.pcm.empty()) continue;
    EXPECT_LE(w.seconds(), 0.6) << name;
    EXPECT_LE(w.peak_dbfs(), -6.0) << name;
    EXPECT_GE(w.peak_dbfs(), -20.0) << name << " is nearly silent";
    // 64 is about 0.2 percent of full scale; a larger jump from or to silence would be audible as
    // a click.
    EXPECT_LE(std::abs(w.pcm.front()), 64) << name << " starts with a click";
    EXPECT_LE(std::abs(w.pcm.back()), 64) << name << " ends with a click";
    loudest = std::max(loudest, w.peak_dbfs());
  }
  for (const char* name : kInterface) {
    const Wav w = read_wav(kSounds / (std::string(name) + ".wav"));
    expect_plain_pcm(w, name);
    if (!w.pcm.empty()) {
      EXPECT_LE(w.peak_dbfs(), -6.0) << name;
    }
  }
  for (const char* name : kMusic) {
    const Wav w = read_wav(kSounds / (std::string(name) + ".wav"));
    if (!w.pcm.empty()) {
      // Needs the effects loop to have run first. With the loudest effect at -8 dB, music has to
      // peak below -11.
      EXPECT_LT(w.peak_dbfs(), loudest - 3) << name << " is not quieter than the effects";
    }
  }
}

TEST(GeneratedClips, MusicLoopsAreWholeBarsAtAnUpbeatTempoAndJoinSeamlessly) {
  for (const char* name : kMusic) {
    const Wav w = read_wav(kSounds / (std::string(name) + ".wav"));
    expect_plain_pcm(w, name);
    // Stops the test here because beats is dereferenced below.
    ASSERT_TRUE(w.beats) << name << " carries no tempo";
    EXPECT_GE(w.bpm, 120) << name;
    EXPECT_LE(w.bpm, 140) << name;
    EXPECT_GE(w.seconds(), 30) << name;
    EXPECT_LE(w.seconds(), 60) << name;
    EXPECT_EQ(*w.beats % 4, 0u) << name << " ends inside a bar";
    // For example 64 beats at 128 per minute last 30 seconds, which is 661500 samples at 22050;
    // half a sample of slack allows only for rounding.
    const double expected = *w.beats * 60.0 / w.bpm * w.rate;
    EXPECT_NEAR(static_cast<double>(w.pcm.size()), expected, 0.5) << name;

    // Across the seam the wave moves no more than it does between neighbours elsewhere.
    std::vector<int> steps;
    for (std::size_t i = 1; i < w.pcm.size(); ++i) steps.push_back(std::abs(w.pcm[i] - w.pcm[i - 1]));
    // Puts the 99th percentile in its place without sorting the whole list, which holds one step
    // per sample.
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
    const int typical = steps[steps.size() * 99 / 100];
    // The step from the last sample back to the first is what a loop plays at the seam. The
    // minimum of 16 keeps a very smooth track from failing over a tiny difference.
    EXPECT_LE(std::abs(w.pcm.front() - w.pcm.back()), std::max(typical, 16)) << name;
  }
}

TEST(GeneratedClips, GeneratorIsDeterministic) {
  // The process id keeps parallel runs apart, and the folder is cleared first so that leftovers
  // cannot stand in for fresh output.
  const fs::path out = fs::temp_directory_path() / ("sfxgen_test_" + std::to_string(::getpid()));
  fs::remove_all(out);
  // The inner quotes keep paths containing spaces as single shell arguments.
  const std::string command = std::string("\"") + SPLITFIRE_SFXGEN + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(kSounds)) {
    if (entry.path().extension() != ".wav") continue;
    // A clip the generator did not write reads as empty and so fails here.
    EXPECT_EQ(read_file(entry.path()), read_file(out / entry.path().filename())) << entry.path().filename();
    ++compared;
  }
  // Without this, a folder holding no clips would pass.
  EXPECT_GT(compared, 0);
  fs::remove_all(out);
}

}  // namespace
