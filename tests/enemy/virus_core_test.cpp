// The virus core on real pooled viruses: damage and death, the reward, the split into
// children with their colours, the hit slow-down, healing, the health number and the bounty.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "enemy/death_explosion.h"
#include "enemy/standard_virus.h"
#include "enemy/virus_effect.h"
#include "enemy/virus_fragment_mrg.h"
#include "enemy/virus_heal_signs.h"
#include "enemy/virus_health_bar.h"
#include "enemy/virus_hurt_effect.h"
#include "enemy/virus_sprite.h"
#include "enemy/virus_tool.h"
#include "engine/sprite.h"
#include "engine/world_text.h"
#include "foundation/named_pools.h"
#include "props/prop_templates.h"
#include "props/virus_base_prop.h"
#include "save/player_data_manager.h"
#include "tests/enemy/virus_world.h"
#include "ui/progress_widgets.h"

namespace splitfire::testing {
namespace {

const engine::Vec3 kMid{0, 2, 0};

// Data takes colour, health, split level and, optionally, speed. Health 10 less 9.5 leaves 0.5,
// and the second hit takes exactly that, so death comes at zero and not only below it.
TEST(VirusCore, DamageEqualToHealthKillsAndLessDoesNot) {
  VirusWorld w;
  BaseVirus& v = w.Spawn("NormalVirus", Data(8, 10, 0), kMid);
  v.Injured(9.5f, false);
  EXPECT_FALSE(v.IsDeath);
  EXPECT_FLOAT_EQ(v.Health(), 0.5f);
  EXPECT_EQ(v.HealthBar()->Text(), "1");  // a sliver still reads 1
  v.Injured(0.5f, false);
  EXPECT_TRUE(v.IsDeath);
  // Split level 0 leaves no children, so the field is empty after the kill.
  EXPECT_EQ(w.mrg->LiveCount(), 0);
  EXPECT_FALSE(v.game_object().active_self());  // back in its pool
}

TEST(VirusCore, ADeadVirusHitAgainDoesNotDieASecondTime) {
  VirusWorld w;
  // The templates are registered before the kill so that the energy block has something to be made
  // from.
  RegisterPropTemplates(w.scene());
  BaseVirus& v = w.Spawn("NormalVirus", Data(8, 10, 2), kMid);
  v.Injured(10, false);
  // A reborn virus has IsDeath cleared, so this also shows that no child has taken over the pooled
  // object v refers to.
  ASSERT_TRUE(v.IsDeath);
  // Split level 2 has already left children here, so the live count and the coins are compared
  // with their values after the first death, not with zero.
  const int live = w.mrg->LiveCount();
  const int coins = VirusGameDataAdapter::GetCurLevelCoin();
  v.Injured(10, false);
  std::vector<ShootCoinProp2*> blocks;
  w.scene().find_objects_of_type<ShootCoinProp2>(blocks);
  EXPECT_EQ(blocks.size(), 1u) << "one energy block";
  EXPECT_EQ(w.mrg->LiveCount(), live) << "no second split";
  EXPECT_EQ(VirusGameDataAdapter::GetCurLevelCoin(), coins);
}

TEST(VirusCore, KillSplitsIntoTheChildrenTheTablesSay) {
  struct Case {
    const char* kind;
    int split, colour;
    int children;
    std::set<int> childColours;
    bool wounded = false;  // first hurt so far that its colour has changed
  };
  // The colours are a permitted set: a child may wear either of 1 and 2, while colour 8 passes on
  // only itself. A parent at split level 0 leaves nobody.
  const Case cases[] = {
      {"NormalVirus", 1, 0, 2, {1, 2}},
      {"NormalVirus", 1, 0, 2, {1, 2}, true},  // the birth colour decides, not the wound's
      {"ThreePointsVirus", 1, 0, 3, {1, 2}},
      {"FastVirus", 3, 8, 2, {8}},
      {"NormalVirus", 0, 4, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " split " + std::to_string(c.split) + (c.wounded ? " wounded" : ""));
    VirusWorld w;
    // Ten rounds give the choice among permitted colours several chances to go wrong; no round is
    // required to show a particular one.
    for (int round = 0; round < 10; ++round) {
      BaseVirus& parent = w.Spawn(c.kind, Data(c.colour, 50, c.split, 2.5f), kMid);
      if (c.wounded) {
        // 45 of 50 leaves 5 health, low enough to change the colour. The assertion makes sure the
        // wounded case really differs from the unwounded one.
        parent.Injured(45, true);
        ASSERT_NE(parent.CurColorLevel, parent.OriginColorLevel);
      }
      parent.Injured(1000, true);
      // This is a copy of the list, so the deaths at the end of the loop cannot disturb the
      // iteration.
      auto children = w.Live();
      ASSERT_EQ(static_cast<int>(children.size()), c.children);
      for (BaseVirus* child : children) {
        EXPECT_EQ(child->game_object().name(), c.kind);
        EXPECT_EQ(child->SplitLevel, c.split - 1);
        EXPECT_TRUE(c.childColours.count(child->OriginColorLevel)) << child->OriginColorLevel;
        // A child is born at full health, and that health is a whole number.
        EXPECT_EQ(child->TotalHealth, static_cast<int>(child->Health()));
        EXPECT_FLOAT_EQ(child->VirusMove()->OriginSpeed, 2.5f);
        // For a direction of length 1, a y of at least cos 45°, about 0.707, means the child
        // leaves within 45° of straight up.
        EXPECT_GE(child->VirusMove()->MoveDirection().y, std::cos(45.0f * engine::kDegToRad) - 1e-4f);
        EXPECT_FLOAT_EQ(child->Position().x, kMid.x);
        // The clean-up death does not split, so the next round starts from an empty field and its
        // count is not spoiled.
        child->Death(false, false, false, false);
      }
    }
  }
}

TEST(VirusCore, AKillPaysItsCoinsSevenTimesInTen) {
  VirusWorld w;  // level 1: 2 to 5 coins
  BusRecorder bus;
  int paid = 0;
  // 300 kills at 0.7 should pay about 210 times. The tolerance of 0.08 admits 186 to 234, roughly
  // three standard deviations either way, so a chance failure is rare.
  const int kills = 300;
  for (int i = 0; i < kills; ++i) {
    const int before = VirusGameDataAdapter::GetCurLevelCoin();
    const int flightsBefore = bus.coinFlights;
    // One health and split level 0 make each hit a kill that leaves nothing behind for the next
    // round.
    w.Spawn("NormalVirus", Data(8, 1, 0), kMid).Injured(1, false);
    const int coins = VirusGameDataAdapter::GetCurLevelCoin() - before;
    const int flights = bus.coinFlights - flightsBefore;
    // A paid kill gives at least 2 coins, so an unchanged total can only mean an unpaid one, and
    // then no coin may fly either.
    if (coins == 0) {
      EXPECT_EQ(flights, 0);
    } else {
      ++paid;
      EXPECT_GE(coins, 2);
      EXPECT_LE(coins, 5);
      EXPECT_GE(flights, 1);
      EXPECT_LE(flights, 3);
    }
  }
  EXPECT_NEAR(paid / double(kills), 0.7, 0.08);

  // The clean-up death pays nothing.
  const int before = VirusGameDataAdapter::GetCurLevelCoin();
  // At seven in ten, twenty deaths in a row without pay would be next to impossible by luck, so an
  // unchanged total means the reward was skipped.
  for (int i = 0; i < 20; ++i) w.Spawn("NormalVirus", Data(8, 1, 0), kMid).Death(false, false, false, false);
  EXPECT_EQ(VirusGameDataAdapter::GetCurLevelCoin(), before);
}

TEST(VirusCore, KillWithEffectBurstsInItsColourAndDropsAnEnergyBlock) {
  VirusWorld w;
  InstallDeathBursts(w.scene());
  RegisterPropTemplates(w.scene());
  w.step(6);  // the effect pool makes its copies over the first frames
  auto& combo = w.scene().create("ComboM").add_component<ComboM>();
  // Counted before the burst, so that the last check can tell whether each fragment taken out came
  // back.
  const int idleFragments = EffectPools::Instance().IdleCount("Fragment");
  w.Spawn("NormalVirus", Data(3, 5, 2), kMid).Injured(5, true);
  std::vector<ShootCoinProp2*> blocks;
  w.scene().find_objects_of_type<ShootCoinProp2>(blocks);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_NEAR(blocks[0]->transform().position().x, kMid.x, 0.2f);
  EXPECT_EQ(combo.lianjishu, 1) << "the kill reaches the combo counter";

  auto* burst = w.scene().find_object_of_type<VirusFragmentMrg>();
  ASSERT_NE(burst, nullptr);
  const std::string& name = burst->game_object().name();
  ASSERT_EQ(name.rfind("Explosion", 0), 0u);
  // The pool name is "Explosion" plus a number, and substr(9) skips the nine letters. The number
  // runs from 1 while pictures are indexed from 0, hence n - 1 below: "Explosion3" uses picture 2.
  const int n = std::stoi(name.substr(9));
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 4);
  EXPECT_EQ(burst->transform().position(), kMid);
  // The burst is twice the size of a virus at split level 2, the level of the one just killed.
  EXPECT_FLOAT_EQ(burst->transform().local_scale().x, 2 * VirusTool::GetScaleByLevel(2));
  // A copy, because the pieces are still checked after the burst has finished and its own list may
  // have changed.
  const auto fragments = burst->_fragments;
  ASSERT_GE(fragments.size(), 5u);
  ASSERT_LE(fragments.size(), 9u);
  const engine::Color colour = BaseVirusSprite::ColorOf(3);
  for (engine::GameObject* piece : fragments) {
    const auto* sprite = piece->get_component<engine::Sprite>();
    EXPECT_EQ(sprite->picture.name, VirusFragmentMrg::FragmentPicture(n - 1));
    EXPECT_FLOAT_EQ(sprite->color.r, colour.r);
    const float size = piece->transform().local_scale().x;
    EXPECT_GE(size, 0.2f);
    EXPECT_LE(size, 0.5f);
  }

  // Out at their places within 0.2 s, faded by 0.4 s, and back in the pool with the burst.
  w.step_seconds(0.22);
  // The steps add up: 0.22 s here is just past the flight, 0.42 s is just past the fade, and 0.62
  // s leaves time for the return to the pool.
  for (engine::GameObject* piece : fragments) {
    const float out = piece->transform().local_position().length();
    EXPECT_GE(out, 1.5f - 1e-4f);
    EXPECT_LE(out, 2.0f + 1e-4f);
  }
  w.step_seconds(0.2);
  for (engine::GameObject* piece : fragments) EXPECT_EQ(piece->get_component<engine::Sprite>()->color.a, 0);
  w.step_seconds(0.2);
  EXPECT_FALSE(burst->game_object().active_self());
  EXPECT_EQ(EffectPools::Instance().IdleCount("Fragment"), idleFragments);
}

// Past the list a fragment shows nothing, but it still flies and fades.
TEST(VirusCore, AFragmentPastThePictureListShowsNothingButFades) {
  VirusWorld w;
  InstallDeathBursts(w.scene());
  w.step(6);
  engine::GameObject* piece = EffectPools::Instance().Spawn("Fragment");
  ASSERT_NE(piece, nullptr);
  auto* fragment = piece->get_component<VirusFragment>();
  // Pictures are indexed from 0, so kLooks is the first index past the end. The vector is the
  // place the fragment flies to, as the final x of 1 shows.
  fragment->Initi(VirusFragmentMrg::kLooks, {1, 0, 0}, 0, engine::Color{1, 1, 1, 1});
  EXPECT_TRUE(piece->get_component<engine::Sprite>()->picture.name.empty());
  w.step_seconds(0.45);
  EXPECT_EQ(piece->get_component<engine::Sprite>()->color.a, 0);
  EXPECT_NEAR(piece->transform().local_position().x, 1, 1e-4f);
}

// A stream of hits swells the virus by 6 % for three frames at a time, never more, and it
// ends at its own size. The hits land before the frame's updates, as a bullet's do.
TEST(VirusCore, HitsEveryFrameSwellAtMostOncePerFourFrames) {
  VirusWorld w;
  // With 1000 health the ten hits of this test cannot kill the virus, so no death or split
  // interferes with its scale.
  BaseVirus& v = w.Spawn("NormalVirus", Data(8, 1000, 2), kMid);
  const float base = v.game_object().transform().local_scale().x;
  int hits = 9;
  std::string pattern;
  // The hit lands early in the frame and the scale is read at its end, so the frame of the hit
  // already counts as swollen.
  w.context().add_phase_hook(engine::FramePhase::AfterInput, [&] {
    if (hits-- > 0) v.Injured(1, true);
  });
  w.context().add_phase_hook(engine::FramePhase::EndOfFrame, [&] {
    const float scale = v.game_object().transform().local_scale().x;
    EXPECT_LE(scale, base * VirusHurtEffect::kSwell + 1e-5f);
    pattern += scale > base * 1.001f ? 'S' : '.';
  });
  w.step(12);
  // The hit in frame 1 swells frames 1 to 3, and those in frames 2 to 4 start nothing. Frames 5
  // and 9 start the next two swells. Hits stop after frame 9, and frame 12 is back at rest.
  EXPECT_EQ(pattern, "SSS.SSS.SSS.");
  EXPECT_FLOAT_EQ(v.game_object().transform().local_scale().x, base);
  v.Injured(1, false);
  EXPECT_FLOAT_EQ(v.game_object().transform().local_scale().x, base) << "no swell without the effect";
}

// The ring swings 5 % in width and height, a quarter turn apart, each virus from its own phase;
// it wears the colour of the body.
TEST(VirusCore, TheRingBreathesInTheBodysColour) {
  VirusWorld w;
  BaseVirus& a = w.Spawn("NormalVirus", Data(4, 100, 2), kMid);
  BaseVirus& b = w.Spawn("NormalVirus", Data(4, 100, 2), kMid);
  auto ring = [](BaseVirus& v) { return v.game_object().get_component_in_children<VirusEffect>(); };
  ASSERT_NE(ring(a), nullptr);
  // Both viruses are born alike and in the same frame, so only a phase of their own can set the
  // rings apart.
  EXPECT_NE(ring(a)->Phase(), ring(b)->Phase());
  EXPECT_EQ(a.VirusSprite->_ring->picture.name, BaseVirusSprite::RingPicture(4, w.context()));
  float widest = 1, narrowest = 1;
  for (int i = 0; i < 60; ++i) {
    w.step();
    const engine::Vec3 s = ring(a)->transform().local_scale();
    const float dx = s.x - 1, dy = s.y - 1;
    // Width and height a quarter turn apart act like cosine and sine: the squares of their offsets
    // add up to the squared depth in every frame.
    EXPECT_NEAR(dx * dx + dy * dy, VirusEffect::kDepth * VirusEffect::kDepth, 1e-5f);
    widest = std::max(widest, s.x);
    narrowest = std::min(narrowest, s.x);
  }
  // The full swing is 0.10, from 0.95 to 1.05. Asking for more than 0.09 rules out a ring that
  // stands still at an offset.
  EXPECT_GT(widest - narrowest, 0.09f);
  a.Injured(99, false);
  EXPECT_EQ(a.VirusSprite->_ring->picture.name, BaseVirusSprite::RingPicture(a.CurColorLevel, w.context()));
}

TEST(VirusCore, ColourFollowsHealthBothWaysAndRedrawsThePicture) {
  VirusWorld w(10);
  const int total = 1000;  // within the level's base (1100): above it a health reads as colour 8
  BaseVirus& v = w.Spawn("NormalVirus", Data(0, total, 0), kMid);
  ASSERT_EQ(v.CurColorLevel, 0);
  // 900 of 1000 goes, leaving 100. The expected colour comes from the table function for the same
  // level 10, and the check above zero makes sure it did change.
  v.Injured(total * 0.9f, false);
  const int level = VirusTool::GetVirusColorLevel("NormalVirus", 10, v.Health());
  EXPECT_GT(level, 0);
  EXPECT_EQ(v.CurColorLevel, level);
  EXPECT_EQ(v.VirusSprite->Level(), level);
  EXPECT_EQ(v.OriginColorLevel, 0);
  // Healed back to full, it wears its birth colour again.
  struct Healer : ICure {
  } healer;
  // The heal of 1000 meets 100 health and is capped at the birth health, which brings back the
  // birth colour 0.
  v.StartCure(&healer, static_cast<float>(total));
  v.StopCure(&healer);
  EXPECT_EQ(v.CurColorLevel, 0);
  EXPECT_EQ(v.VirusSprite->Level(), 0);
}

TEST(VirusCore, HitSlowDownLastsFromTheFirstHit) {
  VirusWorld w;
  BaseVirus& v = w.Spawn("NormalVirus", Data(8, 100, 0, 3), kMid);
  VirusMove& move = *v.VirusMove();
  v.Injured(1, false);
  EXPECT_FLOAT_EQ(move.Speed(), 1.0f);
  w.step_seconds(0.6);
  v.Injured(1, false);  // a second hit while slowed changes nothing
  EXPECT_FLOAT_EQ(move.Speed(), 1.0f);
  // This makes 1.2 s since the first hit, still slowed. At 1.35 s only 0.75 s have passed since
  // the second hit, so a slow-down restarted by that hit would still hold.
  w.step_seconds(0.6);
  EXPECT_FLOAT_EQ(move.Speed(), 1.0f);
  w.step_seconds(0.15);  // 1.35 s after the first hit
  EXPECT_FLOAT_EQ(move.Speed(), 3.0f);
  // Once the slow-down has run out, a new hit starts another one.
  v.Injured(1, false);
  EXPECT_FLOAT_EQ(move.Speed(), 1.0f);
}

TEST(VirusCore, HealIsCappedAtTheBirthHealth) {
  VirusWorld w;
  BaseVirus& v = w.Spawn("CureVirus", Data(8, 20, 0), kMid);
  v.Injured(4, false);
  // StartCure returns the health really restored: 16 plus 10 would be 26, the cap is 20, so 4. At
  // full health it returns 0. A null healer is accepted here.
  EXPECT_FLOAT_EQ(v.StartCure(nullptr, 10), 4.0f);
  EXPECT_FLOAT_EQ(v.Health(), 20.0f);
  EXPECT_FLOAT_EQ(v.StartCure(nullptr, 10), 0.0f);
  EXPECT_EQ(v.HealthBar()->Text(), "20");
}

// A heal shows its signs while the virus is short of full; at full the plain, swallowing and
// three-point kinds put them away, the others keep them until the healer lets go.
TEST(VirusCore, HealSignsAtFullStopOnlyForTheKindsThatSaySo) {
  for (const auto& [kind, keepsAtFull] :
       {std::pair{"NormalVirus", false}, std::pair{"SwallowVirus", false},
        std::pair{"ThreePointsVirus", false}, std::pair{"FastVirus", true}}) {
    SCOPED_TRACE(kind);
    VirusWorld w;
    struct Healer : ICure {
    } healer;
    BaseVirus& v = w.Spawn(kind, Data(8, 100, 0), kMid);
    auto& signs = *v.game_object().get_component<VirusHealSigns>();
    v.Injured(50, false);
    // This heal fills the virus from 50 to 100, yet the signs show, since the check looks at the
    // health before healing. The second call finds it full, and there the kinds part ways.
    v.StartCure(&healer, 100);
    EXPECT_TRUE(signs.Showing()) << "short of full when the heal began";
    v.StartCure(&healer, 10);
    EXPECT_EQ(signs.Showing(), keepsAtFull);
    v.StopCure(&healer);
    EXPECT_FALSE(signs.Showing());
  }
}

TEST(VirusCore, HealthNumberIsCompactAndSizedByLength) {
  VirusWorld w(30);
  struct Case {
    int health;
    const char* text;
    float scale;
  };
  // The number shrinks as its text grows: one character at 2.0, three at 1.4, four at 1.2. "1.5K"
  // counts as four, so the length is that of the shortened text, not of the digits in 1500.
  for (const Case& c : {Case{7, "7", 2.0f}, Case{1500, "1.5K", 1.2f}, Case{999, "999", 1.4f}}) {
    BaseVirus& v = w.Spawn("NormalVirus", Data(8, c.health, 0), kMid);
    EXPECT_EQ(v.HealthBar()->Text(), c.text);
    EXPECT_FLOAT_EQ(v.HealthBar()->_healthText->game_object().transform().local_scale().x, c.scale);
    v.Death(false, false, false, false);
  }
  BaseVirus& v = w.Spawn("NormalVirus", Data(8, 20, 0), kMid);
  // 20 less 7.7 is 12.3, shown rounded up as 13, so a living virus does not read 0.
  v.Injured(7.7f, false);
  EXPECT_EQ(v.HealthBar()->Text(), "13");
}

TEST(VirusCore, BountyCountsKillsOfItsKindUpToItsMaximum) {
  VirusWorld w;
  auto& save = PlayerDataManager::Instance().Data;
  save.xuanshang = XuanshangBean{3, 0, 0, 2};  // CollisionVirus
  // Three kills against a maximum of 2: the third adds nothing, and the count stays at 2.
  for (int i = 0; i < 3; ++i) w.Spawn("CollisionVirus", Data(8, 1, 0), kMid).Injured(1, false);
  w.Spawn("NormalVirus", Data(8, 1, 0), kMid).Injured(1, false);
  EXPECT_EQ(save.xuanshang->needJisha, 2);
}

TEST(VirusCore, APooledVirusStartsItsNextLifeClean) {
  VirusWorld w;
  // The first life differs from the second in colour, health and split level, so a value carried
  // over would show.
  BaseVirus& first = w.Spawn("NormalVirus", Data(2, 30, 3, 3), kMid);
  first.Injured(1, false);  // dies slowed, health bar subscribed
  first.Death(false, false, false, false);
  BaseVirus& again = w.Spawn("NormalVirus", Data(8, 5, 0, 3), kMid);
  // Without the same object coming back from the pool, the checks below would say nothing about
  // reuse.
  ASSERT_EQ(&again, &first);
  EXPECT_FALSE(again.IsDeath);
  // The slow-down of the first life would read 1.0 here if it had survived the death.
  EXPECT_FLOAT_EQ(again.VirusMove()->Speed(), 3.0f);
  EXPECT_FLOAT_EQ(again.game_object().transform().local_scale().x, VirusTool::GetScaleByLevel(0));
  EXPECT_EQ(again.HealthBar()->Text(), "5");
  // A subscription kept from the first life would make two observers.
  EXPECT_EQ(again.VirusHealth->ObserverCount(), 1u);
}

}  // namespace
}  // namespace splitfire::testing
