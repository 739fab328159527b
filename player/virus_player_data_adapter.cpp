#include "player/virus_player_data_adapter.h"

#include "flow/virus_game_data_adapter.h"

void VirusPlayerDataAdapter::Load() {
  _virusPlayerData = VirusPlayerData{};
  _curNum = 0;
  _upgradeNum = {5, 8, 6, 7, 10, 15, 20};
}

void VirusPlayerDataAdapter::MulShootPower(int mul) {
  _virusPlayerData.ShootPower *= mul;
  _virusPlayerData.IsPower = true;
}

// The end of the doubling halves whatever the value is then, not the value it doubled.
void VirusPlayerDataAdapter::MulHalfShootPower() {
  _virusPlayerData.ShootPower /= 2;
  _virusPlayerData.IsPower = false;
}

// The last threshold is never removed, so once it is the only one left every call is true.
bool VirusPlayerDataAdapter::UpgradeShoot() {
  ++_curNum;
  if (_upgradeNum.empty() || _curNum < _upgradeNum.front()) return false;
  if (_upgradeNum.size() > 1) {
    _curNum -= _upgradeNum.front();
    _upgradeNum.erase(_upgradeNum.begin());
  }
  return true;
}

int VirusPlayerDataAdapter::GetUpgradeValue() {
  switch (VirusGameDataAdapter::CurDifficultLevel) {
    case DifficultLevel::Simple:
      return 8;
    case DifficultLevel::General:
      return 4;
    case DifficultLevel::Difficult:
      return 1;
  }
  return 0;
}
