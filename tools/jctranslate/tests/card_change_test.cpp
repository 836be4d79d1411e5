// The card changing under a running Japanese-to-Chinese console translator: rewritten by the card
// writer, the translator finishes every line from the files it opened; the dictionary it maps
// emptied in place ends it with the file's name and status 3, never a signal.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/device.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/temp_device.h"

namespace {

class JcCardChange : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(datagen::writeCardWithProgram(source(), plat::hostPath(device_.card()))); }
  static std::string source() { return std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample"; }
  datagen::TempDevice device_;
};

TEST_F(JcCardChange, ARewrittenCardLeavesEveryLineTranslated) {
  const std::string writer = datagen::shellQuoted(datagen::binFolder() + "/datagen_card") + " " +
                             datagen::shellQuoted(source()) + " " + datagen::shellQuoted(plat::hostPath(device_.card()));
  const datagen::ChangeRun c = datagen::runAcrossChange(
      "jctranslate", device_.root(), "本を読む。", "for k in 1 2 3; do " + writer + " >/dev/null || exit 1; done");
  EXPECT_EQ(c.changeStatus, 0);
  EXPECT_EQ(c.run.status, 0) << c.run.errors;
  ASSERT_GE(c.fed, 4);
  ASSERT_EQ(static_cast<int>(c.run.lines.size()), c.fed) << c.run.errors;
  for (const std::string& l : c.run.lines) EXPECT_EQ(l, "读书。");
}

TEST_F(JcCardChange, TheMappedDictionaryEmptiedInPlaceEndsTheRunWithItsName) {
  const std::string ddb =
      plat::hostPath(device_.card()) + "/Talvenro/Chinese/LindqvarDic/JCSystemdic/JCMAIN.DDB";
  const datagen::ChangeRun c =
      datagen::runAcrossChange("jctranslate", device_.root(), "本を読む。", ": >" + datagen::shellQuoted(ddb));
  EXPECT_EQ(c.run.status, 3) << c.run.errors;
  EXPECT_NE(c.run.errors.find("the data file jcmain.ddb was cut or emptied while in use"), std::string::npos)
      << c.run.errors;
  ASSERT_FALSE(c.run.lines.empty());
  EXPECT_EQ(c.run.lines[0], "读书。");
  EXPECT_LT(static_cast<int>(c.run.lines.size()), c.fed);
}

}  // namespace
