// Loanwords in katakana paired with their Chinese words through English. A loanword's first gloss is
// the English word it was borrowed from (メンバー: member), so the rule of vague glosses, which keeps a
// kanji word from a synonym of another sense, does not hold them back: a loanword of EDICT's common
// words takes the most frequent list word of two or more characters whose first gloss is that word,
// in a class of both (メンバー 成员, レポート 报告).
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datagen/full_card_pivot.h"
#include "tools/datagen/full_card_sources.h"

namespace datagen {

// The most frequent list words a loanword may take.
constexpr int kLoanwordChineseRanks = 30000;

// jc/lexicon.txt lines for the loanwords `lexicon` lacks, of the `cap` (at most
// kLoanwordChineseRanks) most frequent list words;
// false friends left out ("-") are no pair. `added` counts the words paired.
std::string loanwordJcLines(std::string_view lexicon, const std::vector<ChineseListWord>& list,
                            const std::map<std::string, FullTag>& tags,
                            const std::map<std::string, std::string>& falseFriends, const JapaneseIndex& japanese,
                            const std::map<std::string, FullConjugation>& conjugations,
                            const PivotDictionaries& dictionaries, int cap, int& added);

}  // namespace datagen
