// Each record's fields are listed once, in declaration order, and the same list drives both
// the writer and the reader, so the two can never disagree on a name or on the key order.
#include "save/save_json.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Ignores const, so one field list serves both the writer, which passes a const record, and the
// reader, which passes a mutable one.
template <class R, class T>
concept Is = std::same_as<std::remove_const_t<R>, T>;

// Calls v(key, field) once per saved field. Writer appends the pair to the text; Reader looks the
// key up and fills the field. A field missing from its list is neither saved nor loaded, with no
// error from either side.
template <class V, Is<PlayerDataBean> R>
void Fields(V& v, R& r) {
  v("jiazhiLv", r.jiazhiLv);
  v("jiazhi", r.jiazhi);
  v("shouyiLv", r.shouyiLv);
  v("shouyi", r.shouyi);
  v("shesuLv", r.shesuLv);
  v("shesu", r.shesu);
  v("huoliLv", r.huoliLv);
  v("huoli", r.huoli);
}

template <class V, Is<FuwuqiBean> R>
void Fields(V& v, R& r) {
  v("id", r.id);
  v("atk", r.atk);
  v("sheshu", r.sheshu);
  v("atkLv", r.atkLv);
  v("sheshuLv", r.sheshuLv);
  v("isjiesuo", r.isjiesuo);
  v("jiage", r.jiage);
}

template <class V, Is<BingduBean> R>
void Fields(V& v, R& r) {
  v("id", r.id);
  v("bingduName", r.bingduName);
  v("max", r.max);
  v("curr", r.curr);
  v("isjiesuo", r.isjiesuo);
  v("zhuanshi", r.zhuanshi);
  v("texing", r.texing);
  v("xiaozhishi", r.xiaozhishi);
  v("yuanxingName", r.yuanxingName);
  v("chushijiangli", r.chushijiangli);
  v("maxYijq", r.maxYijq);
  v("isLingqu", r.isLingqu);
}

template <class V, Is<MeiriBean> R>
void Fields(V& v, R& r) {
  v("id", r.id);
  v("currJieduan", r.currJieduan);
  v("renwuMj", r.renwuMj);
  v("biaoti", r.biaoti);
  v("isDabiao", r.isDabiao);
  v("lingquWan", r.lingquWan);
  v("jieduanBt1", r.jieduanBt1);
  v("jieduanjiangli1", r.jieduanjiangli1);
  v("jieduanBt2", r.jieduanBt2);
  v("jieduanjiangli2", r.jieduanjiangli2);
  v("jieduanBt3", r.jieduanBt3);
  v("jieduanjiangli3", r.jieduanjiangli3);
  v("jieduanBt4", r.jieduanBt4);
  v("jieduanjiangli4", r.jieduanjiangli4);
  v("jieduanBt5", r.jieduanBt5);
  v("jieduanjiangli5", r.jieduanjiangli5);
  v("jieduanBt6", r.jieduanBt6);
  v("jieduanjiangli6", r.jieduanjiangli6);
}

template <class V, Is<NewMeiriBean> R>
void Fields(V& v, R& r) {
  v("renwuId", r.renwuId);
  v("jiangli", r.jiangli);
  v("rentuBiaoti", r.rentuBiaoti);
  v("dangqianJindu", r.dangqianJindu);
  v("shangxian", r.shangxian);
  v("iswancheng", r.iswancheng);
}

template <class V, Is<XuanshangBean> R>
void Fields(V& v, R& r) {
  v("xuanshangId", r.xuanshangId);
  v("baoshi", r.baoshi);
  v("needJisha", r.needJisha);
  v("maxJisha", r.maxJisha);
}

template <class V, Is<CitiaoBean> R>
void Fields(V& v, R& r) {
  v("CitiaoId", r.CitiaoId);
  v("miaoshu", r.miaoshu);
  v("biaoti", r.biaoti);
  // Written as an integer, but read back from either an integer or a colour name.
  v("leixing", r.leixing);
}

template <class V, Is<YindaoData> R>
void Fields(V& v, R& r) {
  v("isOpenHuoliYindao", r.isOpenHuoliYindao);
  v("isWanchengHlYindao", r.isWanchengHlYindao);
  v("isOpenHuoliYindao2", r.isOpenHuoliYindao2);
  v("isWanchengHlYindao2", r.isWanchengHlYindao2);
  v("isWanchengShiyongYd", r.isWanchengShiyongYd);
  v("isOpenJinbiYindao", r.isOpenJinbiYindao);
  v("isClickShiyong", r.isClickShiyong);
}

// The call order here fixes the key order in the written text. Reading finds keys by name, so a
// file with another order loads just as well.
template <class V, Is<PlayerSave> R>
void Fields(V& v, R& r) {
  v("currGuanqia", r.currGuanqia);
  v("playerDead", r.playerDead);
  v("playerAtk", r.playerAtk);
  v("shesu", r.shesu);
  v("playerKaishiCount", r.playerKaishiCount);
  v("tongguoCishu", r.tongguoCishu);
  v("guanqia1", r.guanqia1);
  v("gji1", r.gji1);
  v("guanqia2", r.guanqia2);
  v("gji2", r.gji2);
  v("guanqia3", r.guanqia3);
  v("gji3", r.gji3);
  v("currFuwuqi", r.currFuwuqi);
  v("jinbi", r.jinbi);
  v("tilizhi", r.tilizhi);
  v("zhuanshi", r.zhuanshi);
  v("fuwuqiList", r.fuwuqiList);
  v("bingduList", r.bingduList);
  v("bingduMsgList", r.bingduMsgList);
  // A null here reads as a fresh PlayerDataBean, while a null `xuanshang` below reads as no bounty
  // at all.
  v("dataBean", r.dataBean);
  v("signTianshu", r.signTianshu);
  v("taskList", r.taskList);
  v("yinxiaoKaiguan", r.yinxiaoKaiguan);
  v("yinyueKaiguan", r.yinyueKaiguan);
  v("citiaoList", r.citiaoList);
  v("isAddDiaoluoli", r.isAddDiaoluoli);
  v("isOpenGit", r.isOpenGit);
  v("isOpenFn", r.isOpenFn);
  v("isOpenJrMohe", r.isOpenJrMohe);
  v("isOpenRonglu", r.isOpenRonglu);
  v("isOpenHuobao", r.isOpenHuobao);
  v("isOpenJiaota", r.isOpenJiaota);
  v("suijiCitiao", r.suijiCitiao);
  v("xuanshang", r.xuanshang);
  v("newTaskList", r.newTaskList);
  v("isJinriQiandao", r.isJinriQiandao);
  v("islingquXuanshang", r.islingquXuanshang);
  v("qiandaoTianshu", r.qiandaoTianshu);
  v("qiandaoZhou", r.qiandaoZhou);
  v("tongjiZhou", r.tongjiZhou);
  v("jilu", r.jilu);
  v("guanqiaMr", r.guanqiaMr);
  v("jishaBoss", r.jishaBoss);
  v("upCisu", r.upCisu);
  v("dangtian", r.dangtian);
  v("isMianfei", r.isMianfei);
  v("isMeiriLQ", r.isMeiriLQ);
  v("isKing", r.isKing);
  v("isjiazaiguo", r.isjiazaiguo);
  v("isShiyongZhong", r.isShiyongZhong);
  v("isYijingshiyong", r.isYijingshiyong);
  v("shanghai", r.shanghai);
  v("suijiFeiji", r.suijiFeiji);
  v("isKaichangbai", r.isKaichangbai);
  v("isLogins", r.isLogins);
  v("shangciTime", r.shangciTime);
  v("jici", r.jici);
  v("savelanguage", r.savelanguage);
}

// ---- Writing ----------------------------------------------------------------------------

// The text is written straight out, byte for byte what the library's dump of the same values
// as a JSON tree gives (its formatting of doubles, its escapes): the save is written every
// second, and building the tree cost more than the text.

// Well-formed UTF-8 as Unicode defines it (no overlong forms, no surrogates, nothing past
// U+10FFFF): what the library copies through unchanged.
bool IsUtf8(std::string_view s) {
  // Read as unsigned, since with a signed char the bytes from 0x80 up would be negative and fail
  // the range tests below.
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    unsigned char c = *p++;
    if (c < 0x80) continue;
    int more = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the bounds of the second byte
    // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes; neither may
    // lead, so both end in the final else.
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      // E0 80 80 would spell U+0000 in three bytes; a second byte of at least A0 rules such
      // overlong forms out.
      if (c == 0xE0) lo = 0xA0;
      // ED A0 80 would be U+D800, the first surrogate, so the second byte stops at 9F.
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      // The same two limits for four bytes: F0 8F BF BF would be an overlong U+FFFF, and F4 90 80
      // 80 would be U+110000.
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    // The length test must come first: a text cut off inside a character leaves p at or near the
    // end, and *p may then not be read.
    if (end - p < more || *p < lo || *p > hi) return false;
    for (int i = 1; i < more; ++i)
      if (p[i] < 0x80 || p[i] > 0xBF) return false;
    p += more;
  }
  return true;
}

// Writes x as a quoted JSON string. Ordinary bytes are copied in runs, with `from` marking the
// first byte not yet copied. For a"b, the quote at index 1 flushes a, sets `from` to 2 and adds
// the escape; the final append brings b.
void AppendText(std::string& out, const std::string& x) {
  if (!IsUtf8(x)) {
    // What replaces the bytes that are not UTF-8 is the library's, exactly.
    out += ordered_json(x).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    return;
  }
  out += '"';
  std::size_t from = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const auto c = static_cast<unsigned char>(x[i]);
    // Bytes from 0x80 up pass unescaped, which is right only because the whole text was checked as
    // UTF-8 above.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(x, from, i - from);
    from = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default: {
        char buf[8];
        // Control byte 0x01 gives a backslash and u0001: six characters and the terminator, within
        // the eight of the buffer.
        std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
        out += buf;
      }
    }
  }
  // When the last character was escaped, `from` equals the size; append accepts that position and
  // adds nothing.
  out.append(x, from, std::string::npos);
  out += '"';
}

void Append(std::string& out, int x) {
  char buf[16];
  // The longest int, -2147483648, takes 11 characters, so the 16 always suffice and the error code
  // needs no check.
  out.append(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}
void Append(std::string& out, bool x) { out += x ? "true" : "false"; }
// A non-finite value would be written as null, which no reader takes for a number; a
// corrupted value should not also make the whole file unreadable.
void Append(std::string& out, double x) {
  if (!std::isfinite(x)) x = 0.0;
  char buf[64];
  // This is the library's internal formatter, used to match its dump: 20 becomes 20.0. Being
  // internal, it may change with a library upgrade.
  out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, x));
}
void Append(std::string& out, const std::string& x) { AppendText(out, x); }
// Not a template, so it is preferred over the general optional overload below for absent texts.
void Append(std::string& out, const SaveString& x) {
  if (x)
    AppendText(out, *x);
  else
    out += "null";
}
// The cast selects the int overload; a scoped enum does not convert to int by itself.
void Append(std::string& out, CitiaoLeixing x) { Append(out, static_cast<std::int32_t>(x)); }
// These declarations must precede Writer: its call to Append finds only overloads declared above
// it, because argument-dependent lookup does not search this unnamed namespace. The constraint
// keeps a number or enum without its own overload from being taken for a record.
template <class R>
requires(!std::is_arithmetic_v<R> && !std::is_enum_v<R>) void Append(std::string& out, const R& record);
template <class T>
void Append(std::string& out, const std::vector<T>& list);
template <class T>
void Append(std::string& out, const std::optional<T>& record);

// Serves a single JSON object: `first` holds back the comma before the first key. A nested record
// gets a Writer of its own, so its commas do not disturb the outer one.
struct Writer {
  std::string& out;
  bool first = true;
  template <class T>
  void operator()(const char* key, const T& value) {
    // The keys are plain identifiers: nothing in them to escape.
    if (!first) out += ',';
    first = false;
    out += '"';
    out += key;
    out += "\":";
    Append(out, value);
  }
};

// A default XuanshangBean comes out as {"xuanshangId":0,"baoshi":0,"needJisha":0,"maxJisha":10}.
template <class R>
requires(!std::is_arithmetic_v<R> && !std::is_enum_v<R>) void Append(std::string& out, const R& record) {
  out += '{';
  Writer w{out};
  Fields(w, record);
  out += '}';
}

template <class T>
void Append(std::string& out, const std::vector<T>& list) {
  out += '[';
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    Append(out, list[i]);
  }
  out += ']';
}

template <class T>
void Append(std::string& out, const std::optional<T>& record) {
  // An absent record still writes its key, with null as the value, so the set of keys in the file
  // never varies.
  if (record)
    Append(out, *record);
  else
    out += "null";
}

template <class R>
std::string Dump(const R& record) {
  std::string out;
  // Room for 16 KB up front avoids repeated growth while appending; a longer save simply grows the
  // string further.
  out.reserve(16 * 1024);
  Append(out, record);
  return out;
}

// ---- Reading ----------------------------------------------------------------------------

// The place of a value in the file, built into text only when something is wrong there.
struct Path {
  // Points to a Path in a caller's stack frame, so a Path must not be kept beyond the read it was
  // made for.
  const Path* parent = nullptr;
  const char* key = nullptr;
  std::size_t index = 0;

  // Builds the text from the root down. The root has neither parent nor key and gives nothing, so
  // no dot leads: taskList, then index 2, then biaoti gives taskList[2].biaoti.
  std::string text() const {
    std::string s = parent ? parent->text() : std::string();
    if (key) {
      if (!s.empty()) s += '.';
      s += key;
    } else if (parent) {
      s += '[' + std::to_string(index) + ']';
    }
    return s;
  }
};

// Marks well-formed JSON whose content does not suit the record, which Parse reports apart from
// the library's own exceptions.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Gives messages such as "jinbi: expected an integer, found string".
[[noreturn]] void Fail(const Path& at, std::string_view expected, const json& found) {
  throw ReadError(at.text() + ": expected " + std::string(expected) + ", found " + found.type_name());
}

[[noreturn]] void FailRange(const Path& at, const json& found) {
  throw ReadError(at.text() + ": " + found.dump() + " does not fit a 32-bit integer");
}

void Read(const json& j, int& out, const Path& at) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  // Must be tested before is_number_integer, which is also true for unsigned values. Read as
  // signed, 18446744073709551615 would turn into -1 and pass the range test.
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(hi)) FailRange(at, j);
    out = static_cast<int>(v);
  } else if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v < lo || v > hi) FailRange(at, j);
    out = static_cast<int>(v);
  } else if (j.is_number_float()) {
    // A whole number written as 3.0 is still that integer; 3.5 is not.
    double v = j.get<double>();
    if (v != std::floor(v)) Fail(at, "an integer", j);
    // Checked before the cast, because converting a double outside the range of int is undefined
    // behaviour.
    if (v < lo || v > hi) FailRange(at, j);
    out = static_cast<int>(v);
  } else {
    Fail(at, "an integer", j);
  }
}

void Read(const json& j, bool& out, const Path& at) {
  if (!j.is_boolean()) Fail(at, "true or false", j);
  out = j.get<bool>();
}

void Read(const json& j, double& out, const Path& at) {
  // Whole numbers are accepted too, so a `shesu` of 20 reads as 20.0.
  if (!j.is_number()) Fail(at, "a number", j);
  out = j.get<double>();
}

void Read(const json& j, SaveString& out, const Path& at) {
  if (j.is_null()) {
    out.reset();
  } else if (j.is_string()) {
    out = j.get_ref<const std::string&>();
  } else {
    Fail(at, "a text or null", j);
  }
}

// An element of a list of texts; the lists hold no absent texts, so null reads as empty.
void Read(const json& j, std::string& out, const Path& at) {
  if (j.is_null()) {
    out.clear();
  } else if (j.is_string()) {
    out = j.get_ref<const std::string&>();
  } else {
    Fail(at, "a text", j);
  }
}

void Read(const json& j, CitiaoLeixing& out, const Path& at) {
  if (j.is_string()) {
    const auto& name = j.get_ref<const std::string&>();
    if (name == "hongse") {
      out = CitiaoLeixing::hongse;
    } else if (name == "jinse") {
      out = CitiaoLeixing::jinse;
    } else if (name == "lanse") {
      out = CitiaoLeixing::lanse;
    } else {
      // An unknown name fails the whole load instead of falling back to a default colour.
      throw ReadError(at.text() + ": \"" + name + "\" is not a perk colour");
    }
    return;
  }
  // Going through the int reader applies its type and range checks; 1 and 1.0 both give jinse.
  int v = 0;
  Read(j, v, at);
  out = static_cast<CitiaoLeixing>(v);
}

// Declared before Reader for the same lookup reason as the Append overloads above Writer.
template <class R>
requires(!std::is_arithmetic_v<R> && !std::is_enum_v<R>) void Read(const json& j, R& out, const Path& at);
template <class R>
void Read(const json& j, std::optional<R>& out, const Path& at);
template <class T>
void Read(const json& j, std::vector<T>& out, const Path& at);

// Fills one record from one JSON object. A key absent from the file leaves its field as it was,
// and a key that no field list names is ignored.
struct Reader {
  const json::object_t& in;
  const Path* parent;
  template <class T>
  void operator()(const char* key, T& field) {
    auto it = in.find(key);
    // The temporary Path lives until this whole call returns, so nested reads can point to it as
    // their parent.
    if (it != in.end()) Read(it->second, field, Path{parent, key});
  }
};

// Does not reset the record; that is left to the caller. The top level relies on this to keep its
// starting values, while nested records are made fresh beforehand.
void ReadKeys(const json& j, auto& record, const Path& at) {
  if (!j.is_object()) Fail(at, "an object", j);
  Reader r{j.get_ref<const json::object_t&>(), &at};
  Fields(r, record);
}

// A nested record, or an element of a list of records: defaults, then the keys present.
// An absent one (null) is replaced by a fresh record, as the loader repairs `dataBean`.
template <class R>
requires(!std::is_arithmetic_v<R> && !std::is_enum_v<R>) void Read(const json& j, R& out, const Path& at) {
  // With {"huoli":4}, huoli becomes 4 and the other fields return to 1, whatever `out` held
  // before.
  out = R{};
  if (!j.is_null()) ReadKeys(j, out, at);
}

template <class R>
void Read(const json& j, std::optional<R>& out, const Path& at) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  // Filled separately and moved in at the end, so a failure part way leaves `out` as it was.
  R r{};
  ReadKeys(j, r, at);
  out = std::move(r);
}

// An absent list reads as an empty one: the loader replaces a missing list by a new one.
template <class T>
void Read(const json& j, std::vector<T>& out, const Path& at) {
  // The file's list replaces the old one and is never merged with it, even when it is shorter or
  // null.
  out.clear();
  if (j.is_null()) return;
  if (!j.is_array()) Fail(at, "a list", j);
  const auto& array = j.get_ref<const json::array_t&>();
  // Sized once before reading, so elements are filled in place and none moves while a nested read
  // holds a reference to it.
  out.resize(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) Read(array[i], out[i], Path{&at, nullptr, i});
}

// Turns malformed JSON and unsuitable content alike into false with a reason; `error` may be null
// when the caller does not want one.
template <class R>
bool Parse(std::string_view text, R& record, std::string* error) {
  try {
    json j = json::parse(text);
    if (!j.is_object()) throw ReadError(std::string("the file holds ") + j.type_name() + ", not an object");
    // Starts from the caller's values, which missing keys keep, and works on a copy, so an error
    // at a late key does not leave the record half loaded.
    R copy = record;
    Path root;
    ReadKeys(j, copy, root);
    record = std::move(copy);
    return true;
  } catch (const json::exception& e) {
    // Not only syntax: a number beyond a double ("1e400") is refused by the parser itself.
    if (error) {
      // Drop the library's "[json.exception.parse_error.101] " tag.
      std::string_view what = e.what();
      // The 2 covers the bracket and the space after it. A message without that tag is kept whole.
      if (auto close = what.find("] "); what.starts_with('[') && close != std::string_view::npos)
        what.remove_prefix(close + 2);
      *error = std::string(what);
    }
  } catch (const ReadError& e) {
    if (error) *error = e.what();
  }
  return false;
}

}  // namespace

// The templates above are local to this source, so a new kind of save record needs a Fields list
// and its own pair of functions here.
std::string SaveToJson(const PlayerSave& record) { return Dump(record); }
std::string SaveToJson(const YindaoData& record) { return Dump(record); }

// The record should hold its defaults on entry, since they stand in for missing keys; on false it
// is unchanged.
bool SaveFromJson(std::string_view text, PlayerSave& record, std::string* error) {
  return Parse(text, record, error);
}
bool SaveFromJson(std::string_view text, YindaoData& record, std::string* error) {
  return Parse(text, record, error);
}
