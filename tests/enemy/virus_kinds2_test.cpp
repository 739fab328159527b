// The kinds that act on others, on real pooled viruses in a world with physics: the healer,
// the regenerator, the slower, the swallower, the exploder, the adsorber, the vampire and the
// dart thrower, each on the cases where its rule shows.
#include "enemy/virus_kinds2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "enemy/virus_effects2.h"
#include "enemy/virus_heal_signs.h"
#include "engine/render.h"
#include "player/player_templates.h"
#include "player/virus_player.h"
#include "tests/enemy/virus_world.h"

namespace splitfire::testing {
namespace {

template <class Kind>
Kind& SpawnKind(VirusWorld& w, const char* name, VirusData data, engine::Vec3 at) {
  Kind* kind = w.Spawn(name, data, at).game_object().get_component<Kind>();
  EXPECT_NE(kind, nullptr) << name;
  return *kind;
}

// A virus at `health` of `total`, standing still.
BaseVirus& Hurt(VirusWorld& w, const char* name, int total, float health, engine::Vec3 at, int split = 0) {
  BaseVirus& v = w.Spawn(name, Data(8, total, split), at);
  v.VirusHealth->Value(health);
  return v;
}

VirusHealSigns& Signs(BaseVirus& v) { return *v.game_object().get_component<VirusHealSigns>(); }

template <class Pred>
bool StepUntil(VirusWorld& w, double seconds, Pred done) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    w.step();
  }
  return done();
}

TEST(CureVirus, HealsOthersInRangeNeverAHealerAndLetsGoOfOneThatLeaves) {
  VirusWorld w(6);
  auto& healer = SpawnKind<CureVirus>(w, "CureVirus", Data(8, 100, 1), {0, 2, 0});
  BaseVirus& near = Hurt(w, "NormalVirus", 100, 40, {1.2f, 2, 0});
  BaseVirus& other = Hurt(w, "CureVirus", 100, 40, {-1.2f, 2, 0});
  BaseVirus& far = Hurt(w, "NormalVirus", 100, 40, {0, 6, 0});
  ASSERT_TRUE(StepUntil(w, 3.1, [&] { return healer._isCure; }));
  ASSERT_EQ(healer._beCuredVirus, std::vector<BaseVirus*>{&near});
  ASSERT_NE(healer._lines[0], nullptr);

  const float start = near.Health();
  w.step_seconds(1);
  EXPECT_NEAR(near.Health() - start, 10, 0.5f);
  EXPECT_TRUE(Signs(near).Showing());
  EXPECT_FLOAT_EQ(other.Health(), 40);
  EXPECT_FLOAT_EQ(far.Health(), 40);

  near.game_object().transform().set_position({0, -6, 0});
  w.step();
  const float left = near.Health();
  EXPECT_EQ(healer._lines[0], nullptr);  // its link went back to the pool
  EXPECT_FALSE(Signs(near).Showing());
  w.step_seconds(0.5);
  EXPECT_FLOAT_EQ(near.Health(), left);
}

TEST(RegenerativeVirus, RegrowsTenASecondOnlyHalfASecondAfterTheLastHit) {
  VirusWorld w(21);
  BaseVirus& v = Hurt(w, "RegenerativeVirus", 200, 100, {0, 2, 0});
  w.step_seconds(1);
  EXPECT_NEAR(v.Health(), 110, 0.5f);
  // Hit every 0.4 s: it never regrows in between.
  for (int i = 0; i < 5; ++i) {
    v.Injured(1, false);
    const float after = v.Health();
    w.step_seconds(0.4);
    EXPECT_FLOAT_EQ(v.Health(), after) << "hit " << i;
  }
  w.step_seconds(0.1);
  const float rested = v.Health();
  w.step_seconds(1);
  EXPECT_NEAR(v.Health() - rested, 10, 0.5f);
  w.step_seconds(30);
  EXPECT_FLOAT_EQ(v.Health(), 200);  // capped at full
}

TEST(SlowDownVirus, SlowsTheShipWhileNearAndFreesItWhenTheLastLeavesOrDies) {
  VirusWorld w(16);
  auto& shipObject = w.scene().create("VirusPlayer");
  shipObject.set_tag("Player");
  VirusPlayer& ship = InstallPlayerSide(w.scene(), shipObject);
  shipObject.transform().set_position({0, -6, 0});
  w.step();
  const engine::Vec3 e =
      ship.SlowTransform() ? ship.SlowTransform()->position() : shipObject.transform().position();

  auto& a = SpawnKind<SlowDownVirus>(w, "SlowDownVirus", Data(8, 50, 1), {e.x + 1, e.y + 1, 0});
  auto& b = SpawnKind<SlowDownVirus>(w, "SlowDownVirus", Data(8, 50, 1), {e.x - 1, e.y + 1.5f, 0});
  w.step();
  EXPECT_EQ(ship.ForceViruses().size(), 2u);
  EXPECT_NE(a._forceLine, nullptr);

  a.game_object().transform().set_position({0, 8, 0});
  w.step();
  EXPECT_EQ(ship.ForceViruses(), std::vector<BaseVirus*>{&b});
  EXPECT_EQ(a._forceLine, nullptr);
  b.Injured(1000, false);
  EXPECT_TRUE(ship.ForceViruses().empty());
  EXPECT_EQ(b._forceLine, nullptr);
}

TEST(SwallowVirus, EatsASmallerWeakerOneInsideItThenACopyGrowsOut) {
  VirusWorld w(26);
  auto& eater = SpawnKind<SwallowVirus>(w, "SwallowVirus", Data(8, 100, 2), {0, 2, 0});
  BaseVirus& stronger = w.Spawn("SwallowVirus", Data(8, 500, 1), {2.5f, 2, 0});
  w.Spawn("NormalVirus", Data(8, 5, 0), {0, 2, 0});  // another kind is never eaten
  w.step_seconds(0.5);
  EXPECT_FALSE(eater._invincible);
  // A smaller one with more health beside the stronger one is not eaten either.
  auto& other = SpawnKind<SwallowVirus>(w, "SwallowVirus", Data(8, 100, 2), {2.5f, 2, 0});
  w.step_seconds(0.5);
  EXPECT_FALSE(other._invincible);
  EXPECT_FALSE(stronger.IsDeath);

  BaseVirus& prey = w.Spawn("SwallowVirus", Data(8, 10, 1), eater.Position());
  w.step_seconds(0.2);
  ASSERT_TRUE(eater._invincible);
  const engine::Vec3 at = eater.Position();
  const float health = eater.Health();
  eater.Injured(50, false);
  EXPECT_FLOAT_EQ(eater.Health(), health);  // untouchable while it eats
  const std::size_t before = w.Live().size();
  w.step_seconds(2.7);
  EXPECT_FALSE(prey.IsDeath);
  EXPECT_FLOAT_EQ(eater.Position().x, at.x);  // it stays where it is
  // The eaten one's pooled body may come back at once as the copy: watch its life, not its flag.
  const auto preyLife = static_cast<SwallowVirus&>(prey).Life();
  ASSERT_TRUE(StepUntil(w, 0.5, [&] { return !eater._invincible; }));
  EXPECT_TRUE(prey.IsDeath || static_cast<SwallowVirus&>(prey).Life() != preyLife);
  const auto live = w.Live();
  ASSERT_EQ(live.size(), before);  // one eaten, one born
  BaseVirus* copy = live.back();
  EXPECT_EQ(copy->game_object().name(), "SwallowVirus");
  EXPECT_EQ(copy->SplitLevel, 2);
  EXPECT_LT(copy->game_object().transform().local_scale().x, 0.5f);  // it grows out of the eater
  w.step_seconds(0.6);
  EXPECT_FLOAT_EQ(copy->game_object().transform().local_scale().x,
                  eater.game_object().transform().local_scale().x);
  EXPECT_FALSE(eater._isRunAway);
}

TEST(ExplosiveVirus, TheSmallestPaysNothingStandsTwoSecondsThenBurstsOnWhatIsNear) {
  VirusWorld w(31);
  BusRecorder bus;
  auto& bomb = SpawnKind<ExplosiveVirus>(w, "ExplosiveVirus", Data(8, 20, 0, 2), {0, 2, 0});
  BaseVirus& near = w.Spawn("NormalVirus", Data(8, 100, 2), {1, 2, 0});
  BaseVirus& far = w.Spawn("NormalVirus", Data(8, 100, 2), {0, -3, 0});
  const std::size_t live = w.Live().size();
  bomb.Injured(1000, true);
  EXPECT_EQ(bus.coinFlights, 0);
  EXPECT_EQ(w.Live().size(), live - 1);  // no children, off the live list
  w.step_seconds(1.9);
  EXPECT_TRUE(bomb.game_object().active_in_hierarchy());
  EXPECT_EQ(bomb.game_object().tag(), "Virus");
  EXPECT_FLOAT_EQ(bomb.Position().x, 0);                            // frozen
  EXPECT_GT(bomb.game_object().transform().local_scale().x, 0.6f);  // swelling
  EXPECT_FLOAT_EQ(near.Health(), 100);
  w.step_seconds(0.2);
  EXPECT_FALSE(bomb.game_object().active_in_hierarchy());
  EXPECT_FLOAT_EQ(near.Health(), 100 - bomb.BurstDamage());
  EXPECT_FLOAT_EQ(far.Health(), 100);

  // The burst also takes the ship that stands in it, like any virus's body.
  auto& shipObject = w.scene().create("VirusPlayer");
  shipObject.set_tag("Player");
  InstallPlayerSide(w.scene(), shipObject);
  shipObject.transform().set_position({3, -6, 0});
  w.step();
  auto& second = SpawnKind<ExplosiveVirus>(w, "ExplosiveVirus", Data(8, 20, 0), {4.3f, -6, 0});
  w.step();
  const auto losses = [&] {
    return std::count(bus.states.begin(), bus.states.end(), VirusGameState::GameOver);
  };
  const auto before = losses();
  EXPECT_EQ(before, 0);  // out of reach of its body, within reach of its burst
  second.Injured(1000, true);
  w.step_seconds(1.9);
  EXPECT_EQ(losses(), before);  // the fuse alone is not the burst
  w.step_seconds(0.4);
  EXPECT_EQ(losses(), before + 1);

  // A larger one splits as usual.
  BaseVirus& big = w.Spawn("ExplosiveVirus", Data(8, 20, 2), {0, 2, 0});
  const std::size_t now = w.Live().size();
  big.Injured(1000, true);
  EXPECT_EQ(w.Live().size(), now + 1);
}

TEST(AdsorptionVirus, HoldsAtMostFiveAndItsDeathReleasesThemWithTheirDirections) {
  VirusWorld w(36);
  auto& catcher = SpawnKind<AdsorptionVirus>(w, "AdsorptionVirus", Data(8, 100, 3, 0.5f), {0, 2, 0});
  std::vector<BaseVirus*> prey;
  for (int i = 0; i < 7; ++i) {
    const float a = i * 0.9f;
    prey.push_back(&w.Spawn("NormalVirus", Data(8, 5, 0, 0, {std::cos(a), std::sin(a), 0}),
                            {0.4f * std::cos(a), 2 + 0.4f * std::sin(a), 0}));
  }
  w.step_seconds(0.3);
  ASSERT_EQ(catcher._virusList.size(), 5u);
  EXPECT_GT(catcher.VirusMove()->BorderRadius, catcher.VirusMove()->Radius());
  std::vector<BaseVirus*> held;
  for (BaseVirus* p : prey)
    if (!p->VirusMove()->IsUpdate) held.push_back(p);
  ASSERT_EQ(held.size(), 5u);
  // Carried at their anchors, outside the body.
  for (BaseVirus* p : held) {
    const engine::Vec3 d{p->Position().x - catcher.Position().x, p->Position().y - catcher.Position().y, 0};
    EXPECT_GT(std::sqrt(d.x * d.x + d.y * d.y), catcher.VirusMove()->Radius() * 0.9f);
  }
  const engine::Vec3 direction = held[0]->VirusMove()->MoveDirection();
  catcher.Death(false, false, false, false);
  for (BaseVirus* p : held) EXPECT_TRUE(p->VirusMove()->IsUpdate);
  EXPECT_FLOAT_EQ(held[0]->VirusMove()->MoveDirection().x, direction.x);
  EXPECT_FLOAT_EQ(held[0]->VirusMove()->MoveDirection().y, direction.y);
}

TEST(VampireVirus, DrainsOnePerSecondFromItsPreyButNeverFromAVampire) {
  {
    VirusWorld w(61);
    auto& vampire = SpawnKind<VampireVirus>(w, "VampireVirus", Data(8, 100, 1), {0, 2, 0});
    vampire.VirusHealth->Value(50);
    BaseVirus& prey = w.Spawn("NormalVirus", Data(8, 100, 2), {1.5f, 2, 0});
    w.step_seconds(3.05);
    ASSERT_EQ(vampire._targetVirus, &prey);
    EXPECT_NE(vampire._vampireLine, nullptr);
    w.step_seconds(2);
    EXPECT_NEAR(vampire.Health(), 52, 0.1f);
    EXPECT_NEAR(prey.Health(), 98, 0.1f);
    w.step_seconds(3.1);  // fed 5 s, then lets go
    EXPECT_FALSE(vampire._isVampire);
    EXPECT_EQ(vampire._vampireLine, nullptr);
    EXPECT_NEAR(prey.Health(), 95, 0.1f);
  }
  {
    VirusWorld w(61);
    auto& vampire = SpawnKind<VampireVirus>(w, "VampireVirus", Data(8, 100, 1), {0, 2, 0});
    vampire.VirusHealth->Value(50);
    w.Spawn("VampireVirus", Data(8, 100, 1), {1, 2, 0});
    w.step_seconds(10);
    EXPECT_FALSE(vampire._isVampire);
    EXPECT_FLOAT_EQ(vampire.Health(), 50);
  }
}

TEST(DartVirus, ThrowsThreeSmallerDartsOneIntoEachThirdOfTheCircle) {
  for (const int split : {2, 0}) {
    SCOPED_TRACE(split);
    VirusWorld w(71);
    auto& dart = SpawnKind<DartVirus>(w, "DartVirus", Data(8, 100, split, 0), {0, 2, 0});
    const std::size_t before = w.Live().size();
    ASSERT_TRUE(StepUntil(w, 13, [&] { return w.Live().size() > before; }));
    const auto live = w.Live();
    ASSERT_EQ(live.size(), before + 3);
    for (int k = 0; k < 3; ++k) {
      BaseVirus* thrown = live[before + static_cast<std::size_t>(k)];
      EXPECT_EQ(thrown->SplitLevel, std::max(split - 1, 0));
      const engine::Vec3 d = thrown->VirusMove()->MoveDirection();
      float angle = std::atan2(d.y, d.x) * engine::kRadToDeg;
      if (angle < 0) angle += 360;
      EXPECT_GE(angle, 120.0f * k - 0.01f);
      EXPECT_LT(angle, 120.0f * (k + 1));
    }
    EXPECT_GE(dart._rotateSpeed, 1000);
  }
}

}  // namespace
}  // namespace splitfire::testing

namespace splitfire::testing {
namespace {

// A sheet of the eight kinds in the nine colours, then a moment later with their links drawn;
// SPLITFIRE_SCREENS_DIR keeps the pictures for a look.
TEST(VirusKinds2, EveryKindRendersInEveryColourWithItsLinks) {
  VirusWorld w(70);
  const char* dir = std::getenv("SPLITFIRE_SCREENS_DIR");
  const std::filesystem::path out = dir ? std::filesystem::path(dir) : w.data_folder() / "screens";
  std::filesystem::create_directories(out);
  engine::Renderer& renderer = engine::Renderer::install_headless(w.context(), 1080, 1920);
  const char* kinds[] = {"CureVirus",      "RegenerativeVirus", "SlowDownVirus", "SwallowVirus",
                         "ExplosiveVirus", "AdsorptionVirus",   "VampireVirus",  "DartVirus"};
  for (int k = 0; k < 8; ++k)
    for (int c = 0; c < 9; ++c) {
      BaseVirus& v = w.Spawn(kinds[k], Data(c, 100, 1), {-4.8f + 1.2f * c, 8.4f - 1.3f * k, 0});
      v.VirusMove()->IsUpdate = false;
    }
  // A healer and a vampire beside hurt neighbours, low on the field, to show their links.
  w.Spawn("CureVirus", Data(6, 100, 2), {-3, -5, 0}).VirusMove()->IsUpdate = false;
  Hurt(w, "NormalVirus", 100, 30, {-1.5f, -4.2f, 0}, 2).VirusMove()->IsUpdate = false;
  BaseVirus& vampire = w.Spawn("VampireVirus", Data(2, 100, 2), {2.5f, -5, 0});
  vampire.VirusMove()->IsUpdate = false;
  vampire.VirusHealth->Value(40);
  Hurt(w, "NormalVirus", 100, 90, {3.8f, -3.8f, 0}, 2).VirusMove()->IsUpdate = false;
  auto shot = [&](const std::string& name) {
    renderer.draw_frame();
    std::string error;
    ASSERT_TRUE(renderer.save_png(out / (name + ".png"), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(out / (name + ".png")), 1000u);
  };
  w.step_seconds(0.5);
  shot("virus_kinds2_sheet");
  w.step_seconds(3.2);
  EXPECT_TRUE(Signs(vampire).Showing());
  shot("virus_kinds2_links");
}

}  // namespace
}  // namespace splitfire::testing

namespace splitfire::testing {
namespace {

// The boss is destroyed when it dies, not pooled: whoever was healing, draining or carrying
// it lets go without touching it again (the sanitizer build sees any stale touch).
TEST(VirusKinds2, TheyLetGoOfABossThatDiesUnderThem) {
  VirusWorld w(50);
  w.mrg->generBoss();
  ASSERT_FALSE(w.mrg->_virusObjects.empty());
  BaseVirus& boss = *w.mrg->_virusObjects.back()->get_component<BaseVirus>();
  boss.game_object().transform().set_position({0, 2, 0});
  boss.VirusMove()->IsUpdate = false;
  boss.VirusHealth->Value(boss.Health() / 2);
  auto& healer = SpawnKind<CureVirus>(w, "CureVirus", Data(8, 100, 1), {-2, 2, 0});
  auto& vampire = SpawnKind<VampireVirus>(w, "VampireVirus", Data(8, 100, 1), {2, 2, 0});
  vampire.VirusHealth->Value(50);
  ASSERT_TRUE(StepUntil(w, 3.2, [&] { return healer._isCure && vampire._isVampire; }));
  ASSERT_EQ(vampire._targetVirus, &boss);
  ASSERT_FALSE(healer._beCuredVirus.empty());

  boss.Death(false, false, false, false);
  w.step_seconds(0.5);
  EXPECT_FALSE(vampire._isVampire);
  EXPECT_EQ(vampire._vampireLine, nullptr);
  EXPECT_TRUE(std::all_of(healer._lines.begin(), healer._lines.end(), [](auto* line) { return !line; }));
}

}  // namespace
}  // namespace splitfire::testing
