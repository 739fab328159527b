#include "meta/zhuanpan_prizes.h"

#include <algorithm>

#include "engine/random.h"
#include "flow/virus_game_data_adapter.h"
#include "save/player_data_manager.h"

const ZhuanpanPrize& PrizeOf(int zhongjiangzhi) {
  return kZhuanpanPrizes[static_cast<std::size_t>(std::clamp(zhongjiangzhi, 1, 6) - 1)];
}

int DrawZhongjiangzhi(engine::Random& random) {
  const int drawn = random.range(0, 7);
  return drawn == 0 ? 4 : drawn;
}

void PayInto(RenwuMeiju kind, int amount) {
  PlayerSave& r = PlayerDataManager::Instance().Data;
  switch (kind) {
    case RenwuMeiju::zuanshi:
      r.zhuanshi += amount;
      break;
    case RenwuMeiju::jinbi:
      r.jinbi += amount;
      // The title's counter shows the run's coin total, which is the saved coins on the title.
      VirusGameDataAdapter::setCoin(r.jinbi);
      break;
    case RenwuMeiju::nengliang:
      r.tilizhi += amount;
      break;
  }
}
