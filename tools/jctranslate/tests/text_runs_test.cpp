// Runs that are not words (numbers, dates, times, phone numbers, percentages, URLs, mail addresses,
// Latin words) put at random places into sentences of each card's words: the translation keeps
// each run whole and in order, and the number of sentences.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/number_units.h"
#include "platform/core/codepage.h"
#include "platform/core/device.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/pinned_sentences.h"
#include "tools/datagen/temp_device.h"
#include "tools/datagen/text_run_lines.h"

namespace {

// Characters after which a noun may stand (a comma), and the particles a noun stands before.
constexpr std::string_view kWordEnds = "、";
constexpr std::string_view kParticles = "はがをへ";

// The inputs of a pinned table that hold no Latin letter or digit and end in a full stop. Left
// out: the purpose of going with its goal (purpose-goal-*), whose nouns Chinese puts in another
// order (本を買いに店へ行った: 去商店买书), so that two runs may rightly change places.
std::vector<std::string> plainSentences(const std::string& table) {
  std::vector<datagen::PinnedSentence> cases;
  std::vector<std::string> out;
  if (!datagen::readPinnedSentencesFile(datagen::pinnedTablesFolder(SUITE_TEST_SOURCE_DIR) + "/" + table, cases)) return out;
  for (const auto& k : cases) {
    if (k.id.starts_with("purpose-goal-")) continue;
    bool plain = k.input.size() > 3 && k.input.compare(k.input.size() - 3, 3, "。") == 0;
    for (char c : k.input) plain = plain && !std::isalnum(static_cast<unsigned char>(c));
    if (plain && k.input.find("\xEF\xBC") == std::string::npos) out.push_back(k.input);
  }
  return out;
}

// Generated lines through jctranslate on a device; the faults, one a line, after the count.
void expectRunsKept(const std::string& deviceRoot, const std::string& table, std::uint64_t seed) {
  const std::vector<std::string> sentences = plainSentences(table);
  ASSERT_GT(sentences.size(), 20u) << table;
  const std::vector<datagen::RunLine> lines = datagen::makeRunLines(sentences, false, kWordEnds, kParticles, 2000, seed);
  std::vector<std::string> text;
  for (const auto& l : lines) text.push_back(l.line);
  const datagen::LinesRun run = datagen::runTranslator("jctranslate", deviceRoot, text);
  ASSERT_EQ(run.lines.size(), lines.size()) << run.errors;
  std::size_t faults = 0;
  std::string shown;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string why = datagen::runLineFault(lines[i], run.lines[i]);
    if (why.empty()) continue;
    if (++faults <= 40) shown += lines[i].line + " -> " + run.lines[i] + ": " + why + "\n";
  }
  EXPECT_EQ(faults, 0u) << faults << " of " << lines.size() << " lines\n" << shown;
}

TEST(TextRuns, SampleCardKeepsEveryRunInPlace) {
  datagen::TempDevice device;
  ASSERT_TRUE(datagen::writeCardWithProgram(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample",
                                            plat::hostPath(device.card())));
  expectRunsKept(device.root(), "jc_sample.tsv", 77);
}

TEST(TextRuns, FullCardKeepsEveryRunInPlace) {
  const std::string device = datagen::buildFolder() + "/fullcard/device";
  ASSERT_TRUE(std::filesystem::exists(device + "/Card/Talvenro/Chinese/LindqvarDic/JCSystemdic")) << device;
  expectRunsKept(device, "jc_full.tsv", 78);
}

// A number with its unit, counter or clock word, in sentence frames: the run as the other language
// writes it, whole and once.
void expectUnitsKept(const std::string& deviceRoot) {
  const std::vector<datagen::RunLine> lines = datagen::makeUnitLines(false);
  std::vector<std::string> text;
  for (const auto& l : lines) text.push_back(l.line);
  const datagen::LinesRun run = datagen::runTranslator("jctranslate", deviceRoot, text);
  ASSERT_EQ(run.lines.size(), lines.size()) << run.errors;
  std::size_t faults = 0;
  std::string shown;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string why = datagen::runLineFault(lines[i], run.lines[i]);
    const std::string& unit = lines[i].runs[0];
    if (why.empty() && run.lines[i].find(unit, run.lines[i].find(unit) + 1) != std::string::npos) why = "written twice";
    if (why.empty()) continue;
    if (++faults <= 40) shown += lines[i].line + " -> " + run.lines[i] + ": " + why + "\n";
  }
  EXPECT_EQ(faults, 0u) << faults << " of " << lines.size() << " lines\n" << shown;
}

TEST(TextRuns, SampleCardKeepsNumbersWithTheirUnits) {
  datagen::TempDevice device;
  ASSERT_TRUE(datagen::writeCardWithProgram(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample",
                                            plat::hostPath(device.card())));
  expectUnitsKept(device.root());
}

TEST(TextRuns, FullCardKeepsNumbersWithTheirUnits) {
  const std::string device = datagen::buildFolder() + "/fullcard/device";
  ASSERT_TRUE(std::filesystem::exists(device + "/Card/Talvenro/Chinese/LindqvarDic/JCSystemdic")) << device;
  expectUnitsKept(device);
}

// Quantities in sentence frames: each written whole and once in the other language's use, none of
// the source's unit words left.
void expectQuantitiesWritten(const std::string& deviceRoot) {
  static constexpr std::string_view kSourceWords[] = {"キロ", "割", "目", "分の", "半分"};
  const std::vector<datagen::RunLine> lines = datagen::makeQuantityLines(false);
  std::vector<std::string> text;
  for (const auto& l : lines) text.push_back(l.line);
  const datagen::LinesRun run = datagen::runTranslator("jctranslate", deviceRoot, text);
  ASSERT_EQ(run.lines.size(), lines.size()) << run.errors;
  std::size_t faults = 0;
  std::string shown;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string why = datagen::runLineFault(lines[i], run.lines[i]);
    const std::string& q = lines[i].runs[0];
    if (why.empty() && run.lines[i].find(q, run.lines[i].find(q) + 1) != std::string::npos) why = "written twice";
    for (std::string_view w : kSourceWords)
      if (why.empty() && run.lines[i].find(w) != std::string::npos) why = "the source's " + std::string(w) + " left";
    if (why.empty()) continue;
    if (++faults <= 40) shown += lines[i].line + " -> " + run.lines[i] + ": " + why + "\n";
  }
  EXPECT_EQ(faults, 0u) << faults << " of " << lines.size() << " lines\n" << shown;
}

TEST(TextRuns, QuantitiesAreWrittenInTheOtherLanguagesUseOnBothCards) {
  datagen::TempDevice device;
  ASSERT_TRUE(datagen::writeCardWithProgram(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample",
                                            plat::hostPath(device.card())));
  expectQuantitiesWritten(device.root());
  expectQuantitiesWritten(datagen::buildFolder() + "/fullcard/device");
}

// A hundred of each mark after a word: all kept, or the line refused with an empty line.
void expectMarkRunsKept(const std::string& deviceRoot) {
  static constexpr std::string_view kMarks[] = {"。", "、", "，", "！", "？", "…", "・", "）", "」", "』", "～", "!", "?"};
  std::vector<std::string> text, runs;
  for (std::string_view mark : kMarks) {
    std::string marks;
    for (int i = 0; i < 100; ++i) marks += mark;
    runs.push_back(marks);
    text.push_back("本当" + marks);
  }
  const datagen::LinesRun run = datagen::runTranslator("jctranslate", deviceRoot, text);
  ASSERT_EQ(run.lines.size(), text.size()) << run.errors;
  // The marks come back as the translation writes one of them (、 as ，): a hundred of one.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::u16string out = plat::utf8ToWide(run.lines[i]);
    std::size_t longest = 0;
    for (std::size_t at = 0, end = 0; at < out.size(); at = end) {
      for (end = at + 1; end < out.size() && out[end] == out[at];) ++end;
      longest = std::max(longest, end - at);
    }
    EXPECT_TRUE(out.empty() || longest == 100) << text[i] << " -> " << run.lines[i];
  }
}

TEST(TextRuns, RunsOfMarksStayWholeOnBothCards) {
  datagen::TempDevice device;
  ASSERT_TRUE(datagen::writeCardWithProgram(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample",
                                            plat::hostPath(device.card())));
  expectMarkRunsKept(device.root());
  expectMarkRunsKept(datagen::buildFolder() + "/fullcard/device");
}

// Characters the engine cannot hold (an emoji, signs) between words: each comes out once as written,
// at the start or end it stood at, and the sentence around it as without it. A kanji the engine cannot
// hold stands as a word: the translation of the same sentence with a noun, the kanji in its place.
void expectCarriedPiecesInPlace(const std::string& deviceRoot) {
  const std::vector<datagen::CarriedLine> lines = datagen::makeCarriedLines({"|私は|本|を読んだ|。", "|彼は|学校へ|行った|。", "|猫が|水|を飲む|。"}, {"😀", "✓", "♫"});
  struct AsNoun {
    std::string line, withNoun;
  };
  const std::vector<AsNoun> kanji = {{"私は伀を見た。", "私は猫を見た。"}, {"伀は本を読んだ。", "猫は本を読んだ。"}, {"私は本を佖に送った。", "私は本を猫に送った。"}};
  std::vector<std::string> text;
  for (const auto& l : lines) text.push_back(l.line);
  for (const auto& l : lines) text.push_back(l.plain);
  for (const auto& k : kanji) text.push_back(k.line);
  for (const auto& k : kanji) text.push_back(k.withNoun);
  const datagen::LinesRun run = datagen::runTranslator("jctranslate", deviceRoot, text);
  ASSERT_EQ(run.lines.size(), text.size()) << run.errors;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string why = datagen::carriedLineFault(lines[i], run.lines[i], run.lines[lines.size() + i]);
    EXPECT_EQ(why, "") << lines[i].line << " -> " << run.lines[i];
  }
  const std::size_t k0 = 2 * lines.size();
  for (std::size_t i = 0; i < kanji.size(); ++i) {
    std::string expected = run.lines[k0 + kanji.size() + i];
    const std::size_t noun = expected.find("猫");
    ASSERT_NE(noun, std::string::npos) << kanji[i].withNoun << " -> " << expected;
    // The kanji: the first character where the two lines part.
    std::size_t b = 0;
    while (kanji[i].line[b] == kanji[i].withNoun[b]) ++b;
    while ((static_cast<unsigned char>(kanji[i].line[b]) & 0xC0) == 0x80) --b;
    const std::string piece = kanji[i].line.substr(b, 3);
    expected.replace(noun, 3, piece);
    EXPECT_EQ(run.lines[k0 + i], expected) << kanji[i].line;
  }
}

TEST(TextRuns, CarriedPiecesKeepTheirPlaceOnBothCards) {
  datagen::TempDevice device;
  ASSERT_TRUE(datagen::writeCardWithProgram(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample",
                                            plat::hostPath(device.card())));
  expectCarriedPiecesInPlace(device.root());
  expectCarriedPiecesInPlace(datagen::buildFolder() + "/fullcard/device");
}

// Half-width katakana the translation carries (a word neither card knows) comes out as written, its
// half-width corner marks with it; a half-width word the card knows is translated (ｺｰﾋｰ).
TEST(TextRuns, CarriedHalfWidthKanaIsWrittenAsInTheSource) {
  const std::vector<std::string> text = {"｢ﾁｬﾝﾌﾟﾙｰ｣", "ﾁｬﾝﾌﾟﾙｰ", "これはﾁｬﾝﾌﾟﾙｰだ。", "｢ﾁｬﾝﾌﾟﾙｰ｣と｢ｺｰﾋｰ｣", "ｺｰﾋｰを飲んだ。"};
  for (const std::string device : {std::string(), datagen::buildFolder() + "/fullcard/device"}) {
    datagen::TempDevice sample;
    if (device.empty())
      ASSERT_TRUE(datagen::writeCardWithProgram(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample",
                                                plat::hostPath(sample.card())));
    const datagen::LinesRun run = datagen::runTranslator("jctranslate", device.empty() ? sample.root() : device, text);
    ASSERT_EQ(run.lines.size(), text.size()) << run.errors;
    EXPECT_EQ(run.lines[0], "｢ﾁｬﾝﾌﾟﾙｰ｣");
    EXPECT_EQ(run.lines[1], "ﾁｬﾝﾌﾟﾙｰ");
    EXPECT_NE(run.lines[2].find("ﾁｬﾝﾌﾟﾙｰ"), std::string::npos) << run.lines[2];
    EXPECT_NE(run.lines[3].find("｢ﾁｬﾝﾌﾟﾙｰ｣"), std::string::npos) << run.lines[3];
    EXPECT_EQ(run.lines[3].find("ｺｰﾋｰ"), std::string::npos) << run.lines[3];
    EXPECT_EQ(run.lines[4], "喝了咖啡。");
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("チャンプルー"), std::string::npos) << line;
  }
}

// Every single-kanji word a number's unit can be: the counters of the card's lexicon and the units,
// counters and clock words the runs read after digits. Alone (no number before it) each is a word of
// the sentence, written in the translation: never lost, never left in kana.
void expectUnitWordsAlone(const std::string& deviceRoot, const std::string& lexicon) {
  std::vector<std::string> words;
  for (std::u16string_view w : dbcs::unitWords(dbcs::RunSource::japanese))
    if (w.size() == 1 && w[0] >= 0x4E00 && w[0] <= 0x9FFF) words.push_back(plat::wideToUtf8(w));
  std::istringstream in(lexicon);
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == 3 && line.compare(tab + 1, 5, "14.3.") == 0 && static_cast<unsigned char>(line[0]) >= 0xE4 &&
        std::find(words.begin(), words.end(), line.substr(0, 3)) == words.end())
      words.push_back(line.substr(0, 3));
  }
  ASSERT_GT(words.size(), 20u);
  static constexpr std::string_view kFrames[] = {"%です。", "%を見た。", "この%は大きい。"};
  std::vector<std::string> text;
  for (std::string_view frame : kFrames) {
    const std::size_t at = frame.find('%');
    text.push_back(std::string(frame.substr(0, at)) + std::string(frame.substr(at + 1)));
    for (const std::string& w : words) text.push_back(std::string(frame.substr(0, at)) + w + std::string(frame.substr(at + 1)));
  }
  const datagen::LinesRun run = datagen::runTranslator("jctranslate", deviceRoot, text);
  ASSERT_EQ(run.lines.size(), text.size()) << run.errors;
  const auto kanaIn = [](const std::string& line) {
    for (char16_t c : plat::utf8ToWide(line))
      if (c >= 0x3041 && c <= 0x30FA) return true;
    return false;
  };
  for (std::size_t f = 0; f < std::size(kFrames); ++f) {
    const std::size_t base = f * (words.size() + 1);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string& out = run.lines[base + 1 + i];
      EXPECT_NE(out, run.lines[base]) << text[base + 1 + i] << ": the word is lost";
      EXPECT_FALSE(kanaIn(out)) << text[base + 1 + i] << " -> " << out;
    }
  }
}

TEST(TextRuns, UnitWordsAloneAreWrittenOnBothCards) {
  datagen::TempDevice device;
  const std::string sample = std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample";
  ASSERT_TRUE(datagen::writeCardWithProgram(sample, plat::hostPath(device.card())));
  expectUnitWordsAlone(device.root(), tools::readFile(sample + "/jc/lexicon.txt"));
  expectUnitWordsAlone(datagen::buildFolder() + "/fullcard/device",
                       tools::readFile(datagen::buildFolder() + "/fullcard/source/jc/lexicon.txt"));
}

}  // namespace
