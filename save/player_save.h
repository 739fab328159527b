// The persistent record of a player and its nested records. Field names, kinds, defaults and
// declaration order are the save format: the file's keys are these names in this order, so a
// field is never renamed or moved. Texts the format allows to be absent are optional and are
// written as null; lists are never absent in memory (a null list in the file reads as empty).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

using SaveString = std::optional<std::string>;

// Colour of a perk; saved as its integer.
enum class CitiaoLeixing : std::int32_t { hongse = 0, jinse = 1, lanse = 2 };

// The four permanent upgrades: each `...Lv` is the number of purchases plus 1.
struct PlayerDataBean {
  int jiazhiLv = 1;
  int jiazhi = 1;
  int shouyiLv = 1;
  int shouyi = 1;
  int shesuLv = 1;
  int shesu = 1;
  int huoliLv = 1;
  int huoli = 1;
  bool operator==(const PlayerDataBean&) const = default;
};

// One secondary-weapon slot, 0 being the plain ship.
struct FuwuqiBean {
  int id = 0;
  double atk = 0;
  double sheshu = 0;
  int atkLv = 1;
  int sheshuLv = 1;
  bool isjiesuo = false;
  double jiage = 10;
  bool operator==(const FuwuqiBean&) const = default;
};

// One handbook entry; an undiscovered slot is named "?".
struct BingduBean {
  int id = 0;
  SaveString bingduName;
  int max = 0;
  int curr = 0;
  bool isjiesuo = false;
  int zhuanshi = 0;
  SaveString texing;
  SaveString xiaozhishi;
  SaveString yuanxingName;
  int chushijiangli = 3;
  int maxYijq = 500;
  bool isLingqu = false;
  bool operator==(const BingduBean&) const = default;
};

// One staged daily task; the six stage captions and rewards interleave in the file.
struct MeiriBean {
  int id = 0;
  int currJieduan = 1;
  int renwuMj = 0;
  SaveString biaoti;
  bool isDabiao = false;
  bool lingquWan = false;
  SaveString jieduanBt1;
  int jieduanjiangli1 = 0;
  SaveString jieduanBt2;
  int jieduanjiangli2 = 0;
  SaveString jieduanBt3;
  int jieduanjiangli3 = 0;
  SaveString jieduanBt4;
  int jieduanjiangli4 = 0;
  SaveString jieduanBt5;
  int jieduanjiangli5 = 0;
  SaveString jieduanBt6;
  int jieduanjiangli6 = 0;
  bool operator==(const MeiriBean&) const = default;
};

// One of today's activity tasks.
struct NewMeiriBean {
  int renwuId = 0;
  int jiangli = 1;
  SaveString rentuBiaoti = std::string();
  double dangqianJindu = 0;
  double shangxian = 0;
  bool iswancheng = false;
  bool operator==(const NewMeiriBean&) const = default;
};

// Today's kill bounty.
struct XuanshangBean {
  int xuanshangId = 0;
  int baoshi = 0;
  int needJisha = 0;
  int maxJisha = 10;
  bool operator==(const XuanshangBean&) const = default;
};

// One perk of the perk table.
struct CitiaoBean {
  SaveString CitiaoId;
  SaveString miaoshu;
  SaveString biaoti;
  CitiaoLeixing leixing = CitiaoLeixing::hongse;
  bool operator==(const CitiaoBean&) const = default;
};

struct PlayerSave {
  // `suijiFeiji` is drawn; this constructor leaves it at the first value of its range, so
  // the record of a new player comes from the drawing constructor below.
  PlayerSave() = default;
  explicit PlayerSave(engine::Random& random);

  int currGuanqia = 1;
  bool playerDead = false;
  int playerAtk = 1;
  double shesu = 20;
  int playerKaishiCount = 0;
  int tongguoCishu = 0;
  int guanqia1 = 2;
  int gji1 = 10;
  int guanqia2 = 4;
  int gji2 = 15;
  int guanqia3 = 9;
  int gji3 = 20;
  int currFuwuqi = 0;
  int jinbi = 0;
  int tilizhi = 30;
  int zhuanshi = 0;
  std::vector<FuwuqiBean> fuwuqiList;
  std::vector<std::string> bingduList;
  std::vector<BingduBean> bingduMsgList;
  PlayerDataBean dataBean;
  int signTianshu = 1;
  std::vector<MeiriBean> taskList;
  bool yinxiaoKaiguan = true;
  bool yinyueKaiguan = true;
  std::vector<CitiaoBean> citiaoList;
  bool isAddDiaoluoli = false;
  bool isOpenGit = false;
  bool isOpenFn = false;
  bool isOpenJrMohe = false;
  bool isOpenRonglu = false;
  bool isOpenHuobao = false;
  bool isOpenJiaota = false;
  std::vector<std::string> suijiCitiao;
  std::optional<XuanshangBean> xuanshang;
  std::vector<NewMeiriBean> newTaskList;
  bool isJinriQiandao = false;
  bool islingquXuanshang = false;
  int qiandaoTianshu = 0;
  int qiandaoZhou = 0;
  int tongjiZhou = 0;
  int jilu = 0;
  int guanqiaMr = 0;
  int jishaBoss = 0;
  int upCisu = 0;
  SaveString dangtian;
  bool isMianfei = true;
  bool isMeiriLQ = true;
  bool isKing = false;
  bool isjiazaiguo = false;
  bool isShiyongZhong = false;
  bool isYijingshiyong = false;
  double shanghai = 0;
  int suijiFeiji = kSuijiFeijiMin;
  bool isKaichangbai = true;
  bool isLogins = false;
  SaveString shangciTime = std::string();
  int jici = 1;
  int savelanguage = 0;

  // Today's try-out offer is drawn from the half-open range [5, 8).
  static constexpr int kSuijiFeijiMin = 5;
  static constexpr int kSuijiFeijiEnd = 8;

  bool operator==(const PlayerSave&) const = default;
};
