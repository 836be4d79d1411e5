// The Chinese words the C->J rules' listed-word keys (cj/cjwords.txt) compare with, against the
// card's dictionary (cj/words.txt): a listed word the dictionary lacks is cut into characters by
// the segmenter and never reaches its rule, so each needs an entry or a written reason.
// Reasons (data/full/listed_noentry.txt), one a line:
//   word<TAB>reason        the word itself
//   @key<TAB>reason        every word of the key without an entry (surname characters, pieces of names),
//                          where each key that lists the word gives a reason
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

struct ListedWordGap {
  std::string word;
  std::vector<std::string> keys;  // the keys that list it, in file order
  std::string reason;             // empty: no reason given
};

struct ListedWordCensus {
  int listed = 0;                    // distinct Chinese words the keys list
  std::vector<ListedWordGap> gaps;   // listed words without an entry, in file order
  std::vector<std::string> stale;    // reasons given for a word that has an entry, or for no listed key
};

// The distinct words of the keys' values that hold a Chinese character (no \xHH escapes), each
// with the keys that list it.
std::vector<std::pair<std::string, std::vector<std::string>>> listedChineseWords(std::string_view cjwordsUtf8);

ListedWordCensus listedWordCensus(std::string_view cjwordsUtf8, std::string_view dictionaryUtf8,
                                  std::string_view reasonsUtf8);

// One line for the card build: how many listed words lack an entry, and those without a reason.
std::string listedWordCensusSummary(const ListedWordCensus& census);

}  // namespace datagen
