// The Japanese words ranked as a reader meets them. The IPA dictionary's costs rank words for the
// analysis, not by use (島, 茶 and 泣く came past the 13,000th word), so a word takes the count the
// Chinese word list gives the word that names the same thing: its own characters in their Chinese
// forms (島 岛, 茶 茶), or, for EDICT's common words, the Chinese word whose first sense agrees with
// its first sense (泣く 哭, メンバー 成员). A common word no Chinese word names takes the count found
// at its place by cost among the common words of its kind. EDICT's common words come first, then
// the others: those a Chinese word names by its count, the rest by cost.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/datagen/full_card_pivot.h"
#include "tools/datagen/full_card_sources.h"

namespace datagen {

// How a word's count was found.
enum class RankSource : char { kCharacters = 'c', kEnglish = 'e', kCost = 'k' };

struct RankedJapanese {
  std::string word;
  long count = 0;  // the Chinese list's count it stands by
  RankSource source = RankSource::kCost;
  bool common = false;  // EDICT's (P)
};

// A loanword written in katakana only (メンバー, スマートフォン; the long mark and the middle dot too).
bool katakanaWord(std::string_view word);

// EDICT's words of the card's classes (nouns, verbs, adjectives, adverbs, expressions) that the IPA
// dictionary holds, and its common loanwords in katakana, most frequent first. A Chinese word names a
// Japanese word only in a class of both (its tag's class in `tags`: the verb 有 does not name the
// noun 有), and its count through English is shared among the Japanese words it names. `spellings`
// gives the list words' Japanese spellings (混凝土: 混凝土).
std::vector<RankedJapanese> rankJapanese(const std::vector<EdictEntry>& edict, const JapaneseIndex& japanese,
                                         const std::vector<ChineseListWord>& list,
                                         const std::map<std::string, FullTag>& tags,
                                         const std::vector<CedictEntry>& cedict, const SpellingsOf& spellings);

// "# rank\tword\tcount\thow\tcommon" then a line a word; how is c (characters), e (English) or k (cost).
std::string japaneseRankLines(const std::vector<RankedJapanese>& ranked);
// The words in rank order; false with "line N: what" in `error` for a malformed line or a rank out
// of order.
bool parseJapaneseRanks(std::string_view text, std::vector<std::string>& words, std::string* error = nullptr);

}  // namespace datagen
