// Lines through the console driver on the sample card a test built and, when the build laid it out, on
// the full card: one list of output lines per card, the sample card's first.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/device.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/temp_device.h"

namespace cjtests {

inline std::vector<std::vector<std::string>> translateOnBothCards(const std::string& sampleRoot,
                                                                  const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> out;
  const std::string driver = datagen::shellQuoted(datagen::binFolder() + "/cjtranslate");
  datagen::LinesRun sample = datagen::runOnLines(driver, sampleRoot, lines);
  EXPECT_EQ(sample.status, 0) << sample.errors;
  out.push_back(sample.lines);
  const std::string full = datagen::buildFolder() + "/fullcard/device";
  if (std::filesystem::exists(full + "/Card/Talvenro/Chinese/LindqvarDic/CJSYSTEMDIC/cwcdic.dic")) {
    const std::string scratch = ::testing::TempDir() + "both_cards_" + std::to_string(::getpid());
    std::filesystem::create_directories(scratch);
    datagen::LinesRun f =
        datagen::runOnLines("SUITE_DEVICE_ROOT=" + datagen::shellQuoted(full) + " " + driver, scratch, lines);
    EXPECT_EQ(f.status, 0) << f.errors;
    out.push_back(f.lines);
    std::filesystem::remove_all(scratch);
  }
  return out;
}

// A suite of tables: the sample card is built once for the suite from data/sample.
class BothCardsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    device_ = new datagen::TempDevice();
    cardBuilt_ = datagen::writeCardWithProgram(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample",
                                               plat::hostPath(device_->card()));
  }
  static void TearDownTestSuite() {
    delete device_;
    device_ = nullptr;
  }
  static std::vector<std::vector<std::string>> onBothCards(const std::vector<std::string>& lines) {
    return translateOnBothCards(device_->root(), lines);
  }
  // Every line equal to its expected translation on both cards.
  static void expectExactly(const std::vector<std::string>& lines, const std::vector<std::string>& expected);
  // Every line equal, on both cards, to its prefix followed by the translation of its clause alone.
  static void expectPrefixed(const std::vector<std::string>& lines, const std::vector<std::string>& prefixes,
                             const std::vector<std::string>& alone);

  static inline datagen::TempDevice* device_ = nullptr;
  static inline bool cardBuilt_ = false;
};

inline const char* cardName(std::size_t card) { return card == 0 ? "sample card" : "full card"; }

inline bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

inline bool holds(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

inline void BothCardsTest::expectExactly(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& expected) {
  const auto cards = onBothCards(lines);
  for (std::size_t c = 0; c < cards.size(); ++c) {
    SCOPED_TRACE(cardName(c));
    ASSERT_EQ(cards[c].size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(cards[c][i], expected[i]) << lines[i];
  }
}

inline void BothCardsTest::expectPrefixed(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& prefixes,
                                          const std::vector<std::string>& alone) {
  ASSERT_EQ(prefixes.size(), lines.size());
  ASSERT_EQ(alone.size(), lines.size());
  const auto joined = onBothCards(lines);
  const auto single = onBothCards(alone);
  ASSERT_EQ(joined.size(), single.size());
  for (std::size_t c = 0; c < joined.size(); ++c) {
    SCOPED_TRACE(cardName(c));
    ASSERT_EQ(joined[c].size(), lines.size());
    ASSERT_EQ(single[c].size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(joined[c][i], prefixes[i] + single[c][i]) << lines[i];
  }
}

}  // namespace cjtests
