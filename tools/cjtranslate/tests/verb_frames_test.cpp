// Frames of the full card's frame list over verbs the card writer pairs by hand: the sample card
// grown by two transitive 五段 verbs, one listed with に and one not, through the console driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/device.h"
#include "tools/common/tool_files.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/full_card_sources.h"
#include "tools/datagen/temp_device.h"

namespace {

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(VerbFrames, FrameTurnsTheObjectOfAGodanVerbIntoNi) {
  namespace fs = std::filesystem;
  const std::string source = ::testing::TempDir() + "verb_frames_source";
  fs::remove_all(source);
  fs::copy(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample", source, fs::copy_options::recursive);
  // 交给 hands to the person its Chinese object names (彼に渡す); 撕 tears what it names (本を破る).
  std::string words = tools::readFile(source + "/cj/words.txt");
  ASSERT_FALSE(words.empty());
  if (words.back() != '\n') words += '\n';
  words += std::string(datagen::kCoreHeading) + '\n' +
           utf8(u8"交给\tV\\U[V]t[1]\tjiao1gei3\tV,渡す,TG000\n"
                u8"撕\tV\\U[V]t[1]\tsi1\tV,破る,TG000\n");
  std::map<std::string, char> frames;
  ASSERT_TRUE(datagen::parseVerbFrameList(utf8(u8"交给\tに\n"), frames));
  int framed = 0;
  ASSERT_TRUE(tools::writeFile(source + "/cj/words.txt", datagen::withVerbFrames(words, frames, framed)));
  ASSERT_EQ(framed, 1);

  datagen::TempDevice device;
  ASSERT_TRUE(datagen::writeCardWithProgram(source, plat::hostPath(device.card())));
  const std::vector<std::string> lines = {utf8(u8"我交给他。"), utf8(u8"我把书交给他。"), utf8(u8"我交给老师。"),
                                          utf8(u8"他撕书。"), utf8(u8"他把书撕了。")};
  const datagen::LinesRun run = datagen::runTranslator("cjtranslate", device.root(), lines);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), lines.size());
  const char8_t* want[] = {u8"彼に渡す", u8"彼に渡す", u8"先生に渡す", u8"本を破る", u8"本を破"};
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_NE(run.lines[i].find(utf8(want[i])), std::string::npos) << lines[i] << " -> " << run.lines[i];
  fs::remove_all(source);
}

}  // namespace
