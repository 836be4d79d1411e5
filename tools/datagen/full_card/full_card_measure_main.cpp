// Measures the full card's translations of frequent words, each way: 200 words drawn at random
// (seeded) from the 2,000 most frequent, with the card's translation, the check through English and
// the grade given by hand.
//   full_card_measure CARD-SOURCE FULL-LISTS GRADED WORD-LIST IPA-CSV EDICT CEDICT SEED OUT [COUNT [FIRST-LAST]]
// CARD-SOURCE is the card's readable sources (fullcard/source), FULL-LISTS data/full; the grades are
// read from GRADED/measure_cj.tsv and measure_jc.tsv (data/graded), and written again with every drawn pair to
// OUT/measure_cj.tsv and OUT/measure_jc.tsv ("?" for a pair not graded yet). The tallies go to
// standard output. COUNT draws another number of words (2000: every frequent word, in a random order);
// FIRST-LAST draws from those ranks instead (2001-10000: the words past the 2,000 most frequent);
// "singles" takes the COUNT most frequent single characters each way, in order, graded from
// GRADED/singles_cj.tsv and singles_jc.tsv. A draw from FIRST-LAST is also written bare to
// OUT/draw_cj.tsv and draw_jc.tsv: rank, word and the card's translation a line, nothing else.
// "katakana" draws COUNT loanwords in katakana of the 30,000 most frequent Japanese words, written
// bare to OUT/draw_katakana.tsv. The Japanese words rank as ranks_ja.tsv beside CARD-SOURCE gives them,
// and each drawn word's translation is what the build's cjtranslate or jctranslate prints for it
// alone on the card's device (CARD-SOURCE/../device).
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

#include "tools/common/tool_arguments.h"
#include "tools/common/tool_files.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/full_card_measure.h"
#include "tools/datagen/full_card_ranks.h"
#include "tools/datagen/graded_table.h"

namespace {

// A whole number from `least` to `most`; false otherwise.
bool wholeNumber(const char* text, long least, long most, long& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end && p != text && out >= least && out <= most;
}

}  // namespace

int main(int argc, char** argv) {
  if (!tools::argumentsFit(argc, argv, 9, 11,
                           "CARD-SOURCE FULL-LISTS GRADED WORD-LIST IPA-CSV EDICT CEDICT SEED OUT [COUNT [FIRST-LAST|singles|katakana]]"))
    return tools::kUsageExit;
  const std::string card = argv[1], lists = argv[2], gradedDir = argv[3], out = argv[9];
  const char* countArg = argc > 10 ? argv[10] : nullptr;
  const char* rangeArg = argc > 11 ? argv[11] : nullptr;
  const std::string paths[] = {card + "/cj/words.txt", card + "/jc/lexicon.txt", argv[4], argv[5], argv[6], argv[7],
                               lists + "/tags.txt", lists + "/conjugations.txt", card + "/../ranks_ja.tsv"};
  std::string text[9];
  for (int i = 0; i < 9; ++i) {
    if (!tools::readFile(paths[i], text[i])) {
      std::fprintf(stderr, "full_card_measure: cannot read %s\n", paths[i].c_str());
      return 1;
    }
  }
  std::map<std::string, datagen::FullTag> tags;
  std::map<std::string, datagen::FullConjugation> conjugations;
  std::vector<std::string> ranks;
  std::string error;
  if (!datagen::parseFullTags(text[6], tags, &error) || !datagen::parseFullConjugations(text[7], conjugations, &error)) {
    std::fprintf(stderr, "full_card_measure: %s\n", error.c_str());
    return 1;
  }
  if (!datagen::parseJapaneseRanks(text[8], ranks, &error)) {
    std::fprintf(stderr, "full_card_measure: %s: %s\n", paths[8].c_str(), error.c_str());
    return 1;
  }
  long seed = 0, drawn = 200;
  if (!wholeNumber(argv[8], 0, 4294967295L, seed)) {
    std::fprintf(stderr, "full_card_measure: SEED must be a whole number, not %s\n", argv[8]);
    return tools::kUsageExit;
  }
  const bool singles = rangeArg && std::string(rangeArg) == "singles";
  const bool katakana = rangeArg && std::string(rangeArg) == "katakana";
  int first = 1, last = singles ? 5000 : katakana ? 30000 : datagen::kFrequentWords;
  if (rangeArg && !singles && !katakana && (std::sscanf(rangeArg, "%d-%d", &first, &last) != 2 || first < 1 || last < first)) {
    std::fprintf(stderr, "full_card_measure: FIRST-LAST must be two ranks, 2001-10000\n");
    return tools::kUsageExit;
  }
  if (countArg && !wholeNumber(countArg, 1, last - first + 1, drawn)) {
    std::fprintf(stderr, "full_card_measure: COUNT must lie in 1..%d\n", last - first + 1);
    return tools::kUsageExit;
  }
  // The grades given so far, each file checked whole.
  const std::string graded = singles ? "/singles_" : "/measure_";
  std::string grades[2];
  for (int i = 0; i < 2; ++i) {
    const std::string path = gradedDir + graded + (i ? "jc.tsv" : "cj.tsv");
    datagen::GradedTable table;
    if (!tools::readFile(path, grades[i]) || !datagen::parseGradedTable(grades[i], path, table, &error)) {
      std::fprintf(stderr, "full_card_measure: %s\n", grades[i].empty() ? ("cannot read " + path).c_str() : error.c_str());
      return 1;
    }
  }
  datagen::JapaneseIndex japanese;
  datagen::addJapaneseEntries(text[3], japanese);
  const auto edict = datagen::parseEdict(text[4]);
  const auto cedict = datagen::parseCedict(text[5]);
  const auto list = datagen::parseChineseWordList(text[2]);
  const int n = static_cast<int>(drawn);
  const unsigned draw = static_cast<unsigned>(seed);
  auto cj = singles    ? datagen::measureChineseSingles(text[0], list, tags, edict, cedict, n)
            : katakana ? std::vector<datagen::MeasuredWord>{}
                       : datagen::measureChinese(text[0], list, tags, edict, cedict, last, n, draw, first - 1);
  auto jc = singles ? datagen::measureJapaneseSingles(text[1], japanese, edict, cedict, n)
                    : datagen::measureJapanese(text[1], japanese, conjugations, edict, cedict, ranks, last, n, draw,
                                               first - 1, katakana);
  // Each way, what the translator prints for each word alone on the card's device.
  if (!singles) {
    const std::string device = card + "/../device";
    for (auto [program, words, chinese] : {std::tuple{"cjtranslate", &cj, true}, std::tuple{"jctranslate", &jc, false}}) {
      if (words->empty()) continue;
      std::vector<std::string> drawnWords;
      for (const auto& m : *words) drawnWords.push_back(m.word);
      const datagen::LinesRun run = datagen::runTranslator(program, device, drawnWords);
      // Status 1 is a line not translated (a word that gives nothing), still a line of its own.
      if ((run.status != 0 && run.status != 1) || run.lines.size() != drawnWords.size()) {
        std::fprintf(stderr, "full_card_measure: %s on %s printed %zu lines for %zu words (status %d)\n%s", program,
                     device.c_str(), run.lines.size(), drawnWords.size(), run.status, run.errors.c_str());
        return 1;
      }
      datagen::takePrinted(*words, run.lines, edict, cedict, chinese);
    }
  }
  datagen::applyGrades(grades[0], cj);
  datagen::applyGrades(grades[1], jc);
  const std::string head = "# word\ttranslation\tcheck through English\tgrade (right, rough, wrong; none)\n";
  if (!tools::writeFile(out + graded + "cj.tsv", head + datagen::gradeLines(cj)) ||
      !tools::writeFile(out + graded + "jc.tsv", head + datagen::gradeLines(jc))) {
    std::fprintf(stderr, "full_card_measure: cannot write to %s\n", out.c_str());
    return 1;
  }
  // A draw from other ranks is also written bare, for a grader who sees nothing but it.
  if (katakana && !tools::writeFile(out + "/draw_katakana.tsv", datagen::drawLines(jc))) {
    std::fprintf(stderr, "full_card_measure: cannot write to %s\n", out.c_str());
    return 1;
  }
  if (rangeArg && !singles && !katakana &&
      (!tools::writeFile(out + "/draw_cj.tsv", datagen::drawLines(cj)) ||
       !tools::writeFile(out + "/draw_jc.tsv", datagen::drawLines(jc)))) {
    std::fprintf(stderr, "full_card_measure: cannot write to %s\n", out.c_str());
    return 1;
  }
  if (!katakana) std::printf("Chinese to Japanese, seed %u: %s\n", draw, datagen::tally(cj).c_str());
  std::printf("Japanese to Chinese, seed %u: %s\n", draw, datagen::tally(jc).c_str());
  return 0;
}
