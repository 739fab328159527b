// The game scene's pools hold a list for every name the game spawns at a high rate, so none
// of them is built and destroyed on each use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "engine/context.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/named_pools.h"
#include "foundation/pools.h"

namespace fs = std::filesystem;

namespace {

TEST(GamePools, EveryPooledNameHasItsListOnceTheScenePreallocated) {
  const fs::path folder = fs::temp_directory_path() / "splitfire-game-pools";
  fs::remove_all(folder);
  {
    engine::ContextConfig config;
    config.data_folder = folder;
    config.start_date = engine::DateTime::from_parts(2026, 12, 23, 10, 15);
    config.asset_roots = {fs::path(SPLITFIRE_SOURCE_DIR) / "assets"};
    engine::Context context(config);
    VirusGameDataAdapter::Unload();
    splitfire::BuildGameScene(context);
    for (int i = 0; i < 60; ++i) context.frame(1.0 / 60);  // one template a frame

    const std::vector<std::string> bullets = {"BulletBlue",   "BulletPower",  "BulletCoin",   "BulletCoinPower",
                                              "ViceBullet_1", "ViceBullet_2", "ViceBullet_4", "ViceBullet_5",
                                              "ViceBullet_6", "ViceBullet_7"};
    const std::vector<std::string> effects = {
        "HitEffect",  "Explosion1", "Explosion2",           "Explosion3",           "Explosion4",
        "Fragment",   "Death",      "FloatTip",             "BubbleEffect",         "ViceBullet2Explosion",
        "ViceBullet3Explosion",     "ViceBullet4Explosion", "ViceBullet7Explosion"};
    for (const auto& name : bullets) EXPECT_GT(BulletPools::Instance().IdleCount(name), 0) << name;
    for (const auto& name : effects) EXPECT_GT(EffectPools::Instance().IdleCount(name), 0) << name;
    EXPECT_GT(PropPools::Instance().IdleCount("PropItem"), 0);
    // The healer's, the puller's, the drain's and the blast's effects live in bins beside the
    // viruses that make them.
    for (const char* name : {"AdsorptionVirus", "Line", "ForceLine", "VampireLine", "ExplosiveEffect"})
      EXPECT_NE(Pools::RecycleBinForObjectName(name), nullptr) << name;
    splitfire::ReleaseGameScene();
  }
  fs::remove_all(folder);
}

}  // namespace
