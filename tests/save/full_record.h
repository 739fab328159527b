// A player record with every list filled the way the rollover and the static tables fill
// them, a handbook where every kind has been met, and a bounty: the largest record a real
// player carries. Shared by the save tests and the save benchmark.
#pragma once

#include <string>

#include "save/player_save.h"

// Builds one fixed, fully populated record, so everyone who saves or loads it works with the same
// content. Plain fields come first, then each list is filled by a loop whose index varies the
// entries, which makes a swapped or lost entry visible. Much of the text is Chinese, so the record
// also carries multi-byte characters through saving.
inline PlayerSave FullPlayerRecord() {
  PlayerSave s;
  s.currGuanqia = 37;
  s.jinbi = 123456;
  s.zhuanshi = 320;
  s.tilizhi = 17;
  s.shesu = 24.5;
  s.playerAtk = 12;
  const double prices[9] = {200, 30, 60, 80, 100, 120, 140, 160, 180};
  // The remainders and the comparison make neighbours differ: entry 5 gets 3, 2, false and the
  // price 120.
  for (int i = 0; i < 9; ++i) s.fuwuqiList.push_back({i, 1.0, 1.0, 1 + i % 3, 1 + i % 2, i < 4, prices[i]});
  const char* names[17] = {"普通病毒", "快速病毒", "治疗病毒", "碰撞病毒", "减缓病毒", "再生病毒",
                           "吞噬病毒", "爆炸病毒", "吸附病毒", "防御病毒", "跟踪病毒", "飞镖病毒",
                           "发射病毒", "吸血病毒", "膨胀病毒", "三连病毒", "Boss"};
  for (int i = 0; i < 17; ++i) {
    // The last name, Boss, gets a handbook entry but none in this list, which therefore runs from
    // Virus1 to Virus16.
    if (i < 16) s.bingduList.push_back("Virus" + std::to_string(i + 1));
    BingduBean b;
    b.id = i;
    b.bingduName = names[i];
    b.max = 100;
    // Runs from 40 to 56, always short of the maximum of 100.
    b.curr = 40 + i;
    b.isjiesuo = true;
    b.zhuanshi = 2;
    b.texing = "被击杀后可以分裂成多个其他病毒";
    s.bingduMsgList.push_back(b);
  }
  s.dataBean = {5, 50, 4, 40, 3, 30, 7, 70};
  const char* captions[3][6] = {
      {"在线 2 分钟", "在线 5 分钟", "在线 10 分钟", "在线 20 分钟", "在线 30 分钟", "在线 60 分钟"},
      {"升级 1 次", "升级 5 次", "升级 10 次", "升级 15 次", "升级 20 次", "升级 25 次"},
      {"通过 1 关", "通过 2 关", "杀掉 1 Boss", "通过 5 关", "通过 8 关", "杀掉 2 Boss"}};
  for (int i = 0; i < 3; ++i) {
    MeiriBean m;
    m.id = i;
    m.renwuMj = i;
    m.jieduanBt1 = captions[i][0];
    m.jieduanjiangli1 = 200;
    m.jieduanBt2 = captions[i][1];
    m.jieduanjiangli2 = 600;
    m.jieduanBt3 = captions[i][2];
    m.jieduanjiangli3 = 1200;
    m.jieduanBt4 = captions[i][3];
    m.jieduanjiangli4 = 2000;
    m.jieduanBt5 = captions[i][4];
    m.jieduanjiangli5 = 2000;
    m.jieduanBt6 = captions[i][5];
    m.jieduanjiangli6 = 4000;
    s.taskList.push_back(m);
  }
  for (int i = 0; i < 13; ++i) {
    // The number is not padded, so the ids go from PWUP009 to PWUP0010 and differ in length.
    std::string id = "PWUP00" + std::to_string(i);
    s.citiaoList.push_back({id, "基本攻击在能量条未满时变为160%，在能量条满时恢复到100%。", "脚踏实地",
                            static_cast<CitiaoLeixing>(i % 3)});
  }
  s.suijiCitiao = {"优先消灭具有治疗能力的病毒", "升级武器可以迅速增强消灭病毒的力量",
                   "爆炸病毒有机会产生道具", "使用钻石解锁更多次级武器", "病毒体积越小，传播速度越快"};
  s.xuanshang = XuanshangBean{7, 5, 3, 10};
  // The progress values are 0, 35, 70 and 105 out of 600; the finished flag is set by index on the
  // first entry and does not follow from them.
  for (int i = 0; i < 4; ++i) s.newTaskList.push_back({i, 1, "在线 10 分钟", 35.0 * i, 600.0, i == 0});
  s.dangtian = "2026-12-23 10:15:00";
  s.shangciTime = "2026-12-22 21:03:41";
  s.jilu = 1234;
  return s;
}
