// Generated tables of case particles through jctranslate on the sample card and on the full card the
// build lays out: each noun class with で or に and a dozen verbs, checked for the Chinese word the
// particle becomes, where it stands, and the phrase standing before the verb.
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
  std::string tmpl = (fs::temp_directory_path() / "jc-particles-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return {};
  datagen::linkOrCopy(datagen::binFolder() + "/jctranslate", tmpl + "/jctranslate");
  datagen::linkOrCopy(datagen::binFolder() + "/Synparse.so", tmpl + "/Synparse.so");
  datagen::LinesRun run = datagen::runOnLines(
      "SUITE_DEVICE_ROOT=" + datagen::shellQuoted(device) + " " + datagen::shellQuoted(tmpl + "/jctranslate"), tmpl,
      lines);
  fs::remove_all(tmpl);
  return run.lines;
}

std::u16string wide(const std::string& s) { return plat::utf8ToWide(s); }

class ParticleTables : public ::testing::Test {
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
  // Both device roots; the full card when the build tree holds it.
  static std::vector<std::string> cards() {
    std::vector<std::string> out{sample_->root()};
    const std::string full = datagen::buildFolder() + "/fullcard/device";
    if (fs::exists(full)) out.push_back(full);
    return out;
  }
  // The Chinese of each verb alone after 私たちは (我们 + verb + 了。), without its aspect word.
  static std::vector<std::string> verbCores(const std::string& device, const std::vector<std::string>& verbs) {
    std::vector<std::string> alone;
    for (const std::string& v : verbs) alone.push_back("私たちは" + v + "。");
    std::vector<std::string> out = translate(device, alone);
    for (std::string& zh : out) {
      if (zh.starts_with("我们")) zh.erase(0, std::string("我们").size());
      for (const char* tail : {"。", "了", "着"})
        if (zh.ends_with(tail)) zh.resize(zh.size() - std::string(tail).size());
    }
    return out;
  }
  static datagen::TempDevice* sample_;
};
datagen::TempDevice* ParticleTables::sample_ = nullptr;

// The verbs of doing, speaking and staying that the tables put after each phrase.
const std::vector<std::string> kVerbs = {"遊んだ", "話した", "書いた", "食べた", "休んだ", "待った",
                                         "読んだ", "勉強した", "働いた", "歌った", "寝た",   "泳いだ"};

struct NounClass {
  const char* name;
  std::vector<std::pair<std::string, std::string>> nouns;  // Japanese, its Chinese
  std::string before;                                       // the word right before the noun, or ""
  std::string after;                                        // the word right after the noun, or ""
};

// で by the class of its noun, before each verb: a place 在 (里 after water), a means or a language
// 用, a cause 由于, people together 一起 after them; no other case word, and the phrase before the
// verb.
TEST_F(ParticleTables, DeByTheClassOfItsNoun) {
  const std::vector<NounClass> classes = {
      {"place", {{"台所", "厨房"}, {"公園", "公园"}, {"図書館", "图书馆"}, {"部屋", "房间"}, {"家", "家"}}, "在", ""},
      {"water", {{"川", "河"}, {"海", "海"}}, "在", "里"},
      {"means", {{"電話", "电话"}, {"英語", "英语"}, {"日本語", "日语"}, {"ペン", "笔"}, {"箸", "筷子"}}, "用", ""},
      {"cause", {{"病気", "病"}, {"風邪", "感冒"}, {"雨", "雨"}, {"雪", "雪"}, {"台風", "台风"}, {"事故", "事故"}}, "由于", ""},
      {"people", {{"三人", "三个人"}, {"家族", "家人"}}, "", "一起"},
  };
  for (const std::string& card : cards()) {
    const std::vector<std::string> cores = verbCores(card, kVerbs);
    ASSERT_EQ(cores.size(), kVerbs.size()) << card;
    struct Row {
      std::string ja, noun, before, after, verb;
    };
    std::vector<Row> rows;
    for (const NounClass& c : classes)
      for (const auto& [noun, zh] : c.nouns)
        for (std::size_t k = 0; k < kVerbs.size(); ++k)
          rows.push_back({"私たちは" + noun + "で" + kVerbs[k] + "。", zh, c.before, c.after, cores[k]});
    std::vector<std::string> inputs;
    for (const Row& r : rows) inputs.push_back(r.ja);
    const std::vector<std::string> out = translate(card, inputs);
    ASSERT_EQ(out.size(), rows.size()) << card;
    int wrong = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      const std::u16string zh = wide(out[i]), noun = wide(r.noun), before = wide(r.before), after = wide(r.after);
      const std::size_t n = zh.find(noun);
      std::string fault;
      if (r.verb.empty() || n == std::u16string::npos) {
        fault = "no " + r.noun;
      } else if (zh.find(wide(r.verb), n + noun.size()) == std::u16string::npos) {
        fault = "no " + r.verb + " after " + r.noun;
      } else if (!before.empty() && (n < before.size() || zh.compare(n - before.size(), before.size(), before) != 0)) {
        fault = "no " + r.before + " before " + r.noun;
      } else if (before.empty() && n > 0 && std::u16string_view(u"在用给由到").find(zh[n - 1]) != std::u16string::npos) {
        fault = "a case word before " + r.noun;
      } else if (!after.empty() && zh.compare(n + noun.size(), after.size(), after) != 0) {
        fault = "no " + r.after + " after " + r.noun;
      }
      if (fault.empty()) continue;
      ++wrong;
      ADD_FAILURE() << card << ' ' << r.ja << " -> " << out[i] << " (" << fault << ")";
    }
    std::printf("de table, %s: %zu rows, %d wrong\n", card.c_str(), rows.size(), wrong);
  }
}

// A total with で is 一共 (全部で三千円です), a score 以 + X 比 Y (三対二で勝った, 2対1で負けた), before the verb.
TEST_F(ParticleTables, TotalsAndScores) {
  struct Row {
    std::string ja, want;
  };
  std::vector<Row> rows;
  for (const auto& [sum, zh] : std::vector<std::pair<std::string, std::string>>{{"三千円", "三千日元"}, {"五冊", "五本"}})
    rows.push_back({"全部で" + sum + "です。", "一共是" + zh + "。"});
  for (const auto& [score, zh] : std::vector<std::pair<std::string, std::string>>{
           {"三対二", "以三比二"}, {"2対1", "以2比1"}, {"１対０", "以１比０"}})
    for (const auto& [verb, vz] : std::vector<std::pair<std::string, std::string>>{{"勝った", "赢了"}, {"負けた", "输了"}})
      rows.push_back({"日本は" + score + "で" + verb + "。", "日本" + zh + vz + "。"});
  std::vector<std::string> inputs;
  for (const Row& r : rows) inputs.push_back(r.ja);
  for (const std::string& card : cards()) {
    const std::vector<std::string> out = translate(card, inputs);
    ASSERT_EQ(out.size(), rows.size()) << card;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(out[i], rows[i].want) << card << ' ' << rows[i].ja;
  }
}

// How often: a period with に before a count (週に二回, 一日に三回, 年に一度, 月に2回) takes no case
// word, 每 before a bare period, and stands before the verb.
TEST_F(ParticleTables, PeriodsBeforeACount) {
  const std::vector<std::pair<std::string, std::string>> periods = {{"週", "每周"}, {"月", "每月"}, {"年", "每年"}};
  const std::vector<std::string> counts = {"一回", "二回", "三度", "2回"};
  for (const std::string& card : cards()) {
    const std::vector<std::string> cores = verbCores(card, kVerbs);
    struct Row {
      std::string ja, period, verb;
    };
    std::vector<Row> rows;
    for (const auto& [period, zh] : periods)
      for (const std::string& count : counts)
        for (std::size_t k = 0; k < kVerbs.size(); ++k)
          rows.push_back({"私たちは" + period + "に" + count + kVerbs[k] + "。", zh, cores[k]});
    std::vector<std::string> inputs;
    for (const Row& r : rows) inputs.push_back(r.ja);
    const std::vector<std::string> out = translate(card, inputs);
    ASSERT_EQ(out.size(), rows.size()) << card;
    int wrong = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      const std::u16string zh = wide(out[i]);
      const std::size_t n = zh.find(wide(r.period));
      std::string fault;
      if (n == std::u16string::npos) fault = "no " + r.period;
      else if (r.verb.empty() || zh.find(wide(r.verb), n) == std::u16string::npos) fault = "no " + r.verb + " after it";
      else if (n > 0 && std::u16string_view(u"在给到往对").find(zh[n - 1]) != std::u16string::npos) fault = "a case word";
      if (fault.empty()) continue;
      ++wrong;
      ADD_FAILURE() << card << ' ' << r.ja << " -> " << out[i] << " (" << fault << ")";
    }
    std::printf("frequency table, %s: %zu rows, %d wrong\n", card.c_str(), rows.size(), wrong);
  }
}

// Inside, on or under something with に, where a thing is left or put (電車の中に傘を忘れた): 在 +
// the place (中 as 里) before the verb, never 给.
TEST_F(ParticleTables, PlacesInsideSomething) {
  const std::vector<std::pair<std::string, std::string>> places = {
      {"電車の中", "在电车里"}, {"箱の中", "在箱子里"}, {"部屋の中", "在房间里"}, {"机の上", "在桌子的上面"}};
  const std::vector<std::pair<std::string, std::string>> things = {{"傘", "伞"}, {"本", "书"}, {"財布", "钱包"}};
  const std::vector<std::string> verbs = {"忘れた", "忘れました", "忘れる"};
  std::vector<std::string> inputs, places_, things_;
  for (const auto& [p, pz] : places)
    for (const auto& [t, tz] : things)
      for (const std::string& v : verbs) {
        inputs.push_back("私は" + p + "に" + t + "を" + v + "。");
        places_.push_back(pz);
        things_.push_back(tz);
      }
  for (const std::string& card : cards()) {
    const std::vector<std::string> out = translate(card, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const std::size_t p = out[i].find(places_[i]), v = out[i].find("忘记");
      EXPECT_TRUE(p != std::string::npos && v != std::string::npos && p < v && out[i].find(things_[i], v) != std::string::npos)
          << card << ' ' << inputs[i] << " -> " << out[i];
    }
  }
}

// に比べて / に比べると with four nouns: 和 + the noun + 相比 first, then what is compared.
TEST_F(ParticleTables, ComparedWith) {
  const std::vector<std::pair<std::string, std::string>> nouns = {
      {"去年", "去年"}, {"兄", "哥哥"}, {"東京", "东京"}, {"日本", "日本"}};
  const std::vector<std::pair<std::string, std::string>> rests = {{"今年は暑い。", "今年热。"}, {"彼は高い。", "他高。"}};
  std::vector<std::string> inputs, expected;
  for (const auto& [n, nz] : nouns)
    for (const char* particle : {"に比べて", "に比べると", "と比べて"})
      for (const auto& [rest, rz] : rests) {
        inputs.push_back(n + particle + rest);
        expected.push_back("和" + nz + "相比" + rz);
      }
  for (const std::string& card : cards()) {
    const std::vector<std::string> out = translate(card, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card;
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(out[i], expected[i]) << card << ' ' << inputs[i];
  }
}

// ために after a noun or a clause, with each verb: 为了 + the purpose before the verb, never after it.
TEST_F(ParticleTables, PurposeBeforeTheVerb) {
  const std::vector<std::pair<std::string, std::string>> purposes = {
      {"健康のために", "为了健康"}, {"家族のために", "为了家人"}, {"子供のために", "为了孩子"}, {"日本語を勉強するために", "为了学习日语"}};
  for (const std::string& card : cards()) {
    const std::vector<std::string> cores = verbCores(card, kVerbs);
    std::vector<std::string> inputs, verbs, wanted;
    for (const auto& [ja, zh] : purposes)
      for (std::size_t k = 0; k < kVerbs.size(); ++k) {
        inputs.push_back("私たちは" + ja + kVerbs[k] + "。");
        wanted.push_back(zh);
        verbs.push_back(cores[k]);
      }
    const std::vector<std::string> out = translate(card, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card;
    int wrong = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const std::size_t w = out[i].find(wanted[i]);
      if (w != std::string::npos && !verbs[i].empty() && out[i].find(verbs[i], w + wanted[i].size()) != std::string::npos)
        continue;
      ++wrong;
      ADD_FAILURE() << card << ' ' << inputs[i] << " -> " << out[i] << " (wanted " << wanted[i] << " before " << verbs[i] << ")";
    }
    std::printf("purpose table, %s: %zu rows, %d wrong\n", card.c_str(), inputs.size(), wrong);
  }
}

}  // namespace
