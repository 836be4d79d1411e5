#include "engine/common/text_tokens.h"

#include <algorithm>

namespace dbcs {

namespace {

// Full-width forms of ASCII read as ASCII.
char16_t narrow(char16_t c) { return c >= 0xFF01 && c <= 0xFF5E ? static_cast<char16_t>(c - 0xFEE0) : c; }

bool isDigit(char16_t c) {
  c = narrow(c);
  return c >= u'0' && c <= u'9';
}

// ASCII letters, the Latin letters with marks (pinyin's tone letters among them), combining marks.
bool isLetter(char16_t c) {
  c = narrow(c);
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  return c >= 0x300 && c <= 0x36F;
}

bool isAlnum(char16_t c) { return isDigit(c) || isLetter(c); }

// Marks that join two letters or digits into one run: 1,234.5 2026-12-10 10:30 a/b foo.bar@x.com
// http://x.com/?a=1&b=2 don't C:\\Users\\doc.txt.
bool isJoiner(char16_t c) {
  switch (narrow(c)) {
    case u'.': case u',': case u':': case u'/': case u'-': case u'_': case u'\'': case u'&': case u'+':
    case u'@': case u'#': case u'?': case u'=': case u'~': case u'%': case u'\\':
      return true;
    default:
      return false;
  }
}

bool isSpace(char16_t c) { return c == u' '; }

// Repeats of one mark that make a run of their own: marks that end a sentence, and the others.
constexpr std::size_t kEndMarkRun = 3;
constexpr std::size_t kMarkRun = 8;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The length of the character at i (a surrogate pair as one).
std::size_t characterLength(std::u16string_view text, std::size_t i) {
  return isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]) ? 2 : 1;
}

// The end of the letters, digits and joined marks from i (text[i] is a letter or digit).
std::size_t endOfWordRun(std::u16string_view text, std::size_t i) {
  const std::size_t n = text.size();
  std::size_t end = i;
  bool url = false, path = false;
  while (end < n) {
    if (isAlnum(text[end])) {
      ++end;
      continue;
    }
    // Up to three joining marks, then a letter or digit ("://" after a scheme).
    std::size_t j = end;
    while (j < n && j - end < 3 && isJoiner(text[j])) ++j;
    if (j > end && j < n && isAlnum(text[j])) {
      if (text.substr(end, j - end) == u"://") url = true;
      if (std::any_of(text.begin() + end, text.begin() + j, [](char16_t m) { return narrow(m) == u'\\'; })) path = true;
      end = j;
      continue;
    }
    // A per cent sign after a digit, a slash closing a URL, a backslash closing a path, C++ and C#.
    const char16_t c = narrow(text[end]);
    if ((c == u'%' && isDigit(text[end - 1])) || (c == u'/' && url) || (c == u'\\' && path) ||
        ((c == u'+' || c == u'#') && (isLetter(text[end - 1]) || narrow(text[end - 1]) == u'+'))) {
      ++end;
      continue;
    }
    // The period closing an abbreviation of single letters (U.S.A., e.g., a.m.) is no sentence end.
    if (c == u'.' && end >= i + 3 && isLetter(text[end - 1]) && narrow(text[end - 2]) == u'.' && isLetter(text[end - 3]) &&
        (end - 3 == i || !isAlnum(text[end - 4]))) {
      ++end;
      break;
    }
    // One blank between two runs keeps them one ("iPhone 15", "ni hao").
    if (isSpace(text[end]) && end + 1 < n && isAlnum(text[end + 1])) {
      end += 1;
      continue;
    }
    break;
  }
  return end;
}

// A date of digits with its units, written alike in Chinese and Japanese (2026年12月12日, 12月25日,
// 2026年12月): from a run of digits at [i, end), each further part a run of digits and the next unit
// of 年, 月, 日 in order (号 for 日 in Chinese); at least two parts, month 1-12, day 1-31. Its end, or
// end when there is none.
std::size_t endOfDate(std::u16string_view text, std::size_t i, std::size_t end, RunSource source) {
  static constexpr char16_t kUnits[] = {u'年', u'月', u'日'};
  static constexpr std::size_t kMaxDigits[] = {4, 2, 2};
  static constexpr int kMaxValue[] = {9999, 12, 31};
  const std::size_t n = text.size();
  std::size_t at = i;
  std::size_t unit = 0;
  int parts = 0;
  while (at < n) {
    std::size_t digitsEnd = at;
    int value = 0;
    while (digitsEnd < n && isDigit(text[digitsEnd])) value = value * 10 + (narrow(text[digitsEnd++]) - u'0');
    if (digitsEnd == at || digitsEnd >= n) break;
    const bool dayMark = source == RunSource::chinese && unit == 2 && text[digitsEnd] == u'号';
    while (unit < 3 && text[digitsEnd] != kUnits[unit] && !dayMark) {
      if (parts > 0) unit = 3;  // the units follow each other: no 年 then 日
      else ++unit;
    }
    if (unit == 3 || digitsEnd - at > kMaxDigits[unit] || value < 1 || value > kMaxValue[unit]) break;
    at = digitsEnd + 1;
    ++unit;
    ++parts;
  }
  return parts >= 2 ? at : end;
}

// A mark the engine holds that is no letter, digit, kana, ideograph or blank; not the replacement
// mark 〓, whose runs the engines refuse as code faults.
bool isMark(char16_t c) {
  if (c == u'\u3013') return false;
  const bool kana = (c >= 0x3041 && c <= 0x30FA) || (c >= 0x309B && c <= 0x309F) || (c >= 0x30FC && c <= 0x30FF);
  return c > 0x7F && !isAlnum(c) && !kana && !(c >= 0x3400 && c <= 0x9FFF) &&
         !(c >= 0xF900 && c <= 0xFAFF) && !(c >= 0xFF10 && c <= 0xFF19) && !(c >= 0xFF21 && c <= 0xFF5A) &&
         !(c >= 0xFF66 && c <= 0xFF9F) && c != 0x3000 && !isHighSurrogate(c) && !isLowSurrogate(c);
}

// A run of one mark or ASCII punctuation mark: three or more that end a sentence (。。。, ！！！, !!!),
// eight or more of any other (、、、、、、、、, ））））））））), which the engines cut short; its length, or 0.
std::size_t markRunLength(std::u16string_view text, std::size_t i, const std::function<bool(char16_t)>& holds) {
  const char16_t c = text[i];
  const bool ascii = c > 0x20 && c < 0x7F && !isAlnum(c);
  if ((!ascii && !isMark(c)) || !holds(c)) return 0;
  std::size_t end = i + 1;
  while (end < text.size() && text[end] == c) ++end;
  const bool endMark = c == u'。' || c == u'．' || c == u'！' || c == u'？' || c == u'!' || c == u'?' || c == u'.';
  return end - i >= (endMark ? kEndMarkRun : kMarkRun) ? end - i : 0;
}

}  // namespace

std::vector<TextRun> findTextRuns(std::u16string_view text, const std::function<bool(char16_t)>& holds,
                                  RunSource source) {
  std::vector<TextRun> runs;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t end = i;
    bool carried = false;
    NumberWithUnit unit;
    const bool numberStarts = i == 0 || !isAlnum(text[i - 1]);
    if (source == RunSource::chinese ? chineseQuantity(text, i, unit) : japaneseQuantity(text, i, unit)) {
      end = unit.end;  // 三块五, 一米八, 打八折; 3.5キロ, 3割
    } else if (isAlnum(text[i])) {
      end = endOfWordRun(text, i);
      if (std::all_of(text.begin() + i, text.begin() + end, isDigit)) end = endOfDate(text, i, end, source);
      if (text[end - 1] == u'号') {
        unit.end = end;  // 12月25号 is the date 12月25日
        unit.rendering = std::u16string(text.substr(i, end - i - 1)) + u'日';
      } else if (!unitAfterNumber(text, i, end, source, unit)) {
        unit = {};
      }
    } else if ((narrow(text[i]) == u'+' || narrow(text[i]) == u'-' || text[i] == u'\u2212') && i + 1 < n &&
               isDigit(text[i + 1]) && numberStarts) {
      end = endOfWordRun(text, i + 1);  // +86-10-1234-5678, -3
      if (!unitAfterNumber(text, i, end, source, unit)) unit = {};
      if (narrow(text[i]) != u'+' && unit.rendering.empty() &&
          !std::all_of(text.begin() + i + 1, text.begin() + end, [](char16_t c) { return isDigit(c) || narrow(c) == u'.' || narrow(c) == u','; })) {
        ++i;  // a dash before a word of digits and letters stays the engine's
        continue;
      }
    } else if (narrow(text[i]) == u'.' && i + 1 < n && isLetter(text[i + 1]) && numberStarts) {
      end = endOfWordRun(text, i + 1);  // .NET
    } else if (const std::size_t marks = markRunLength(text, i, holds)) {
      runs.push_back(TextRun{i, marks, false, {}, true});
      i += marks;
      continue;
    } else if (text[i] == u'第' && i + 1 < n && isDigit(text[i + 1])) {
      end = endOfWordRun(text, i + 1);  // 第3章, 第2名
      if (!unitAfterNumber(text, i, end, source, unit)) {
        ++i;
        continue;
      }
    } else if (source == RunSource::chinese && (i == 0 || text[i - 1] != u'第') &&
               chineseNumeralsWithUnit(text, i, unit)) {
      end = unit.end;  // 十一点四十五分, 三十七点二度
    } else if (!holds(text[i])) {
      end = i + characterLength(text, i);
      carried = true;
    } else {
      ++i;
      continue;
    }
    if (!unit.rendering.empty()) end = unit.end;
    const std::size_t renderedEnd = end;
    // Characters the engine cannot hold right beside the run join it.
    for (bool grew = true; grew && end < n;) {
      grew = false;
      if (!holds(text[end]) && !isAlnum(text[end])) {
        end += characterLength(text, end);
        carried = grew = true;
      } else if (isAlnum(text[end]) && !holds(text[end - 1])) {
        end = endOfWordRun(text, end);
        grew = true;
      }
    }
    if (!unit.rendering.empty()) unit.rendering += text.substr(renderedEnd, end - renderedEnd);
    if (source == RunSource::chinese && !carried && std::all_of(text.begin() + i, text.begin() + end, isDigit)) {
      i = end;
      continue;
    }
    // A Latin word right after a number's unit is a run of its own (8時 a.m.), as after any word.
    const bool latinAfterUnit = !carried && isLetter(text[i]) && i > 0 && !isAlnum(text[i - 1]) && holds(text[i - 1]);
    if (!runs.empty() && runs.back().at + runs.back().length == i && !latinAfterUnit) {
      TextRun& back = runs.back();
      if (!back.rendering.empty() || !unit.rendering.empty()) {
        if (back.rendering.empty()) back.rendering = text.substr(back.at, back.length);
        back.rendering += unit.rendering.empty() ? std::u16string(text.substr(i, end - i)) : unit.rendering;
      }
      back.length = end - back.at;
      back.carried = back.carried || carried;
      back.count = false;
      back.measure = false;
    } else {
      const bool count = unit.count && source == RunSource::japanese;
      runs.push_back(TextRun{i, end - i, carried, std::move(unit.rendering), false, count, unit.measure && end == unit.end});
    }
    i = end;
  }
  return runs;
}

std::u16string standInWord(std::size_t k) {
  std::u16string word = u"QX";
  word += static_cast<char16_t>(u'A' + k / 26 % 26);
  word += static_cast<char16_t>(u'A' + k % 26);
  return word;
}

namespace {

// The stand-in of run k found at i of the translation (ASCII or full width): its length, or 0.
std::size_t standInAt(std::u16string_view text, std::size_t i, std::size_t& k) {
  if (i + 4 > text.size()) return 0;
  const char16_t a = narrow(text[i]), b = narrow(text[i + 1]), c = narrow(text[i + 2]), d = narrow(text[i + 3]);
  if (a != u'Q' || b != u'X' || c < u'A' || c > u'Z' || d < u'A' || d > u'Z') return 0;
  k = static_cast<std::size_t>(c - u'A') * 26 + static_cast<std::size_t>(d - u'A');
  return 4;
}

void addCarried(std::u16string_view run, const std::function<bool(char16_t)>& holds, std::u16string& carried) {
  for (std::size_t i = 0; i < run.size();) {
    const std::size_t length = characterLength(run, i);
    if (!isAlnum(run[i]) && !holds(run[i])) carried += run.substr(i, length);
    i += length;
  }
}

bool endsSentence(char16_t c) {
  switch (c) {
    case u'。': case u'．': case u'！': case u'？': case u'!': case u'?': case u'.': case u' ': case u'\u3000':
      return true;
    default:
      return false;
  }
}

bool isIdeograph(char16_t c) { return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF); }

// A run that belongs to no word, which the text is cut around: a run of marks, or carried symbols
// only (no letter, digit or ideograph) at the start or end of the text or beside a sentence end
// (我喝茶😀).
// Carried symbols only: no letter, digit or ideograph (😀, ✓).
bool symbolsOnly(std::u16string_view text, const TextRun& run) {
  if (!run.carried || run.marks) return false;
  for (std::size_t i = run.at; i < run.at + run.length; ++i)
    if (isAlnum(text[i]) || isIdeograph(text[i])) return false;
  return true;
}

bool cutsText(std::u16string_view text, const TextRun& run) {
  if (run.marks) return true;
  if (!symbolsOnly(text, run)) return false;
  const std::size_t end = run.at + run.length;
  return run.at == 0 || endsSentence(text[run.at - 1]) || end == text.size() || endsSentence(text[end]);
}

// A run of one mark as the translation writes that mark (、 as ，), every one of them; as it stands
// when the mark alone translates to anything but a mark or two.
std::u16string marksWritten(std::u16string_view marks,
                            const std::function<int(std::u16string_view, std::u16string&)>& translate) {
  std::u16string one;
  if (translate(marks.substr(0, 1), one) != 0 || one.empty() || one.size() > 2 ||
      !std::all_of(one.begin(), one.end(), [](char16_t c) { return isMark(c) || (c > 0x20 && c < 0x7F && !isAlnum(c)); }))
    return std::u16string(marks);
  std::u16string out;
  for (std::size_t i = 0; i < marks.size(); ++i) out += one;
  return out;
}

// A run as it is written in the translation.
std::u16string_view runWritten(std::u16string_view text, const TextRun& run) {
  return run.rendering.empty() ? text.substr(run.at, run.length) : std::u16string_view(run.rendering);
}

// Each piece between two runs translated on its own, the runs at their places.
int translatePieces(std::u16string_view text, const std::vector<TextRun>& runs,
                    const std::function<int(std::u16string_view, std::u16string&)>& translate, std::u16string& out) {
  int failure = 0;
  std::size_t from = 0;
  for (std::size_t k = 0; k <= runs.size(); ++k) {
    const std::size_t to = k < runs.size() ? runs[k].at : text.size();
    if (to > from) {
      std::u16string part;
      const int result = translate(text.substr(from, to - from), part);
      if (result != 0 && failure == 0) failure = result;
      out += part;
    }
    if (k < runs.size()) {
      out += runWritten(text, runs[k]);
      from = runs[k].at + runs[k].length;
    }
  }
  return failure;
}

}  // namespace

namespace {

// The counter a count's stand-in takes, and how the Japanese-to-Chinese engine writes it.
constexpr std::u16string_view kCountCounter = u"回";
constexpr std::u16string_view kCountWritten = u"次";
// The mark a weight before its noun takes, which the Chinese-to-Japanese engine writes as の.
constexpr std::u16string_view kMeasureMark = u"的";

bool isHiragana(char16_t c) { return c >= 0x3041 && c <= 0x3096; }

// Japanese symbols between particles stand where a noun stands (私は✓を見た): the engine reads them
// as its noun.
bool fillsNounPlace(std::u16string_view text, const TextRun& run, RunSource source) {
  const std::size_t end = run.at + run.length;
  return source == RunSource::japanese && end < text.size() && isHiragana(text[end]) &&
         (run.at == 0 || isHiragana(text[run.at - 1]) || isMark(text[run.at - 1]));
}

// A run written at an offset of a translation.
struct Placed {
  std::size_t at;
  std::size_t run;
};

void placeSymbolsBetweenWords(std::u16string_view text, const std::vector<TextRun>& runs,
                              const std::function<bool(char16_t)>& holds,
                              const std::function<int(std::u16string_view, std::u16string&)>& translate,
                              RunSource source, const std::vector<Placed>& symbols, std::u16string& written);

int translateWithStandIns(std::u16string_view text, const std::function<bool(char16_t)>& holds,
                          const std::function<int(std::u16string_view, std::u16string&)>& translate,
                          std::u16string& out, std::u16string& carried, RunSource source) {
  std::vector<TextRun> runs = findTextRuns(text, holds, source);
  // Runs of marks and carried symbols at a sentence's edge belong to no word: the text is cut around them.
  for (const TextRun& run : runs) {
    if (!cutsText(text, run)) continue;
    int failure = 0;
    if (run.at > 0) failure = translateWithStandIns(text.substr(0, run.at), holds, translate, out, carried, source);
    addCarried(text.substr(run.at, run.length), holds, carried);
    if (run.marks) {
      out += marksWritten(text.substr(run.at, run.length), translate);
    } else {
      out += text.substr(run.at, run.length);
    }
    const std::size_t end = run.at + run.length;
    if (end < text.size()) {
      const int rest = translateWithStandIns(text.substr(end), holds, translate, out, carried, source);
      if (failure == 0) failure = rest;
    }
    return failure;
  }
  for (const TextRun& run : runs)
    if (run.carried) addCarried(text.substr(run.at, run.length), holds, carried);
  // Runs past the stand-ins a line can name are left to the engine, unless it cannot hold them.
  if (runs.size() > kMaxStandIns) return translatePieces(text, runs, translate, out);

  std::u16string line;
  std::size_t from = 0;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    line += text.substr(from, runs[k].at - from);
    line += standInWord(k);
    // The Japanese engine reads a number with a counter as a count (待った after it is 等了 3个小时):
    // the count's stand-in takes 回, which it writes as 次 after the stand-in.
    if (runs[k].count) line += kCountCounter;
    if (runs[k].measure) line += kMeasureMark;
    from = runs[k].at + runs[k].length;
  }
  line += text.substr(from);
  std::u16string translation;
  const int result = translate(line, translation);
  if (runs.empty()) {
    out += translation;
    return result;
  }

  // Every stand-in once, or the pieces one by one.
  std::vector<int> seen(runs.size(), 0);
  bool sound = true;
  for (std::size_t i = 0; i < translation.size();) {
    std::size_t k = 0;
    const std::size_t length = standInAt(translation, i, k);
    if (length == 0) {
      ++i;
      continue;
    }
    if (k >= runs.size() || seen[k]++ > 0) sound = false;
    i += length;
  }
  for (int s : seen) sound = sound && s == 1;
  if (!sound) return translatePieces(text, runs, translate, out);

  std::u16string written;
  std::vector<Placed> symbols;  // where the carried symbols between words stand in `written`
  bool afterRun = false;
  for (std::size_t i = 0; i < translation.size();) {
    std::size_t k = 0;
    if (const std::size_t length = standInAt(translation, i, k)) {
      // Two runs apart in the text that the translation puts side by side stay apart (PC, Windows 11).
      const std::u16string_view run = runWritten(text, runs[k]);
      if (afterRun && !written.empty() && isAlnum(written.back()) && !run.empty() && isAlnum(run.front())) written += u' ';
      if (symbolsOnly(text, runs[k]) && !fillsNounPlace(text, runs[k], source)) symbols.push_back(Placed{written.size(), k});
      written += run;
      afterRun = true;
      i += length;
      if (runs[k].count && translation.substr(i, kCountWritten.size()) == kCountWritten) i += kCountWritten.size();
      continue;
    }
    written += translation[i++];
    afterRun = false;
  }
  if (!symbols.empty() && result == 0) placeSymbolsBetweenWords(text, runs, holds, translate, source, symbols, written);
  out += written;
  return result;
}

// Carried symbols between words (私は😀本を読んだ) are no part of the sentence: it is translated
// without them, and each is put back where the translation with its stand-in shows it, found from the
// translation's start or end, whichever agrees with the translation without it; when neither does,
// after the start they share.
void placeSymbolsBetweenWords(std::u16string_view text, const std::vector<TextRun>& runs,
                              const std::function<bool(char16_t)>& holds,
                              const std::function<int(std::u16string_view, std::u16string&)>& translate,
                              RunSource source, const std::vector<Placed>& symbols, std::u16string& written) {
  // The translation with its stand-ins, the symbols taken out, and where each symbol stood in it.
  std::u16string bare;
  std::vector<std::size_t> at;
  std::size_t from = 0;
  for (const Placed& p : symbols) {
    bare += std::u16string_view(written).substr(from, p.at - from);
    at.push_back(bare.size());
    from = p.at + runs[p.run].length;
  }
  bare += std::u16string_view(written).substr(from);
  // The text without the symbols.
  std::u16string without;
  from = 0;
  for (const Placed& p : symbols) {
    without += text.substr(from, runs[p.run].at - from);
    from = runs[p.run].at + runs[p.run].length;
  }
  without += text.substr(from);
  std::u16string plain, named;
  if (translateWithStandIns(without, holds, translate, plain, named, source) != 0 || plain == bare) return;
  std::size_t prefix = 0, suffix = 0;
  while (prefix < bare.size() && prefix < plain.size() && bare[prefix] == plain[prefix]) ++prefix;
  while (suffix < bare.size() && suffix < plain.size() && bare[bare.size() - 1 - suffix] == plain[plain.size() - 1 - suffix])
    ++suffix;
  std::vector<std::size_t> into(symbols.size());
  for (std::size_t k = 0; k < symbols.size(); ++k) {
    if (at[k] <= prefix) into[k] = at[k];
    else if (bare.size() - at[k] <= suffix) into[k] = plain.size() - (bare.size() - at[k]);
    else into[k] = prefix;  // the stand-in moved words around: the symbol after the words that agree
  }
  for (std::size_t k = symbols.size(); k-- > 0;)
    plain.insert(into[k], text.substr(runs[symbols[k].run].at, runs[symbols[k].run].length));
  written = std::move(plain);
}

constexpr char16_t kMark = u'\u3013';

}  // namespace

int translateAround(std::u16string_view text, const std::function<bool(char16_t)>& holds,
                    const std::function<int(std::u16string_view, std::u16string&)>& translate,
                    std::u16string& out, std::u16string& carried, RunSource source,
                    const std::function<bool(char16_t)>& writesAsMark) {
  std::u16string piece, named;
  const int result = translateWithStandIns(text, holds, translate, piece, named, source);
  std::u16string unwritten;
  if (writesAsMark)
    for (char16_t c : text)
      if (holds(c) && writesAsMark(c)) unwritten += c;
  const auto marksIn = [](std::u16string_view s) { return std::count(s.begin(), s.end(), kMark); };
  const auto extra = marksIn(piece) - marksIn(text);
  if (unwritten.empty() || extra <= 0) {
    out += piece;
    carried += named;
    return result;
  }
  // One such character only, and no mark of the text's own: every new mark is it.
  if (marksIn(text) == 0 && unwritten.find_first_not_of(unwritten[0]) == std::u16string::npos) {
    for (char16_t& c : piece)
      if (c == kMark) {
        c = unwritten[0];
        named += c;
      }
    out += piece;
    carried += named;
    return result;
  }
  // Several: carry them as runs of their own.
  return translateWithStandIns(
      text, [&](char16_t c) { return holds(c) && !writesAsMark(c); }, translate, out, carried, source);
}

}  // namespace dbcs
