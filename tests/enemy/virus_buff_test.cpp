// The power-up buffs on live viruses: each ramps to its peak in half a second, ramps back after
// the stop and leaves, one per kind, and they combine with each other by multiplication.
#include <gtest/gtest.h>

#include "enemy/virus_buff_mrg.h"
#include "tests/enemy/virus_world.h"

namespace splitfire::testing {
namespace {

VirusBuffMrg& Buffs(BaseVirus& v) { return *v.game_object().get_component<VirusBuffMrg>(); }
float Speed(BaseVirus& v) { return v.VirusMove()->Speed(); }
float Scale(BaseVirus& v) { return v.game_object().transform().local_scale().x; }

TEST(VirusBuffs, EachRampsToItsPeakInHalfASecondAndBackAfterTheStop) {
  struct Case {
    VirusBuffKind kind;
    bool onScale;
    float peak;
  };
  for (const Case c : {Case{VirusBuffKind::Active, false, 2}, Case{VirusBuffKind::Weaken, false, 0.5f},
                       Case{VirusBuffKind::Bigger, true, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    VirusWorld w;
    // Split level 3 is born at scale 1.1.
    BaseVirus& v = w.Spawn("NormalVirus", Data(8, 5, 3, 3), {0, 2, 0});
    auto value = [&] { return c.onScale ? Scale(v) : Speed(v); };
    const float before = value();
    EXPECT_TRUE(Buffs(v).AddBuff(c.kind));
    w.step_seconds(0.25);
    EXPECT_GT(std::abs(value() - before), 0.1f * before);
    w.step_seconds(0.3);
    EXPECT_NEAR(value(), before * c.peak, 1e-3f);
    w.step_seconds(3);
    EXPECT_NEAR(value(), before * c.peak, 1e-3f);  // held while the power-up lasts

    Buffs(v).StopBuff(c.kind);
    EXPECT_FALSE(Buffs(v).AddBuff(c.kind));  // still held while it ramps back
    w.step_seconds(0.55);
    EXPECT_NEAR(value(), before, 1e-3f);
    EXPECT_FALSE(Buffs(v).HasBuff(c.kind));
    EXPECT_TRUE(Buffs(v).AddBuff(c.kind));  // gone, so a new power-up applies again
  }
}

TEST(VirusBuffs, KindsCombineASecondOfAKindIsIgnoredAndStopsOfOthersDoNothing) {
  VirusWorld w;
  BaseVirus& v = w.Spawn("NormalVirus", Data(8, 5, 1, 4), {0, 2, 0});
  const float before = Speed(v);
  ASSERT_TRUE(Buffs(v).AddBuff(VirusBuffKind::Active));
  w.step_seconds(0.2);
  EXPECT_FALSE(Buffs(v).AddBuff(VirusBuffKind::Active));
  EXPECT_TRUE(Buffs(v).AddBuff(VirusBuffKind::Weaken));
  Buffs(v).StopBuff(VirusBuffKind::Bigger);
  w.step_seconds(1);
  EXPECT_NEAR(Speed(v), before, 1e-3f);  // x2 and x0.5
  EXPECT_TRUE(Buffs(v).HasBuff(VirusBuffKind::Active));

  // The next life of the pooled virus starts without buffs and at its own speed.
  v.Death(false, false, false, false);
  BaseVirus& again = w.Spawn("NormalVirus", Data(8, 5, 1, 4), {0, 2, 0});
  ASSERT_EQ(&again, &v);
  EXPECT_FALSE(Buffs(again).HasBuff(VirusBuffKind::Active));
  EXPECT_FALSE(Buffs(again).HasBuff(VirusBuffKind::Weaken));
  w.step_seconds(0.5);
  EXPECT_NEAR(Speed(again), before, 1e-3f);
}

}  // namespace
}  // namespace splitfire::testing
