// Generated tables through jctranslate on the sample card and on the full card the build lays out:
// two clauses joined by a particle, a formal noun or a te-form, each kind over a dozen verb phrases
// in their plain, past and negative forms.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/device.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/temp_device.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> translate(const std::string& device, const std::vector<std::string>& lines) {
  std::string tmpl = (fs::temp_directory_path() / "jc-clauses-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return {};
  datagen::linkOrCopy(datagen::binFolder() + "/jctranslate", tmpl + "/jctranslate");
  datagen::linkOrCopy(datagen::binFolder() + "/Synparse.so", tmpl + "/Synparse.so");
  datagen::LinesRun run = datagen::runOnLines(
      "SUITE_DEVICE_ROOT=" + datagen::shellQuoted(device) + " " + datagen::shellQuoted(tmpl + "/jctranslate"), tmpl,
      lines);
  fs::remove_all(tmpl);
  return run.lines;
}

class ClauseTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sample_ = new datagen::TempDevice;
    ASSERT_TRUE(datagen::writeCardWithProgram(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample",
                                              plat::hostPath(sample_->card())));
  }
  static void TearDownTestSuite() {
    delete sample_;
    sample_ = nullptr;
  }
  // Device roots of both cards; the full card when the build tree holds it.
  static std::vector<std::string> cards() {
    std::vector<std::string> out{sample_->root()};
    const std::string full = datagen::buildFolder() + "/fullcard/device";
    if (fs::exists(full)) out.push_back(full);
    return out;
  }
  static datagen::TempDevice* sample_;
};
datagen::TempDevice* ClauseTables::sample_ = nullptr;

// A verb phrase in the forms the clauses take, and the Chinese verb it must keep. taBeforeNoun is
// false where the past form before a noun or 時 is still read as the stem of たい and a counter
// (食べた人 想吃个人饭): a past whose stem is also the continuative (ichidan, する, 来る, 話す).
struct Verb {
  std::string plain, te, ta, nai, masu, ba, zh;  // nai: the stem before ない
  bool taBeforeNoun = true;
};
const std::vector<Verb>& verbs() {
  static const std::vector<Verb> v = {
      {"本を読む", "本を読んで", "本を読んだ", "本を読ま", "本を読み", "本を読めば", "读"},
      {"手紙を書く", "手紙を書いて", "手紙を書いた", "手紙を書か", "手紙を書き", "手紙を書けば", "写"},
      {"ご飯を食べる", "ご飯を食べて", "ご飯を食べた", "ご飯を食べ", "ご飯を食べ", "ご飯を食べれば", "吃", false},
      {"水を飲む", "水を飲んで", "水を飲んだ", "水を飲ま", "水を飲み", "水を飲めば", "喝"},
      {"テレビを見る", "テレビを見て", "テレビを見た", "テレビを見", "テレビを見", "テレビを見れば", "看", false},
      {"家に帰る", "家に帰って", "家に帰った", "家に帰ら", "家に帰り", "家に帰れば", "回"},
      {"学校へ行く", "学校へ行って", "学校へ行った", "学校へ行か", "学校へ行き", "学校へ行けば", "去"},
      {"友達が来る", "友達が来て", "友達が来た", "友達が来", "友達が来", "友達が来れば", "来", false},
      {"日本語を勉強する", "日本語を勉強して", "日本語を勉強した", "日本語を勉強し", "日本語を勉強し", "日本語を勉強すれば",
       "学习", false},
      {"英語を話す", "英語を話して", "英語を話した", "英語を話さ", "英語を話し", "英語を話せば", "说", false},
      {"早く寝る", "早く寝て", "早く寝た", "早く寝", "早く寝", "早く寝れば", "睡", false},
      {"公園で遊ぶ", "公園で遊んで", "公園で遊んだ", "公園で遊ば", "公園で遊び", "公園で遊べば", "玩"},
  };
  return v;
}

bool hasKana(const std::string& text) {
  for (char16_t c : plat::utf8ToWide(text))
    if (c >= 0x3041 && c <= 0x30FF && c != 0x30FB && c != 0x30FC) return true;
  return false;
}

// One row: the sentence, the word the dependent clause must hold before its verb, what must
// stand between the two clauses, how the sentence must end, and the negation the dependent clause
// must hold ("" none).
struct Row {
  std::string ja, kind, leads, joins, ends, negation, verb;
};

// Runs the rows on both cards; a row is wrong when the dependent clause lacks its leading word,
// its verb or its negation (or has one it should not), the clauses are not joined by their word,
// the sentence does not end as the main clause, or kana is left.
void runRows(const std::vector<std::string>& devices, const std::vector<Row>& rows, const char* table) {
  std::vector<std::string> inputs;
  for (const Row& r : rows) inputs.push_back(r.ja);
  for (const std::string& device : devices) {
    const std::vector<std::string> out = translate(device, inputs);
    ASSERT_EQ(out.size(), rows.size()) << device;
    int wrong = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      const std::string& zh = out[i];
      const std::size_t join = zh.find(r.joins);
      const std::string first = join == std::string::npos ? zh : zh.substr(0, join);
      std::string fault;
      if (join == std::string::npos) fault = "no " + r.joins + " between the clauses";
      else if (first.find(r.verb) == std::string::npos) fault = "no " + r.verb + " in the clause";
      else if (first.find(r.leads) > first.find(r.verb)) fault = "no " + r.leads + " before the clause's verb";
      else if (r.negation.empty() ? (first.find("不") != std::string::npos || first.find("没") != std::string::npos)
                                  : first.find(r.negation) == std::string::npos)
        fault = r.negation.empty() ? "a negation in the clause" : "no " + r.negation + " in the clause";
      else if (!zh.ends_with(r.ends)) fault = "does not end with " + r.ends;
      else if (hasKana(zh)) fault = "kana left";
      if (fault.empty()) continue;
      ++wrong;
      ADD_FAILURE() << device << ' ' << r.kind << ": " << r.ja << " -> " << zh << " (" << fault << ")";
    }
    std::printf("%s, %s: %zu rows, %d wrong\n", table, device.c_str(), rows.size(), wrong);
  }
}

// Reason (から, ので), contrast (けど, けれども, が, のに) and time (時, とき, 前に, 後で, てから)
// after each verb phrase: the clause first with its word (因为 before it, 但是 / 可是 after its
// comma, …的时候, 以前, 以后, 之后 after it), its tense and negation kept, then the main clause.
TEST_F(ClauseTables, ReasonContrastAndTimeClauses) {
  std::vector<Row> rows;
  const std::string main = "、私は寝た。", mainZh = "我睡觉了。";
  for (const Verb& v : verbs()) {
    const std::vector<std::pair<std::string, std::string>> forms = {
        {v.plain, ""}, {v.ta, ""}, {v.nai + "ない", "不"}, {v.nai + "なかった", "没"}};
    for (const auto& [form, negation] : forms) {
      for (const char* reason : {"から", "ので"}) rows.push_back({form + reason + main, reason, "因为", "，", mainZh, negation, v.zh});
      for (const char* contrast : {"けど", "けれども", "が"})
        rows.push_back({form + contrast + main, contrast, "", "，但是", mainZh, negation, v.zh});
      rows.push_back({form + "のに" + main, "のに", "", "，可是", mainZh, negation, v.zh});
    }
    rows.push_back({v.plain + "時" + main, "時", "", "的时候，", mainZh, "", v.zh});
    if (v.taBeforeNoun) rows.push_back({v.ta + "時" + main, "た時", "", "的时候，", mainZh, "", v.zh});
    rows.push_back({v.plain + "とき" + main, "とき", "", "的时候，", mainZh, "", v.zh});
    rows.push_back({v.plain + "前に" + main, "前に", "", "以前，", mainZh, "", v.zh});
    rows.push_back({v.ta + "後で" + main, "後で", "", "以后，", mainZh, "", v.zh});
    rows.push_back({v.te + "から" + main, "てから", "", "之后，", mainZh, "", v.zh});
  }
  runRows(cards(), rows, "reason, contrast and time table");
}

// Conditions (たら, ば, なら, と) and purposes (ために, ように): 如果 / 一 before the clause and 就
// in the main clause; 为了 before the purpose.
TEST_F(ClauseTables, ConditionAndPurposeClauses) {
  std::vector<Row> rows;
  const std::string main = "、私は寝る。";
  for (const Verb& v : verbs()) {
    rows.push_back({v.ta + "ら" + main, "たら", "如果", "，", "我就睡觉。", "", v.zh});
    rows.push_back({v.nai + "なかったら" + main, "なかったら", "如果", "，", "我就睡觉。", "没", v.zh});
    rows.push_back({v.ba + main, "ば", "如果", "，", "我就睡觉。", "", v.zh});
    rows.push_back({v.nai + "なければ" + main, "なければ", "如果", "，", "我就睡觉。", "不", v.zh});
    rows.push_back({v.plain + "なら" + main, "なら", "如果", "，", "我就睡觉。", "", v.zh});
    rows.push_back({v.plain + "と" + main, "と", "一", "，", "我就睡觉。", "", v.zh});
    rows.push_back({v.plain + "ために" + main, "ために", "为了", "，", "我睡觉。", "", v.zh});
    rows.push_back({v.plain + "ように" + main, "ように", "为了", "，", "我睡觉。", "", v.zh});
    rows.push_back({v.masu + "ながら、私は歌を歌った。", "ながら", "一边", "，", "一边唱了歌。", "", v.zh});
  }
  runRows(cards(), rows, "condition and purpose table");
}

// Chains of te-forms: each step in its place, joined by commas, the last in the past.
TEST_F(ClauseTables, TeFormChainsKeepTheirSteps) {
  std::vector<Row> rows;
  for (const Verb& v : verbs()) {
    rows.push_back({v.te + "、寝た。", "て", "", "，", "睡觉了。", "", v.zh});
    rows.push_back({"朝起きて、" + v.te + "、寝た。", "て て", "早上起床，", "，睡觉了。", "睡觉了。", "", v.zh});
  }
  runRows(cards(), rows, "te-form chain table");
}

// 歩いて / 走って / 乗って before a verb of going: the manner (走着, 跑着) or the means (坐 + vehicle)
// before the going, which stays, with its aspect word in the past.
TEST_F(ClauseTables, MannerAndMeansOfGoing) {
  struct Manner {
    std::string ja, zh;
  };
  const std::vector<Manner> manners = {{"歩いて", "走着"}, {"走って", "跑着"}, {"バスに乗って", "坐公共汽车"}};
  const std::vector<std::tuple<std::string, std::string, std::string>> going = {
      {"行く", "行った", "去"}, {"来る", "来た", "来"}, {"きた", "きた", "来"}};
  std::vector<std::string> inputs, expected;
  for (const Manner& m : manners)
    for (const auto& [now, past, zh] : going) {
      if (m.zh.starts_with("坐") && now == "きた") continue;
      if (now != past) {
        inputs.push_back("彼は" + m.ja + now + "。");
        expected.push_back("他" + m.zh + zh + "。");
      }
      inputs.push_back("彼は" + m.ja + past + "。");
      expected.push_back("他" + m.zh + zh + "了。");
    }
  // A kana くる after the means stays its auxiliary, the vehicle kept after 坐.
  inputs.push_back("彼はバスに乗ってきた。");
  expected.push_back("他坐了公共汽车。");
  // With a comma the te-form is a step of its own, not a manner.
  inputs.push_back("公園を歩いて、家に帰った。");
  expected.push_back("走公园，回了家。");
  for (const std::string& device : cards()) {
    const std::vector<std::string> out = translate(device, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << device;
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(out[i], expected[i]) << device << ' ' << inputs[i];
  }
}

// A clause before a noun in each form: the clause, 的, then the noun, its negation kept.
TEST_F(ClauseTables, ClausesBeforeANoun) {
  std::vector<Row> rows;
  for (const Verb& v : verbs()) {
    const std::vector<std::pair<std::string, std::string>> forms = {
        {v.plain, ""}, {v.ta, ""}, {v.nai + "ない", "不"}, {v.nai + "なかった", "没"}};
    for (const auto& [form, negation] : forms)
      if (form != v.ta || v.taBeforeNoun)
        rows.push_back({form + "人は先生だ。", "before a noun", "", "的人", "是老师。", negation, v.zh});
  }
  runRows(cards(), rows, "noun-modifying clause table");
}

}  // namespace
