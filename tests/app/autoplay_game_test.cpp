// The bot on the real game: it clears a level through the panels, its run repeats exactly,
// and the input it gave, replayed without it, makes the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/autoplay/autoplay_bot.h"
#include "app/game_scene.h"
#include "app/run_watch.h"
#include "app/summary.h"
#include "engine/context.h"
#include "engine/input_script.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/timer_manager.h"
#include "i18n/read_text_config.h"
#include "meta/daily_tally.h"
#include "meta/shop_manager.h"
#include "player/ui_virus_player_view.h"
#include "player/virus_player.h"
#include "props/prop_stats.h"
#include "save/data_manager.h"
#include "save/player_data_manager.h"
#include "save/save_json.h"
#include "ui/pause_card.h"
#include "ui/ui_main_panel.h"
#include "viceweapon/base_virus_vice_weapon.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  std::uint64_t frames = 0;
  double game_seconds = 0;
  std::uint64_t hash = 0;
  splitfire::RunCounts counts;
  int jinbi = 0;
  bool save_matches = false;
  PlayerSave saved;  // as read back from the file
  std::string record;
  float peak_energy = 0;
  int pickups = 0;
  int powerup_starts = 0;
  std::size_t timers_left = 0, icons_left = 0;
  nlohmann::json summary;  // the --summary line of the run
  int language = 0;        // the text table's language at the end
};

// One run as the binary makes it: a fresh data folder, the game scene, the run watch, and
// either the bot or a replayed script giving the input.
// `each_frame` looks at the game after every frame.
Outcome Play(std::uint64_t seed, std::uint64_t max_frames, splitfire::RunLimits limits,
             const std::string* replay = nullptr, int diamonds = 0, int coins = 0,
             const std::function<void(PlayerSave&)>& prepare = {},
             const std::function<void(engine::Context&)>& each_frame = {}) {
  // A folder of its own: ctest runs the tests of this file side by side, several on one seed.
  std::string pattern = (fs::temp_directory_path() / "splitfire-autoplay-XXXXXX").string();
  EXPECT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
  fs::path folder = pattern;
  Outcome out;
  {
    engine::ContextConfig config;
    config.seed = seed;
    config.data_folder = folder;
    config.start_date = engine::DateTime::from_parts(2026, 1, 1, 12);
    config.asset_roots = {fs::path(SPLITFIRE_SOURCE_DIR) / "assets"};
    config.language = "en-US";
    engine::Context context(config);
    VirusGameDataAdapter::Unload();
    splitfire::BuildGameScene(context);
    PlayerDataManager::Instance().Data.zhuanshi = diamonds;
    PlayerDataManager::Instance().Data.jinbi = coins;
    if (prepare) prepare(PlayerDataManager::Instance().Data);
    engine::InputRecorder recorder(context);
    splitfire::RunWatch watch(context, limits);
    context.add_phase_hook(engine::FramePhase::EndOfFrame, [&] { watch.AfterFrame(); });
    std::optional<engine::InputReplay> script;
    if (replay) {
      auto parsed = engine::parse_input_script(*replay, "record");
      EXPECT_EQ(parsed.error, "");
      script.emplace(std::move(parsed.events));
    } else {
      splitfire::autoplay::AutoplayBot::Install(context);
    }
    while (out.frames < max_frames && !watch.Done()) {
      if (script) script->before_frame(context);
      context.frame(1.0 / 60);
      ++out.frames;
      if (UIMainPanel::instance) out.peak_energy = std::max(out.peak_energy, UIMainPanel::instance->nenglzhi);
      if (each_frame) each_frame(context);
    }
    out.game_seconds = context.time().time();
    out.hash = context.scene().state_hash();
    out.counts = watch.Counts();
    out.jinbi = PlayerDataManager::Instance().Data.jinbi;
    auto text = context.storage().read_all(std::string(PlayerDataManager::jsonName) + ".Json");
    out.save_matches = text && *text == SaveToJson(PlayerDataManager::Instance().Data);
    if (text) SaveFromJson(*text, out.saved);
    out.record = recorder.text();
    out.pickups = PropStats::pickups;
    out.timers_left = TimerManager::Instance().TimerCount();
    if (VirusPlayer::instance) out.icons_left = VirusPlayer::instance->_playerView->_cacheObjects.size();
    for (const auto& [name, starts] : PropStats::powerups) out.powerup_starts += starts;
    const splitfire::RunCounts counts = watch.Counts();
    out.summary = nlohmann::json::parse(splitfire::RunSummary(context, out.frames, 0, false, &counts));
    if (ReadTextConfig::_instance) out.language = ReadTextConfig::_instance->SystemLanguage;
    splitfire::ReleaseGameScene();
  }
  fs::remove_all(folder);
  return out;
}

TEST(AutoplayGame, ClearsALevelThroughThePanelsAndTheRewardIsSaved) {
  Outcome run = Play(7, 60 * 60 * 10, {1, 0});
  ASSERT_EQ(run.counts.levels_cleared, 1) << "after " << run.frames << " frames";
  EXPECT_GT(run.counts.kills, 10);
  EXPECT_GT(run.counts.peak_live_viruses, 0);
  EXPECT_GE(run.counts.deaths, run.counts.revives);
  EXPECT_GT(run.jinbi, 0);  // the plain claim paid the level's coins
  EXPECT_TRUE(run.save_matches);
  // Kills left energy blocks, the bot collected them, the bar filled and the experience
  // overflow offered a power-up that it took.
  EXPECT_GT(run.pickups, 5);
  EXPECT_FLOAT_EQ(run.peak_energy, 1);
  EXPECT_GE(run.powerup_starts, 1);
  EXPECT_EQ(run.timers_left, 0u) << "the settlement ended every power-up";
  EXPECT_EQ(run.icons_left, 0u);
}

TEST(AutoplayGame, WithDiamondsItBuysTheCheapestWeaponSelectsItUpgradesItAndTakesTheFreeTryOut) {
  Outcome run = Play(7, 60 * 60 * 10, {1, 0}, nullptr, 100, 1500);
  ASSERT_EQ(run.counts.levels_cleared, 1);
  ASSERT_EQ(run.saved.fuwuqiList.size(), 9u);
  EXPECT_TRUE(run.saved.fuwuqiList[1].isjiesuo);  // 30 diamonds, the cheapest
  // 30 for the weapon; the day's sign-in and tasks (the ads watched among them) pay a few back.
  EXPECT_GE(run.saved.zhuanshi, 100 - 30);
  EXPECT_LT(run.saved.zhuanshi, 100 - 30 + 15);
  EXPECT_EQ(run.saved.currFuwuqi, 1);
  // The tutorial's pointer leads to the ship's fire power; the rest of the coins go to upgrades.
  EXPECT_GE(run.saved.dataBean.huoliLv, 2);
  EXPECT_GE(run.saved.fuwuqiList[1].atkLv + run.saved.dataBean.huoliLv, 3);
  EXPECT_TRUE(run.saved.isYijingshiyong);
  EXPECT_FALSE(run.saved.isShiyongZhong);  // the level's end took the try-out back
  EXPECT_TRUE(run.save_matches);
}

// What the game showed frame by frame of the features whose effect does not last.
struct Watched {
  int gift_paid = -1;            // coins paid on the frame the doubled gift was claimed
  bool away_and_paused = false;  // the window without focus, play paused behind the card
  bool away_unpaused = false;    // ... or not
  int offer_mounted_frames = 0;  // frames of play with today's offer on the ship through the shop's ad
  int coins = 0, gifts = 0;
};

// What else a player does over a few levels: the coin exchange, the handbook (a boss beaten
// earlier has left its reward), the settings' switches and language, the ads (the doubled
// seven-day gift and a spin of the wheel among them), the shop's ad try-out, a pause in each level
// (one of them by leaving the window), and the keys.
TEST(AutoplayGame, OverThreeLevelsItUsesTheMenusTheSettingsTheAdsThePauseAndTheKeysAndLeavesThemAsTheyWere) {
  constexpr int kBoss = 16;
  Watched w;
  auto look = [&w](engine::Context& context) {
    const PlayerSave& r = PlayerDataManager::Instance().Data;
    const DailyTally& t = DailyTally::Get();
    if (t.giftsDoubled != w.gifts) w.gift_paid = r.jinbi - w.coins;
    w.coins = r.jinbi;
    w.gifts = t.giftsDoubled;
    if (!context.input().focused()) {
      const bool paused = PauseCard::instance && PauseCard::instance->Paused();
      (paused ? w.away_and_paused : w.away_unpaused) = true;
    }
    const BaseVirusViceWeapon* weapon =
        VirusPlayer::instance ? VirusPlayer::instance->CurViceWeapon() : nullptr;
    if (ShiyongJaince::instance && ShiyongJaince::instance->shopAdTryOuts > 0 && r.isShiyongZhong && weapon &&
        weapon->slot == ShopManager::OfferSlot() && context.time().time_scale() > 0)
      ++w.offer_mounted_frames;
  };
  Outcome run = Play(
      7, 60 * 60 * 20, {3, 0}, nullptr, 0, 0,
      [](PlayerSave& r) {
        for (int id = static_cast<int>(r.bingduMsgList.size()); id <= kBoss; ++id) {
          BingduBean unmet;
          unmet.id = id;
          unmet.bingduName = std::string("?");
          r.bingduMsgList.push_back(unmet);
        }
        BingduBean& boss = r.bingduMsgList[kBoss];
        boss.isjiesuo = true;
        boss.bingduName = std::string("Boss");
        boss.max = 1;
        boss.curr = 1;
        boss.zhuanshi = 10;
      },
      look);
  ASSERT_EQ(run.counts.levels_cleared, 3) << "after " << run.frames << " frames";
  const nlohmann::json& s = run.summary;
  EXPECT_TRUE(s["save_ok"].get<bool>());

  // One diamond went into coins, once.
  EXPECT_EQ(s["coin_exchanges"], 1);
  // The boss's page paid its first reward and shows the later target now; the other met
  // kinds' pages were looked at too.
  EXPECT_TRUE(run.saved.bingduMsgList.at(kBoss).isLingqu);
  EXPECT_EQ(s["handbook_claims"], 1);
  EXPECT_EQ(s["handbook_kinds_claimed"], 1);
  EXPECT_GE(s["handbook_pages"].get<int>(), 2);

  // Every switch flipped came back on, and the language chosen away came back too.
  EXPECT_EQ(s["switch_flips"], 6);  // sound and music in the settings, sound on the pause card
  EXPECT_TRUE(run.saved.yinxiaoKaiguan);
  EXPECT_TRUE(run.saved.yinyueKaiguan);
  EXPECT_EQ(s["language_choices"], 2);
  EXPECT_EQ(run.saved.savelanguage, 10);
  EXPECT_EQ(run.language, 10);

  // The tripled level reward, the tripled wheel prize, the doubled first day's gift (1500 coins
  // twice), one more spin of the wheel and the shop's try-out, once each; no death, so no revive ad.
  EXPECT_EQ(s["ads_watched"], 5);
  EXPECT_EQ(s["gifts_doubled"], 1);
  EXPECT_EQ(w.gift_paid, 3000);
  EXPECT_EQ(run.saved.signTianshu, 2);
  EXPECT_EQ(s["wheel_spins"], 2);
  EXPECT_EQ(s["wheel_ad_spins"], 1);
  // The shop's try-out put today's offer on the ship for a level, and the level's end took it back.
  EXPECT_EQ(s["shop_ad_tryouts"], 1);
  EXPECT_GT(w.offer_mounted_frames, 60 * 10);
  EXPECT_FALSE(run.saved.isShiyongZhong);
  EXPECT_EQ(run.saved.currFuwuqi, 0);

  // A pause in each level, asked for with the key but once by leaving the window, which paused
  // play until the bot came back and resumed from the card; the third left its level for the
  // title, and that level was played again.
  EXPECT_EQ(s["pauses"], 4);
  EXPECT_EQ(s["focus_pauses"], 1);
  EXPECT_TRUE(w.away_and_paused);
  EXPECT_FALSE(w.away_unpaused);
  EXPECT_NE(run.record.find("focus-lost"), std::string::npos);
  EXPECT_NE(run.record.find("focus-gained"), std::string::npos);
  EXPECT_EQ(s["pause_quits"], 1);
  EXPECT_NE(run.record.find("key-down p"), std::string::npos);
  // After each pause the ship was steered with the arrows for a while, and one reward was
  // taken with the confirm key.
  EXPECT_GT(s["arrow_key_presses"].get<int>(), 3);
  EXPECT_EQ(s["confirm_presses"], 1);
}

// Today's offer (here a weapon the panel does not sell) is bought from the title's try-out card
// once the diamonds pay for it, and the bot owning other weapons switches to one.
TEST(AutoplayGame, WithDiamondsItBuysTodaysOfferAndSwitchesToAnotherOwnedWeapon) {
  constexpr int kOffer = 6, kPrice = 140, kNewest = 8;
  Outcome run = Play(7, 60 * 60 * 10, {1, 0}, nullptr, 200, 0, [](PlayerSave& r) {
    DataManager::initFuwuqi();  // the slots are made at the first frame otherwise
    r.suijiFeiji = kOffer - 1;
    for (int slot = 1; slot <= kNewest; ++slot)
      r.fuwuqiList[static_cast<std::size_t>(slot)].isjiesuo = slot != kOffer;
    r.currFuwuqi = 1;
  });
  ASSERT_EQ(run.counts.levels_cleared, 1);
  const nlohmann::json& s = run.summary;
  EXPECT_TRUE(run.saved.fuwuqiList[kOffer].isjiesuo);
  EXPECT_TRUE(s["offer_owned"].get<bool>());
  // The day's sign-in and tasks pay a few diamonds back.
  EXPECT_GE(run.saved.zhuanshi, 200 - kPrice);
  EXPECT_LT(run.saved.zhuanshi, 200 - kPrice + 15);
  EXPECT_EQ(s["weapon_switches"], 1);
  EXPECT_EQ(run.saved.currFuwuqi, kNewest);
  EXPECT_EQ(s["weapon"], kNewest);  // mounted again once the level's try-out ended
  EXPECT_TRUE(run.save_matches);
}

TEST(AutoplayGame, RepeatsExactlyAndItsRecordReplaysWithoutTheBotToTheSameGame) {
  const std::uint64_t frames = 60 * 60 * 2;
  Outcome first = Play(11, frames, {});
  Outcome second = Play(11, frames, {});
  EXPECT_EQ(first.hash, second.hash);
  EXPECT_EQ(first.record, second.record);
  EXPECT_GT(first.counts.kills, 0);  // it did play, not only sit on the title
  EXPECT_EQ(first.counts.kills, second.counts.kills);

  Outcome replayed = Play(11, frames, {}, &first.record);
  EXPECT_EQ(replayed.hash, first.hash);
  EXPECT_EQ(replayed.counts.kills, first.counts.kills);
  EXPECT_EQ(replayed.counts.deaths, first.counts.deaths);
  EXPECT_EQ(replayed.record, first.record);  // the replay went through the same input path
}

TEST(AutoplayGame, ASecondsLimitEndsTheRunAtThatMuchGameTime) {
  Outcome run = Play(7, 100000, {0, 20.0});
  EXPECT_NEAR(run.game_seconds, 20.0, 1.0 / 60);
  // Hit-stops and the paused power-up chooser stretch game time over more frames, never fewer.
  EXPECT_GE(run.frames, 1199u);
}

// Pins the whole game under the bot: any change to what the game does with the same input
// and seed shows here. When a change is meant, run the test and take the new value.
TEST(AutoplayGame, GoldenStateHashOfAShortRun) {
  Outcome run = Play(7, 3600, {});
  EXPECT_GT(run.counts.kills, 0);
  EXPECT_EQ(run.hash, 0xb60a240d31b2b293ull) << std::hex << "state_hash " << run.hash;
}

}  // namespace
