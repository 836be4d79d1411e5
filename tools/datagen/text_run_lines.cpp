/*
 * Builds UTF-8 test lines for the translators and checks their translations. The randomized
 * generators run through one xorshift state; all of them append to a line through the same
 * byte-level character splitting. makeRunLines splices random runs from randomTextRun into
 * sentences, while makeUnitLines and makeQuantityLines pair fixed sources with their expected
 * renderings. Each RunLine carries its expected runs to runLineFault, which strikes them from
 * input and output and compares sentence ends counted by sentenceEnds. makeCarriedLines and
 * carriedLineFault do the same for one piece placed at marked byte offsets of a sentence.
 */
#include "tools/datagen/text_run_lines.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace datagen {

namespace {

// Xorshift step on the caller's state: three shift-xors, each changing the state in place and
// returning it. A state of zero would stay zero, so callers must start it nonzero.
std::uint64_t next(std::uint64_t& state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}
// Uniform-ish pick in [0, n) by remainder; n must be nonzero or the modulo divides by zero. Each
// call advances the state once.
std::size_t below(std::uint64_t& state, std::size_t n) { return static_cast<std::size_t>(next(state) % n); }

// n decimal digits; the first is 1 to 9 unless leadingZero, so a bare number never starts with 0.
// With leadingZero every digit is 0 to 9, as in the thousands group ",006".
std::string digits(std::uint64_t& state, std::size_t n, bool leadingZero = false) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + ((i == 0 && !leadingZero) ? 1 + below(state, 9) : below(state, 10)));
  return s;
}

const std::array<std::string_view, 12> kWords = {"example", "mail", "shop", "news", "data", "tokyo",
                                                 "beijing", "foo", "bar", "info", "web", "test"};
const std::array<std::string_view, 5> kDomains = {"com", "org", "net", "co.jp", "com.cn"};
const std::array<std::string_view, 14> kLatin = {"iPhone 15", "hello",  "Windows", "USB",   "e-mail", "Wi-Fi", "OK",
                                                 "Python",    "nǐ hǎo", "DNA",     "Tokyo", "CPU",    "LED",   "C++"};
const std::array<std::string_view, 6> kUnits = {"kg", "m", "km", "GB", "cm", "ml"};

// Encodes one code point in one to three UTF-8 bytes; the callers here pass only code points below
// 0x10000. For example, 0xFF11 gives EF BC 91.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// ASCII marks, letters and digits as their full-width forms.
std::string widened(std::string_view ascii) {
  std::string out;
  for (char ch : ascii) {
    const auto c = static_cast<unsigned char>(ch);
    // Printable ASCII 0x21 to 0x7E maps one-to-one onto 0xFF01 to 0xFF5E, so '1' (0x31) becomes
    // 0xFF11 and '%' becomes 0xFF05. Spaces and bytes of 0x80 or more are copied unchanged.
    if (c > 0x20 && c < 0x7F) appendUtf8(out, 0xFF01 + (c - 0x21));
    else out += ch;
  }
  return out;
}

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> characters(std::string_view s) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Length comes from the lead byte alone; a sequence cut off at the end gives a shorter view,
    // because substr stops at the string's end.
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Out-of-range i is false for both tests, so callers may probe i - 1 or i + n at the edges of the
// text.
bool isDigitAt(std::string_view s, std::size_t i) {
  if (i < s.size() && s[i] >= '0' && s[i] <= '9') return true;
  // full-width digits: EF BC 90-99
  return i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xEF && static_cast<unsigned char>(s[i + 1]) == 0xBC &&
         static_cast<unsigned char>(s[i + 2]) >= 0x90 && static_cast<unsigned char>(s[i + 2]) <= 0x99;
}

}  // namespace

// Draws the kind first and then every piece in turn, so one state yields one sequence of runs.
// Runs holding a space or those lead bytes stay narrow, since widened would leave their characters
// as they are.
std::string randomTextRun(std::uint64_t& state, bool wide) {
  std::string run;
  const std::size_t kind = below(state, 10);
  switch (kind) {
    case 0:  // an integer with thousands separators
      // One to three leading digits, then one to three groups of exactly three, e.g. "12" + ",345"
      // + ",006".
      run = digits(state, 1 + below(state, 3));
      for (std::size_t g = 0, n = 1 + below(state, 3); g < n; ++g) run += "," + digits(state, 3, true);
      break;
    case 1:  // a decimal number
      run = digits(state, 1 + below(state, 3)) + "." + digits(state, 1 + below(state, 3), true);
      break;
    case 2: {  // a date
      const char* seps[] = {"-", "/", "."};
      const char* sep = seps[below(state, 3)];
      // Days stop at 28, so every month gives a real date; month and day are unpadded, as in
      // 2031/7/3.
      run = "20" + digits(state, 2, true) + sep + std::to_string(1 + below(state, 12)) + sep +
            std::to_string(1 + below(state, 28));
      break;
    }
    case 3:  // a time
      // Hours are 0 to 23 and unpadded; minutes and seconds 10 to 59 always have two digits
      // without padding.
      run = std::to_string(below(state, 24)) + ":" + std::to_string(10 + below(state, 50));
      if (below(state, 3) == 0) run += ":" + std::to_string(10 + below(state, 50));
      break;
    case 4:  // a phone number
      run = (below(state, 4) == 0 ? "+86-" : "0") + digits(state, 2) + "-" + digits(state, 4, true) + "-" +
            digits(state, 4, true);
      break;
    case 5:  // a percentage
      run = digits(state, 1 + below(state, 2)) + (below(state, 2) ? "." + digits(state, 1, true) : "") + "%";
      break;
    case 6:  // a URL
      run = std::string(below(state, 2) ? "https://" : "http://") + (below(state, 2) ? "www." : "") +
            std::string(kWords[below(state, kWords.size())]) + "." + std::string(kDomains[below(state, kDomains.size())]);
      for (std::size_t p = 0, n = below(state, 3); p < n; ++p) run += "/" + std::string(kWords[below(state, kWords.size())]);
      if (below(state, 3) == 0) run += "?id=" + digits(state, 3);
      break;
    case 7:  // a mail address
      run = std::string(kWords[below(state, kWords.size())]) + (below(state, 2) ? "." : "_") +
            std::string(kWords[below(state, kWords.size())]) + "@" + std::string(kWords[below(state, kWords.size())]) + "." +
            std::string(kDomains[below(state, kDomains.size())]);
      break;
    case 8:  // a Latin word
      run = kLatin[below(state, kLatin.size())];
      break;
    default:  // a measure
      run = digits(state, 1 + below(state, 3)) + (below(state, 2) ? "." + digits(state, 1, true) : "") +
            std::string(kUnits[below(state, kUnits.size())]);
      break;
  }
  // Full width only where every character has a full-width form.
  if (wide && run.find(' ') == std::string::npos && run.find("\xC7") == std::string::npos &&
      run.find("\xC3") == std::string::npos)
    return widened(run);
  return run;
}

std::vector<RunLine> makeRunLines(const std::vector<std::string>& sentences, bool atStart, std::string_view afterMarks,
                                  std::string_view beforeMarks, std::size_t count, std::uint64_t seed) {
  std::vector<RunLine> lines;
  if (sentences.empty()) return lines;
  const std::vector<std::string_view> after = characters(afterMarks), before = characters(beforeMarks);
  // A seed of 0 starts the state at 1, so the generator does not stick at zero.
  std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
  for (std::size_t i = 0; i < count; ++i) {
    // Each line picks its sentence with replacement; a sentence may appear in several lines or in
    // none.
    const std::vector<std::string_view> chars = characters(sentences[below(state, sentences.size())]);
    // Places where a noun can stand: the start, after a mark of one list, before one of the other.
    std::vector<std::size_t> places;
    // A place c means the run goes in before chars[c]. Only the start is 0, since the loop below
    // begins at 1 and stops before the last character, so no run follows the final full stop.
    if (atStart) places.push_back(0);
    for (std::size_t c = 1; c + 1 < chars.size(); ++c) {
      bool place = false;
      for (std::string_view m : after) place = place || chars[c - 1] == m;
      // Before a particle only after a noun's last character, no kana ending (では, には).
      const bool kana = chars[c - 1].size() == 3 && static_cast<unsigned char>(chars[c - 1][0]) == 0xE3 &&
                        (static_cast<unsigned char>(chars[c - 1][1]) == 0x81 ||
                         (static_cast<unsigned char>(chars[c - 1][1]) == 0x82 && static_cast<unsigned char>(chars[c - 1][2]) < 0xA0));
      for (std::string_view m : before) place = place || (chars[c] == m && !kana);
      if (place) places.push_back(c);
    }
    // A sentence with no place takes its start even when atStart is false, so every line gets a
    // run.
    if (places.empty()) places.push_back(0);
    const std::size_t n = 1 + below(state, 3);
    std::vector<std::size_t> at;
    // Picks are made with replacement, so two or three of them may fall on one place.
    for (std::size_t k = 0; k < n; ++k) at.push_back(places[below(state, places.size())]);
    RunLine line;
    for (std::size_t c = 0; c <= chars.size(); ++c) {
      for (std::size_t k = 0; k < n; ++k) {
        // A later pick at the same place finds the line still ending in the previous run and is
        // dropped, so line.runs may hold fewer than n runs. The dropped pick draws no state.
        if (at[k] != c) continue;
        // Two runs at one place stand apart by a character of the sentence, or not at all.
        if (!line.runs.empty() && line.line.size() >= line.runs.back().size() &&
            line.line.compare(line.line.size() - line.runs.back().size(), std::string::npos, line.runs.back()) == 0)
          continue;
        // One run in three is full width.
        std::string run = randomTextRun(state, below(state, 3) == 0);
        line.line += run;
        line.runs.push_back(run);
      }
      // At c == chars.size() only runs are appended, which lets a run placed at the end close the
      // line.
      if (c < chars.size()) line.line += chars[c];
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Walks the text one UTF-8 character at a time; a run of consecutive marks counts once through
// inEnd. "Hi!! Ok." gives 2, and "3.5" gives 0.
std::size_t sentenceEnds(const std::string& s) {
  std::size_t ends = 0;
  bool inEnd = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::string_view rest(s.data() + i, s.size() - i);
    std::size_t n = 0;
    // The three-byte marks are tested before the ASCII ones; the first match sets how many bytes
    // the mark takes.
    for (std::string_view mark : {"。", "！", "？", "．", "!", "?", "."}) {
      if (rest.substr(0, mark.size()) == mark) {
        n = mark.size();
        break;
      }
    }
    if (n == 0) {
      inEnd = false;
      const auto c = static_cast<unsigned char>(s[i]);
      i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      continue;
    }
    // A mark is a decimal point when a digit directly follows it and a digit stands right before
    // it, an ASCII byte at i - 1 or a three-byte full-width digit starting at i - 3.
    const bool decimal = i > 0 && (isDigitAt(s, i - 1) || (i >= 3 && isDigitAt(s, i - 3))) && isDigitAt(s, i + n);
    if (!decimal && !inEnd) ++ends;
    // A decimal point also ends a run of marks, so a mark straight after it counts anew.
    inEnd = !decimal;
    i += n;
  }
  return ends;
}

// For each frame, every unit takes each of the six numbers, with source number + source unit and
// rendering number + rendering unit. Counted units skip "7" and "１２". Then come the whole-phrase
// others. Chinese gives 3 × (11 × 6 + 4 × 4 + 8) = 270 lines; Japanese gives 3 × (15 × 6 + 6) =
// 288.
std::vector<RunLine> makeUnitLines(bool chinese) {
  struct Unit {
    std::string_view source, rendering;
    bool counted = false;  // from Chinese, bare digits before it are the numeral rules' (7元)
  };
  static constexpr std::array<Unit, 15> kChineseUnits = {{{"度", "度"}, {"℃", "℃"}, {"%", "%"}, {"元", "元", true},
      {"块", "元", true}, {"分", "点"}, {"秒", "秒"}, {"章", "章"}, {"名", "名"}, {"号", "日", true}, {"小时", "時間"},
      {"个半小时", "時間半"}, {"分钟", "分間", true}, {"km", "km"}, {"kg", "kg"}}};
  static constexpr std::array<Unit, 15> kJapaneseUnits = {{{"度", "度"}, {"℃", "℃"}, {"%", "%"}, {"円", "日元"},
      {"元", "元"}, {"点", "分"}, {"秒", "秒"}, {"章", "章"}, {"名", "名"}, {"号", "号"}, {"時間", "个小时"},
      {"時間半", "个半小时"}, {"分", "分钟"}, {"km", "km"}, {"kg", "kg"}}};
  static constexpr std::array<std::string_view, 6> kNumbers = {"7", "-3", "36.5", "12,800", "+1,250.75", "１２"};
  // Ordinals, clock times, dates and Chinese numerals: the whole source and its rendering.
  static constexpr std::array<Unit, 8> kChineseOthers = {{{"第3章", "第3章"}, {"第2名", "第2位"},
      {"10时30分", "10時30分"}, {"3时半", "3時半"}, {"12月25号", "12月25日"}, {"三十七点二度", "37.2度"},
      {"二十五度", "25度"}, {"2026年12月10日10时30分", "2026年12月10日10時30分"}}};
  static constexpr std::array<Unit, 6> kJapaneseOthers = {{{"第3章", "第3章"}, {"第2位", "第2名"},
      {"10時30分", "10点30分"}, {"3時半", "3点半"}, {"12時", "12点"},
      {"2026年12月10日10時30分", "2026年12月10日10点30分"}}};
  static constexpr std::array<std::string_view, 3> kChineseFrames = {"价格是{}。", "我们看到了{}。", "他说{}很好。"};
  static constexpr std::array<std::string_view, 3> kJapaneseFrames = {"価格は{}だ。", "私は{}を見た。", "{}はよかった。"};
  std::vector<RunLine> out;
  // Every frame must hold "{}"; without it find returns npos and replace throws. The line's only
  // run is the rendering, e.g. "价格是12,800块。" with run "12,800元".
  const auto add = [&](std::string_view frame, const std::string& source, std::string_view rendering) {
    std::string line(frame);
    line.replace(line.find("{}"), 2, source);
    out.push_back(RunLine{line, {std::string(rendering)}});
  };
  // Lines come frame by frame, so the same quantity recurs once per frame.
  for (std::string_view frame : chinese ? kChineseFrames : kJapaneseFrames) {
    for (const Unit& u : chinese ? kChineseUnits : kJapaneseUnits)
      for (std::string_view n : kNumbers)
        if (!u.counted || (n != "7" && n != "１２"))
          add(frame, std::string(n) + std::string(u.source), std::string(n) + std::string(u.rendering));
    if (chinese) {
      for (const Unit& u : kChineseOthers) add(frame, std::string(u.source), u.rendering);
    } else {
      for (const Unit& u : kJapaneseOthers) add(frame, std::string(u.source), u.rendering);
    }
  }
  return out;
}

// Chinese gathers source and rendering pairs first, widens their digits, and then puts each pair
// in every frame. Japanese adds each line straight into its own frame.
std::vector<RunLine> makeQuantityLines(bool chinese) {
  struct Number {
    std::string_view chinese, digits;
    int value;
  };
  // Chinese numerals and the digits of the same value; a digit written as itself has no numerals.
  static constexpr std::array<Number, 7> kNumbers = {{{"三", "3", 3}, {"两", "2", 2}, {"十二", "12", 12},
      {"二十五", "25", 25}, {"一百", "100", 100}, {"", "7", 7}, {"", "１２", 12}}};
  static constexpr std::array<std::string_view, 9> kDigitNames = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
  const auto str = [](long v) { return std::to_string(v); };
  // Thousandths written as a decimal number without trailing zeros.
  const auto decimal = [&](long thousandths) {
    // Whole part and a zero-padded three-digit fraction with trailing zeros cut. 1750 gives "1"
    // and "750" → "1.75"; 500 gives "0.5"; 1000 gives "1". Inputs here are never negative.
    std::string out = str(thousandths / 1000);
    std::string rest = str(1000 + thousandths % 1000).substr(1);
    while (!rest.empty() && rest.back() == '0') rest.pop_back();
    return rest.empty() ? out : out + "." + rest;
  };
  std::vector<std::pair<std::string, std::string>> quantities;  // source, rendering
  if (chinese) {
    for (const Number& n : kNumbers) {
      // Full-width digits are written in the rendering as in the source.
      const std::string asWritten(n.digits);
      // Numerals and digits share every entry below; only numeral forms get the 块钱, 个半小时 and 个半月
      // lines.
      const std::vector<std::string> forms =
          n.chinese.empty() ? std::vector<std::string>{asWritten} : std::vector<std::string>{std::string(n.chinese), asWritten};
      for (const std::string& f : forms) {
        const bool numerals = f == n.chinese;
        const std::string v = str(n.value);
        // d names the dime both ways: 三块五 and 3块5 give 3.5元, and so do the 毛 and 元…角 forms.
        for (int d : {5, 8}) {
          const std::string dime = numerals ? std::string(kDigitNames[d - 1]) : str(d);
          quantities.push_back({f + "块" + dime, v + "." + str(d) + "元"});
          quantities.push_back({f + "块" + dime + "毛", v + "." + str(d) + "元"});
          quantities.push_back({f + "元" + dime + "角", v + "." + str(d) + "元"});
        }
        if (numerals) {
          quantities.push_back({f + "块钱", v + "元"});
          quantities.push_back({f + "个半小时", v + "時間半"});
          quantities.push_back({f + "个半月", v + "か月半"});
        }
        // One 斤 is 500 grams, so 2斤 reaches 1000 and is written in kilograms as "1"; 3斤 gives
        // 1.5キログラム, and 2斤半 gives decimal(1250) = 1.25キログラム.
        quantities.push_back({f + "斤", n.value * 500 < 1000 ? str(n.value * 500) + "グラム" : decimal(n.value * 500) + "キログラム"});
        quantities.push_back({f + "斤半", decimal(n.value * 500 + 250) + "キログラム"});
        quantities.push_back({f + "个百分点", v + "ポイント"});
      }
    }
    for (int d = 1; d <= 9; ++d) {
      const std::string numerals(kDigitNames[d - 1]);
      quantities.push_back({numerals + "毛", "0." + str(d) + "元"});
      quantities.push_back({str(d) + "毛钱", "0." + str(d) + "元"});
      // 打八折 keeps 8 tenths of the price, so the rendering names 10 - 8 = 2割引き. 打八五折 keeps 85%,
      // which gives 95 - 80 = 15%引き.
      quantities.push_back({"打" + numerals + "折", str(10 - d) + "割引き"});
      quantities.push_back({"打" + str(d) + "折", str(10 - d) + "割引き"});
      quantities.push_back({"打" + numerals + "五折", str(95 - 10 * d) + "%引き"});
      quantities.push_back({"一米" + numerals, "1." + str(d) + "メートル"});
      quantities.push_back({"1米" + str(d) + "5", "1." + str(d) + "5メートル"});
    }
    quantities.push_back({"半斤", "250グラム"});
    // Ranges and approximate counts with their counters.
    static constexpr std::array<std::array<std::string_view, 2>, 8> kCounters = {{{"个小时", "時間"}, {"天", "日"},
        {"年", "年"}, {"次", "回"}, {"岁", "歳"}, {"公里", "キロメートル"}, {"个人", "人"}, {"块钱", "元"}}};
    static constexpr std::array<std::array<std::string_view, 4>, 4> kRanges = {
        {{"三", "五", "3", "5"}, {"十", "二十", "10", "20"}, {"3", "5", "3", "5"}, {"１０", "１５", "１０", "１５"}}};
    static constexpr std::array<std::array<std::string_view, 2>, 3> kAbout = {{{"十", "10"}, {"二十", "20"}, {"30", "30"}}};
    for (const auto& [counter, japanese] : kCounters) {
      for (const auto& [low, high, lowDigits, highDigits] : kRanges) {
        quantities.push_back({std::string(low) + "到" + std::string(high) + std::string(counter),
                              std::string(lowDigits) + "～" + std::string(highDigits) + std::string(japanese)});
        quantities.push_back({std::string(low) + "至" + std::string(high) + std::string(counter),
                              std::string(lowDigits) + "～" + std::string(highDigits) + std::string(japanese)});
      }
      for (const auto& [numerals, digits] : kAbout)
        quantities.push_back({std::string(numerals) + "来" + std::string(counter),
                              std::string(digits) + std::string(japanese) + "ぐらい"});
    }
    // Full-width digits in the source are full width in the rendering.
    for (auto& [source, rendering] : quantities) {
      // The test looks for the first two bytes shared by the full-width digits. The matching
      // rendering has each ASCII digit and '.' widened by arithmetic on the third byte: '5' gives
      // 0x95, and '.' ('0' - 2) gives 0x8E.
      if (source.find("\xEF\xBC") == std::string::npos) continue;
      std::string wide;
      for (char c : rendering)
        if ((c >= '0' && c <= '9') || c == '.') wide += std::string("\xEF\xBC") + static_cast<char>(static_cast<unsigned char>(c) - '0' + 0x90);
        else wide += c;
      rendering = wide;
    }
    static constexpr std::array<std::string_view, 3> kFrames = {"我们看到了{}。", "他说{}很好。", "一共{}。"};
    std::vector<RunLine> out;
    for (std::string_view frame : kFrames)
      for (const auto& [source, rendering] : quantities) {
        std::string line(frame);
        line.replace(line.find("{}"), 2, source);
        out.push_back(RunLine{line, {rendering}});
      }
    return out;
  }
  // Japanese: each line a sentence of its own with the quantity in it.
  std::vector<RunLine> out;
  // The frame comes by value, so each call fills its own copy.
  const auto add = [&](std::string line, const std::string& source, const std::string& rendering) {
    line.replace(line.find("{}"), 2, source);
    out.push_back(RunLine{line, {rendering}});
  };
  static constexpr std::array<std::string_view, 5> kDigits = {"3", "3.5", "12", "120", "１２"};
  for (std::string_view n : kDigits) {
    const std::string d(n);
    for (std::string_view thing : {"りんご", "肉", "米"}) add("{}の" + std::string(thing) + "を買った。", d + "キロ", d + "公斤");
    add("体重は{}だ。", d + "キロ", d + "公斤");
    for (std::string_view verb : {"走った", "歩いた", "泳いだ"}) add("{}" + std::string(verb) + "。", d + "キロ", d + "公里");
    add("駅まで{}ある。", d + "キロ", d + "公里");
    add("私は{}歩いた。", d + "キロメートル", d + "公里");
    add("私は{}の肉を買った。", d + "キログラム", d + "公斤");
    for (const auto& [bound, before, after] : std::initializer_list<std::array<std::string_view, 3>>{
             {"ほど", "", "左右"}, {"くらい", "", "左右"}, {"ぐらい", "", "左右"}, {"以上", "", "以上"}, {"未満", "不到", ""}}) {
      for (const auto& [unit, chineseUnit, frame] : std::initializer_list<std::array<std::string_view, 3>>{
               {"円", "日元", "私は{}払った。"}, {"ドル", "美元", "私は{}払った。"}, {"時間", "个小时", "{}待った。"},
               {"キロ", "公里", "私は{}走った。"}})
        add(std::string(frame), d + std::string(unit) + std::string(bound),
            std::string(before) + d + std::string(chineseUnit) + std::string(after));
      add("私は{}の米を買った。", d + "キロ" + std::string(bound), std::string(before) + d + "公斤" + std::string(after));
    }
  }
  for (int a = 1; a <= 9; ++a) {
    const std::string n = str(a);
    add("{}の人が来た。", n + "割", n + "0%");
    // The 割 digit and the 分 digit make the percent: a = 3 gives 3割7分 → 37%.
    add("打率は{}だ。", n + "割" + str(10 - a) + "分", n + str(10 - a) + "%");
    // 厘 adds a tenth of a percent: a = 3 gives 3割3分7厘 → 33.7%.
    add("打率は{}だ。", n + "割" + str(a) + "分" + str(9 - a + 1) + "厘", n + str(a) + "." + str(10 - a) + "%");
    add("{}で買った。", n + "割引き", str(10 - a) + "折");
    add("ケーキの{}を食べた。", n + "分の1", n + "分之1");
    add("私は{}来た。", n + "回目に", "第" + n + "次");
    add("{}人が来た。", n + "人目の", "第" + n + "个");
    add("{}に着いた。", n + "日目", "第" + n + "天");
    add("{}の学生が来た。", n + "番目", "第" + n + "个");
  }
  add("{}を食べた。", "半分", "一半");
  return out;
}

// Runs are matched in order: each search starts one past the blank left by the run before, so a
// run found only earlier in the output counts as out of order.
std::string runLineFault(const RunLine& in, const std::string& translation) {
  std::string restIn = in.line, restOut = translation;
  std::size_t fromIn = 0, fromOut = 0;
  for (const std::string& run : in.runs) {
    // A run the line writes in the other language is not found in the input, and the input is left
    // unchanged.
    const std::size_t atIn = restIn.find(run, fromIn);
    const std::size_t atOut = restOut.find(run, fromOut);
    if (atOut == std::string::npos) return "the run " + run + " is missing, cut or out of order";
    // The runs' own marks are no sentence ends: a blank in their place. A run rendered in the other
    // language (95点 of 95分) is not in the line as it comes out.
    if (atIn != std::string::npos) {
      // Runs become blanks so that their own dots and marks (a URL, 36.5) are not counted as
      // sentence ends by sentenceEnds.
      restIn.replace(atIn, run.size(), " ");
      fromIn = atIn + 1;
    }
    restOut.replace(atOut, run.size(), " ");
    fromOut = atOut + 1;
  }
  // Only the text outside the runs is compared: the same number of sentence ends in and out,
  // whatever the marks are.
  const std::size_t endsIn = sentenceEnds(restIn), endsOut = sentenceEnds(restOut);
  if (endsIn != endsOut)
    return std::to_string(endsIn) + " sentence ends in, " + std::to_string(endsOut) + " out";
  return "";
}

// For each sentence, the piece goes in at each '|' position taken as a byte offset into the
// sentence without its marks. Lines come sentence by sentence and piece by piece, so a sentence
// with no '|' gives none.
std::vector<CarriedLine> makeCarriedLines(const std::vector<std::string>& markedSentences,
                                          const std::vector<std::string>& pieces) {
  std::vector<CarriedLine> out;
  for (const std::string& marked : markedSentences) {
    std::string plain;
    std::vector<std::size_t> places;
    for (char c : marked) {
      // '|' is ASCII, and no byte of a multi-byte UTF-8 character equals it, so offsets always
      // fall between characters.
      if (c == '|') places.push_back(plain.size());
      else plain += c;
    }
    for (const std::string& piece : pieces)
      for (std::size_t at : places) {
        CarriedLine l;
        l.line = plain.substr(0, at) + piece + plain.substr(at);
        l.plain = plain;
        l.piece = piece;
        // End means the last mark and no more than three bytes (one full stop) after it.
        // "私は|本を読む|。" gives middle, then end; a mark at offset 0 is start even when it is also the
        // last.
        l.place = at == 0 ? CarriedLine::start : at == places.back() && at + 3 >= plain.size() ? CarriedLine::end : CarriedLine::middle;
        out.push_back(std::move(l));
      }
  }
  return out;
}

std::string carriedLineFault(const CarriedLine& in, const std::string& translation, const std::string& plainTranslation) {
  const std::size_t at = translation.find(in.piece);
  // The piece has to occur exactly once; a second occurrence from at + 1 on fails just like a
  // missing one.
  if (at == std::string::npos || translation.find(in.piece, at + 1) != std::string::npos) return "the piece not there once as written";
  if (in.place == CarriedLine::start && at != 0) return "the piece no longer at the start";
  // At the end: before the last mark, whatever mark the translation writes.
  if (in.place == CarriedLine::end && translation.size() - (at + in.piece.size()) > 3) return "the piece no longer at the end";
  // Cutting the piece out of the translation must leave exactly the plain sentence's translation,
  // byte for byte, spaces included.
  const std::string without = translation.substr(0, at) + translation.substr(at + in.piece.size());
  if (without != plainTranslation) return "the sentence around it is " + without + ", without it " + plainTranslation;
  return "";
}

}  // namespace datagen
