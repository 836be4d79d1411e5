#include "tools/datagen/full_card_time_nouns.h"

#include <gtest/gtest.h>

namespace {

// Which nouns of the full card name a time, by each of the ways one does.
TEST(FullCardTimeNouns, EachWayOfNamingATimeAtItsEdge) {
  datagen::JapaneseIndex index;
  index.classes = {{"今朝", datagen::kJpTime}, {"放課", datagen::kJpNoun}, {"食事", datagen::kJpSuruNoun},
                   {"授業", datagen::kJpSuruNoun}, {"学校", datagen::kJpNoun}, {"夕", datagen::kJpNoun},
                   {"戦", datagen::kJpSuruNoun}};
  const std::set<std::string> chineseTimeWords = {"暑假"};
  const std::set<std::string> lexiconTimeNouns = {"冬"};
  const struct {
    const char* japanese;
    const char* chinese;
    bool time;
  } cases[] = {
      {"今朝", "", true},        // classed a time
      {"夏休み", "暑假", true},  // the Chinese word a time word
      {"冬休み", "", true},      // a time noun and 休み
      {"夏休み", "", false},
      {"休み", "", false},
      {"授業中", "", true},      // a サ変 noun and 中
      {"学校中", "", false},
      {"中", "", false},
      {"放課後", "", true},      // a noun of two characters and 後
      {"食事後", "", true},
      {"夕後", "", false},       // one character before 後
      {"戦後", "", false},
      {"不明後", "", false},
      {"後", "", false},
      {"七時", "", true},        // a clock time in numeral characters
      {"十二時半", "", true},
      {"時", "", false},
      {"何時", "", false},
      {"一時間", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(datagen::namesTime(c.japanese, c.chinese, index, chineseTimeWords, lexiconTimeNouns), c.time) << c.japanese;
}

}  // namespace
