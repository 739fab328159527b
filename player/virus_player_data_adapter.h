// The ship's combat stats while the game runs: bullets per volley, damage per bullet and the
// flags that change the bullets' look and payout. Everything that changes the gun goes
// through these operations; nothing here is saved (the permanent values live in PlayerSave
// and are copied in by their callers), and Load starts afresh.
#pragma once

#include <vector>

struct VirusPlayerData {
  int WeaponLevel = 1;  // upgrade counter; read by nobody
  int ShootNum = 1;
  int ShootPower = 2;
  int ShootSpeed = 1;  // upgrade counter; read by nobody
  bool IsShootCoin = false;
  bool IsRepulse = false;
  bool IsPower = false;
};

class VirusPlayerDataAdapter {
 public:
  static void Load();

  static int GetShootNum() { return _virusPlayerData.ShootNum; }
  static int getShootNum() { return _virusPlayerData.ShootNum; }
  static void setShootNum(int num) { _virusPlayerData.ShootNum = num; }
  static void AddShootNum(int value) { _virusPlayerData.ShootNum += value; }
  static void MulShootNum(int mul) { _virusPlayerData.ShootNum *= mul; }
  static void MulHalfShootNum() { _virusPlayerData.ShootNum /= 2; }

  static int GetShootPower() { return _virusPlayerData.ShootPower; }
  static void setShootPower(int value) { _virusPlayerData.ShootPower = value; }
  static void setAtk(int setAtk) { _virusPlayerData.ShootPower = setAtk; }
  static void AddShootPower(int value) { _virusPlayerData.ShootPower += value; }
  static void MulShootPower(int mul);
  static void MulHalfShootPower();
  static bool GetPower() { return _virusPlayerData.IsPower; }

  static void SetIsShootCoin(bool b) { _virusPlayerData.IsShootCoin = b; }
  static bool GetShootCoin() { return _virusPlayerData.IsShootCoin; }
  static void SetIsRepulse(bool b) { _virusPlayerData.IsRepulse = b; }
  static bool GetShootRepulse() { return _virusPlayerData.IsRepulse; }

  static void AddWeaponLevel() { ++_virusPlayerData.WeaponLevel; }
  static void setWeapon(int wp) { _virusPlayerData.WeaponLevel = wp; }
  static int GetWeaponLevel() { return _virusPlayerData.WeaponLevel; }
  static void AddShootSpeed() { ++_virusPlayerData.ShootSpeed; }

  // Counts shot-upgrade progress; true when a threshold is reached (see the .cpp).
  static bool UpgradeShoot();
  // By the run's difficulty: Simple 8, General 4, Difficult 1.
  static int GetUpgradeValue();

  static const VirusPlayerData& Data() { return _virusPlayerData; }

 private:
  static inline VirusPlayerData _virusPlayerData{};
  static inline int _curNum = 0;
  static inline std::vector<int> _upgradeNum{};
};
