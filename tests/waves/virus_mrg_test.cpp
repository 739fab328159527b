// The spawner and wave runner in a headless world: the drip of a wave under the cap, the clear
// check, the wave-to-wave flow to the settle event, the boss wave, the game-over kill-all and
// the queries the weapons use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "enemy/boss_virus.h"
#include "enemy/virus_buff_mrg.h"
#include "enemy/virus_tool.h"
#include "engine/sprite.h"
#include "meta/sw_buff_manager.h"
#include "props/scene_prop_mrg.h"
#include "tests/enemy/virus_world.h"
#include "ui/progress_widgets.h"

namespace splitfire::testing {
namespace {

struct Spawned {
  std::string name;
  int split, colour;
  double time;
  engine::Vec3 at, direction;
  float radius;
};

// Runs the world frame by frame (the clock along with it, for the tap guard), noting each
// virus that joins the live list; `each` runs after every frame.
template <class Each>
std::vector<Spawned> RunWorld(VirusWorld& w, double seconds, Each each) {
  std::vector<Spawned> out;
  std::set<engine::GameObject*> seen(w.mrg->_virusObjects.begin(), w.mrg->_virusObjects.end());
  const int frames = static_cast<int>(seconds / TestWorld::kFrameSeconds);
  for (int i = 0; i < frames; ++i) {
    w.step();
    w.clock().advance(TestWorld::kFrameSeconds);
    for (auto* go : w.mrg->_virusObjects)
      if (seen.insert(go).second) {
        auto* v = go->get_component<BaseVirus>();
        out.push_back({go->name(), v->SplitLevel, v->OriginColorLevel, w.context().time().time(),
                       go->transform().position(), v->VirusMove()->MoveDirection(),
                       v->VirusMove()->Radius()});
      }
    each();
    // A virus that died may come back from its pool as a new one.
    std::set<engine::GameObject*> live(w.mrg->_virusObjects.begin(), w.mrg->_virusObjects.end());
    seen = live;
  }
  return out;
}

// Kills each virus one frame after it joined the live list, so that the spawner saw it alive.
struct OneFrameLives {
  std::vector<BaseVirus*> previous;
  double lastDeath = 0;
  int bosses = 0;
  void operator()(VirusWorld& w) {
    for (BaseVirus* v : previous)
      if (!v->IsDeath) {
        if (v->game_object().name() == "Boss") ++bosses;
        v->Death(false, false, false, false);
        lastDeath = w.context().time().time();
      }
    previous = w.Live();
  }
};

bool Matches(const Spawned& s, const WaveVirusItem& item) {
  return s.name == ToString(item.VirusName) && s.split == static_cast<int>(item.SplitLevel) &&
         s.colour == static_cast<int>(item.ColorLevel);
}

TEST(VirusMrgWave, DripsThePlanInOrderUpToFifteenAlive) {
  VirusWorld w;
  w.AddBanner();
  w.mrg->GameStart();
  const std::vector<WaveVirusItem> plan = WaveVirusDataAdapter::GetWaveVirus();
  ASSERT_EQ(plan.size(), 39u);
  w.mrg->playG();
  int most = 0;
  auto spawned = RunWorld(w, 30, [&] { most = std::max(most, w.mrg->LiveCount()); });
  EXPECT_EQ(most, 15);
  ASSERT_EQ(spawned.size(), 15u);  // nothing died: the other 24 were dropped
  for (std::size_t i = 0; i < spawned.size(); ++i) {
    EXPECT_TRUE(Matches(spawned[i], plan[i])) << i;
    if (i > 0) {
      const double gap = spawned[i].time - spawned[i - 1].time;
      EXPECT_GE(gap, 0.3 - 1e-6);
      EXPECT_LE(gap, 0.8 + TestWorld::kFrameSeconds + 1e-6);
    }
  }
  // Each one fell in from just above the top, within 20° of straight down, at speed 3; it may
  // have moved one frame by the time it is seen.
  const float frame = 3 * static_cast<float>(TestWorld::kFrameSeconds) + 1e-4f;
  for (const Spawned& s : spawned) {
    SCOPED_TRACE(s.name);
    EXPECT_GE(s.at.x, VirusTool::LeftX + s.radius / 2 - frame);
    EXPECT_LE(s.at.x, VirusTool::RightX - s.radius / 2 + frame);
    EXPECT_NEAR(s.at.y, VirusTool::TopY + s.radius / 2 - frame / 2, frame / 2 + 1e-4f);
    EXPECT_LE(s.direction.y, -std::cos(20 * engine::kDegToRad) + 1e-4f);
  }
  for (BaseVirus* v : w.Live()) EXPECT_FLOAT_EQ(v->VirusMove()->OriginSpeed, 3.0f);

  // Splits are not capped.
  BaseVirus* big = nullptr;
  for (BaseVirus* v : w.Live())
    if (v->SplitLevel > 0) big = v;
  ASSERT_NE(big, nullptr);
  big->Injured(1e9f, false);
  EXPECT_GE(w.mrg->LiveCount(), 16);
}

TEST(VirusMrgWave, AVirusDroppedByTheCapIsGoneForGood) {
  VirusWorld w;
  w.AddBanner();
  w.mrg->GameStart();
  const std::vector<WaveVirusItem> plan = WaveVirusDataAdapter::GetWaveVirus();
  w.mrg->playG();
  int frame = 0;
  // One death every 1.5 s frees a place now and then.
  auto spawned = RunWorld(w, 30, [&] {
    if (++frame % 90 == 0 && w.mrg->LiveCount() > 0) w.Live().front()->Death(false, false, false, false);
  });
  EXPECT_GT(spawned.size(), 15u);
  EXPECT_LT(spawned.size(), 39u);
  // Spawned in plan order, skipping the dropped ones.
  std::size_t at = 0;
  for (const Spawned& s : spawned) {
    while (at < plan.size() && !Matches(s, plan[at])) ++at;
    ASSERT_LT(at, plan.size()) << "spawned out of plan order: " << s.name;
    ++at;
  }
}

// The banner and the perk choice it opens both hold the clear check: the next wave is not
// counted as cleared before its first virus.
TEST(VirusMrgWave, ClearedTwoSecondsAfterTheLastDeathThenHeldByTheBannerAndThePerkChoice) {
  VirusWorld w;
  JiesuanTishi& tishi = w.AddBanner(true);
  auto& perks = w.scene().create("SwBuffManager").add_component<SwBuffManager>();
  w.mrg->GameStart();
  w.mrg->playG();
  OneFrameLives killer;
  std::vector<double> shown;
  bool up = false;
  RunWorld(w, 30, [&] {
    killer(w);
    if (tishi.banner->active_self() && !up) shown.push_back(w.context().time().time());
    up = tishi.banner->active_self();
  });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(tishi.boci, 1);
  EXPECT_NEAR(shown.front() - killer.lastDeath, 2.0, 2.5 * TestWorld::kFrameSeconds);
  EXPECT_TRUE(perks.IsOpen()) << "the banner of wave 1 ends in the perk choice";
  EXPECT_EQ(w.mrg->boci, 1);

  perks.CloseLayer();
  EXPECT_EQ(w.mrg->boci, 2);
  w.context().time().set_time_scale(1);
  RunWorld(w, 2, [&] { killer(w); });
  EXPECT_EQ(shown.size(), 1u) << "wave 2 has only begun";
}

TEST(VirusMrgWave, ALevelRunsItsWavesToTheSettleEvent) {
  struct Case {
    int level;
    int waves;
  };
  for (const Case c : {Case{4, 2}, Case{5, 3}}) {
    SCOPED_TRACE(c.level);
    VirusWorld w(c.level);
    BusRecorder bus;
    int mostWave = 0;
    OneFrameLives killer;
    w.mrg->GameStart();
    w.mrg->playG();
    // No banner: the level continues by itself, as the banner and the perk choice would.
    RunWorld(w, 120, [&] {
      mostWave = std::max(mostWave, w.mrg->boci);
      killer(w);
    });
    EXPECT_EQ(mostWave, c.waves);
    EXPECT_EQ(killer.bosses, c.waves == 3 ? 1 : 0);
    EXPECT_EQ(bus.states, std::vector<VirusGameState>{VirusGameState::Settle});
    EXPECT_EQ(w.mrg->boci, 0);
    EXPECT_FALSE(w.mrg->isJiance);
  }
}

TEST(VirusMrgWave, LevelFiveBringsTheBossOnWaveThree) {
  VirusWorld w(5);
  auto& barObject = w.scene().create("BossBar");
  auto& bar = barObject.add_component<BossXueTiaoManager>();
  bar.xuetiao = &w.scene().create("xuetiao", &barObject);
  bar.xuetiao->set_active(false);
  bar.max = bar.chushi = -1;  // not the bar's own 10, so the wave-three set-up shows
  w.AddBanner();
  w.mrg->GameStart();
  w.mrg->playG();
  w.PassGuard();
  w.mrg->playG();
  EXPECT_FLOAT_EQ(bar.max, -1);
  EXPECT_FALSE(bar.xuetiao->active_self());
  w.PassGuard();
  w.mrg->playG();
  EXPECT_EQ(w.mrg->boci, 3);
  EXPECT_FLOAT_EQ(bar.max, 10);
  EXPECT_TRUE(bar.xuetiao->active_self()) << "the boss bar is up before the boss";

  auto findBoss = [&]() -> BaseVirus* {
    for (BaseVirus* v : w.Live())
      if (v->game_object().name() == "Boss") return v;
    return nullptr;
  };
  w.step_seconds(0.9);
  EXPECT_EQ(findBoss(), nullptr);
  w.step_seconds(0.2);
  BaseVirus* boss = findBoss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->OriginColorLevel, 1);
  EXPECT_EQ(boss->SplitLevel, 4);
  EXPECT_FLOAT_EQ(boss->game_object().transform().local_scale().x, 2.7f);
  EXPECT_GE(boss->TotalHealth, 8200);
  EXPECT_LE(boss->TotalHealth, 10250);
  EXPECT_FLOAT_EQ(bar.max, static_cast<float>(boss->TotalHealth));

  // The boss breaks into two children of one kind of its list, and its object is destroyed
  // (it has no pool).
  const int live = w.mrg->LiveCount();
  engine::ObjectId id = boss->game_object().id();
  const auto& kinds = static_cast<BossVirus*>(boss)->fenlieBingdu;
  boss->Injured(1e9f, true);
  ASSERT_EQ(w.mrg->LiveCount(), live + 1);
  const std::vector<BaseVirus*> after = w.Live();
  const BaseVirus* first = after[after.size() - 2];
  const BaseVirus* second = after.back();
  EXPECT_EQ(first->game_object().name(), second->game_object().name());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), first->game_object().name()), kinds.end());
  for (const BaseVirus* child : {first, second}) {
    EXPECT_EQ(child->SplitLevel, 3);
    EXPECT_GT(child->VirusMove()->MoveDirection().y, 0) << "flies upward";
  }
  w.step();
  EXPECT_EQ(w.scene().find(id), nullptr);
}

TEST(VirusMrgWave, GameOverKillsEveryVirusWithoutRewardAndStopsTheWave) {
  VirusWorld w;
  BusRecorder bus;
  w.AddBanner();
  w.mrg->GameStart();
  w.mrg->playG();
  w.step_seconds(5);
  ASSERT_GT(w.mrg->LiveCount(), 3);
  // A power-up object left lying is cleared with the viruses.
  engine::GameObject& prop = w.scene().create("PropBig");
  const auto propId = prop.id();
  ScenePropMrg::Instance().Add(&prop);
  const int coins = VirusGameDataAdapter::GetCurLevelCoin();
  w.mrg->yijianZisha();
  w.step();
  EXPECT_EQ(w.mrg->LiveCount(), 0);
  EXPECT_TRUE(ScenePropMrg::Instance()._propObjects.empty());
  EXPECT_EQ(w.scene().find(propId), nullptr);
  EXPECT_EQ(VirusGameDataAdapter::GetCurLevelCoin(), coins);
  EXPECT_EQ(bus.coinFlights, 0);
  w.step_seconds(10);
  EXPECT_EQ(w.mrg->LiveCount(), 0);
  // And no settle while the game is over.
  w.mrg->guoguan();
  EXPECT_TRUE(bus.states.empty());
}

// Planned viruses draw in the order they came, each above the one before; the adsorber draws
// above them all, the later one below the earlier, so that what it holds never covers it.
TEST(VirusMrgWave, DrawingOrderCountsUpFromZeroAndTheAdsorberDownFromFiveThousand) {
  VirusWorld w;
  w.mrg->GameStart();
  auto order = [&](const char* kind) {
    EXPECT_TRUE(w.mrg->SpawnVirus(kind, Data(3, 10, 0)));
    engine::GameObject& go = *w.mrg->_virusObjects.back();
    return go.get_component_in_children<engine::Sprite>(true)->sorting_order;
  };
  EXPECT_EQ(order("NormalVirus"), 0);
  EXPECT_EQ(order("AdsorptionVirus"), 2 * 5000);
  EXPECT_EQ(order("FastVirus"), 2 * 1);
  EXPECT_EQ(order("AdsorptionVirus"), 2 * 4999);
  EXPECT_EQ(order("NormalVirus"), 2 * 2);
}

TEST(VirusMrgWave, TwoStartsWithinTheTapGuardMakeOneWave) {
  VirusWorld w;
  w.mrg->GameStart();
  w.mrg->playG();
  w.mrg->playG();
  EXPECT_EQ(w.mrg->boci, 1);
}

TEST(VirusMrgQueries, NearestAndRandomLiveVirus) {
  VirusWorld w;
  EXPECT_EQ(w.mrg->GetTargetVirus(), nullptr);
  EXPECT_EQ(w.mrg->GetRandomVirus(), nullptr);
  w.AddShip({0, -6, 0});
  EXPECT_EQ(w.mrg->GetTargetVirus(), nullptr);
  BaseVirus& far = w.Spawn("NormalVirus", Data(8, 5, 0), {0, 6, 0});
  BaseVirus& left = w.Spawn("NormalVirus", Data(8, 5, 0), {-2, -4, 0});
  BaseVirus& right = w.Spawn("NormalVirus", Data(8, 5, 0), {2, -4, 0});
  EXPECT_EQ(w.mrg->GetTargetVirus(), &left.game_object());  // the earlier of two equally near
  left.Death(false, false, false, false);
  EXPECT_EQ(w.mrg->GetTargetVirus(), &right.game_object());
  std::set<engine::GameObject*> picked;
  for (int i = 0; i < 50; ++i) picked.insert(w.mrg->GetRandomVirus());
  EXPECT_EQ(picked, (std::set<engine::GameObject*>{&far.game_object(), &right.game_object()}));
}

TEST(VirusMrgQueries, ABuffHookGivesEachLiveVirusOneBuff) {
  VirusWorld w;
  BaseVirus& a = w.Spawn("NormalVirus", Data(8, 5, 0), {0, 0, 0});
  BaseVirus& b = w.Spawn("FastVirus", Data(8, 5, 0), {1, 0, 0});
  auto buffs = [](BaseVirus& v) { return v.game_object().get_component<VirusBuffMrg>(); };
  w.mrg->ActiveVirus();
  const BaseVirusBuff* first = buffs(a)->Buff(VirusBuffKind::Active);
  w.mrg->ActiveVirus();
  EXPECT_EQ(buffs(a)->Buff(VirusBuffKind::Active), first);
  EXPECT_TRUE(buffs(b)->HasBuff(VirusBuffKind::Active));
  b.Death(false, false, false, false);  // a dead virus leaves the buff list
  w.mrg->UnActiveVirus();
  w.step(60);
  EXPECT_FALSE(buffs(a)->HasBuff(VirusBuffKind::Active));
}

}  // namespace
}  // namespace splitfire::testing
