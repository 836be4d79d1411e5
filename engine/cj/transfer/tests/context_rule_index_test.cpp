// The context rules try at each node only the rules whose first test the node can pass. On the
// pinned sentences of both cards, every rule that applies is one the index would have tried, and
// the translations are those of trying every rule in turn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/common/word_table.h"
#include "engine/cj/pos/pos_rules.h"
#include "engine/cj/transfer/cj_engine.h"
#include "engine/cj/transfer/sentence_driver.h"
#include "engine/cj/transfer/tests/pinned_inputs.h"
#include "platform/core/codepage.h"
#include "platform/core/device.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/cj_data_folder.h"
#include "tools/datagen/pinned_sentences.h"
#include "tools/datagen/sample_card.h"
#include "tools/datagen/temp_device.h"
#include "tools/datagen/word_table_writer.h"

namespace {

std::vector<std::string> translateAll(cj::CjEngine& engine, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::string text;
    EXPECT_TRUE(dbcs::tableWordToEngineCode(line, text)) << line;
    std::u16string japanese;
    cj::translateChineseText(engine, text, japanese);
    out.push_back(plat::wideToUtf8(japanese));
  }
  return out;
}

// The lines through the engine with the index, then with every rule tried in turn.
void expectIndexAgrees(cj::CjEngine& engine, const std::vector<std::string>& lines) {
  ASSERT_GT(lines.size(), 200u);
  const std::vector<std::string> indexed = translateAll(engine, lines);
  cj::startContextRuleIndexCheck();
  const std::vector<std::string> plain = translateAll(engine, lines);
  const cj::ContextRuleIndexCheck check = cj::stopContextRuleIndexCheck();
  EXPECT_EQ(check.misses, 0);
  // The walk stopped at many nodes, and the index turned most rules away there.
  EXPECT_GT(check.turns, static_cast<long>(lines.size()) * 3);
  EXPECT_GT(check.skipped, check.turns * 50);
  ASSERT_EQ(indexed.size(), plain.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(indexed[i], plain[i]) << lines[i];
}

TEST(ContextRuleIndex, AgreesWithEveryRuleInTurnOnTheSampleCard) {
  datagen::TempDevice device;
  datagen::CjDataFiles files;
  std::vector<std::string> dropped;
  std::string error;
  ASSERT_TRUE(datagen::cjSampleFiles(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample/cj",
                                     datagen::wordKeyShapes(cj::registeredWordKeys()), files, &dropped, &error))
      << error;
  const std::string folder = datagen::cjDataFolder(device.card());
  ASSERT_TRUE(datagen::writeCjDataFiles(folder, files)) << folder;
  const std::unique_ptr<cj::CjEngine> engine = cj::openCjEngine(plat::utf8ToWide(folder));
  ASSERT_EQ(engine->engineStatus, cj::kStatusOk);
  expectIndexAgrees(*engine, pinnedInputs("cj_sample.tsv"));
  cj::clearWordTable();
}

TEST(ContextRuleIndex, AgreesWithEveryRuleInTurnOnTheFullCard) {
  const std::string root = datagen::buildFolder() + "/fullcard/device";
  ASSERT_TRUE(std::filesystem::exists(root + "/Card/Talvenro/Chinese/LindqvarDic/CJSYSTEMDIC/cwcdic.dic")) << root;
  const char* previous = std::getenv(plat::kDeviceRootEnv);
  const std::string kept = previous ? previous : "";
  ::setenv(plat::kDeviceRootEnv, root.c_str(), 1);
  {
    const std::unique_ptr<cj::CjEngine> engine = cj::openCjEngine(plat::utf8ToWide(datagen::cjDataFolder("\\Card")));
    ASSERT_EQ(engine->engineStatus, cj::kStatusOk);
    std::vector<std::string> lines = pinnedInputs("cj_full.tsv");
    for (const std::string& line : pinnedInputs("cj_sample.tsv")) lines.push_back(line);
    expectIndexAgrees(*engine, lines);
  }
  if (previous) {
    ::setenv(plat::kDeviceRootEnv, kept.c_str(), 1);
  } else {
    ::unsetenv(plat::kDeviceRootEnv);
  }
  cj::clearWordTable();
}

}  // namespace
