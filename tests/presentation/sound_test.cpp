// Sound effects by type, the interface sounds, the music change-over and the sound switches.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui.h"
#include "engine/ui_elements.h"
#include "presentation/audio_managers.h"
#include "presentation/kai_guan_manager.h"
#include "presentation/presentation_hooks.h"
#include "presentation/virus_sound_mrg.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

// Checks the path from a sound type or name through VirusSoundMrg and AudioManagers down to the
// engine's count of started sounds, and the path of the music through a fade. The fixtures build
// on each other: the music tests add a way to tell which track is on, and the switch tests add a
// knob and a picture on top of that. Saved flags in the player record decide what may play, so a
// test that starts with sound off sets the flag before the call or build that reads it. Waiting is
// done by stepping the test world.
TEST(VirusSoundTypeTest, EveryTypeNamesItsClipAndBack) {
  struct Row {
    VirusSoundType type;
    int value;
    const char* clip;
  };
  // The numbers are written out so that reordering or inserting a type fails here, even when names
  // and clips still agree with each other.
  const Row pinned[] = {{VirusSoundType::Clear, 0, "Sounds/Clear"},
                        {VirusSoundType::ViceBullet6, 9, "Sounds/ViceBullet6"},
                        {VirusSoundType::VirusDeath, 12, "Sounds/VirusDeath"},
                        {VirusSoundType::Waring, 13, "Sounds/Waring"},
                        {VirusSoundType::Unlock, 15, "Sounds/Unlock"}};
  for (const auto& row : pinned) {
    EXPECT_EQ(static_cast<int>(row.type), row.value);
    EXPECT_EQ(VirusSoundClip(row.type), row.clip);
  }
  // A set drops duplicates, so its size reaches 16 only when no two types share a clip.
  std::set<std::string> clips;
  for (int i = 0; i < 16; ++i) {
    const auto type = static_cast<VirusSoundType>(i);
    clips.insert(VirusSoundClip(type));
    EXPECT_EQ(VirusSoundTypeFromName(VirusSoundName(type)), type) << i;
  }
  EXPECT_EQ(clips.size(), 16u);
  // The values just outside the range 0 to 15 give an empty name instead of reading past a table.
  EXPECT_EQ(VirusSoundClip(static_cast<VirusSoundType>(16)), "");
  EXPECT_EQ(VirusSoundClip(static_cast<VirusSoundType>(-1)), "");
  // The lookup is case-sensitive: VirusDeath is a type, its lower-case spelling is not.
  EXPECT_EQ(VirusSoundTypeFromName("virusdeath"), std::nullopt);
}

using SoundTest = PresentationTest;

TEST_F(SoundTest, EffectsFollowTheSwitchFromTheNextCallOn) {
  auto& mrg = *VirusSoundMrg::instance;
  EXPECT_EQ(&mrg, &VirusSoundMrg::Instance());
  mrg.PlaySound(VirusSoundType::VirusDeath, 0.7f);
  mrg.PlaySound(VirusSoundType::VirusDeath, 0.7f);
  mrg.PlaySound(VirusSoundType::Prop, 0.7f);
  EXPECT_EQ(audio->played_count(), 3u);

  record().yinxiaoKaiguan = false;
  // Clear has not been played yet, so loading it despite the switch would raise this number;
  // VirusDeath alone, already played, could not show that.
  const auto cached = audio->cached_clip_count();
  mrg.PlaySound(VirusSoundType::VirusDeath, 0.7f);
  mrg.PlaySound(VirusSoundType::Clear, 0.7f);
  EXPECT_EQ(audio->played_count(), 3u);
  EXPECT_EQ(audio->cached_clip_count(), cached) << "an effect switched off loads nothing";
  // A refused effect leaves no entry at all, unlike a missing clip, which gets an empty one.
  EXPECT_EQ(mrg._cacheClips.count(VirusSoundType::Clear), 0u);

  // The interface sounds are not effects: the button click still plays.
  AudioManagers::instance->playYx(0);
  EXPECT_EQ(audio->played_count(), 4u);

  record().yinxiaoKaiguan = true;
  mrg.PlaySound(VirusSoundType::Clear, 0.7f);
  EXPECT_EQ(audio->played_count(), 5u);
}

TEST_F(SoundTest, MissingClipIsRememberedAsMissingAndStaysSilent) {
  auto& mrg = *VirusSoundMrg::instance;
  for (int i = 0; i < 3; ++i) mrg.PlaySound(kMissing, 0.7f);
  EXPECT_EQ(audio->played_count(), 0u);
  // This must come before the next check, because indexing the map with an absent key would insert
  // an empty entry and make that check pass by itself.
  ASSERT_EQ(mrg._cacheClips.count(kMissing), 1u);
  EXPECT_FALSE(mrg._cacheClips[kMissing]);
  mrg.PlaySound(static_cast<VirusSoundType>(99), 0.7f);  // refused with a warning
  EXPECT_EQ(audio->played_count(), 0u);
}

TEST_F(SoundTest, InterfaceSourcesPlayAndStopByIndex) {
  auto& ui = *AudioManagers::instance;
  ui.playYx(1);
  ui.playYx(2);
  ui.tingzhiYx(1);
  ui.playYx(3);  // no such source: refused
  ui.tingzhiYx(-1);
  // Two accepted plays; stopping a source does not lower the count, and the indices 3 and -1
  // change nothing.
  EXPECT_EQ(audio->played_count(), 2u);
}

TEST_F(SoundTest, SoundsByNameReachTheManagerAndUnknownNamesAreRefused) {
  PlayVirusSound("Clear", 0.7f);
  PlayVirusSound("NoSuchSound", 0.7f);
  EXPECT_EQ(audio->played_count(), 1u);
}

class MusicTest : public PresentationTest {
 protected:
  // Bound while the fixture is constructed, right after its base, so the manager has to exist by
  // the end of the base constructor.
  VirusSoundMrg& mrg = *VirusSoundMrg::instance;
  // Finds the track by comparing the playing clip with the manager's three, so it does not rely on
  // the manager's own index; -1 means the music is none of them.
  int Track() const {
    for (int i = 0; i < 3; ++i)
      if (audio->music() == mrg._bgClips[static_cast<std::size_t>(i)]) return i;
    return -1;
  }
  // One change-over, waited out to its end.
  int Change() {
    mrg.PlayBgSound();
    // One fade out and one fade in, plus 0.05 s so that the last frame of the fade is surely past.
    world.step_seconds(2 * VirusSoundMrg::kFadeSeconds + 0.05);
    return Track();
  }
};

TEST_F(MusicTest, StartsOnTheFirstTrack) {
  EXPECT_EQ(Track(), 0);
  EXPECT_TRUE(audio->music_playing());
  EXPECT_EQ(audio->music_volume(), 1.0f);
}

// Samples the change-over at 0.25 s, halfway down on the old track, at 0.75 s, halfway up on the
// new one, and at 1.05 s, when full volume is back.
TEST_F(MusicTest, ChangeOverFadesOutSwapsAndFadesIn) {
  mrg.PlayBgSound();
  world.step_seconds(0.25);
  EXPECT_EQ(Track(), 0) << "the old track fades out first";
  EXPECT_NEAR(audio->music_volume(), 0.5f, 0.1f);
  world.step_seconds(0.5);
  EXPECT_NE(Track(), 0);
  EXPECT_EQ(Track(), mrg._bgClipIndex);
  EXPECT_NEAR(audio->music_volume(), 0.5f, 0.1f);
  EXPECT_TRUE(audio->music_playing());
  world.step_seconds(0.3);
  EXPECT_EQ(audio->music_volume(), 1.0f);
}

// Each cycle plays both other tracks before one repeats, and a track never follows itself.
TEST_F(MusicTest, CyclesThroughTheOtherTracksWithoutRepeats) {
  // The two are initialised in order, so first really is the earlier change-over.
  const int first = Change(), second = Change();
  EXPECT_EQ((std::set<int>{first, second}), (std::set<int>{1, 2}));
  int previous = second;
  for (int cycle = 0; cycle < 6; ++cycle) {
    const int a = Change(), b = Change();
    // The set has three members only if the last track of the previous cycle and both new ones
    // differ. After a cycle ending on 2, the next must bring 0 and 1 in either order.
    EXPECT_EQ((std::set<int>{previous, a, b}), (std::set<int>{0, 1, 2})) << "cycle " << cycle;
    previous = b;
  }
}

// With the time scale at zero the fade can only finish if it runs on real time.
TEST_F(MusicTest, ChangeOverRunsWhileTheGameIsHeld) {
  world.context().time().set_time_scale(0);
  EXPECT_NE(Change(), 0);
  EXPECT_EQ(audio->music_volume(), 1.0f);
}

TEST_F(MusicTest, StoppedDuringAChangeOverStaysStopped) {
  mrg.PlayBgSound();
  world.step_seconds(0.25);
  mrg.CloseBg();
  // Longer than what is left of the change-over, so a fade still running would have swapped the
  // track and started it again by now.
  world.step_seconds(1);
  EXPECT_FALSE(audio->music_playing());
}

TEST_F(MusicTest, MusicSwitchOffKeepsTheTrack) {
  // Set straight in the record, not through the switch, so the playing track is not stopped; the
  // request for a change is simply ignored and no fade begins.
  record().yinyueKaiguan = false;
  EXPECT_EQ(Change(), 0);
  EXPECT_EQ(audio->music_volume(), 1.0f);
}

TEST(MusicAtStart, StaysSilentWhenTheSavedSwitchIsOff) {
  TestWorld world;
  // Must be off before the presentation is built, which is why this test makes its own world.
  PlayerDataManager::Instance().Data.yinyueKaiguan = false;
  auto& audio =
      InstallTestSounds(world.context(), world.data_folder() / "resources", VirusSoundType::ViceBullet8);
  BuildPresentation(world.context());
  world.step();
  EXPECT_FALSE(audio.music_playing());
}

// The settings switches: the knob, the picture, the saved field and, for music, the track.
class SwitchTest : public MusicTest {
 protected:
  KaiGuanManager& MakeSwitch(YinxiaoMeiju which) {
    auto& object = world.scene().create("Switch");
    auto& knob = world.scene().create("qiu", &object);
    // The music switch's knob is an interface element, the other a plain object: both slide.
    if (which == YinxiaoMeiju::yinyue) knob.add_component<engine::RectTransform>();
    auto& k = object.add_component<KaiGuanManager>();
    k.isYinxiaoOrYinyue = which;
    k.qiu = &knob;
    k.beijing = &object.add_component<engine::UiImage>();
    k.open = "switch_open";
    k.close = "switch_close";
    // The fields above are filled in before this step, so the component's first frame finds its
    // knob, picture and kind in place.
    world.step();
    return k;
  }
  static float KnobX(KaiGuanManager& k) {
    if (auto* rect = k.qiu->get_component<engine::RectTransform>()) return rect->anchored_position.x;
    return k.qiu->transform().local_position().x;
  }
  // Dropping the record in memory makes the value come from disk, so a flip that changed only
  // memory would show the old state.
  static bool Saved(YinxiaoMeiju which) {
    PlayerDataManager::ResetInstance();  // read the file again
    auto& data = PlayerDataManager::Instance().Data;
    return which == YinxiaoMeiju::yinyue ? data.yinyueKaiguan : data.yinxiaoKaiguan;
  }
};

TEST_F(SwitchTest, EachFlipSlidesTheKnobAndSavesAtOnce) {
  for (auto which : {YinxiaoMeiju::yinxiao, YinxiaoMeiju::yinyue}) {
    SCOPED_TRACE(static_cast<int>(which));
    auto& k = MakeSwitch(which);
    // The knob also slides to its starting place, so its position is read only after one full
    // slide.
    world.step_seconds(KaiGuanManager::kSlideSeconds);
    EXPECT_TRUE(k.kaiguan);
    EXPECT_FLOAT_EQ(KnobX(k), KaiGuanManager::kOnX);
    EXPECT_EQ(k.beijing->picture, k.open);

    world.context().time().set_time_scale(0);  // the settings screen holds the game
    k.setOnOrOff();
    EXPECT_FALSE(Saved(which));
    EXPECT_EQ(k.beijing->picture, k.close);
    world.step_seconds(KaiGuanManager::kSlideSeconds);
    EXPECT_FLOAT_EQ(KnobX(k), KaiGuanManager::kOffX);

    k.setOnOrOff();
    EXPECT_TRUE(Saved(which));
    EXPECT_TRUE(k.kaiguan);
    // Restored for the second pass of the loop, which starts with a normal slide.
    world.context().time().set_time_scale(1);
  }
}

TEST_F(SwitchTest, SavedOffSwitchStartsOff) {
  record().yinxiaoKaiguan = false;
  auto& k = MakeSwitch(YinxiaoMeiju::yinxiao);
  world.step_seconds(KaiGuanManager::kSlideSeconds);
  EXPECT_FALSE(k.kaiguan);
  EXPECT_FLOAT_EQ(KnobX(k), KaiGuanManager::kOffX);
  EXPECT_EQ(k.beijing->picture, k.close);
}

TEST_F(SwitchTest, MusicOffStopsItAndOnStartsAnotherTrackAfterTheFade) {
  auto& k = MakeSwitch(YinxiaoMeiju::yinyue);
  k.setOnOrOff();
  EXPECT_FALSE(audio->music_playing());
  EXPECT_FALSE(record().yinyueKaiguan);
  k.setOnOrOff();
  // Checks 0.1 s before and 0.1 s after the fade-out ends: the change-over takes its full time
  // even though the music was already stopped.
  world.step_seconds(VirusSoundMrg::kFadeSeconds - 0.1);
  EXPECT_FALSE(audio->music_playing()) << "silent until the fade-out is over";
  world.step_seconds(0.2);
  EXPECT_NE(Track(), 0);
  EXPECT_TRUE(audio->music_playing());
}

}  // namespace
