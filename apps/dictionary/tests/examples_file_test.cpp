/*
 * Tests the examples file. Lines written by the writer (Japanese, TAB, Chinese, newline) are
 * stored scrambled at their plain length and put on a temporary device, and the reader, given any
 * position, must return the plain bytes from there. A second test scrambles hand-written texts
 * byte by byte and checks that the check names the first fault, or returns an empty string when
 * there is none.
 */
#include "apps/dictionary/examples_file.h"
#include "platform/core/files.h"
#include "tools/datagen/temp_device.h"
#include "tools/datagen/viewer_dictionary_writer.h"

#include <gtest/gtest.h>

namespace {

TEST(ExamplesFileTest, ReaderDescramblesWhatTheWriterWrote) {
  datagen::TempDevice dev;
  std::vector<std::pair<std::string, std::string>> lines;
  std::string plain;
  for (int i = 0; lines.size() < 3000; ++i) {  // past 65,536 bytes, where the high table index wraps
    lines.emplace_back("日本語の例文" + std::to_string(i), "\x88\x9F<b>" + std::to_string(i * 7) + "</b>");
    plain += lines.back().first + "\t" + lines.back().second + "\n";
  }
  // At this size, position 69000 lies past the 65,536-byte wrap.
  ASSERT_GT(plain.size(), 70000u);
  const std::string stored = datagen::writeExamples(lines);
  // Scrambling keeps the length, so a position in the stored file is the same offset in the plain
  // text.
  ASSERT_EQ(stored.size(), plain.size());
  EXPECT_NE(stored.substr(0, 64), plain.substr(0, 64));
  const char* path = "\\Storage Card\\Talvenro\\Chinese\\HarbrookDic\\CJDIC\\examples.dat";
  ASSERT_TRUE(dev.write(path, stored));
  std::FILE* f = plat::fileOpen(path, "rb");
  ASSERT_NE(f, nullptr);
  // These positions start reads on each side of 256 and near 65,536; the min covers a read that
  // reaches the end of the text.
  for (std::uint32_t position : {0u, 255u, 256u, 65530u, 69000u}) {
    std::string buffer(8191, '\0');
    size_t got = dict::readExamples(f, position, buffer.data(), buffer.size());
    ASSERT_EQ(got, std::min<size_t>(8191, plain.size() - position));
    EXPECT_EQ(buffer.substr(0, got), plain.substr(position, got)) << position;
  }
  plat::fileClose(f);
  // A null file gives zero bytes.
  EXPECT_EQ(dict::readExamples(nullptr, 0, nullptr, 0), 0u);
}

// Plain texts written by hand, stored as the writer stores them: the check names the first fault.
TEST(ExamplesFileTest, TheCheckNamesTheFirstFaultOfTheLines) {
  // A NUL is built as a string because a literal "\0" would end the text at that point.
  const std::string nul(1, '\0');
  const struct {
    std::string plain;
    const char* fault;
  } cases[] = {
      {"例\t例子\n", ""},
      {"例\t例子\n文\t句子\n", ""},
      {"", "empty"},
      {nul, "line 1: a NUL byte"},
      {"例\t例" + nul + "子\n", "line 1: a NUL byte"},
      {"例\t例子\n文\t句子" + nul + "\n", "line 2: a NUL byte"},
      {"例\t例子\n" + nul, "line 2: a NUL byte"},
      {"例\t例子\n文\t句子", "line 2: cut short"},
      {"例\t例子\n文句子\n", "line 2: no TAB between the Japanese and the Chinese"},
  };
  for (const auto& c : cases) {
    std::string stored = c.plain;
    // Each byte is scrambled with its own offset in the file, matching the stored layout the
    // reader sees.
    for (std::size_t i = 0; i < stored.size(); ++i)
      stored[i] = static_cast<char>(dict::scrambleExampleByte(static_cast<std::uint8_t>(stored[i]), static_cast<std::uint32_t>(i)));
    EXPECT_EQ(dict::checkExamples(stored), c.fault) << c.fault;
  }
}

}  // namespace
