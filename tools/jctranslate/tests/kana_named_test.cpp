// Every piece of kana jctranslate leaves in its Chinese is named on standard error for its line:
// over the pinned sentences, the paradigm table and the benchmark's everyday text on both cards,
// and on a sentence whose katakana word the sample card lacks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/device.h"
#include "tools/common/tool_files.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/jp_paradigm.h"
#include "tools/datagen/pinned_sentences.h"
#include "tools/datagen/temp_device.h"

namespace {

namespace fs = std::filesystem;

bool isKana(char16_t c) { return (c >= 0x3041 && c <= 0x30FF && c != 0x30FB) || (c >= 0xFF66 && c <= 0xFF9F); }

// The runs of kana in a line (UTF-8 each).
std::vector<std::string> kanaRuns(const std::string& line) {
  const std::u16string w = plat::utf8ToWide(line);
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < w.size();) {
    if (!isKana(w[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < w.size() && isKana(w[end])) ++end;
    runs.push_back(plat::wideToUtf8(w.substr(i, end - i)));
    i = end;
  }
  return runs;
}

struct Named {
  std::vector<std::string> lines;         // translations
  std::map<int, std::string> errorsByLine;  // standard error, by input line number (from 1)
  int kanaLines = 0;                       // lines that hold kana
};

Named translate(const std::string& device, const std::vector<std::string>& input) {
  Named out;
  std::string tmpl = (fs::temp_directory_path() / "jc-kana-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return out;
  const std::string program = tmpl;
  datagen::linkOrCopy(datagen::binFolder() + "/jctranslate", program + "/jctranslate");
  datagen::linkOrCopy(datagen::binFolder() + "/Synparse.so", program + "/Synparse.so");
  const std::string command =
      "SUITE_DEVICE_ROOT=" + datagen::shellQuoted(device) + " " + datagen::shellQuoted(program + "/jctranslate");
  datagen::LinesRun run = datagen::runOnLines(command, program, input);
  fs::remove_all(program);
  out.lines = run.lines;
  std::istringstream errors(run.errors);
  for (std::string e; std::getline(errors, e);) {
    int n = 0;
    if (std::sscanf(e.c_str(), "jctranslate: line %d", &n) == 1) out.errorsByLine[n] += e + "\n";
  }
  return out;
}

// Each kana run of each translation appears in what standard error says of its line.
void expectKanaNamed(const std::string& device, const std::vector<std::string>& input, const char* what) {
  const Named n = translate(device, input);
  ASSERT_EQ(n.lines.size(), input.size()) << what;
  int withKana = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const std::vector<std::string> runs = kanaRuns(n.lines[i]);
    if (!runs.empty()) ++withKana;
    const auto said = n.errorsByLine.find(static_cast<int>(i) + 1);
    for (const std::string& run : runs)
      EXPECT_TRUE(said != n.errorsByLine.end() && said->second.find(run) != std::string::npos)
          << what << ": " << input[i] << " -> " << n.lines[i] << ": " << run << " not named";
  }
  std::printf("%s: %zu lines, %d with kana, all named\n", what, input.size(), withKana);
}

std::vector<std::string> pinnedInputs(const char* table) {
  std::vector<datagen::PinnedSentence> cases;
  std::string why;
  EXPECT_TRUE(datagen::readPinnedSentencesFile(datagen::pinnedTablesFolder(SUITE_TEST_SOURCE_DIR) + "/" + table, cases, &why))
      << why;
  std::vector<std::string> lines;
  for (const auto& k : cases) lines.push_back(k.input);
  return lines;
}

// The everyday and news text of the analysis benchmark, one sentence a line.
std::vector<std::string> benchInputs() {
  std::vector<std::string> lines;
  std::istringstream in(tools::readFile(std::string(SUITE_TEST_SOURCE_DIR) + "/data/full/bench_ja.txt"));
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#') lines.push_back(l);
  EXPECT_GE(lines.size(), 20u);
  return lines;
}

std::vector<std::string> paradigmInputs(const std::string& lexicon) {
  std::vector<std::string> lines;
  for (const auto& r : datagen::paradigmRows(lexicon, 3)) lines.push_back(r.sentence);
  return lines;
}

TEST(KanaNamed, SampleCard) {
  datagen::TempDevice device;
  ASSERT_TRUE(datagen::writeCardWithProgram(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample", plat::hostPath(device.card())));
  // ラーメン is no word of the sample card: it stays, and is named.
  const Named one = translate(device.root(), {"ラーメンを食べる。", "私は本を読む。"});
  ASSERT_EQ(one.lines.size(), 2u);
  ASSERT_FALSE(kanaRuns(one.lines[0]).empty()) << one.lines[0];
  ASSERT_TRUE(one.errorsByLine.count(1));
  EXPECT_NE(one.errorsByLine.at(1).find("ラ"), std::string::npos) << one.errorsByLine.at(1);
  EXPECT_FALSE(one.errorsByLine.count(2)) << one.errorsByLine.at(2);
  expectKanaNamed(device.root(), pinnedInputs("jc_sample.tsv"), "jc_sample.tsv");
  expectKanaNamed(device.root(), paradigmInputs(tools::readFile(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample/jc/lexicon.txt")),
                  "paradigm table, sample card");
  expectKanaNamed(device.root(), benchInputs(), "bench_ja.txt, sample card");
}

TEST(KanaNamed, FullCard) {
  const std::string build = datagen::buildFolder();
  const std::string device = build + "/fullcard/device";
  ASSERT_TRUE(fs::exists(device + "/Card/Talvenro/Chinese/LindqvarDic/JCSystemdic")) << device;
  expectKanaNamed(device, pinnedInputs("jc_full.tsv"), "jc_full.tsv");
  expectKanaNamed(device, paradigmInputs(tools::readFile(build + "/fullcard/source/jc/lexicon.txt")), "paradigm table, full card");
  expectKanaNamed(device, benchInputs(), "bench_ja.txt, full card");
}

}  // namespace
