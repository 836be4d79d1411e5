// The inputs of a pinned sentence table that have an engine code as they stand (the translator
// converts the others first).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/codepage.h"
#include "tools/datagen/pinned_sentences.h"

inline std::vector<std::string> pinnedInputs(const char* table) {
  std::vector<datagen::PinnedSentence> cases;
  std::string why;
  EXPECT_TRUE(datagen::readPinnedSentencesFile(datagen::pinnedTablesFolder(SUITE_TEST_SOURCE_DIR) + "/" + table,
                                               cases, &why))
      << why;
  std::vector<std::string> inputs;
  std::string code;
  for (const auto& c : cases)
    if (dbcs::tableWordToEngineCode(c.input, code)) inputs.push_back(c.input);
  return inputs;
}
