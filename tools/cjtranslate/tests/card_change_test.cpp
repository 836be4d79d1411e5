// The card changing under a running console translator: rewritten by the card writer, the
// translator reads on from the files it opened and finishes every line; a file it maps emptied in
// place ends it with the file's name and status 3, never a signal.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/core/device.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/cj_data_folder.h"
#include "tools/datagen/temp_device.h"

namespace {

class CardChange : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(datagen::writeCardWithProgram(source(), plat::hostPath(device_.card())));
  }
  static std::string source() { return std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample"; }
  std::string dataFile(const std::string& name) {
    return plat::hostPath(datagen::cjDataFolder(device_.card())) + "/" + name;
  }
  datagen::TempDevice device_;
};

TEST_F(CardChange, ARewrittenCardLeavesEveryLineTranslated) {
  const std::string writer = datagen::shellQuoted(datagen::binFolder() + "/datagen_card") + " " +
                             datagen::shellQuoted(source()) + " " + datagen::shellQuoted(plat::hostPath(device_.card()));
  const datagen::ChangeRun c = datagen::runAcrossChange(
      "cjtranslate", device_.root(), "我喝茶。", "for k in 1 2 3; do " + writer + " >/dev/null || exit 1; done");
  EXPECT_EQ(c.changeStatus, 0);
  EXPECT_EQ(c.run.status, 0) << c.run.errors;
  EXPECT_EQ(c.run.errors, "");
  ASSERT_GE(c.fed, 4);
  ASSERT_EQ(static_cast<int>(c.run.lines.size()), c.fed) << c.run.errors;
  for (const std::string& l : c.run.lines) EXPECT_EQ(l, "私はお茶を飲む。");
}

// Every file the engine keeps mapped while it translates.
TEST_F(CardChange, AMappedFileEmptiedInPlaceEndsTheRunWithItsName) {
  for (const char* name : {"fmemdic.dat", "zmemdic.dat", "cwcdic.dic", "cwcjdic.dic", "pinyindic/hanzi.dat",
                           "fmemdicp.dat", "zmemdicp.dat", "cwcdicp.dic", "VerbCont.dat"}) {
    ASSERT_TRUE(datagen::writeCardWithProgram(source(), plat::hostPath(device_.card())));
    const datagen::ChangeRun c =
        datagen::runAcrossChange("cjtranslate", device_.root(), "我喝茶。", ": >" + datagen::shellQuoted(dataFile(name)));
    EXPECT_EQ(c.run.status, 3) << name << ": " << c.run.errors;
    const std::string base = std::string(name).substr(std::string(name).rfind('/') + 1);
    std::string lower = base;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_NE(c.run.errors.find("the data file " + lower + " was cut or emptied while in use"), std::string::npos)
        << name << ": " << c.run.errors;
    // The line answered before stays; none after the cut is written.
    ASSERT_FALSE(c.run.lines.empty()) << name;
    EXPECT_EQ(c.run.lines[0], "私はお茶を飲む。") << name;
    EXPECT_LT(static_cast<int>(c.run.lines.size()), c.fed) << name;
  }
}

}  // namespace
