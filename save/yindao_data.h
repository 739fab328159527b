// The tutorial flags, kept in their own small file beside the player record. Declaration
// order is the key order of that file.
#pragma once

struct YindaoData {
  bool isOpenHuoliYindao = false;
  bool isWanchengHlYindao = false;
  bool isOpenHuoliYindao2 = false;
  bool isWanchengHlYindao2 = false;
  bool isWanchengShiyongYd = false;
  bool isOpenJinbiYindao = false;
  bool isClickShiyong = false;
  bool operator==(const YindaoData&) const = default;
};
