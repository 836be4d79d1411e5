/*
 * Runs the full card writer end to end on a scratch tree and checks its exit status, its standard
 * error and the files it leaves under card/. WriterFixture copies the repository's sample, lists
 * and graded data into a per-process temporary directory, writes small open sources beside them,
 * and builds the option list each test passes to datagen::fullCardWriter. The tests cover four
 * things: each input is required and named when missing, malformed lists and grades are refused
 * with their file and line, options are validated, and the provenance record and whyText explain
 * what each pass changed.
 */
#include "tools/datagen/full_card_pipeline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Reinterprets the u8 literal's bytes as char, with no conversion, so UTF-8 text compares directly
// with the std::string the writer produces.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Reads in binary so line endings stay exactly as written; a file that cannot be opened gives an
// empty string rather than an error.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before anything reads it.
void writeAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The repository's hand-made lists, grades and sample, and small open sources: 节目 spelt 節目 in
// the IPA dictionary, which the false friends' table pairs 番組.
struct WriterFixture {
  // The process id in the name keeps test processes running at the same time from sharing one
  // directory.
  fs::path root = fs::temp_directory_path() / ("full_card_pipeline_" + std::to_string(::getpid()));
  WriterFixture() {
    // Clearing first removes anything an earlier run left under the same name; the recursive
    // fs::copy calls below would otherwise fail on files that already exist.
    fs::remove_all(root);
    fs::create_directories(root);
    // SUITE_TEST_SOURCE_DIR is the macro naming the source tree the three data directories are
    // copied from.
    const fs::path source(SUITE_TEST_SOURCE_DIR);
    fs::copy(source / "data/sample", root / "sample", fs::copy_options::recursive);
    fs::copy(source / "data/full", root / "lists", fs::copy_options::recursive);
    fs::copy(source / "data/graded", root / "graded", fs::copy_options::recursive);
    // 节目 outranks 电视. The IPA entries give 節目 and 番組, so the false friends' table can replace the
    // character pair 节目-節目 with 番組.
    writeAll(root / "words.txt", utf8(u8"节目 5000 n\n电视 4000 n\n"));
    writeAll(root / "ipadic.csv", utf8(u8"節目,1285,1285,4000,名詞,一般,*,*,*,*,節目,フシメ,フシメ\n"
                                       u8"番組,1285,1285,3000,名詞,一般,*,*,*,*,番組,バングミ,バングミ\n"
                                       u8"電視,1285,1285,9000,名詞,一般,*,*,*,*,電視,デンシ,デンシ\n"));
    // These sources must exist because the writer fails on any missing input, but as empty files
    // they add nothing.
    for (const char* empty : {"variants.txt", "other.txt", "chinese_variants.txt"}) writeAll(root / empty, "");
    writeAll(root / "japanese_forms.txt", utf8(u8"节\t節\n"));
    writeAll(root / "hanzi.txt", utf8(u8"hanzi 节 jie2 weight=1\nhanzi 目 mu4 weight=1\n"));
    // The dictionaries reach the writer only through args(true). The CEDICT line is what gives 节目
    // its reading Jie2Mu4.
    writeAll(root / "edict.txt", utf8(u8"番組 [ばんぐみ] /(n) program (e.g. TV)/programme/(P)/\n"));
    writeAll(root / "cedict.txt", utf8(u8"節目 节目 [jie2 mu4] /program/item (on a program)/\n"));
  }
  ~WriterFixture() { fs::remove_all(root); }
  std::vector<std::string> args(bool english = false) const {
    std::vector<std::string> a = {"--sample", (root / "sample").string(), "--lists", (root / "lists").string(),
                                  "--graded", (root / "graded").string(), "--word-list", (root / "words.txt").string(),
                                  "--ipadic", (root / "ipadic.csv").string(), "--unihan-variants",
                                  (root / "variants.txt").string(), "--unihan-other", (root / "other.txt").string(),
                                  "--chinese-variants", (root / "chinese_variants.txt").string(), "--japanese-forms",
                                  (root / "japanese_forms.txt").string(), "--hanzi", (root / "hanzi.txt").string(),
                                  "--cap=1000", "--out", (root / "card/source").string()};
    // --edict and --cedict are added together because the parser refuses one without the other.
    if (english)
      a.insert(a.end(), {"--edict", (root / "edict.txt").string(), "--cedict", (root / "cedict.txt").string()});
    return a;
  }
  // The writer's status and its standard error.
  std::pair<int, std::string> run(const std::vector<std::string>& a) const {
    // Only standard error is read back, and only its first 4096 bytes; the expectations search
    // that text for substrings.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = datagen::fullCardWriter(a, out, err);
    std::string text(4096, '\0');
    // Rewinding is needed because the file position sits at the end of what the writer wrote;
    // without it fread returns nothing.
    std::rewind(err);
    text.resize(std::fread(text.data(), 1, text.size(), err));
    std::fclose(out);
    std::fclose(err);
    return {status, text};
  }
};

// With every input the writer writes the card and the record beside it; without any one of them
// it writes nothing, fails, and names the file.
TEST(FullCardWriter, EveryInputIsRequired) {
  WriterFixture f;
  // With every input present the run must succeed silently: status 0 and an empty standard error.
  ASSERT_EQ(f.run(f.args(true)), (std::pair<int, std::string>{0, ""}));
  EXPECT_TRUE(fs::exists(f.root / "card/source/cj/words.txt"));
  EXPECT_TRUE(fs::exists(f.root / "card/provenance.tsv"));
  const fs::path inputs[] = {
      "words.txt", "ipadic.csv", "variants.txt", "other.txt", "chinese_variants.txt", "japanese_forms.txt",
      "hanzi.txt", "sample/cj/words.txt", "sample/jc/lexicon.txt", "sample/cj/cjwords.txt", "lists/tags.txt",
      "lists/false_friends.txt", "lists/false_friends_table.tsv", "lists/core.txt", "lists/core_jc.txt",
      "lists/verb_frames.txt", "lists/conjugations.txt", "lists/listed_noentry.txt", "lists/pairs_cj.txt",
      "lists/pairs_jc.txt", "graded/measure_cj.tsv", "graded/measure_jc.tsv", "graded/singles_cj.tsv",
      "graded/singles_jc.tsv", "graded/loanwords_jc.tsv", "edict.txt", "cedict.txt"};
  // Each input is moved aside in turn. The card is removed before the run so the final check sees
  // only what this run wrote.
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    const fs::path path = f.root / input, aside = f.root / "aside";
    fs::rename(path, aside);
    fs::remove_all(f.root / "card");
    const auto [status, message] = f.run(f.args(true));
    // The file is restored before the expectations, so a failing expectation still leaves it in
    // place for the next iteration.
    fs::rename(aside, path);
    EXPECT_EQ(status, 1);
    EXPECT_NE(message.find("cannot read " + path.string()), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(f.root / "card/source"));
  }
}

// A malformed list or grade is refused with its file and line.
TEST(FullCardWriter, MalformedInputsNameTheirLine) {
  WriterFixture f;
  const struct {
    const char* file;
    const char8_t* text;
    const char* message;
  } cases[] = {
      {"lists/tags.txt", u8"n\tN\n", "lists/tags.txt:1: needs tag"},
      {"lists/false_friends_table.tsv", u8"# note\n节目\tzh\n", "lists/false_friends_table.tsv:2: needs word"},
      {"graded/measure_cj.tsv", u8"# word\ttranslation\tcheck\tgrade\n节目\t節目\tagree\tgood\n",
       "graded/measure_cj.tsv:2: grade \"good\""},
      {"graded/singles_jc.tsv", u8"# word\ttranslation\tcheck\tgrade\n県\t县\tmeet\n", "graded/singles_jc.tsv:2: 3 fields"},
      {"lists/pairs_cj.txt", u8"节目\n", "lists/pairs_cj.txt: line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case overwrites one file and expects its message to start with the full path under
    // root, for example root/lists/tags.txt:1: needs tag.
    const fs::path path = f.root / c.file;
    const std::string kept = readAll(path);
    writeAll(path, utf8(c.text));
    const auto [status, message] = f.run(f.args());
    // Restoring the original text keeps every later case to exactly one broken file.
    writeAll(path, kept);
    EXPECT_EQ(status, 1);
    EXPECT_NE(message.find((f.root / c.message).string()), std::string::npos) << message;
  }
}

// Options by name: numbers checked whole, every required option given, the dictionaries together.
TEST(FullCardWriter, OptionsAreChecked) {
  WriterFixture f;
  // Replaces an option's value whether it is a separate argument after the name or written as
  // name=value. --cap uses the second form, as in --cap=1000.
  const auto with = [&](const std::string& name, const std::string& value) {
    auto a = f.args();
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] == name) a[i + 1] = value;
      else if (a[i].rfind(name + "=", 0) == 0) a[i] = name + "=" + value;
    return a;
  };
  // Non-digits, trailing junk, a negative number, zero, an empty value and an overflowing number
  // all exit with 2. Only the empty value gets "needs a value".
  for (const char* cap : {"abc", "12x", "-5", "0", "", "99999999999"}) {
    SCOPED_TRACE(cap);
    const auto [status, message] = f.run(with("--cap", cap));
    EXPECT_EQ(status, 2);
    EXPECT_NE(message.find(std::string(*cap ? "--cap " : "--cap needs a value")), std::string::npos) << message;
  }
  datagen::FullCardOptions options;
  std::string error;
  auto a = f.args();
  // Elements 2 and 3 are "--lists" and its path.
  a.erase(a.begin() + 2, a.begin() + 4);  // --lists
  EXPECT_FALSE(datagen::parseFullCardOptions(a, options, &error));
  EXPECT_EQ(error, "missing --lists");
  a = f.args();
  a.insert(a.end(), {"--edict", "e.txt"});
  EXPECT_FALSE(datagen::parseFullCardOptions(a, options, &error));
  EXPECT_EQ(error, "--edict and --cedict go together: both or neither");
  a = f.args();
  // --out was already given as a separate argument, so the name=value form counts as a second use.
  a.push_back("--out=x");
  EXPECT_FALSE(datagen::parseFullCardOptions(a, options, &error));
  EXPECT_EQ(error, "--out given twice");
  a = f.args();
  a.push_back("extra");
  EXPECT_FALSE(datagen::parseFullCardOptions(a, options, &error));
  EXPECT_EQ(error, "unknown argument extra");
  // cap comes from "--cap=1000"; edict stays empty because args() without english passes no
  // dictionaries.
  ASSERT_TRUE(datagen::parseFullCardOptions(f.args(), options, &error)) << error;
  EXPECT_EQ(options.cap, 1000);
  EXPECT_TRUE(options.edict.empty());
}

// The characters pair 节目 with 節目, which the false friends' table turns into 番組, and CC-CEDICT
// gives it its reading; the record says so with each source's line, and the question of why
// answers from the card and the record.
TEST(FullCardWriter, ProvenanceRecordsWhatAPassChanged) {
  WriterFixture f;
  ASSERT_EQ(f.run(f.args(true)).first, 0);
  const std::string words = readAll(f.root / "card/source/cj/words.txt");
  const std::string lexicon = readAll(f.root / "card/source/jc/lexicon.txt");
  const std::string record = readAll(f.root / "card/provenance.tsv");
  // The leading newline makes the match a whole line, not the tail of another line.
  EXPECT_NE(words.find(utf8(u8"\n节目\tN\\U[N]a[J]\tJie2Mu4\tN,番組,N0000\n")), std::string::npos);
  // Record fields are side, word, old line, new line, pass and source:line. Tabs inside the quoted
  // lines appear as two spaces.
  const std::string table = utf8(u8"cj\t节目\t节目  N\\U[N]a[J]  -  N,節目,N0000\t节目  N\\U[N]a[J]  -  N,番組,N0000\t"
                                 u8"the false friends' table\t"
                                 u8"false_friends_table.tsv:8\n");
  const std::string reading = utf8(u8"cj\t节目\t节目  N\\U[N]a[J]  -  N,番組,N0000\t节目  N\\U[N]a[J]  Jie2Mu4  N,番組,N0000\t"
                                   u8"readings from CC-CEDICT\tcedict.txt:1\n");
  EXPECT_NE(record.find(table), std::string::npos) << record;
  EXPECT_NE(record.find(reading), std::string::npos) << record;
  EXPECT_LT(record.find(table), record.find(reading));  // in the order of the passes
  const std::string why = datagen::whyText(words, lexicon, record, utf8(u8"节目"));
  EXPECT_NE(why.find(utf8(u8"节目  N\\U[N]a[J]  Jie2Mu4  N,番組,N0000\n")), std::string::npos) << why;
  EXPECT_NE(why.find(utf8(u8"  the false friends' table (false_friends_table.tsv:8), cj: 节目  N\\U[N]a[J]  -  N,節目,N0000  ->  ")), std::string::npos)
      << why;
  EXPECT_NE(datagen::whyText(words, lexicon, record, utf8(u8"电视")).find("no pass changed its lines"), std::string::npos);
  // A Japanese verb by its stem and kana ending; a shorter key of other characters is no stem of it.
  const std::string stems = utf8(u8"# Verbs\n閉ま\t2.2.10.0\t=\t关\tV1\t12\n信\t6.1.0.0\t=\t诚信\n");
  // A lexicon key is a stem of a word only when the rest of the word is kana, so 閉ま serves 閉まる. 信
  // does not serve 信心, because 心 is not kana.
  const std::string jcRecord = utf8(u8"# side\tword\told\tnew\tpass\tsource\njc\t閉ま\t-\t閉ま  2.2.10.0  =  关  V1  12\tthe hand pairs\tpairs_jc.txt:3\n");
  EXPECT_EQ(datagen::whyText("", stems, jcRecord, utf8(u8"閉まる")),
            utf8(u8"閉まる\njc/lexicon.txt:2 under \"# Verbs\"\n  閉ま  2.2.10.0  =  关  V1  12\nchanged by the passes:\n"
                 u8"  the hand pairs (pairs_jc.txt:3), jc: -  ->  閉ま  2.2.10.0  =  关  V1  12\n"));
  EXPECT_EQ(datagen::whyText("", stems, jcRecord, utf8(u8"信心")).find(utf8(u8"诚信")), std::string::npos);
}

}  // namespace
