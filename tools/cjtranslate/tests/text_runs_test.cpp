// Runs that are not words (numbers, dates, times, phone numbers, percentages, URLs, mail addresses,
// Latin words) put at random places into sentences of each card's words: the translation keeps
// each run whole and in order, and the number of sentences.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/device.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/pinned_sentences.h"
#include "tools/datagen/temp_device.h"
#include "tools/datagen/text_run_lines.h"

namespace {

// Characters after which a noun may stand: the pronouns (their subject or possessor), 的 and 是.
constexpr std::string_view kWordEnds = "我你他她它们的是";

// A verb of thinking or saying that puts the clause after it first (我觉得这个很好 これはとてもよいと私は思う):
// runs before and after it change their order by design.
bool reordersItsClause(const datagen::PinnedSentence& k) {
  if (k.expected.find("と") == std::string::npos) return false;
  for (const char* verb : {"觉得", "认为", "说", "表示", "称", "听说"}) {
    if (k.input.find(verb) != std::string::npos) return true;
  }
  return false;
}

// The inputs of a pinned table that hold no Latin letter or digit and end in a full stop.
std::vector<std::string> plainSentences(const std::string& table) {
  std::vector<datagen::PinnedSentence> cases;
  std::vector<std::string> out;
  if (!datagen::readPinnedSentencesFile(datagen::pinnedTablesFolder(SUITE_TEST_SOURCE_DIR) + "/" + table, cases)) return out;
  for (const auto& k : cases) {
    bool plain = k.input.size() > 3 && k.input.compare(k.input.size() - 3, 3, "。") == 0;
    for (char c : k.input) plain = plain && !std::isalnum(static_cast<unsigned char>(c));
    if (plain && k.input.find("\xEF\xBC") == std::string::npos && !reordersItsClause(k)) out.push_back(k.input);
  }
  return out;
}

// Generated lines through cjtranslate on a device; the faults, one a line, after the count.
void expectRunsKept(const std::string& deviceRoot, const std::string& table, std::uint64_t seed) {
  const std::vector<std::string> sentences = plainSentences(table);
  ASSERT_GT(sentences.size(), 20u) << table;
  const std::vector<datagen::RunLine> lines = datagen::makeRunLines(sentences, true, kWordEnds, "", 2000, seed);
  std::vector<std::string> text;
  for (const auto& l : lines) text.push_back(l.line);
  const datagen::LinesRun run = datagen::runTranslator("cjtranslate", deviceRoot, text);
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
  expectRunsKept(device.root(), "cj_sample.tsv", 77);
}

TEST(TextRuns, FullCardKeepsEveryRunInPlace) {
  const std::string device = datagen::buildFolder() + "/fullcard/device";
  ASSERT_TRUE(std::filesystem::exists(device + "/Card/Talvenro/Chinese/LindqvarDic/CJSYSTEMDIC/cwcdic.dic")) << device;
  expectRunsKept(device, "cj_full.tsv", 78);
}

// A number with its unit, counter or clock word, in sentence frames: the run as the other language
// writes it, whole and once.
void expectUnitsKept(const std::string& deviceRoot) {
  const std::vector<datagen::RunLine> lines = datagen::makeUnitLines(true);
  std::vector<std::string> text;
  for (const auto& l : lines) text.push_back(l.line);
  const datagen::LinesRun run = datagen::runTranslator("cjtranslate", deviceRoot, text);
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
  ASSERT_TRUE(std::filesystem::exists(device + "/Card/Talvenro/Chinese/LindqvarDic/CJSYSTEMDIC/cwcdic.dic")) << device;
  expectUnitsKept(device);
}

// Quantities in sentence frames: each written whole and once in the other language's use, none of
// the source's unit words left.
void expectQuantitiesWritten(const std::string& deviceRoot) {
  static constexpr std::string_view kSourceWords[] = {"块", "毛", "斤", "折", "角"};
  const std::vector<datagen::RunLine> lines = datagen::makeQuantityLines(true);
  std::vector<std::string> text;
  for (const auto& l : lines) text.push_back(l.line);
  const datagen::LinesRun run = datagen::runTranslator("cjtranslate", deviceRoot, text);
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
    text.push_back("真的" + marks);
  }
  const datagen::LinesRun run = datagen::runTranslator("cjtranslate", deviceRoot, text);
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
  const std::vector<datagen::CarriedLine> lines = datagen::makeCarriedLines({"|我读了|书|。", "|他|去了|学校|。", "|猫|喝|水|。"}, {"😀", "✓", "♫"});
  struct AsNoun {
    std::string line, withNoun;
  };
  const std::vector<AsNoun> kanji = {{"我看了伀。", "我看了猫。"}, {"伀喝水。", "猫喝水。"}};
  std::vector<std::string> text;
  for (const auto& l : lines) text.push_back(l.line);
  for (const auto& l : lines) text.push_back(l.plain);
  for (const auto& k : kanji) text.push_back(k.line);
  for (const auto& k : kanji) text.push_back(k.withNoun);
  const datagen::LinesRun run = datagen::runTranslator("cjtranslate", deviceRoot, text);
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

}  // namespace
