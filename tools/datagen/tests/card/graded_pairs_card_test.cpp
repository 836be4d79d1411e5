// The pairs graded by hand in data/graded are the pairs of the full card as written: every word of
// every graded word file keeps a pair it was graded right or rough for, or no pair where every pair
// it was graded for is wrong, or where the word's last grade (a grade redone) is of no pair ("-"
// graded none or wrong). A card pair never graded, a pair graded wrong, or a word that lost the
// pair graded for it is a fault, unless data/full/graded_pairs_differing.tsv names that very card
// pair, waiting for its grade or kept with its reason (a stale line there is a fault too).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/core/codepage.h"
#include "tools/common/tool_files.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/full_card_measure.h"
#include "tools/datagen/full_card_ranks.h"
#include "tools/datagen/full_card_sources.h"
#include "tools/datagen/graded_table.h"

namespace {

namespace fs = std::filesystem;

std::string read(const std::string& path) {
  std::string text;
  EXPECT_TRUE(tools::readFile(path, text)) << path;
  return text;
}

// How a graded word takes its card pair: the first rendering of its cj/words.txt line; the Chinese
// of its jc/lexicon.txt line (a stem by its conjugation); of a single kanji's line as a word; what
// jctranslate prints for the word alone.
enum class Reading { kChinese, kLexicon, kSingle, kPrinted };

struct GradedWord {
  std::string file, word;
  Reading reading = Reading::kChinese;
  std::map<std::string, std::string> grades;  // graded pair -> grade
  std::string last;                            // the pair of the word's last graded line ("-" none)
};

// The graded word files and how each is read; a ranks file says its side on each line.
std::vector<std::pair<std::string, Reading>> gradedFiles(const std::string& folder) {
  std::vector<std::pair<std::string, Reading>> files = {
      {"measure_cj.tsv", Reading::kChinese}, {"singles_cj.tsv", Reading::kChinese},
      {"measure_jc.tsv", Reading::kLexicon}, {"singles_jc.tsv", Reading::kSingle},
      {"loanwords_jc.tsv", Reading::kLexicon}, {"jc_pairs_then_graded.tsv", Reading::kLexicon},
      {"jc_single_kanji_graded.tsv", Reading::kPrinted}, {"jc_words_names_read_whole_2026-12-13.tsv", Reading::kLexicon},
      {"jc_words_kanji_pairs_cut_2026-12-13.tsv", Reading::kLexicon}, {"jc_words_zai_maru_2026-12-13.tsv", Reading::kLexicon}};
  std::set<std::string> ranks;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind("ranks_past_10000_", 0) == 0) ranks.insert(e.path().filename().string());
  for (const std::string& name : ranks) files.emplace_back(name, Reading::kPrinted);
  return files;
}

std::vector<GradedWord> readGradedWords(const std::string& folder) {
  std::map<std::pair<std::string, std::string>, GradedWord> byWord;
  for (const auto& [name, reading] : gradedFiles(folder)) {
    datagen::GradedTable table;
    std::string error;
    EXPECT_TRUE(datagen::parseGradedTable(read(folder + "/" + name), name, table, &error)) << error;
    const int word = table.column("word"), translation = table.column("translation"), grade = table.column("grade"),
              side = table.column("side");
    EXPECT_TRUE(word >= 0 && translation >= 0 && grade >= 0) << name;
    if (word < 0 || translation < 0 || grade < 0) continue;
    for (const datagen::GradedRow& row : table.rows) {
      Reading r = reading;
      if (side >= 0) r = row.fields[side] == "cj" ? Reading::kChinese : Reading::kPrinted;
      GradedWord& g = byWord[{name, row.fields[word]}];
      g.file = name;
      g.word = row.fields[word];
      g.reading = r;
      // A pair graded again (a later line) takes its new grade.
      g.grades[row.fields[translation]] = row.fields[grade];
      g.last = row.fields[translation];
    }
  }
  std::vector<GradedWord> out;
  for (auto& [key, g] : byWord) out.push_back(std::move(g));
  return out;
}

// "file<TAB>word<TAB>card pair<TAB>why": the card pairs of graded words that differ from their grades,
// waiting for a grade ("to grade ...") or kept for a reason ("kept: ...").
std::set<std::tuple<std::string, std::string, std::string>> waitingPairs(const std::string& path) {
  std::set<std::tuple<std::string, std::string, std::string>> out;
  datagen::eachContentLine(read(path), [&](int number, std::string_view line) {
    const auto f = datagen::splitOn(line, '\t');
    EXPECT_EQ(f.size(), 4u) << path << ":" << number;
    if (f.size() == 4) {
      EXPECT_TRUE(f[3].rfind("to grade", 0) == 0 || f[3].rfind("kept: ", 0) == 0) << path << ":" << number;
    }
    if (f.size() >= 3) {
      EXPECT_TRUE(out.emplace(f[0], f[1], f[2]).second) << path << ":" << number << " twice";
    }
  });
  return out;
}

// Why a word's card pair breaks its grades, or nullptr.
const char* fault(const GradedWord& g, const std::string& pair) {
  if (pair.empty()) {
    if (g.last == datagen::kNoTranslation) return nullptr;  // graded again as it stands now
    for (const auto& [graded, grade] : g.grades)
      if (grade != "wrong") return "no pair, though a pair was graded right or rough";
    return nullptr;
  }
  auto it = g.grades.find(pair);
  if (it == g.grades.end()) return "a pair never graded";
  return it->second == "wrong" ? "a pair graded wrong" : nullptr;
}

// A grade redone as no pair holds for no pair only while it is the word's last grade; a pair never
// graded still fails.
TEST(GradedPairs, AGradeOfNoPairHoldsOnlyForNoPair) {
  GradedWord redone{"r.tsv", "シート", Reading::kPrinted, {{"座位", "rough"}, {"-", "none"}}, "-"};
  EXPECT_EQ(fault(redone, ""), nullptr);
  EXPECT_EQ(fault(redone, "座位"), nullptr);
  EXPECT_NE(fault(redone, "床单"), nullptr);
  GradedWord pairedSince = redone;
  pairedSince.last = "座位";
  EXPECT_NE(fault(pairedSince, ""), nullptr);
  GradedWord never{"r.tsv", "シート", Reading::kPrinted, {{"座位", "rough"}}, "座位"};
  EXPECT_NE(fault(never, ""), nullptr);
  GradedWord allWrong{"r.tsv", "おい", Reading::kPrinted, {{"い", "wrong"}}, "い"};
  EXPECT_EQ(fault(allWrong, ""), nullptr);
  EXPECT_NE(fault(allWrong, "い"), nullptr);
}

TEST(GradedPairs, EveryGradedWordKeepsAPairGradedForIt) {
  const std::string build = datagen::buildFolder();
  const std::string source = build + "/fullcard/source", device = build + "/fullcard/device";
  ASSERT_TRUE(fs::exists(source + "/cj/words.txt")) << source;
  const std::string full = SUITE_TEST_SOURCE_DIR "/data/full", graded = SUITE_TEST_SOURCE_DIR "/data/graded";
  const std::string words = read(source + "/cj/words.txt"), lexicon = read(source + "/jc/lexicon.txt");
  std::map<std::string, datagen::FullConjugation> conjugations;
  ASSERT_TRUE(datagen::parseFullConjugations(read(full + "/conjugations.txt"), conjugations));
  datagen::JapaneseIndex japanese;
  datagen::addJapaneseEntries(read(build + "/fullcard/ipadic.csv"), japanese);

  const std::vector<GradedWord> gradedWords = readGradedWords(graded);
  ASSERT_GT(gradedWords.size(), 8000u);
  const auto chinese = datagen::cardPairsCj(words);
  const datagen::CardPairsJc pairsJc(lexicon);
  std::map<std::string, std::string> singles;
  for (const datagen::MeasuredWord& m : datagen::measureJapaneseSingles(lexicon, japanese, {}, {}, 1 << 20))
    singles[m.word] = m.translation;
  // The printed words, each alone on a line through the translator on the card's device.
  std::vector<std::string> printedWords;
  for (const GradedWord& g : gradedWords)
    if (g.reading == Reading::kPrinted) printedWords.push_back(g.word);
  const datagen::LinesRun run = datagen::runTranslator("jctranslate", device, printedWords);
  ASSERT_TRUE(run.status == 0 || run.status == 1) << run.errors;
  ASSERT_EQ(run.lines.size(), printedWords.size()) << run.errors;
  std::map<std::string, std::string> printed;
  for (std::size_t i = 0; i < printedWords.size(); ++i) printed[printedWords[i]] = run.lines[i];

  auto waiting = waitingPairs(full + "/graded_pairs_differing.tsv");
  int differ = 0, listed = 0;
  for (const GradedWord& g : gradedWords) {
    std::string pair;
    switch (g.reading) {
      case Reading::kChinese:
        if (auto it = chinese.find(g.word); it != chinese.end()) pair = it->second;
        break;
      case Reading::kLexicon: pair = pairsJc.of(g.word, japanese, conjugations); break;
      case Reading::kSingle:
        pair = singles.count(g.word) ? singles[g.word] : pairsJc.of(g.word, japanese, conjugations);
        break;
      case Reading::kPrinted:
        // A word printed as it stands has no pair, unless its characters were graded as its pair
        // and not graded again as none since.
        pair = printed[g.word];
        if (pair == g.word && (!g.grades.count(pair) || g.last == datagen::kNoTranslation)) pair.clear();
        break;
    }
    const char* why = fault(g, pair);
    if (!why) continue;
    ++differ;
    std::printf("differs\t%s\t%s\t%s\t%s\n", g.file.c_str(), g.word.c_str(), pair.empty() ? "-" : pair.c_str(), why);
    if (waiting.erase({g.file, g.word, pair.empty() ? "-" : pair})) {
      ++listed;
      continue;
    }
    ADD_FAILURE() << g.file << ": " << g.word << " -> " << (pair.empty() ? "(none)" : pair) << ": " << why;
  }
  for (const auto& [file, word, pair] : waiting)
    ADD_FAILURE() << "graded_pairs_differing.tsv: " << file << " " << word << " " << pair
                  << " is no longer the card's pair of a word that differs from its grades";
  std::printf("%zu graded words: %d differ from their grades, %d of them listed with why\n", gradedWords.size(),
              differ, listed);
}

}  // namespace

namespace {

// Japanese words an earlier card paired and this one leaves without a pair, each listed with why:
// a listed word has no lexicon line and prints alone as it stands or with kana, and a pair graded
// wrong says so in its grade.
TEST(GradedPairs, WordsListedWithoutAPairHaveNone) {
  const std::string build = datagen::buildFolder();
  const std::string source = build + "/fullcard/source", device = build + "/fullcard/device";
  ASSERT_TRUE(fs::exists(source + "/jc/lexicon.txt")) << source;
  const std::string full = SUITE_TEST_SOURCE_DIR "/data/full";
  std::map<std::string, datagen::FullConjugation> conjugations;
  ASSERT_TRUE(datagen::parseFullConjugations(read(full + "/conjugations.txt"), conjugations));
  datagen::JapaneseIndex japanese;
  datagen::addJapaneseEntries(read(build + "/fullcard/ipadic.csv"), japanese);
  const datagen::CardPairsJc pairs(read(source + "/jc/lexicon.txt"));

  const std::string path = full + "/jc_words_left_without_pair.tsv";
  std::vector<std::string> words;
  std::set<std::string> seen;
  datagen::eachContentLine(read(path), [&](int number, std::string_view line) {
    const auto f = datagen::splitOn(line, '\t');
    ASSERT_EQ(f.size(), 4u) << path << ":" << number;
    EXPECT_TRUE(seen.insert(f[0]).second) << path << ":" << number << ": " << f[0] << " twice";
    EXPECT_FALSE(f[1].empty() || f[2].empty()) << path << ":" << number;
    EXPECT_TRUE(f[3] == "-" || f[3] == "right" || f[3] == "rough" || f[3] == "wrong") << path << ":" << number;
    if (f[2].find("graded wrong") != std::string::npos) {
      EXPECT_EQ(f[3], "wrong") << path << ":" << number;
    }
    EXPECT_EQ(pairs.of(f[0], japanese, conjugations), "") << path << ":" << number << ": " << f[0] << " has a pair";
    words.push_back(f[0]);
  });
  ASSERT_GT(words.size(), 100u);
  const datagen::LinesRun run = datagen::runTranslator("jctranslate", device, words);
  ASSERT_TRUE(run.status == 0 || run.status == 1) << run.errors;
  ASSERT_EQ(run.lines.size(), words.size()) << run.errors;
  const auto kana = [](const std::string& s) {
    for (char16_t c : plat::utf8ToWide(s))
      if (c >= 0x3040 && c <= 0x30FF) return true;
    return false;
  };
  int printedAsTheyStand = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const bool none = run.lines[i] == words[i] || kana(run.lines[i]);
    printedAsTheyStand += none;
    EXPECT_TRUE(none) << words[i] << " prints " << run.lines[i] << ": it has a pair now, its line goes";
  }
  std::printf("%zu words listed without a pair, %d printed as they stand or with kana\n", words.size(),
              printedAsTheyStand);
}

}  // namespace
