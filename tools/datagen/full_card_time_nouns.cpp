/*
 * Rewrites jc/lexicon.txt text so that noun lines naming a time carry the time codes instead of
 * the plain noun codes. withTimeCodes first gathers the Chinese words the list tags "t" and the
 * keys the lexicon already codes as time. It then passes over the text again and asks namesTime
 * about each noun line that starts at or after `from`. namesTime accepts a word by its IPA time
 * class, as a numeral clock time, by its Chinese word's tag, or by the endings 休み, 中 and 後 on a
 * qualifying word.
 */
#include "tools/datagen/full_card_time_nouns.h"

#include <set>

namespace datagen {

namespace {

constexpr std::string_view kNounCodes = "6.1.0.0", kTimeCodes = "6.10.0.0";

bool endsWith(std::string_view s, std::string_view tail) {
  // Strictly longer, so a word that is only the tail (時, 後) never matches.
  return s.size() > tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Characters of a UTF-8 text.
std::size_t characters(std::string_view s) {
  std::size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one lead byte per
  // character.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

unsigned classOf(const JapaneseIndex& index, std::string_view word) {
  const auto at = index.classes.find(std::string(word));
  return at == index.classes.end() ? 0u : at->second;
}

// Fields of a lexicon line: key, codes, connection, Chinese.
bool lineFields(std::string_view line, std::string_view (&f)[4]) {
  std::size_t start = 0;
  for (int k = 0; k < 4; ++k) {
    const std::size_t tab = line.find('\t', start);
    // Fewer than three tabs fails; the fourth field runs to the next tab or the line's end.
    if (tab == std::string_view::npos && k < 3) return false;
    f[k] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    start = tab == std::string_view::npos ? line.size() : tab + 1;
  }
  return true;
}

// A clock time written in numeral characters (七時, 十二時, 七時半).
bool isClockTime(std::string_view japanese) {
  std::string_view rest = japanese;
  // Each of these characters is three bytes in UTF-8, so 七時半 drops 半 and then 時, leaving 七, and
  // the loop steps by three.
  if (endsWith(rest, "半")) rest.remove_suffix(3);
  if (!endsWith(rest, "時")) return false;
  rest.remove_suffix(3);
  if (rest.empty()) return false;
  constexpr std::string_view kNumerals = "一二三四五六七八九十";
  for (std::size_t i = 0; i < rest.size(); i += 3) {
    bool numeral = false;
    for (std::size_t k = 0; k < kNumerals.size() && !numeral; k += 3)
      numeral = rest.substr(i, 3) == kNumerals.substr(k, 3);
    if (!numeral) return false;
  }
  return true;
}

}  // namespace

bool namesTime(std::string_view japanese, std::string_view chinese, const JapaneseIndex& index,
               const std::set<std::string>& chineseTimeWords, const std::set<std::string>& lexiconTimeNouns) {
  if (classOf(index, japanese) & kJpTime) return true;
  if (isClockTime(japanese)) return true;
  if (chineseTimeWords.count(std::string(chinese))) return true;
  // 休み is six bytes: 夏休み counts only when 夏 is already a time-coded key.
  if (endsWith(japanese, "休み") && lexiconTimeNouns.count(std::string(japanese.substr(0, japanese.size() - 6))))
    return true;
  if (endsWith(japanese, "中") && (classOf(index, japanese.substr(0, japanese.size() - 3)) & kJpSuruNoun)) return true;
  const std::string_view before = japanese.substr(0, japanese.size() - 3);
  // Two characters at least, so 食事後 passes through 食事 while 午後 (午 alone) does not.
  return endsWith(japanese, "後") && characters(before) >= 2 &&
         (classOf(index, before) & (kJpNoun | kJpSuruNoun));
}

std::string withTimeCodes(std::string_view lexicon, std::size_t from, const JapaneseIndex& index,
                          const std::vector<ChineseListWord>& list, int& changed) {
  std::set<std::string> chineseTimeWords, lexiconTimeNouns;
  for (const ChineseListWord& w : list)
    if (w.tag == "t") chineseTimeWords.insert(w.word);
  auto eachLine = [&](auto&& f) {
    std::size_t start = 0;
    while (start < lexicon.size()) {
      std::size_t end = lexicon.find('\n', start);
      if (end == std::string_view::npos) end = lexicon.size();
      f(lexicon.substr(start, end - start), start, end);
      start = end + 1;
    }
  };
  // Reads every line, including those before `from`, but only those already time-coded; nouns
  // recoded below do not feed the 休み rule.
  eachLine([&](std::string_view line, std::size_t, std::size_t) {
    std::string_view f[4];
    if (!line.empty() && line[0] != '#' && lineFields(line, f) && f[1] == kTimeCodes) lexiconTimeNouns.emplace(f[0]);
  });
  std::string out;
  out.reserve(lexicon.size() + 64);
  changed = 0;
  eachLine([&](std::string_view line, std::size_t start, std::size_t end) {
    std::string_view f[4];
    // Lines starting before `from` are copied unchanged.
    if (start >= from && !line.empty() && line[0] != '#' && lineFields(line, f) && f[1] == kNounCodes &&
        namesTime(f[0], f[3], index, chineseTimeWords, lexiconTimeNouns)) {
      out.append(f[0]).append("\t").append(kTimeCodes);
      // Keeps everything from the tab after the codes, so only the second field changes.
      out.append(line.substr(f[0].size() + 1 + f[1].size()));
      ++changed;
    } else {
      out.append(line);
    }
    // The break is added back only where the input had one, so a missing final newline stays
    // missing.
    if (end < lexicon.size()) out += '\n';
  });
  return out;
}

}  // namespace datagen
