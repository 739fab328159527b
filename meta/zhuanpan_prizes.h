// The prize wheel's six prizes: where the wheel stops for each, what it pays and in what.
#pragma once

#include <array>

namespace engine {
class Random;
}

// Where a prize is paid into (the wheel's and the staged tasks' kinds).
enum class RenwuMeiju : int { zuanshi = 0, jinbi = 1, nengliang = 2 };

struct ZhuanpanPrize {
  int zhongjiangzhi;  // 1..6
  int angle;          // the wheel's angle in whole degrees when it stops on this prize
  int shuzhi;
  RenwuMeiju kind;  // diamonds, coins or stamina
};

inline constexpr std::array<ZhuanpanPrize, 6> kZhuanpanPrizes{{
    {1, 330, 1500, RenwuMeiju::jinbi},
    {2, 90, 10, RenwuMeiju::nengliang},
    {3, 150, 2000, RenwuMeiju::jinbi},
    {4, 210, 1, RenwuMeiju::zuanshi},
    {5, 270, 3, RenwuMeiju::zuanshi},
    {6, 30, 2, RenwuMeiju::zuanshi},
}};

const ZhuanpanPrize& PrizeOf(int zhongjiangzhi);
// Seven equal outcomes 0..6 with 0 read as prize 4: the one-diamond prize comes up twice as
// often as each other prize.
int DrawZhongjiangzhi(engine::Random& random);
// Adds `amount` of a kind to the record's balance (the caller saves).
void PayInto(RenwuMeiju kind, int amount);
