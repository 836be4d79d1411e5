// Lines through the console driver on the sample card a test built and, when the build laid it out, on
// the full card: one list of output lines per card, the sample card's first.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/build_programs.h"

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

inline const char* cardName(std::size_t card) { return card == 0 ? "sample card" : "full card"; }

inline bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

inline bool holds(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace cjtests
