/*
 * Checks the census of listed words against a dictionary and a file of reasons. Words are pulled
 * from each keyed line, either one word or a |-delimited list. Those with a dictionary entry are
 * dropped, and each remaining gap is reported with every key that lists it and any reason. Reasons
 * that match nothing are collected as stale.
 */
#include "tools/datagen/listed_word_census.h"

#include <gtest/gtest.h>

namespace {

TEST(ListedWordCensus, NamesListedWordsWithoutAnEntryAndTheirReasons) {
  const std::string cjwords =
      "# a comment\n"
      "a.one\t作为\n"
      "a.list\t|从|由于|缘|\n"
      "a.again\t|由于|每当|\n"
      "b.names\t|欧|阳|\n"
      "b.other\t|阳|\n"       // 阳 is listed by a key without a reason too
      "b.bytes\t\\x81\\x40\n"      // raw bytes: no word to look up
      "b.marks\t|，|。|T|\n";      // no Chinese character
  // Only 从 and 每当 have entries, so five of the seven listed words are left as gaps.
  const std::string dictionary =
      "# word\tentry\n"
      "从\tI\\U[I]\tcong2\tZ,から,ZYOSI\n"
      "每当\tI\\U[I]\tmei3dang1\tZ,たびに,ZYOSI\n";
  // A reason is keyed by a word, or by @ and a key; 阳 gets none despite @b.names, since b.other
  // also lists it.
  const std::string reasons =
      "# reasons\n"
      "缘\tbound\n"
      "@b.names\tpieces of names\n"
      "每当\tstale: it has an entry\n"
      "@c.gone\tno such key\n"
      "不在\tlisted nowhere\n";
  const datagen::ListedWordCensus c = datagen::listedWordCensus(cjwords, dictionary, reasons);
  EXPECT_EQ(c.listed, 7);  // 作为 从 由于 缘 每当 欧 阳
  const struct {
    const char* word;
    const char* firstKey;
    std::size_t keys;
    const char* reason;
  } want[] = {{"作为", "a.one", 1, ""}, {"由于", "a.list", 2, ""}, {"缘", "a.list", 1, "bound"},
              {"欧", "b.names", 1, "pieces of names"}, {"阳", "b.names", 2, ""}};
  // Gaps are expected in order of first listing, with keys in file order.
  ASSERT_EQ(c.gaps.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(c.gaps[i].word, want[i].word);
    EXPECT_EQ(c.gaps[i].keys.front(), want[i].firstKey) << want[i].word;
    EXPECT_EQ(c.gaps[i].keys.size(), want[i].keys) << want[i].word;
    EXPECT_EQ(c.gaps[i].reason, want[i].reason) << want[i].word;
  }
  // Stale reasons, in file order: a word that has an entry, a key that does not exist, and a word
  // listed nowhere.
  EXPECT_EQ(c.stale, (std::vector<std::string>{"每当", "@c.gone", "不在"}));
  const std::string summary = datagen::listedWordCensusSummary(c);
  // The summary counts the three reasonless gaps, each shown with its first key.
  EXPECT_NE(summary.find("without a reason 3: 作为 (a.one) 由于 (a.list) 阳 (b.names)"), std::string::npos) << summary;
  EXPECT_NE(summary.find("每当 @c.gone 不在"), std::string::npos) << summary;
}

}  // namespace
