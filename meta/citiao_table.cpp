/*
 * Builds the perk list from a constant table and seeds a player record with it. A perk's code
 * comes from its row position, while other code compares those codes literally, so the row order
 * is part of the saved data's meaning.
 */
#include "meta/citiao_table.h"

#include <string>

namespace {

struct Row {
  const char* biaoti;
  CitiaoLeixing leixing;
  const char* miaoshu;
};

constexpr CitiaoLeixing R = CitiaoLeixing::hongse, G = CitiaoLeixing::jinse, B = CitiaoLeixing::lanse;
// Inserting or moving a row renumbers those after it; the reward popup, for one, expects the rows
// at index 5, 8 and 9 to stay there.
const Row kRows[] = {
    {"盲盒金币", G, "获得一定数量的钱"},
    {"能量宝石", B, "累积能量的小幅增加"},
    {"蓄能大炮", R, "每3秒获得一次BUFF:攻击强度提高100%，持续15秒"},
    {"掠夺者", G, "增加击杀敌人后获得掉落物的几率"},
    {"磁铁", G, "一定范围内敌人掉落的物品会自动向你移动"},
    {"财富锭", G, "增加收入"},
    {"急速模块", B, "增加射速"},
    {"蜂鸟引擎", B, "不移动时获得BUFF:能量计增加"},
    {"金融魔盒", G, "每秒钟获得一定数量的钱"},
    {"燃烧熔炉", G, "获得金币的时候积累能量"},
    {"火力模块", R, "增加能量积累过程中的伤害"},
    {"联结电缆", R, " 随着升级的buff，你的伤害额外增加50%。狂暴buff和满能量后掉落buff不包括在内。"},
    {"脚踏实地", R, "基本攻击在能量条未满时变为160%，在能量条满时恢复到100%。"},
};

}  // namespace

std::vector<CitiaoBean> CitiaoTable() {
  std::vector<CitiaoBean> table;
  int i = 0;
  for (const Row& row : kRows) {
    // "PWUP00" then the index in decimal: PWUP009 is followed by PWUP0010.
    table.push_back({"PWUP00" + std::to_string(i++), row.miaoshu, row.biaoti, row.leixing});
  }
  return table;
}

bool FillCitiaoList(PlayerSave& record) {
  // A filled list is left alone, so edits to the table do not reach such a record.
  if (!record.citiaoList.empty()) return false;
  record.citiaoList = CitiaoTable();
  return true;
}
