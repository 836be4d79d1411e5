// Every Chinese word the C->J rules' listed-word keys name is an entry of the full card's
// dictionary, or data/full/listed_noentry.txt says why it needs none; no reason outlives its word.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/common/tool_files.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/listed_word_census.h"

namespace {

TEST(ListedWordCensus, FullCardGivesEveryListedWordAnEntryOrAReason) {
  const std::string source = datagen::buildFolder() + "/fullcard/source/cj";
  ASSERT_TRUE(std::filesystem::exists(source + "/words.txt")) << source;
  std::string cjwords, words, reasons;
  ASSERT_TRUE(tools::readFile(source + "/cjwords.txt", cjwords));
  ASSERT_TRUE(tools::readFile(source + "/words.txt", words));
  ASSERT_TRUE(tools::readFile(SUITE_TEST_SOURCE_DIR "/data/full/listed_noentry.txt", reasons));
  const datagen::ListedWordCensus c = datagen::listedWordCensus(cjwords, words, reasons);
  ASSERT_GT(c.listed, 1000) << "the keys list the rules' words";
  int withReason = 0;
  for (const datagen::ListedWordGap& g : c.gaps) {
    if (!g.reason.empty()) {
      ++withReason;
      continue;
    }
    std::string keys;
    for (const std::string& k : g.keys) keys += ' ' + k;
    ADD_FAILURE() << g.word << " (" << keys << " ) has no entry and no reason in data/full/listed_noentry.txt";
  }
  for (const std::string& s : c.stale)
    ADD_FAILURE() << "listed_noentry.txt: " << s << " has an entry, or its key lists nothing";
  std::printf("%d listed words, %zu without an entry, each with its reason (%d)\n", c.listed, c.gaps.size(), withReason);
}

}  // namespace
