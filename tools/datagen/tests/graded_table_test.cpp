#include "tools/datagen/graded_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file of data/graded: a header of columns, every row as wide, every grade of the one scale;
// the word grades the card writer reads give their pairs.
TEST(GradedFiles, EveryFileParses) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_TEST_SOURCE_DIR) / "data/graded";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    // Sentences waiting for their grades: one sentence a line, nothing else.
    if (entry.path().extension() == ".txt") {
      const std::string text = readAll(entry.path());
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(text.find('\t'), std::string::npos);
      EXPECT_EQ(text.find("\n\n"), std::string::npos);
      continue;
    }
    datagen::GradedTable table;
    std::string error;
    ASSERT_TRUE(datagen::parseGradedTable(readAll(entry.path()), name, table, &error)) << error;
    EXPECT_FALSE(table.rows.empty());
    EXPECT_FALSE(table.gradeColumns.empty());
    if (name.rfind("measure_", 0) == 0 || name.rfind("singles_", 0) == 0) {
      datagen::GradedPairSets pairs;
      ASSERT_TRUE(datagen::addGradedPairs(table, pairs, &error)) << error;
      EXPECT_EQ(table.columns.size(), 4u);
      EXPECT_FALSE(pairs.accepted.empty());
    }
    ++files;
  }
  EXPECT_GE(files, 8);  // the four word grades, sentences_rare and the three of sentences
}

// A malformed file is refused with its name and line.
TEST(GradedFiles, MalformedFilesAreRefused) {
  const struct {
    const char8_t* text;
    const char* message;
  } cases[] = {
      {u8"# a note\n駅\t车站\tright\n", "g.tsv:2: no header"},
      {u8"# word\ttranslation\tcheck\n駅\t车站\tagree\n", "g.tsv:2: the header names no grade column"},
      {u8"# word\ttranslation\tgrade\n駅\t车站\tright\n駅\t车站\n", "g.tsv:3: 2 fields, the header names 3"},
      {u8"# word\ttranslation\tgrade\n\n駅\t车站\tgood\n", "g.tsv:3: grade \"good\" in column 3"},
      {u8"# s\tgrade a\tt\tgrade b\nx\tright\ty\t?\n", "g.tsv:2: grade \"?\" in column 4"},
      {u8"# word\ttranslation\tgrade\n駅\t车站\tRight\n", "g.tsv:2: grade \"Right\""},
      {u8"# word\ttranslation\tgrade\n駅\t车站\tnone\n", "g.tsv:2: grade \"none\" in column 3 is none of"},
      {u8"# word\ttranslation\tgrade\nマス\t-\tright\n", "g.tsv:2: grade \"right\" in column 3 of no translation"},
  };
  for (const auto& c : cases) {
    datagen::GradedTable table;
    std::string error;
    EXPECT_FALSE(datagen::parseGradedTable(utf8(c.text), "g.tsv", table, &error)) << utf8(c.text);
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

// Word grades: wrong pairs apart from right and rough ones, each with its first row; a table of
// sentences has no pairs to give.
TEST(GradedFiles, WordGradesGivePairs) {
  datagen::GradedTable table;
  std::string error;
  ASSERT_TRUE(datagen::parseGradedTable(utf8(u8"# word\ttranslation\tcheck through English\tgrade (right, rough, wrong)\n"
                                             u8"駅\t车站\tagree\tright\n封面\t蓋\tagree\twrong\n回忆\t思い出す\tmeet\trough\r\n"
                                             u8"封面\t蓋\tagree\twrong\n"),
                                        "m.tsv", table, &error))
      << error;
  datagen::GradedPairSets pairs;
  ASSERT_TRUE(datagen::addGradedPairs(table, pairs, &error)) << error;
  EXPECT_EQ(pairs.wrong, (std::set<std::pair<std::string, std::string>>{{utf8(u8"封面"), utf8(u8"蓋")}}));
  EXPECT_EQ(pairs.accepted.size(), 2u);
  EXPECT_TRUE(pairs.accepted.count({utf8(u8"回忆"), utf8(u8"思い出す")}));
  EXPECT_EQ(pairs.wrongOrigins, (std::map<std::pair<std::string, std::string>, std::string>{
                                     {{utf8(u8"封面"), utf8(u8"蓋")}, "m.tsv:3"}}));
  // A word graded again without a translation gives no pair, neither kept nor left out.
  ASSERT_TRUE(datagen::parseGradedTable(utf8(u8"# word\ttranslation\tgrade\nマス\t-\tnone\n统\t-\twrong\n"), "r.tsv",
                                        table, &error))
      << error;
  ASSERT_TRUE(datagen::addGradedPairs(table, pairs, &error)) << error;
  EXPECT_EQ(pairs.wrong.size(), 1u);
  EXPECT_EQ(pairs.accepted.size(), 2u);
  ASSERT_TRUE(datagen::parseGradedTable(utf8(u8"# sentence\tafter\tgrade\n他在工作。\t彼は働いている。\tright\n"), "s.tsv",
                                        table, &error));
  EXPECT_FALSE(datagen::addGradedPairs(table, pairs, &error));
  EXPECT_EQ(error, "s.tsv: needs the columns word, translation and grade");
}

}  // namespace
