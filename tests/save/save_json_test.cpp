// The JSON text of the save records, pinned by golden files written by hand from the format's
// field table, plus the reader's defaults, nulls, numbers and refusals.
#include "save/save_json.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/save/full_record.h"

namespace {

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(SPLITFIRE_SOURCE_DIR) + "/tests/save/golden/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing golden file " << name;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The record the filled golden file describes, set field by field.
PlayerSave FilledRecord() {
  PlayerSave s;
  s.currGuanqia = 5;
  s.playerDead = true;
  s.playerAtk = 3;
  s.shesu = 20.5;
  s.playerKaishiCount = 12;
  s.tongguoCishu = 4;
  s.currFuwuqi = 1;
  s.jinbi = 2500;
  s.tilizhi = 20;
  s.zhuanshi = -3;
  s.fuwuqiList = {{0, 1.0, 1.0, 1, 1, true, 200}, {1, 1.0, 1.0, 1, 1, false, 30}};
  s.bingduList = {"NormalVirus", "FastVirus"};
  BingduBean met;
  met.bingduName = "普通病毒";
  met.max = 100;
  met.curr = 7;
  met.isjiesuo = true;
  met.zhuanshi = 2;
  met.texing = "普通的病毒,比较容易消灭";
  BingduBean placeholder;
  placeholder.bingduName = "?";
  s.bingduMsgList = {met, placeholder};
  s.dataBean.jiazhiLv = 2;
  s.dataBean.shesuLv = 3;
  s.signTianshu = 3;
  MeiriBean task;
  task.id = 2;
  task.renwuMj = 2;
  task.jieduanBt1 = "通过 1 关";
  task.jieduanBt2 = "通过 2 关";
  task.jieduanBt3 = "杀掉 1 Boss";
  task.jieduanBt4 = "通过 5 关";
  task.jieduanBt5 = "通过 8 关";
  task.jieduanBt6 = "杀掉 2 Boss";
  task.jieduanjiangli1 = task.jieduanjiangli2 = task.jieduanjiangli3 = task.jieduanjiangli4 =
      task.jieduanjiangli5 = 5;
  task.jieduanjiangli6 = 10;
  s.taskList = {task};
  s.yinxiaoKaiguan = false;
  s.citiaoList = {{"PWUP0010", "增加能量积累过程中的伤害", "火力模块", CitiaoLeixing::hongse},
                  {"PWUP006", "增加射速", "急速模块", CitiaoLeixing::lanse}};
  s.isOpenGit = true;
  s.suijiCitiao = {"爆炸病毒有机会产生道具"};
  s.xuanshang = XuanshangBean{3, 5, 0, 10};
  s.newTaskList = {{0, 1, "", 0.0, 120.0, false}};
  s.isJinriQiandao = true;
  s.qiandaoTianshu = 9;
  s.qiandaoZhou = 1;
  s.tongjiZhou = 9;
  s.jilu = 3601;
  s.guanqiaMr = 2;
  s.jishaBoss = 1;
  s.dangtian = "2026-12-23 10:15:00";
  s.isMianfei = false;
  s.isjiazaiguo = true;
  s.isYijingshiyong = true;
  s.shanghai = 0.1;
  s.suijiFeiji = 7;
  s.isKaichangbai = false;
  s.shangciTime = "say \"hi\"\\\n\ttab";
  s.jici = 0;
  s.savelanguage = 40;
  return s;
}

template <class R>
R Parsed(const std::string& text, R base = R{}) {
  std::string error;
  EXPECT_TRUE(SaveFromJson(text, base, &error)) << error << "\n  in: " << text;
  return base;
}

TEST(SaveJson, GoldenFilesBothWays) {
  EXPECT_EQ(SaveToJson(PlayerSave{}), Golden("PlayerDataManger.defaults.Json"));
  EXPECT_EQ(SaveToJson(FilledRecord()), Golden("PlayerDataManger.filled.Json"));
  EXPECT_EQ(SaveToJson(YindaoData{}), Golden("YindaoDataManager.defaults.Json"));

  // Read over a base that differs everywhere, so that a field the reader skips shows.
  PlayerSave base = FullPlayerRecord();
  EXPECT_EQ(Parsed(Golden("PlayerDataManger.defaults.Json"), base), PlayerSave{});
  EXPECT_EQ(Parsed(Golden("PlayerDataManger.filled.Json"), base), FilledRecord());
  YindaoData flags{true, true, true, true, true, true, true};
  EXPECT_EQ(Parsed(Golden("YindaoDataManager.defaults.Json"), flags), YindaoData{});
}

TEST(SaveJson, RoundTripKeepsEveryField) {
  PlayerSave full = FullPlayerRecord();
  full.jinbi = INT_MAX;
  full.zhuanshi = INT_MIN;
  full.shanghai = -1.0 / 3.0;
  full.dangtian.reset();
  full.bingduMsgList[3].texing.reset();
  full.citiaoList[1].leixing = static_cast<CitiaoLeixing>(7);  // out of the named range, still kept
  full.suijiCitiao.push_back("控制\x01字符 \"引号\" \\ /");
  std::string text = SaveToJson(full);
  EXPECT_EQ(text.find_first_of("\n\r"), std::string::npos);
  EXPECT_EQ(Parsed<PlayerSave>(text), full);

  YindaoData flags{true, false, true, false, true, false, true};
  EXPECT_EQ(Parsed<YindaoData>(SaveToJson(flags)), flags);
}

TEST(SaveJson, MissingKeysKeepTheDefaults) {
  PlayerSave base;
  base.suijiFeiji = 6;  // as drawn for this player
  PlayerSave want = base;
  EXPECT_EQ(Parsed(R"({})", base), want);

  // An older file without the two newest lists: they come back empty, the rest is read.
  PlayerSave older =
      Parsed(R"({"jinbi":40,"fuwuqiList":[{"id":3,"isjiesuo":true}],"xuanshang":{"baoshi":2}})", base);
  want.jinbi = 40;
  FuwuqiBean slot;
  slot.id = 3;
  slot.isjiesuo = true;
  want.fuwuqiList = {slot};  // atkLv 1, jiage 10.0 and the rest from the slot's defaults
  want.xuanshang = XuanshangBean{0, 2, 0, 10};
  EXPECT_EQ(older, want);
  EXPECT_TRUE(older.newTaskList.empty());
  EXPECT_TRUE(older.citiaoList.empty());
  // Unknown keys are no reason to refuse a file.
  EXPECT_EQ(Parsed(R"({"jinbi":40,"someday":[1,{"x":null}]})", base).jinbi, 40);
}

TEST(SaveJson, NullsReadAsAbsentOrEmpty) {
  PlayerSave full = FullPlayerRecord();
  PlayerSave s =
      Parsed(R"({"dangtian":null,"shangciTime":null,"xuanshang":null,"fuwuqiList":null,"dataBean":null,)"
             R"("suijiCitiao":["a",null],"taskList":[null],"citiaoList":[{"CitiaoId":null}]})",
             full);
  EXPECT_FALSE(s.dangtian.has_value());
  EXPECT_FALSE(s.shangciTime.has_value());
  EXPECT_FALSE(s.xuanshang.has_value());
  EXPECT_TRUE(s.fuwuqiList.empty());
  EXPECT_EQ(s.dataBean, PlayerDataBean{});
  EXPECT_EQ(s.suijiCitiao, (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(s.taskList, std::vector<MeiriBean>{MeiriBean{}});
  EXPECT_EQ(s.citiaoList, std::vector<CitiaoBean>{CitiaoBean{}});

  std::string text = SaveToJson(s);
  EXPECT_NE(text.find(R"("dangtian":null)"), std::string::npos);
  EXPECT_NE(text.find(R"("shangciTime":null)"), std::string::npos);
  EXPECT_NE(text.find(R"("xuanshang":null)"), std::string::npos);
}

TEST(SaveJson, DoublesAlwaysReadBackAsReals) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {20.0, "20.0"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {20.3, "20.3"},
      {123456789.0, "123456789.0"},
      {1e21, "1e+21"},
      {1.5e-7, "1.5e-07"},
      {0.30000000000000004, "0.30000000000000004"},
      {5e-324, "5e-324"},
  };
  for (const auto& c : cases) {
    PlayerSave s;
    s.shesu = c.value;
    std::string text = SaveToJson(s);
    std::string want = std::string(R"("shesu":)") + c.text + ",";
    EXPECT_NE(text.find(want), std::string::npos) << "want " << want;
    PlayerSave back = Parsed<PlayerSave>(text);
    EXPECT_EQ(back.shesu, c.value) << c.text;
    EXPECT_EQ(std::signbit(back.shesu), std::signbit(c.value)) << c.text;
  }
  // A value that has no JSON number is written as one, so that the file stays readable.
  PlayerSave s;
  s.shanghai = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Parsed<PlayerSave>(SaveToJson(s)).shanghai, 0.0);
  // Integers written with a zero fraction, as other writers may, still read.
  EXPECT_EQ(Parsed<PlayerSave>(R"({"jinbi":12.0,"shesu":21})").jinbi, 12);
  EXPECT_EQ(Parsed<PlayerSave>(R"({"jinbi":12.0,"shesu":21})").shesu, 21.0);
}

TEST(SaveJson, RefusesWhatDoesNotFitAndNamesThePlace) {
  struct Case {
    const char* text;
    const char* message;  // part of the error
  } cases[] = {
      {"", "unexpected end of input"},
      {"not json", "syntax error"},
      {R"({"currGuanqia":1,"jinbi":)", "unexpected end of input"},
      {"[1,2]", "array, not an object"},
      {"null", "null, not an object"},
      {R"({"jinbi":"12"})", "jinbi: expected an integer, found string"},
      {R"({"jinbi":null})", "jinbi: expected an integer, found null"},
      {R"({"jinbi":3.5})", "jinbi: expected an integer, found number"},
      {R"({"jinbi":2147483648})", "jinbi: 2147483648 does not fit a 32-bit integer"},
      {R"({"shesu":1e400})", "number overflow parsing '1e400'"},
      {R"({"jinbi":-2147483649})", "jinbi: -2147483649 does not fit"},
      {R"({"isKing":1})", "isKing: expected true or false, found number"},
      {R"({"shesu":"fast"})", "shesu: expected a number, found string"},
      {R"({"dangtian":20261223})", "dangtian: expected a text or null, found number"},
      {R"({"fuwuqiList":{}})", "fuwuqiList: expected a list, found object"},
      {R"({"fuwuqiList":[{"id":0},{"atk":"x"}]})", "fuwuqiList[1].atk: expected a number, found string"},
      {R"({"bingduList":["a",1]})", "bingduList[1]: expected a text, found number"},
      {R"({"dataBean":[]})", "dataBean: expected an object, found array"},
      {R"({"xuanshang":5})", "xuanshang: expected an object, found number"},
      {R"({"citiaoList":[{"leixing":"purple"}]})", R"(citiaoList[0].leixing: "purple" is not a perk colour)"},
  };
  for (const auto& c : cases) {
    PlayerSave s = FullPlayerRecord();
    std::string error;
    EXPECT_FALSE(SaveFromJson(c.text, s, &error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n  error: " << error;
    EXPECT_EQ(s, FullPlayerRecord()) << "a refused file must leave the record as it was: " << c.text;
  }
  YindaoData flags;
  std::string error;
  EXPECT_FALSE(SaveFromJson(R"({"isClickShiyong":"yes"})", flags, &error));
  EXPECT_NE(error.find("isClickShiyong"), std::string::npos) << error;
}

TEST(SaveJson, TextThatIsNotUtf8StillSavesReadably) {
  PlayerSave s;
  s.dangtian = std::string("2026\xff\xfe-12");
  s.bingduList = {"\xc3"};
  PlayerSave back = Parsed<PlayerSave>(SaveToJson(s));
  EXPECT_EQ(back.dangtian, "2026\uFFFD\uFFFD-12");
  EXPECT_EQ(back.bingduList, std::vector<std::string>{"\uFFFD"});
}

// Texts are escaped as the JSON library escapes them, whatever their bytes: the edges of
// each UTF-8 length, the forms that are not UTF-8 (overlong, surrogate, past U+10FFFF, cut
// short), and every character that needs an escape.
TEST(SaveJson, TextsAreWrittenAsTheLibraryWritesThem) {
  const std::string texts[] = {
      "",
      "plain",
      "say \"hi\" \\ /",
      std::string("\0\x01\x08\x09\x0a\x0b\x0c\x0d\x1f\x20\x7f", 11),
      "普通病毒 🦠",
      "\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
      "\xc0\x80",
      "\xc1\xbf",
      "\xe0\x9f\xbf",
      "\xed\xa0\x80",
      "\xf0\x8f\xbf\xbf",
      "\xf4\x90\x80\x80",
      "\xf5\x80\x80\x80",
      "ok\xe6\x99",
      "\x80 alone",
      "\xe6\x99\x22 cut by a quote",
  };
  for (const std::string& text : texts) {
    PlayerSave s;
    s.bingduList = {text};
    s.dangtian = text;
    const std::string want =
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::string got = SaveToJson(s);
    EXPECT_NE(got.find("\"bingduList\":[" + want + "]"), std::string::npos) << want << "\n  in: " << got;
    EXPECT_NE(got.find("\"dangtian\":" + want + ","), std::string::npos) << want;
  }
}

TEST(SaveJson, PerkColourReadsFromItsNameToo) {
  PlayerSave s = Parsed<PlayerSave>(R"({"citiaoList":[{"leixing":"jinse"},{"leixing":2}]})");
  ASSERT_EQ(s.citiaoList.size(), 2u);
  EXPECT_EQ(s.citiaoList[0].leixing, CitiaoLeixing::jinse);
  EXPECT_EQ(s.citiaoList[1].leixing, CitiaoLeixing::lanse);
  EXPECT_NE(SaveToJson(s).find(R"("leixing":1})"), std::string::npos);
}

}  // namespace
