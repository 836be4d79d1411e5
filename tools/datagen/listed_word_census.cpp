/*
 * Counts the Chinese words listed under the cjwords keys, checks each against the dictionary's
 * first column, and matches each missing one against written reasons. listedChineseWords turns the
 * keys' values into distinct words in first-seen order. listedWordCensus reads the dictionary and
 * the reasons, then sorts each listed word into a gap, or flags a word reason as stale when the
 * word has an entry. listedWordCensusSummary turns the census into one line.
 */
#include "tools/datagen/listed_word_census.h"

#include <set>

#include "tools/datagen/full_card_sources.h"

namespace datagen {

namespace {

// A CJK unified ideograph in UTF-8 (U+3400-U+9FFF: lead bytes E3 from 0x90 to E9).
bool holdsHanzi(std::string_view w) {
  // The bound i + 2 < size makes sure a full three-byte sequence starts at i, so shorter strings,
  // such as one ASCII letter, give false; continuation bytes lie in 80–BF, so only a lead byte can
  // match.
  for (std::size_t i = 0; i + 2 < w.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(w[i]), b1 = static_cast<unsigned char>(w[i + 1]);
    if ((b0 == 0xE3 && b1 >= 0x90) || (b0 >= 0xE4 && b0 <= 0xE9)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> listedChineseWords(std::string_view cjwordsUtf8) {
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  // Maps each word to its index in out, so a word keeps the place where it first appeared while
  // later keys join its list.
  std::map<std::string, std::size_t> at;
  eachContentLine(cjwordsUtf8, [&](int, std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return;
    const std::string key(line.substr(0, tab));
    std::string_view value = line.substr(tab + 1);
    std::vector<std::string> words;
    // A value opening with '|' is a list, e.g. "|甲|乙|" gives 甲 and 乙 with the empty pieces
    // dropped; any other value is taken as one word.
    if (!value.empty() && value.front() == '|') {
      for (std::string& w : splitOn(value, '|'))
        if (!w.empty()) words.push_back(std::move(w));
    } else {
      words.emplace_back(value);
    }
    for (const std::string& w : words) {
      // Words with an escaped byte, and words without a hanzi such as pure kana or Latin, are not
      // counted.
      if (w.find("\\x") != std::string::npos || !holdsHanzi(w)) continue;
      auto [it, fresh] = at.emplace(w, out.size());
      if (fresh) out.push_back({w, {}});
      std::vector<std::string>& keys = out[it->second].second;
      // Only a repeat of the last key is dropped, so one key listing the same word twice records
      // it once.
      if (keys.empty() || keys.back() != key) keys.push_back(key);
    }
  });
  return out;
}

ListedWordCensus listedWordCensus(std::string_view cjwordsUtf8, std::string_view dictionaryUtf8,
                                  std::string_view reasonsUtf8) {
  std::set<std::string> entries;
  eachContentLine(dictionaryUtf8, [&](int, std::string_view line) {
    // A line without a tab is taken whole as an entry.
    entries.emplace(line.substr(0, line.find('\t')));
  });
  std::map<std::string, std::string> wordReasons, keyReasons;
  eachContentLine(reasonsUtf8, [&](int, std::string_view line) {
    const std::size_t tab = line.find('\t');
    // Lines with no tab, an empty name or an empty reason are ignored.
    if (tab == std::string_view::npos || tab == 0 || tab + 1 >= line.size()) return;
    const std::string name(line.substr(0, tab)), reason(line.substr(tab + 1));
    if (name[0] == '@') keyReasons[name.substr(1)] = reason;
    else wordReasons[name] = reason;
  });
  ListedWordCensus census;
  std::set<std::string> listedKeys;
  for (const auto& [word, keys] : listedChineseWords(cjwordsUtf8)) {
    ++census.listed;
    listedKeys.insert(keys.begin(), keys.end());
    const bool hasEntry = entries.count(word) > 0;
    if (hasEntry) {
      // A word with an entry needs no reason, so any reason given for it is stale.
      if (wordReasons.count(word)) census.stale.push_back(word);
      continue;
    }
    ListedWordGap gap{word, keys, {}};
    if (auto it = wordReasons.find(word); it != wordReasons.end()) gap.reason = it->second;
    // A key's reason covers the word only when every key that lists it gives one: a preposition
    // that is also a character of names needs its own.
    bool everyKey = true;
    for (const std::string& key : keys) everyKey = everyKey && keyReasons.count(key) > 0;
    // Each word comes with at least one key, and everyKey ensures that at() finds the first key.
    if (gap.reason.empty() && everyKey) gap.reason = keyReasons.at(keys.front());
    census.gaps.push_back(std::move(gap));
  }
  // A key reason is stale when its key lists no Chinese word.
  for (const auto& [key, reason] : keyReasons)
    if (!listedKeys.count(key)) census.stale.push_back("@" + key);
  std::set<std::string> listedWords;
  for (const ListedWordGap& g : census.gaps) listedWords.insert(g.word);
  // Skips words that have an entry, since the loop above already reported those.
  for (const auto& [word, reason] : wordReasons)
    if (!entries.count(word) && !listedWords.count(word)) census.stale.push_back(word);
  return census;
}

std::string listedWordCensusSummary(const ListedWordCensus& census) {
  std::string unexplained;
  int count = 0;
  for (const ListedWordGap& g : census.gaps) {
    if (!g.reason.empty()) continue;
    ++count;
    // Each unexplained word is shown with its first key, e.g. " 甲 (K)".
    unexplained += ' ' + g.word + " (" + g.keys.front() + ')';
  }
  std::string out = "Listed words of cj/cjwords.txt: " + std::to_string(census.listed) + ", without an entry " +
                    std::to_string(census.gaps.size()) + ", of them without a reason " + std::to_string(count);
  if (count) out += ":" + unexplained;
  if (!census.stale.empty()) {
    out += "; reasons for words with an entry or no listed key:";
    for (const std::string& s : census.stale) out += ' ' + s;
  }
  return out + '\n';
}

}  // namespace datagen
