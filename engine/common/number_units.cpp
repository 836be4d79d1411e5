#include "engine/common/number_units.h"

#include <algorithm>
#include <array>

namespace dbcs {

namespace {

char16_t narrowed(char16_t c) { return c >= 0xFF01 && c <= 0xFF5E ? static_cast<char16_t>(c - 0xFEE0) : c; }

bool startsWith(std::u16string_view text, std::size_t at, std::u16string_view word) {
  return text.size() >= at + word.size() && text.substr(at, word.size()) == word;
}

// Where a unit may stand: after any number, only after 第, or never after 第.
enum class Place { any, ordinal, cardinal };

struct Unit {
  std::u16string_view source;
  std::u16string_view rendering;
  Place place = Place::any;
  std::u16string_view notBefore = {};  // a unit that these characters follow is another word
  bool counted = false;                // a classifier the Chinese numeral rules read after bare digits (他26岁)
};

// The units of each language, longer words before the words they start with.
constexpr std::array kChineseUnits = {
    Unit{u"个半小时", u"時間半", Place::cardinal},          Unit{u"个小时", u"時間", Place::cardinal},
    Unit{u"小时", u"時間", Place::cardinal},                Unit{u"分钟", u"分間", Place::cardinal, {}, true},
    Unit{u"秒钟", u"秒", Place::cardinal},                  Unit{u"块钱", u"元", Place::cardinal, {}, true},
    Unit{u"块", u"元", Place::cardinal, {}, true},          Unit{u"美元", u"ドル", Place::cardinal},
    Unit{u"日元", u"円", Place::cardinal},                  Unit{u"欧元", u"ユーロ", Place::cardinal},
    Unit{u"元", u"元", Place::cardinal, {}, true},          Unit{u"摄氏度", u"度", Place::cardinal},
    Unit{u"度", u"度", Place::cardinal},                    Unit{u"℃", u"℃", Place::cardinal},
    Unit{u"分", u"点", Place::cardinal, u"之"},              Unit{u"秒", u"秒", Place::cardinal},
    Unit{u"章", u"章"},                                     Unit{u"名", u"位", Place::ordinal},
    Unit{u"名", u"名", Place::cardinal, u"字"},              Unit{u"号", u"日", Place::cardinal, u"码楼", true},
    Unit{u"号", u"号", Place::ordinal},                     Unit{u"岁", u"歳", Place::cardinal, {}, true},
    Unit{u"倍", u"倍", Place::cardinal},                    Unit{u"公里", u"キロメートル", Place::cardinal, {}, true},
    Unit{u"公斤", u"キログラム", Place::cardinal, {}, true}, Unit{u"厘米", u"センチ", Place::cardinal},
    Unit{u"米", u"メートル", Place::cardinal, u"饭"},         Unit{u"次", u"回", Place::any, {}, true},
    Unit{u"课", u"課"},                                     Unit{u"页", u"ページ"},
};

constexpr std::array kJapaneseUnits = {
    Unit{u"時間半", u"个半小时", Place::cardinal}, Unit{u"時間", u"个小时", Place::cardinal},
    Unit{u"分間", u"分钟", Place::cardinal},       Unit{u"秒間", u"秒钟", Place::cardinal},
    Unit{u"分", u"分钟", Place::cardinal},         Unit{u"秒", u"秒", Place::cardinal},
    Unit{u"円", u"日元", Place::cardinal},         Unit{u"ドル", u"美元", Place::cardinal},
    Unit{u"ユーロ", u"欧元", Place::cardinal},     Unit{u"元", u"元", Place::cardinal},
    Unit{u"度", u"度", Place::cardinal, u"目"},     Unit{u"℃", u"℃", Place::cardinal},
    Unit{u"点", u"分", Place::cardinal},           Unit{u"章", u"章"},
    Unit{u"位", u"名", Place::ordinal},            Unit{u"名", u"名", Place::cardinal},
    Unit{u"号", u"号"},                            Unit{u"歳", u"岁", Place::cardinal},
    Unit{u"才", u"岁", Place::cardinal},           Unit{u"倍", u"倍", Place::cardinal},
    Unit{u"メートル", u"米", Place::cardinal},     Unit{u"回", u"次", Place::any, u"目"},
    Unit{u"課", u"课"},                            Unit{u"ページ", u"页"},
};

// Multipliers that stay part of a number before its unit (12万元, 1億円).
struct Multiplier {
  char16_t source;
  char16_t rendering;
};
constexpr std::array kChineseMultipliers = {Multiplier{u'万', u'万'}, Multiplier{u'亿', u'億'}};
constexpr std::array kJapaneseMultipliers = {Multiplier{u'万', u'万'}, Multiplier{u'億', u'亿'}};

// A listed unit at `at`: its table row, or null.
const Unit* unitAt(std::u16string_view text, std::size_t at, RunSource source, bool ordinal) {
  const auto find = [&](const auto& units) -> const Unit* {
    for (const Unit& u : units) {
      if (!startsWith(text, at, u.source)) continue;
      if ((u.place == Place::ordinal && !ordinal) || (u.place == Place::cardinal && ordinal)) continue;
      const std::size_t after = at + u.source.size();
      if (after < text.size() && u.notBefore.find(text[after]) != std::u16string_view::npos) continue;
      return &u;
    }
    return nullptr;
  };
  return source == RunSource::chinese ? find(kChineseUnits) : find(kJapaneseUnits);
}

bool isIdeographAt(std::u16string_view text, std::size_t at) {
  return at < text.size() && text[at] >= 0x3400 && text[at] <= 0x9FFF;
}

// From Chinese the numeral rules read a clock time of 点 (六点半, 10点30分 in 六時半に, 10時30分に), but
// not one whose 分 makes a word with the verb after it at the clause's end (十一点四十五分开: 分开).
bool minuteJoinsVerb(std::u16string_view text, std::size_t afterMinute) {
  constexpr std::u16string_view kVerbs = u"开手别";
  return afterMinute < text.size() && kVerbs.find(text[afterMinute]) != std::u16string_view::npos &&
         !isIdeographAt(text, afterMinute + 1);
}

// Digits from at: their end and value (capped).
std::size_t digitsEnd(std::u16string_view text, std::size_t at, int& value) {
  value = 0;
  std::size_t end = at;
  while (end < text.size() && isRunDigit(text[end])) {
    if (value < 100000) value = value * 10 + (narrowed(text[end]) - u'0');
    ++end;
  }
  return end;
}

// A clock time after the hour's digits at [hourStart, hourEnd): 10时30分, 3点半, 10時30分, 3時.
bool clockAfter(std::u16string_view text, std::size_t hourStart, std::size_t hourEnd, RunSource source,
                NumberWithUnit& out) {
  int hour = 0;
  if (digitsEnd(text, hourStart, hour) != hourEnd || hourEnd - hourStart > 2 || hour > 24) return false;
  const bool chinese = source == RunSource::chinese;
  std::size_t at = hourEnd;
  if (at >= text.size()) return false;
  const char16_t mark = text[at];
  if (chinese ? (mark != u'点' && mark != u'时') : mark != u'時') return false;
  ++at;
  // 時間 and 时间 are durations.
  if (at < text.size() && (text[at] == u'間' || text[at] == u'间')) return false;
  std::u16string rendering(text.substr(hourStart, hourEnd - hourStart));
  rendering += chinese ? u"時" : u"点";
  const bool readByNumerals = chinese && mark == u'点';
  if (readByNumerals) {
    int minute = 0;
    const std::size_t minuteEnd = digitsEnd(text, at, minute);
    if (minuteEnd == at || minuteEnd - at > 2 || minute >= 60 || !startsWith(text, minuteEnd, u"分") ||
        !minuteJoinsVerb(text, minuteEnd + 1))
      return false;
  }
  if (startsWith(text, at, u"半")) {
    rendering += u'半';
    ++at;
  } else {
    int minute = 0;
    const std::size_t minuteEnd = digitsEnd(text, at, minute);
    if (minuteEnd > at && minuteEnd - at <= 2 && minute < 60 && startsWith(text, minuteEnd, u"分") &&
        !startsWith(text, minuteEnd + 1, chinese ? u"钟" : u"間")) {
      rendering += text.substr(at, minuteEnd - at + 1);
      at = minuteEnd + 1;
      int second = 0;
      const std::size_t secondEnd = digitsEnd(text, at, second);
      if (secondEnd > at && secondEnd - at <= 2 && second < 60 && startsWith(text, secondEnd, u"秒")) {
        rendering += text.substr(at, secondEnd - at + 1);
        at = secondEnd + 1;
      }
    }
  }
  out.end = at;
  out.rendering = std::move(rendering);
  return true;
}

constexpr std::u16string_view kChineseDigits = u"零一二三四五六七八九";

bool isChineseNumeral(char16_t c) {
  return c == u'〇' || c == u'两' || c == u'十' || c == u'百' || c == u'千' ||
         kChineseDigits.find(c) != std::u16string_view::npos;
}

int chineseDigit(char16_t c) {
  if (c == u'〇') return 0;
  if (c == u'两') return 2;
  const std::size_t d = kChineseDigits.find(c);
  return d == std::u16string_view::npos ? -1 : static_cast<int>(d);
}

// The value of Chinese numerals below ten thousand (三十七, 十一, 一百零五), or -1.
int chineseValue(std::u16string_view numerals) {
  int total = 0, digit = -1;
  for (char16_t c : numerals) {
    int scale = c == u'十' ? 10 : c == u'百' ? 100 : c == u'千' ? 1000 : 0;
    if (scale == 0) {
      if (digit >= 0 && digit != 0) return -1;  // 二三: no number of one reading
      digit = chineseDigit(c);
      continue;
    }
    total += (digit < 0 ? (scale == 10 ? 1 : -100000) : digit) * scale;
    if (total < 0) return -1;
    digit = -1;
  }
  return total + (digit > 0 ? digit : 0);
}

std::u16string digitsOf(int value) {
  std::u16string out;
  for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
  return out;
}

// A number of Chinese numerals or digits from at, in tenths (三 30, 3.5 35, 两 20): its end, or at
// when there is none. Digits take one decimal at most; Chinese numerals are whole.
std::size_t tenthsAt(std::u16string_view text, std::size_t at, long& tenths) {
  std::size_t end = at;
  if (at < text.size() && isRunDigit(text[at])) {
    long whole = 0;
    while (end < text.size() && isRunDigit(text[end]) && end - at < 6) whole = whole * 10 + (narrowed(text[end++]) - u'0');
    if (end < text.size() && isRunDigit(text[end])) return at;
    tenths = whole * 10;
    if (end + 1 < text.size() && narrowed(text[end]) == u'.' && isRunDigit(text[end + 1])) {
      if (end + 2 < text.size() && isRunDigit(text[end + 2])) return at;
      tenths += narrowed(text[end + 1]) - u'0';
      end += 2;
    }
    return end;
  }
  while (end < text.size() && isChineseNumeral(text[end])) ++end;
  if (end == at) return at;
  const int value = chineseValue(text.substr(at, end - at));
  if (value < 0) return at;
  tenths = value * 10L;
  return end;
}

// One digit, Chinese or not: its value, or -1.
int oneDigit(char16_t c) { return isRunDigit(c) ? narrowed(c) - u'0' : c == u'两' ? -1 : chineseDigit(c); }

// Tenths written as a decimal number: 35 3.5, 30 3.
std::u16string decimalOf(long tenths) {
  std::u16string out = digitsOf(static_cast<int>(tenths / 10));
  if (tenths % 10 != 0) out += u'.', out += static_cast<char16_t>(u'0' + tenths % 10);
  return out;
}

// Whether a word may start at `at`: the end of the text or no ideograph (a mark, a blank) or a word
// that follows a quantity (的, 很, 左右 …).
bool quantityEndsAt(std::u16string_view text, std::size_t at) {
  return !isIdeographAt(text, at) || std::u16string_view(u"的很就了是也都吧呢啊吗左多").find(text[at]) != std::u16string_view::npos;
}

// Counters a range or an approximate count takes, and the Japanese counter (三到五个人 3～5人).
constexpr std::pair<std::u16string_view, std::u16string_view> kRangeCounters[] = {
    {u"个小时", u"時間"}, {u"个星期", u"週間"}, {u"个月", u"か月"}, {u"个人", u"人"}, {u"分钟", u"分"},
    {u"公斤", u"キログラム"}, {u"公里", u"キロメートル"}, {u"块钱", u"元"}, {u"块", u"元"}, {u"天", u"日"},
    {u"年", u"年"}, {u"次", u"回"}, {u"岁", u"歳"}, {u"元", u"元"}};

// A range (三到五天 3～5日, 3至5年) or an approximate count (十来个人 10人ぐらい) with its counter.
bool rangeOrAbout(std::u16string_view text, std::size_t at, NumberWithUnit& out) {
  long low = 0, high = 0;
  std::size_t end = tenthsAt(text, at, low);
  if (end == at || low % 10 != 0 || end >= text.size()) return false;
  const bool digits = isRunDigit(text[at]);
  std::u16string written;
  if (text[end] == u'到' || text[end] == u'至') {
    const std::size_t second = end + 1;
    if (second >= text.size() || isRunDigit(text[second]) != digits) return false;
    end = tenthsAt(text, second, high);
    if (end == second || high % 10 != 0 || high <= low) return false;
    written = decimalOf(low) + u"～" + decimalOf(high);
  } else if (text[end] == u'来' && low >= 100 && low % 100 == 0) {
    ++end;  // 十来, 二十来: about
    written = decimalOf(low);
  } else {
    return false;
  }
  for (const auto& [counter, japanese] : kRangeCounters)
    if (startsWith(text, end, counter)) {
      out.end = end + counter.size();
      out.rendering = written + std::u16string(japanese);
      if (text[end - 1] == u'来') out.rendering += u"ぐらい";
      return true;
    }
  return false;
}

bool quantityOf(std::u16string_view text, std::size_t at, NumberWithUnit& out) {
  // 打八折, 打八五折: a discount of the tenths not paid.
  if (text[at] == u'打') {
    std::size_t p = at + 1;
    int first = p < text.size() ? oneDigit(text[p]) : -1;
    if (first < 1) return false;
    int second = -1;
    if (p + 1 < text.size() && oneDigit(text[p + 1]) >= 0) second = oneDigit(text[++p]);
    if (!startsWith(text, p + 1, u"折")) return false;
    out.end = p + 2;
    out.rendering = second < 0 ? digitsOf(10 - first) + u"割引き" : digitsOf(100 - first * 10 - second) + u"%引き";
    return true;
  }
  if (rangeOrAbout(text, at, out)) return true;
  long tenths = 0;
  std::size_t end = at;
  if (text[at] == u'半') {
    tenths = 5;
    end = at + 1;
    if (!startsWith(text, end, u"斤")) return false;
  } else {
    end = tenthsAt(text, at, tenths);
    if (end == at) return false;
  }
  const bool whole = tenths % 10 == 0;
  // A price: 三块五, 3块5, 三块五毛, 两块钱, 三元五角; 五毛, 五毛钱.
  if (whole && (startsWith(text, end, u"块") || startsWith(text, end, u"元"))) {
    std::size_t p = end + 1;
    const bool kuai = text[end] == u'块';
    if (p < text.size() && oneDigit(text[p]) >= 0 && text[p] != u'〇' && text[p] != u'零') {
      const int dime = oneDigit(text[p]);
      ++p;
      if (startsWith(text, p, kuai ? u"毛" : u"角")) ++p;
      else if (!kuai || (p < text.size() && (isRunDigit(text[p]) || (isChineseNumeral(text[p]) && text[p] != u'一'))))
        return false;  // 三块五一斤: the price of one
      if (startsWith(text, p, u"钱")) ++p;
      if (!quantityEndsAt(text, p) && text[p] != u'一') return false;
      out.end = p;
      out.rendering = decimalOf(tenths + dime) + u"元";
      return true;
    }
    // 两块钱: the numeral rules read 三块 but not the money word after it.
    if (kuai && startsWith(text, p, u"钱") && !isRunDigit(text[at])) {
      out.end = p + 1;
      out.rendering = decimalOf(tenths) + u"元";
      return true;
    }
    return false;
  }
  if (whole && tenths >= 10 && tenths <= 90 && startsWith(text, end, u"毛") &&
      (startsWith(text, end + 1, u"钱") || quantityEndsAt(text, end + 1))) {
    out.end = end + 1 + (startsWith(text, end + 1, u"钱") ? 1 : 0);
    out.rendering = u"0." + digitsOf(static_cast<int>(tenths / 10)) + u"元";
    return true;
  }
  // A weight in 斤 (half a kilogram): 一斤, 半斤, 两斤半.
  if (startsWith(text, end, u"斤")) {
    std::size_t p = end + 1;
    if (startsWith(text, p, u"半")) tenths += 5, ++p;
    const long grams = tenths * 50;
    out.end = p;
    out.measure = !quantityEndsAt(text, p) && !isChineseNumeral(text[p]);
    if (grams < 1000) {
      out.rendering = digitsOf(static_cast<int>(grams)) + u"グラム";
    } else {
      out.rendering = digitsOf(static_cast<int>(grams / 1000));
      std::u16string rest = digitsOf(static_cast<int>(1000 + grams % 1000)).substr(1);
      while (!rest.empty() && rest.back() == u'0') rest.pop_back();
      if (!rest.empty()) out.rendering += u"." + rest;
      out.rendering += u"キログラム";
    }
    return true;
  }
  // A height: 一米八, 1米75.
  if (whole && startsWith(text, end, u"米")) {
    std::size_t p = end + 1;
    std::u16string cm;
    while (p < text.size() && cm.size() < 2 && oneDigit(text[p]) >= 0) cm += static_cast<char16_t>(u'0' + oneDigit(text[p++]));
    if (cm.empty() || (p < text.size() && (isRunDigit(text[p]) || isChineseNumeral(text[p]))) || !quantityEndsAt(text, p) ||
        startsWith(text, p, u"的"))
      return false;
    out.end = p;
    out.rendering = decimalOf(tenths) + u"." + cm + u"メートル";
    return true;
  }
  // Percentage points.
  if (startsWith(text, end, u"个百分点")) {
    out.end = end + 4;
    out.rendering = decimalOf(tenths) + u"ポイント";
    return true;
  }
  // A duration and a half of Chinese numerals (the digits are the unit table's).
  if (whole && !isRunDigit(text[at])) {
    static constexpr std::pair<std::u16string_view, std::u16string_view> kHalves[] = {
        {u"个半小时", u"時間半"}, {u"个半钟头", u"時間半"}, {u"个半月", u"か月半"}, {u"个半星期", u"週間半"}};
    for (const auto& [source, rendering] : kHalves)
      if (startsWith(text, end, source)) {
        out.end = end + source.size();
        out.rendering = decimalOf(tenths) + std::u16string(rendering);
        return true;
      }
  }
  if (whole && isRunDigit(text[at]) && startsWith(text, end, u"个半月")) {
    out.end = end + 3;
    out.rendering = decimalOf(tenths) + u"か月半";
    return true;
  }
  return false;
}

// What a Japanese count may say after its unit (3時間ほど 3个小时左右, 18歳未満 未满18岁): the Chinese
// before and after the number.
struct Bound {
  std::u16string_view source, before, after;
};
constexpr std::array kJapaneseBounds = {
    Bound{u"ほど", {}, u"左右"},   Bound{u"くらい", {}, u"左右"}, Bound{u"ぐらい", {}, u"左右"},
    Bound{u"前後", {}, u"左右"},   Bound{u"以上", {}, u"以上"},   Bound{u"以下", {}, u"以下"},
    Bound{u"未満", u"不到", {}},
};

// A bound after a Japanese count at `at`, added to the rendering of the number at [numberStart, …).
void boundAfter(std::u16string_view text, std::size_t& at, std::u16string& rendering) {
  for (const Bound& b : kJapaneseBounds)
    if (startsWith(text, at, b.source)) {
      rendering = std::u16string(b.before) + rendering + std::u16string(b.after);
      at += b.source.size();
      return;
    }
}

// Words of the same sentence that make キロ a distance (5キロ走った, 駅まで2キロの道); else a weight.
bool kiloIsDistance(std::u16string_view text, std::size_t at) {
  constexpr std::u16string_view kDistance[] = {u"走", u"歩", u"泳", u"離", u"先", u"道", u"距離", u"進", u"運転",
                                               u"飛", u"マラソン", u"コース", u"まで", u"時速", u"キロメートル"};
  std::size_t from = at, to = at;
  while (from > 0 && text[from - 1] != u'。' && text[from - 1] != u'！' && text[from - 1] != u'？') --from;
  while (to < text.size() && text[to] != u'。' && text[to] != u'！' && text[to] != u'？') ++to;
  const std::u16string_view sentence = text.substr(from, to - from);
  for (std::u16string_view w : kDistance)
    if (sentence.find(w) != std::u16string_view::npos) return true;
  return false;
}

// Counters that take 目 for an ordinal (2回目 第2次, 3人目 第3个), and how Chinese counts them.
constexpr std::pair<std::u16string_view, std::u16string_view> kOrdinalCounters[] = {
    {u"回", u"次"}, {u"度", u"次"}, {u"人", u"个"}, {u"番", u"个"}, {u"つ", u"个"}, {u"日", u"天"},
    {u"年", u"年"}, {u"週", u"周"}, {u"杯", u"杯"}, {u"冊", u"本"}, {u"ページ", u"页"}, {u"軒", u"家"}};

bool japaneseQuantityOf(std::u16string_view text, std::size_t at, NumberWithUnit& out) {
  // 半分: a half.
  if (startsWith(text, at, u"半分") && at + 2 < text.size() &&
      std::u16string_view(u"をのがはにだでも").find(text[at + 2]) != std::u16string_view::npos) {
    out.end = at + 2;
    out.rendering = u"一半";
    return true;
  }
  if (!isRunDigit(text[at])) return false;
  std::size_t end = at;
  while (end < text.size() && isRunDigit(text[end])) ++end;
  std::u16string number(text.substr(at, end - at));
  for (char16_t& c : number) c = narrowed(c);
  std::size_t digitsEnd = end;
  if (end + 1 < text.size() && narrowed(text[end]) == u'.' && isRunDigit(text[end + 1])) {
    digitsEnd = end + 1;
    while (digitsEnd < text.size() && isRunDigit(text[digitsEnd])) ++digitsEnd;
  }
  const std::u16string_view digits = text.substr(at, digitsEnd - at);
  // 3分の1: a fraction.
  if (digitsEnd == end && startsWith(text, end, u"分の") && end + 2 < text.size() && isRunDigit(text[end + 2])) {
    std::size_t p = end + 2;
    while (p < text.size() && isRunDigit(text[p])) ++p;
    out.end = p;
    out.rendering = std::u16string(digits) + u"分之" + std::u16string(text.substr(end + 2, p - end - 2));
    return true;
  }
  // 3割, 3割2分5厘: a percentage; 3割引き: a discount, 七折 in Chinese.
  if (digitsEnd == end && startsWith(text, end, u"割") && number.size() == 1) {
    std::size_t p = end + 1;
    if (startsWith(text, p, u"引き") || startsWith(text, p, u"引")) {
      out.end = p + (startsWith(text, p, u"引き") ? 2 : 1);
      out.rendering = digitsOf(10 - (number[0] - u'0')) + u"折";
      return true;
    }
    std::u16string percent = number;
    if (p + 1 < text.size() && isRunDigit(text[p]) && text[p + 1] == u'分') {
      percent += narrowed(text[p]);
      p += 2;
      if (p + 1 < text.size() && isRunDigit(text[p]) && text[p + 1] == u'厘') {
        percent += u'.';
        percent += narrowed(text[p]);
        p += 2;
      }
    } else {
      percent += u'0';
    }
    if (percent.size() > 1 && percent[0] == u'0') percent.erase(0, 1);
    out.end = p;
    out.rendering = percent + u"%";
    boundAfter(text, out.end, out.rendering);
    return true;
  }
  // キロ and its words.
  if (startsWith(text, digitsEnd, u"キロ")) {
    std::size_t p = digitsEnd + 2;
    std::u16string_view unit;
    if (startsWith(text, p, u"メートル")) unit = u"公里", p += 4;
    else if (startsWith(text, p, u"グラム")) unit = u"公斤", p += 3;
    else if (startsWith(text, p, u"カロリー")) unit = u"千卡", p += 4;
    else unit = kiloIsDistance(text, digitsEnd) ? u"公里" : u"公斤";
    out.end = p;
    out.rendering = std::u16string(digits) + std::u16string(unit);
    boundAfter(text, out.end, out.rendering);
    out.count = true;
    return true;
  }
  // 2回目, 3人目: ordinals.
  if (digitsEnd == end)
    for (const auto& [counter, chinese] : kOrdinalCounters)
      if (startsWith(text, end, counter) && startsWith(text, end + counter.size(), u"目")) {
        out.end = end + counter.size() + 1;
        // 3人目の人: the ordinal's counter comes before the noun (第3个人), without 的.
        out.rendering = u"第" + std::u16string(digits) + std::u16string(chinese);
        if (chinese == u"个" && startsWith(text, out.end, u"の") && isIdeographAt(text, out.end + 1)) {
          ++out.end;
          if (text[out.end] == u'人' && !isIdeographAt(text, out.end + 1)) out.rendering += text[out.end++];
        }
        return true;
      }
  return false;
}

}  // namespace

bool japaneseQuantity(std::u16string_view text, std::size_t at, NumberWithUnit& out) {
  if (at >= text.size()) return false;
  if (at > 0 && (isRunDigit(text[at - 1]) || narrowed(text[at - 1]) == u'.' || narrowed(text[at - 1]) == u',' ||
                 text[at - 1] == u'第'))
    return false;
  NumberWithUnit found;
  if (!japaneseQuantityOf(text, at, found)) return false;
  out = std::move(found);
  return true;
}

bool chineseQuantity(std::u16string_view text, std::size_t at, NumberWithUnit& out) {
  if (at >= text.size()) return false;
  // Inside a number there is no quantity of its own (几十块钱 is the numeral rules').
  if (at > 0 && (isRunDigit(text[at - 1]) || isChineseNumeral(text[at - 1]) || narrowed(text[at - 1]) == u'.' ||
                 text[at - 1] == u'几'))
    return false;
  NumberWithUnit found;
  if (!quantityOf(text, at, found)) return false;
  // Full-width digits come out full width.
  const auto last = text.begin() + static_cast<std::ptrdiff_t>(found.end);
  const auto wide = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), last, isRunDigit);
  if (wide != last && *wide >= 0xFF10)
    for (char16_t& c : found.rendering)
      if ((c >= u'0' && c <= u'9') || c == u'.') c = static_cast<char16_t>(c + 0xFEE0);
  found.count = true;
  out = std::move(found);
  return true;
}

std::vector<std::u16string_view> unitWords(RunSource source) {
  std::vector<std::u16string_view> out;
  const auto add = [&](const auto& units) {
    for (const Unit& u : units)
      if (std::find(out.begin(), out.end(), u.source) == out.end()) out.push_back(u.source);
  };
  if (source == RunSource::chinese) add(kChineseUnits);
  else add(kJapaneseUnits);
  // The hour of a clock time.
  for (std::u16string_view hour : source == RunSource::chinese ? std::array<std::u16string_view, 2>{u"点", u"时"}
                                                               : std::array<std::u16string_view, 2>{u"時", u"時"})
    if (std::find(out.begin(), out.end(), hour) == out.end()) out.push_back(hour);
  return out;
}

bool isRunDigit(char16_t c) {
  c = narrowed(c);
  return c >= u'0' && c <= u'9';
}

bool unitAfterNumber(std::u16string_view text, std::size_t numberStart, std::size_t numberEnd, RunSource source,
                     NumberWithUnit& out) {
  std::size_t at = numberStart;
  const bool ordinal = text[at] == u'第';
  if (ordinal) ++at;
  const char16_t first = narrowed(text[at]);
  const bool sign = !ordinal && (first == u'+' || first == u'-' || first == u'\u2212');
  if (sign) ++at;
  // Digits with separators and decimals, a digit at each end.
  if (at >= numberEnd || !isRunDigit(text[at]) || !isRunDigit(text[numberEnd - 1])) return false;
  for (std::size_t i = at; i < numberEnd; ++i) {
    const char16_t c = narrowed(text[i]);
    if (!isRunDigit(c) && c != u',' && c != u'.') return false;
  }
  if (!ordinal && !sign && clockAfter(text, at, numberEnd, source, out)) return true;
  std::u16string rendering(text.substr(numberStart, numberEnd - numberStart));
  std::size_t end = numberEnd;
  if (!ordinal && end < text.size()) {
    const auto multiplier = [&](const auto& list) {
      for (const Multiplier& m : list)
        if (text[end] == m.source && unitAt(text, end + 1, source, false)) {
          rendering += m.rendering;
          ++end;
          return;
        }
    };
    if (source == RunSource::chinese) multiplier(kChineseMultipliers);
    else multiplier(kJapaneseMultipliers);
  }
  if (const Unit* unit = unitAt(text, end, source, ordinal)) {
    // Bare digits before a classifier the numeral rules read are the engine's (他26岁 彼は26歳だ).
    const bool bare = !sign && end == numberEnd &&
                      std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(numberEnd), isRunDigit);
    if (unit->counted && bare && !ordinal) return false;
    // The minutes of a clock time the numeral rules read (10点30分) are no score.
    if (source == RunSource::chinese && unit->source == u"分" && numberStart > 0 &&
        (text[numberStart - 1] == u'点' || text[numberStart - 1] == u'时'))
      return false;
    rendering += unit->rendering;
    end += unit->source.size();
    if (source == RunSource::japanese && !ordinal) boundAfter(text, end, rendering);
  } else if (!ordinal) {
    return false;
  }
  out.end = end;
  out.rendering = std::move(rendering);
  out.count = !ordinal;
  return true;
}

bool chineseNumeralsWithUnit(std::u16string_view text, std::size_t at, NumberWithUnit& out) {
  std::size_t end = at;
  while (end < text.size() && isChineseNumeral(text[end])) ++end;
  if (end == at || end >= text.size()) return false;
  const int whole = chineseValue(text.substr(at, end - at));
  if (whole < 0) return false;
  std::u16string rendering = digitsOf(whole);
  if (text[end] == u'度' && end - at >= 2) {  // 三十七度; 一度 and 两度 are "once", "twice"
    out.end = end + 1;
    out.rendering = rendering + u"度";
    return true;
  }
  if (text[end] != u'点') return false;
  const std::size_t p = end + 1;
  std::size_t q = p;
  while (q < text.size() && isChineseNumeral(text[q])) ++q;
  if (q == p || q >= text.size()) return false;
  // 十一点四十五分: a clock time.
  const int minute = chineseValue(text.substr(p, q - p));
  if (text[q] == u'分' && whole <= 24 && minute >= 0 && minute < 60 && minuteJoinsVerb(text, q + 1)) {
    out.end = q + 1;
    out.rendering = rendering + u"時" + digitsOf(minute) + u"分";
    return true;
  }
  // 三十七点二度: decimals, one digit each, before a temperature (the numeral rules read the others:
  // 三点五公斤).
  std::u16string decimals;
  for (std::size_t i = p; i < q; ++i) {
    const int d = chineseDigit(text[i]);
    if (d < 0) return false;
    decimals += static_cast<char16_t>(u'0' + d);
  }
  const Unit* unit = unitAt(text, q, RunSource::chinese, false);
  if (!unit || unit->rendering != u"度" && unit->rendering != u"℃") return false;
  out.end = q + unit->source.size();
  out.rendering = rendering + u"." + decimals + std::u16string(unit->rendering);
  return true;
}

}  // namespace dbcs
