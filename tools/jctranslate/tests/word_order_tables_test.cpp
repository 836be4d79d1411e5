// Generated tables through jctranslate on the sample card and on the full card the build lays out:
// chains of clauses keep their order, a quotation follows its verb, and a time noun takes no case
// word and stays before the verb.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/device.h"
#include "tools/common/tool_files.h"
#include "tools/datagen/build_programs.h"
#include "tools/datagen/temp_device.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> translate(const std::string& device, const std::vector<std::string>& lines) {
  std::string tmpl = (fs::temp_directory_path() / "jc-order-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return {};
  datagen::linkOrCopy(datagen::binFolder() + "/jctranslate", tmpl + "/jctranslate");
  datagen::linkOrCopy(datagen::binFolder() + "/Synparse.so", tmpl + "/Synparse.so");
  datagen::LinesRun run = datagen::runOnLines(
      "SUITE_DEVICE_ROOT=" + datagen::shellQuoted(device) + " " + datagen::shellQuoted(tmpl + "/jctranslate"), tmpl,
      lines);
  fs::remove_all(tmpl);
  return run.lines;
}

struct Card {
  std::string device;   // device root
  std::string lexicon;  // jc/lexicon.txt the card was written from
};

class WordOrderTables : public ::testing::Test {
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
  // Both cards; the full card when the build tree holds it.
  static std::vector<Card> cards() {
    std::vector<Card> out{{sample_->root(), std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample/jc/lexicon.txt"}};
    const std::string full = datagen::buildFolder() + "/fullcard";
    if (fs::exists(full + "/device") && fs::exists(full + "/source/jc/lexicon.txt"))
      out.push_back({full + "/device", full + "/source/jc/lexicon.txt"});
    return out;
  }
  static datagen::TempDevice* sample_;
};
datagen::TempDevice* WordOrderTables::sample_ = nullptr;

// Clause chains of two to four clauses, each clause's case one of を, に and で, joined by 、: each
// clause keeps its verb and its object together, in the order written.
TEST_F(WordOrderTables, ClauseChainsKeepTheirOrder) {
  const std::map<std::string, std::vector<std::pair<std::string, std::string>>> clauses = {
      {"を", {{"本を読んだ", "读了书"}, {"手紙を書いた", "写了信"}, {"水を飲んだ", "喝了水"}, {"テレビを見た", "看了电视"}}},
      {"に", {{"学校に行った", "去了学校"}, {"友達に会った", "跟朋友见面了"}}},
      {"で", {{"公園で遊んだ", "在公园玩了"}, {"家で寝た", "在家睡觉了"}}},
  };
  std::vector<std::pair<std::string, std::string>> all;
  for (const auto& [particle, list] : clauses) all.insert(all.end(), list.begin(), list.end());
  std::vector<std::string> inputs, expected;
  for (int n = 2; n <= 4; ++n)
    for (const auto& [particle, list] : clauses)
      for (std::size_t start = 0; start + n - 1 <= all.size(); start += 2) {
        std::string ja = list.front().first, zh = list.front().second;
        int taken = 1;
        for (std::size_t k = start; k < all.size() && taken < n; ++k) {
          if (all[k] == list.front()) continue;
          ja += "、" + all[k].first;
          zh += "，" + all[k].second;
          ++taken;
        }
        if (taken < n) continue;
        inputs.push_back(ja + "。");
        expected.push_back(zh + "。");
      }
  ASSERT_GE(inputs.size(), 30u);
  for (const Card& card : cards()) {
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card.device;
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(out[i], expected[i]) << card.device << ' ' << inputs[i];
  }
}

// Ten verbs of saying and thinking, four forms of a quotation: the speaker first, then the verb,
// then the quotation whole at the end.
TEST_F(WordOrderTables, QuotationsFollowTheirVerb) {
  const std::vector<std::string> verbs = {"言った", "思う",   "答えた", "話した", "書いた",
                                          "聞いた", "教えた", "考えた", "信じた", "感じた"};
  const std::vector<std::pair<std::string, std::string>> quotes = {
      {"雨が降ると", "雨下。"}, {"彼が来ると", "他来。"}, {"本が高いと", "书高。"}, {"「明日行く。」と", "“明天去。”。"}};
  std::vector<std::string> inputs, tails;
  for (const std::string& v : verbs)
    for (const auto& [q, tail] : quotes) {
      inputs.push_back("母は" + q + v + "。");
      tails.push_back(tail);
    }
  for (const Card& card : cards()) {
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card.device;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const std::string& zh = out[i];
      const std::string speaker = "母亲";
      ASSERT_TRUE(zh.starts_with(speaker)) << card.device << ' ' << inputs[i] << " -> " << zh;
      ASSERT_TRUE(zh.ends_with(tails[i])) << card.device << ' ' << inputs[i] << " -> " << zh;
      // Between them the verb, and nothing of the quotation.
      EXPECT_GT(zh.size(), speaker.size() + tails[i].size()) << card.device << ' ' << inputs[i] << " -> " << zh;
    }
  }
}

// Every time noun of each card's lexicon with three verbs: no case word before it, and the
// sentence ends in the verb's phrase.
TEST_F(WordOrderTables, TimeNounsTakeNoCaseWord) {
  const std::vector<std::pair<std::string, std::string>> verbs = {
      {"に手紙を書いた。", "写了信。"}, {"に友達に会った。", "跟朋友见面了。"}, {"に学校に行った。", "去了学校。"}};
  const std::vector<std::string> caseWords = {"在", "给", "到", "跟", "对", "相对于", "从", "和"};
  for (const Card& card : cards()) {
    std::string text;
    ASSERT_TRUE(tools::readFile(card.lexicon, text)) << card.lexicon;
    std::map<std::string, std::string> timeNouns;  // key -> its first Chinese word
    std::set<std::string> keys;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> f;
      std::istringstream fields(line);
      for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
      if (!f.empty()) keys.insert(f[0]);
      // A run of numerals (二三) is read as a number, not as the noun.
      if (f.size() >= 4 && f[1] == "6.10.0.0" && !f[0].starts_with("二") && !f[0].starts_with("一"))
        timeNouns.emplace(f[0], f[3]);
    }
    // A noun whose に makes a word of the lexicon (絶対に) is read as that word.
    std::erase_if(timeNouns, [&](const auto& n) { return keys.count(n.first + "に") > 0; });
    ASSERT_GE(timeNouns.size(), 40u) << card.lexicon;
    std::vector<std::string> inputs, tails;
    std::vector<std::string> chinese;
    for (const auto& [noun, zh] : timeNouns)
      for (const auto& [ja, tail] : verbs) {
        inputs.push_back(noun + ja);
        tails.push_back(tail);
        chinese.push_back(zh);
      }
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card.device;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      EXPECT_TRUE(out[i].ends_with(tails[i])) << card.device << ' ' << inputs[i] << " -> " << out[i];
      for (const std::string& w : caseWords)
        EXPECT_FALSE(out[i].starts_with(w) && !chinese[i].starts_with(w))
            << card.device << ' ' << inputs[i] << " -> " << out[i];
    }
  }
}

// Seasons, holidays, parts of the day and times before or after something are time nouns on both
// cards: each that a card's lexicon holds has the time code on every noun line of it.
TEST_F(WordOrderTables, TimeNounsHaveTheTimeCode) {
  const std::vector<std::string> words = {"夏休み", "冬休み", "春休み", "昼休み", "正月", "元旦", "誕生日", "放課後",
                                          "夕方", "週末", "祝日", "朝", "夜", "春", "夏", "秋", "冬", "今日", "明日"};
  for (const Card& card : cards()) {
    std::string text;
    ASSERT_TRUE(tools::readFile(card.lexicon, text)) << card.lexicon;
    int found = 0;
    for (const std::string& w : words) {
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(w + "\t6.")) continue;
        ++found;
        EXPECT_TRUE(line.starts_with(w + "\t6.10.")) << card.lexicon << ": " << line;
      }
    }
    EXPECT_GE(found, 15) << card.lexicon;
  }
}

// から after a predicate in every form (plain, past, polite, polite past, negative, negative past;
// verbs of three classes, adjectives, the copula, a na-adjective) is the reason, 因为, never 从;
// after a noun of place or time it stays 从.
TEST_F(WordOrderTables, KaraAfterAPredicateIsTheReason) {
  struct Verb {
    const char *stem, *plain, *a, *i, *ta;
  };
  const Verb verbs[] = {{"行", "く", "か", "き", "行った"}, {"読", "む", "ま", "み", "読んだ"}, {"書", "く", "か", "き", "書いた"},
                        {"食べ", "る", "", "", "食べた"},   {"来", "る", "", "", "来た"}};
  std::vector<std::string> predicates;
  for (const Verb& v : verbs) {
    const std::string st = v.stem;
    for (const std::string& form : {st + v.plain, std::string(v.ta), st + v.i + "ます", st + v.i + "ました", st + v.a + "ない",
                                    st + v.a + "なかった"})
      predicates.push_back(form);
  }
  for (const char* f : {"高い", "高かった", "高くない", "高くなかった", "高いです", "忙しかった", "学生だ", "学生だった", "学生です",
                        "学生でした", "学生ではない", "静かだ", "静かだった"})
    predicates.push_back(f);
  std::vector<std::string> inputs;
  for (const std::string& p : predicates) inputs.push_back(p + "から寝る。");
  const std::size_t reasons = inputs.size();
  for (const char* n : {"駅", "学校", "東京", "三時", "明日", "朝"}) inputs.push_back(std::string("彼は") + n + "から来た。");
  for (const Card& card : cards()) {
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card.device;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const bool reason = i < reasons;
      EXPECT_EQ(out[i].find("因为") != std::string::npos, reason) << card.device << ' ' << inputs[i] << " -> " << out[i];
      EXPECT_EQ(out[i].find("从") != std::string::npos, !reason) << card.device << ' ' << inputs[i] << " -> " << out[i];
      EXPECT_TRUE(out[i].ends_with(reason ? "睡觉。" : "来了。")) << card.device << ' ' << inputs[i] << " -> " << out[i];
    }
  }
}

// 必ずしも … とは限らない / とは言えない / わけではない after a noun, an adjective and a verb, with
// four subjects: the subject, then 不一定 (是 before a noun), then the predicate. Without 必ずしも
// the ending's own words (未必, 不能说, 并不是) stand in the same place.
TEST_F(WordOrderTables, NotNecessarilyStandsBeforeThePredicate) {
  struct Part {
    std::string ja, zh;
    bool noun;
  };
  const std::vector<Part> subjects = {{"彼は", "他"}, {"この本は", "这个书"}, {"高い本が", "高的书"}, {"日本語は", "日语"}};
  const std::vector<Part> predicates = {{"学生", "学生", true}, {"良い本", "好的书", true}, {"高い", "高", false},
                                        {"難しい", "难", false},  {"来る", "来", false},         {"行く", "去", false}};
  const std::vector<std::pair<std::string, std::string>> endings = {
      {"とは限らない", "未必"}, {"とは言えない", "不能说"}, {"わけではない", "并不"}};
  std::vector<std::string> inputs, expected;
  for (const Part& s : subjects)
    for (const Part& p : predicates)
      for (const auto& [ending, own] : endings) {
        const bool wake = ending.starts_with("わけ");
        const std::string tail = (p.noun && wake ? "という" : "") + ending + "。";
        inputs.push_back(s.ja + "必ずしも" + p.ja + tail);
        expected.push_back(s.zh + "不一定" + (p.noun ? "是" : "") + p.zh + "。");
        inputs.push_back(s.ja + p.ja + tail);
        expected.push_back(s.zh + own + (p.noun || wake ? "是" : "") + p.zh + "。");
      }
  for (const Card& card : cards()) {
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card.device;
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(out[i], expected[i]) << card.device << ' ' << inputs[i];
  }
}

// The purpose of going with its goal before or after it: [object を] V-stem に [place へ / に]
// 行く / 来る / 帰る / 出かける is 去 / 来 / 回 + place + verb + object; in the past the purpose
// takes the aspect word.
TEST_F(WordOrderTables, PurposeOfGoingFollowsItsGoal) {
  struct Purpose {
    std::string ja, zh, past;
  };
  const std::vector<Purpose> purposes = {{"本を買いに", "买书", "买了书"},
                                         {"ご飯を食べに", "吃饭", "吃了饭"},
                                         {"映画を見に", "看电影", "看了电影"},
                                         {"友達に会いに", "跟朋友见面", "跟朋友见面了"},
                                         {"水を飲みに", "喝水", "喝了水"}};
  const std::vector<std::pair<std::string, std::string>> goals = {
      {"店", "商店"}, {"町", "城市"}, {"東京", "东京"}, {"学校", "学校"}};
  struct Motion {
    std::string now, past, zh;
  };
  const std::vector<Motion> motions = {
      {"行く", "行った", "去"}, {"来る", "来た", "来"}, {"帰る", "帰った", "回"}, {"出かける", "出かけた", "去"}};
  std::vector<std::string> inputs, expected;
  for (const Purpose& p : purposes)
    for (const auto& [goal, goalZh] : goals)
      for (const Motion& m : motions)
        for (const bool past : {false, true})
          for (const char* particle : {"へ", "に"})
            for (const bool goalFirst : {false, true}) {
              const std::string g = goal + particle;
              inputs.push_back((goalFirst ? g + p.ja : p.ja + g) + (past ? m.past : m.now) + "。");
              expected.push_back(m.zh + goalZh + (past ? p.past : p.zh) + "。");
            }
  for (const Card& card : cards()) {
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card.device;
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(out[i], expected[i]) << card.device << ' ' << inputs[i];
  }
}

// A place with で before the purpose of going is where one goes: 店で本を買いに行った 去商店买了书,
// never 在 before the purpose.
TEST_F(WordOrderTables, PlaceOfAPurposeIsWhereOneGoes) {
  struct Purpose {
    std::string ja, zh, past;
  };
  const std::vector<Purpose> purposes = {{"本を買いに", "买书", "买了书"},
                                         {"ご飯を食べに", "吃饭", "吃了饭"},
                                         {"映画を見に", "看电影", "看了电影"},
                                         {"水を飲みに", "喝水", "喝了水"}};
  const std::vector<std::pair<std::string, std::string>> places = {
      {"店", "商店"}, {"町", "城市"}, {"東京", "东京"}, {"学校", "学校"}};
  const std::vector<std::tuple<std::string, std::string, std::string>> motions = {
      {"行く", "行った", "去"}, {"来る", "来た", "来"}, {"帰る", "帰った", "回"}};
  std::vector<std::string> inputs, expected;
  for (const Purpose& p : purposes)
    for (const auto& [place, placeZh] : places)
      for (const auto& [now, past, zh] : motions)
        for (const bool inPast : {false, true}) {
          inputs.push_back(place + "で" + p.ja + (inPast ? past : now) + "。");
          expected.push_back(zh + placeZh + (inPast ? p.past : p.zh) + "。");
        }
  for (const Card& card : cards()) {
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card.device;
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(out[i], expected[i]) << card.device << ' ' << inputs[i];
  }
}

// The negations that rules turn over, with verbs of three classes and adjectives: なくなる after a
// verb (no longer), 決して … ない (决不 before the verb, which stays), a negated predicate before
// とは限らない (未必 before its 不), and an adjective's ありません.
TEST_F(WordOrderTables, TurnedNegationsStayWithTheirPredicate) {
  struct Verb {
    std::string a, zh;  // the irrealis stem and the Chinese verb
  };
  const std::vector<Verb> verbs = {{"行か", "去"}, {"来", "来"}, {"読ま", "读"}, {"書か", "写"}, {"食べ", "吃"}, {"笑わ", "笑"}};
  std::vector<std::string> inputs, expected;
  for (const Verb& v : verbs) {
    inputs.push_back("彼は" + v.a + "なくなった。");
    expected.push_back("他不" + v.zh + "了。");
    inputs.push_back("彼は決して" + v.a + "ない。");
    expected.push_back("他决不" + v.zh + "。");
    inputs.push_back("彼が" + v.a + "ないとは限らない。");
    expected.push_back("他未必不" + v.zh + "。");
  }
  for (const auto& [adj, zh] : std::vector<std::pair<std::string, std::string>>{
           {"高く", "高"}, {"安く", "便宜"}, {"寒く", "冷"}, {"新しく", "新"}, {"面白く", "有意思"}}) {
    inputs.push_back("これは" + adj + "ありません。");
    expected.push_back("这不" + zh + "。");
    inputs.push_back("これが" + adj + "ないとは限らない。");
    expected.push_back("这未必不" + zh + "。");
  }
  for (const Card& card : cards()) {
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card.device;
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(out[i], expected[i]) << card.device << ' ' << inputs[i];
  }
}

// The rules that consume a negation (ない, ん, ず, ぬ) with the words of their expression, each on a
// sentence it is written for: the translation still says no, by the rule's rendering or by the
// negation the rule leaves in place. Left out: 言うまでもない (patternRule011), whose rendering means
// "it goes without saying", and the double negations (なければならない, ずにはいられない), which
// affirm.
TEST_F(WordOrderTables, RulesThatRetireANegationStillSayNo) {
  const std::vector<std::pair<std::string, std::string>> rules = {
      {"patternRule001/ruleKanarazushimo", "それは必ずしも正しいとは限らない。"},
      {"patternRule001/ruleKanarazushimo", "彼は必ずしも来るわけではない。"},
      {"patternRule001/ruleKanarazushimo", "この本は必ずしも高いとは言えない。"},
      {"patternRule002", "あえて何も言わない。"},
      {"patternRule007", "それはあながち間違いではない。"},
      {"patternRule019", "彼は一向に来ない。"},
      {"patternRule037", "私は泳ぐことができない。"},
      {"patternRule041", "私は日本へ行ったことがない。"},
      {"patternRule163", "彼が行こうはずがない。"},
      {"patternRule183", "私は行きたくない。"},
      {"rowsNiToBa", "彼が来るはずがない。"},
      {"rowsNiToBa", "彼が行くわけがない。"},
      {"rowsHitsuyouToMade", "あなたは行く必要はない。"},
      {"rowsYoToWo", "彼は来るわけではない。"},
      {"ruleDenaiKagiri", "彼は学生でない。"},
      {"ruleDewanaiKa", "彼は学生じゃない。"},
      {"ruleCopulaNegation", "彼は学生ではない。"},
      {"ruleCopulaNegation", "この部屋は静かではない。"},
      {"ruleZu", "朝ご飯を食べずに出かけた。"},
      {"ruleZu", "彼は何も言わずに帰った。"},
      {"miscSecond", "彼は休むことなく働いた。"},
      {"ruleKotoWaNai", "心配することはない。"},
      {"ruleToha", "彼は学生とは言えない。"},
      {"ruleToha", "彼は学生とは限らない。"},
      {"ruleToIu", "彼は学生というわけではない。"},
      {"ruleKamoshirenai", "彼は来ないかもしれない。"},
      {"ruleDekiru", "私は英語ができない。"},
      {"teFormAt", "行かないでください。"},
      {"teFormAt", "気にしないでください。"},
      {"naPatterns", "行かなくてもいい。"},
      {"ruleTariTariShinai", "彼は来たり来なかったりする。"},
  };
  std::vector<std::string> inputs;
  for (const auto& [rule, ja] : rules) inputs.push_back(ja);
  for (const Card& card : cards()) {
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card.device;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      bool negated = false;
      for (const char* n : {"不", "没", "别", "未", "非"}) negated = negated || out[i].find(n) != std::string::npos;
      EXPECT_TRUE(negated) << card.device << ' ' << rules[i].first << ": " << inputs[i] << " -> " << out[i];
    }
  }
}

// The paired adverbs whose rule retires the negation after them (一向に…ない, あえて…ない,
// あながち…ない) and the override word of 必ずしも…ない: their renderings carry the negation.
TEST(NegatingRenderings, CarryTheNegation) {
  std::string text;
  ASSERT_TRUE(tools::readFile(std::string(SUITE_TEST_SOURCE_DIR) + "/data/sample/jc/jcwords.txt", text));
  const std::vector<std::string> keys = {"patternRule019.adverb", "patternRule002.adverb", "patternRule007.adverb",
                                         "writeTargetSlot.overrideWord", "ruleKanarazushimo.notNecessarily"};
  for (const std::string& key : keys) {
    const std::size_t at = text.find("\n" + key + "\t");
    ASSERT_NE(at, std::string::npos) << key;
    const std::size_t start = at + key.size() + 2;
    const std::string word = text.substr(start, text.find('\n', start) - start);
    bool negated = false;
    for (const char* n : {"不", "没", "别", "未"}) negated = negated || word.find(n) != std::string::npos;
    EXPECT_TRUE(negated) << key << " " << word;
  }
}

// The verb's Chinese in a sentence of its own (私は話した。 我说了。): without 我, 了 and 。.
std::string verbCore(const std::string& zh) {
  std::string core = zh;
  for (const std::string& head : {std::string("我"), std::string("他")})
    if (core.starts_with(head)) core.erase(0, head.size());
  for (const std::string& tail : {std::string("。"), std::string("了")})
    if (core.ends_with(tail)) core.erase(core.size() - tail.size());
  return core;
}

// A time, an ordinal, a goal, a partner or a place before the verb, for the verbs of motion, speech
// and meeting: in Chinese each stands before the verb with its preposition (在, 往, 去, 和 / 跟) or,
// a time, with none; the goal of a verb of going is its object after it.
TEST_F(WordOrderTables, TimesGoalsPartnersAndPlacesBeforeTheVerb) {
  const std::vector<std::string> verbs = {"行った", "来た", "帰った", "出発した", "旅行した", "留学した", "出張した",
                                          "歩いた", "走った", "引っ越した", "話した", "電話した", "相談した",
                                          "会った", "遊んだ", "結婚した", "勉強した", "起きた", "寝た"};
  // A time or an ordinal with に, and the Chinese it must stand as, no preposition before it.
  const std::vector<std::pair<std::string, std::string>> times = {
      {"七時半", "七点半"}, {"三時ごろ", "三点左右"}, {"二番目", "第二个"}, {"週末", "周末"}, {"月曜日", "星期一"}};
  const std::vector<std::pair<std::string, std::string>> partners = {{"友達", "朋友"}, {"先生", "老师"}};
  const std::vector<std::pair<std::string, std::string>> places = {{"駅", "车站"}, {"公園", "公园"}};
  // Goals: a trip's (去), a move's (往), and a verb of going whose object the goal is.
  const std::map<std::string, std::string> goalWord = {
      {"旅行した", "去"}, {"留学した", "去"}, {"出張した", "去"}, {"出発した", "往"},
      {"歩いた", "往"},   {"走った", "往"},   {"引っ越した", "往"}};
  const std::set<std::string> goingTo = {"行った", "来た", "帰った"};
  const std::vector<std::pair<std::string, std::string>> goals = {{"東京", "东京"}, {"学校", "学校"}};
  for (const Card& card : cards()) {
    std::vector<std::string> alone;
    for (const std::string& v : verbs) alone.push_back("私は" + v + "。");
    const std::vector<std::string> cores = translate(card.device, alone);
    ASSERT_EQ(cores.size(), verbs.size()) << card.device;
    struct Row {
      std::string ja, before, word;  // word: its Chinese; before: what must stand right before it ("" none)
      std::string verb;              // the verb's Chinese, after the word (or before it, a goal of going)
      bool after = false;
    };
    std::vector<Row> rows;
    for (std::size_t k = 0; k < verbs.size(); ++k) {
      const std::string core = verbCore(cores[k]);
      ASSERT_FALSE(core.empty()) << card.device << ' ' << alone[k] << " -> " << cores[k];
      for (const auto& [t, zh] : times) rows.push_back({"私は" + t + "に" + verbs[k] + "。", "", zh, core});
      for (const auto& [p, zh] : partners) rows.push_back({"私は" + p + "と" + verbs[k] + "。", "和跟", zh, core});
      for (const auto& [p, zh] : places) rows.push_back({"私は" + p + "で" + verbs[k] + "。", "在", zh, core});
      const auto goal = goalWord.find(verbs[k]);
      for (const auto& [g, zh] : goals)
        for (const char* particle : {"へ", "に"}) {
          if (goal != goalWord.end()) rows.push_back({"彼は" + g + particle + verbs[k] + "。", goal->second, zh, core});
          if (goingTo.count(verbs[k])) rows.push_back({"彼は" + g + particle + verbs[k] + "。", "", zh, core, true});
        }
      // All at once: a time, a partner and a place.
      rows.push_back({"私は週末に友達と駅で" + verbs[k] + "。", "和跟", "朋友", core});
    }
    std::vector<std::string> inputs;
    for (const Row& r : rows) inputs.push_back(r.ja);
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), rows.size()) << card.device;
    int wrong = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      const std::u16string zh = plat::utf8ToWide(out[i]), word = plat::utf8ToWide(r.word);
      const std::size_t w = zh.find(word);
      const std::size_t v = zh.find(plat::utf8ToWide(r.verb), r.after ? 0 : (w == std::u16string::npos ? 0 : w));
      std::string fault;
      if (w == std::u16string::npos) fault = "no " + r.word;
      else if (v == std::u16string::npos) fault = "no verb " + r.verb + " after it";
      else if (r.after && v > w) fault = "the goal before the verb of going";
      else if (!r.before.empty() && (w == 0 || plat::utf8ToWide(r.before).find(zh[w - 1]) == std::u16string::npos))
        fault = "no " + r.before + " before " + r.word;
      else if (r.before.empty() && !r.after && w > 0 && std::u16string_view(u"在到给跟和往").find(zh[w - 1]) != std::u16string::npos)
        fault = "a preposition before the time";
      if (fault.empty()) continue;
      ++wrong;
      ADD_FAILURE() << card.device << ' ' << r.ja << " -> " << out[i] << " (" << fault << ")";
    }
    std::printf("order table, %s: %zu rows, %d wrong\n", card.device.c_str(), rows.size(), wrong);
  }
}

// Verbs whose に names a partner, a goal or what one meets, not a place: the Chinese verb of its
// frame and the noun as its object after it (战胜对方, 像父亲, 成为老师, 参加会议), or 跟 + the
// partner before 见面; no 到, 在 or 对 before the noun. Four forms each: plain, past, negative past,
// polite past (像 of a likeness takes no 了).
TEST_F(WordOrderTables, VerbFramesOfAPartnerOrGoal) {
  struct Frame {
    std::vector<std::string> forms;  // plain, past, negative past, polite past
    std::string verb;                // the Chinese verb
    std::vector<std::pair<std::string, std::string>> nouns;
    bool partnerBefore = false;      // 跟 + noun + verb
    std::string object;              // a second object with を (頼む), or ""
  };
  const std::vector<std::pair<std::string, std::string>> people = {{"相手", "对方"}, {"先生", "老师"}, {"友達", "朋友"}};
  const std::vector<Frame> frames = {
      {{"勝つ", "勝った", "勝たなかった", "勝ちました"}, "战胜", people, false, ""},
      {{"負ける", "負けた", "負けなかった", "負けました"}, "输给", people, false, ""},
      {{"会う", "会った", "会わなかった", "会いました"}, "见面", people, true, ""},
      {{"似ている", "似ていた", "似ていなかった", "似ていました"}, "像", people, false, ""},
      {{"頼む", "頼んだ", "頼まなかった", "頼みました"}, "拜托", people, false, "仕事"},
      {{"なる", "なった", "", "なりました"}, "成为", {{"医者", "医生"}, {"先生", "老师"}, {"学生", "学生"}}, false, ""},
      {{"答える", "答えた", "答えなかった", "答えました"}, "回答", {{"質問", "问题"}, {"手紙", "信"}}, false, ""},
      {{"気づく", "気づいた", "気づかなかった", "気づきました"}, "注意到", {{"間違い", "错误"}}, false, ""},
      {{"慣れる", "慣れた", "慣れなかった", "慣れました"}, "习惯", {{"仕事", "工作"}}, false, ""},
      {{"反対する", "反対した", "反対しなかった", "反対しました"}, "反对", {{"計画", "计划"}}, false, ""},
      {{"参加する", "参加した", "参加しなかった", "参加しました"}, "参加", {{"会議", "会议"}, {"試合", "比赛"}}, false, ""},
      {{"入る", "入った", "入らなかった", "入りました"}, "进", {{"部屋", "房间"}, {"学校", "学校"}}, false, ""},
      {{"乗る", "乗った", "乗らなかった", "乗りました"}, "坐", {{"電車", "电车"}, {"バス", "公共汽车"}}, false, ""},
  };
  struct Row {
    std::string ja, verb, noun;
    bool before, negative, past;
  };
  std::vector<Row> rows;
  for (const Frame& f : frames)
    for (const auto& [noun, zh] : f.nouns)
      for (std::size_t k = 0; k < f.forms.size(); ++k) {
        if (f.forms[k].empty()) continue;
        const std::string object = f.object.empty() ? "" : f.object + "を";
        rows.push_back({"彼は" + noun + "に" + object + f.forms[k] + "。", f.verb, zh, f.partnerBefore, k == 2, k != 0});
      }
  std::vector<std::string> inputs;
  for (const Row& r : rows) inputs.push_back(r.ja);
  for (const Card& card : cards()) {
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), rows.size()) << card.device;
    int wrong = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      const std::u16string zh = plat::utf8ToWide(out[i]);
      const std::size_t v = zh.find(plat::utf8ToWide(r.verb)), n = zh.find(plat::utf8ToWide(r.noun));
      std::string fault;
      if (v == std::u16string::npos) fault = "no " + r.verb;
      else if (n == std::u16string::npos) fault = "no " + r.noun;
      else if (r.before && (n > v || n == 0 || zh[n - 1] != u'跟')) fault = "not 跟 + partner before the verb";
      else if (!r.before && n < v) fault = "the noun before the verb";
      else if (n > v + plat::utf8ToWide(r.verb).size() && std::u16string_view(u"到在对").find(zh[n - 1]) != std::u16string::npos)
        fault = "a preposition before the noun";
      else if (r.negative && zh.substr(0, v).find_first_of(u"不没") == std::u16string::npos) fault = "no negation";
      else if (r.past && !r.negative && r.verb != "像" && zh.find(u'了') == std::u16string::npos) fault = "no past";
      if (fault.empty()) continue;
      ++wrong;
      ADD_FAILURE() << card.device << ' ' << r.ja << " -> " << out[i] << " (" << fault << ")";
    }
    std::printf("frame table, %s: %zu rows, %d wrong\n", card.device.c_str(), rows.size(), wrong);
  }
}

// Where something is: a place with に and いる or ある. What is there with が follows 有 after the
// place (箱子里有猫, 没有 in the negative); a known thing with は is 在 the place (猫在箱子里).
TEST_F(WordOrderTables, ExistenceAtAPlace) {
  struct Form {
    const char* iru;
    const char* aru;
    bool negative;
  };
  const std::vector<Form> forms = {{"いる", "ある", false},         {"いた", "あった", false},
                                   {"いない", "ない", true},        {"いなかった", "なかった", true},
                                   {"います", "あります", false},   {"いました", "ありました", false},
                                   {"いません", "ありません", true}, {"いませんでした", "ありませんでした", true}};
  const std::vector<std::pair<std::string, std::string>> places = {{"箱の中", "箱子"}, {"部屋", "房间"}, {"公園", "公园"}};
  const std::vector<std::pair<std::string, std::string>> beings = {{"猫", "猫"}, {"学生", "学生"}};
  const std::vector<std::pair<std::string, std::string>> things = {{"本", "书"}};
  for (const Card& card : cards()) {
    struct Row {
      std::string ja, first, second, verb;  // first … verb … second, or first verb second
    };
    std::vector<Row> rows;
    for (const auto& [p, pz] : places)
      for (const Form& f : forms) {
        const std::string have = f.negative ? "没有" : "有";
        for (const auto& [b, bz] : beings) {
          rows.push_back({p + "に" + b + "が" + f.iru + "。", pz, bz, have});
          if (!f.negative) rows.push_back({b + "は" + p + "に" + f.iru + "。", bz, pz, "在"});
        }
        for (const auto& [t, tz] : things) {
          rows.push_back({p + "に" + t + "が" + f.aru + "。", pz, tz, have});
          if (!f.negative) rows.push_back({t + "は" + p + "に" + f.aru + "。", tz, pz, "在"});
        }
      }
    std::vector<std::string> inputs;
    for (const Row& r : rows) inputs.push_back(r.ja);
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), rows.size()) << card.device;
    int wrong = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      const std::size_t a = out[i].find(r.first), v = out[i].find(r.verb, a == std::string::npos ? 0 : a),
                        b = out[i].find(r.second, v == std::string::npos ? 0 : v);
      const bool right = a != std::string::npos && v != std::string::npos && b != std::string::npos &&
                         out[i].find("了") == std::string::npos && out[i].find("不有") == std::string::npos;
      if (right) continue;
      ++wrong;
      ADD_FAILURE() << card.device << ' ' << r.ja << " -> " << out[i] << " (wanted " << r.first << " … " << r.verb
                    << " … " << r.second << ")";
    }
    std::printf("existence table, %s: %zu rows, %d wrong\n", card.device.c_str(), rows.size(), wrong);
  }
}

// A person with には has what follows with が (私には兄がいる: 我有哥哥, 没有 in the negative), no 给
// or 在 before the person; a known thing with は that is not at a place is 不在 it (本は机の上にない:
// 书不在桌子上), 没在 in the past.
TEST_F(WordOrderTables, PossessionAndAbsence) {
  struct Form {
    const char* iru;
    const char* aru;
    bool negative, past;
  };
  const std::vector<Form> forms = {{"いる", "ある", false, false},     {"いた", "あった", false, true},
                                   {"いない", "ない", true, false},    {"いなかった", "なかった", true, true},
                                   {"います", "あります", false, false}, {"いません", "ありません", true, false}};
  const std::vector<std::pair<std::string, std::string>> owners = {{"私", "我"}, {"彼", "他"}, {"先生", "老师"}};
  const std::vector<std::tuple<std::string, std::string, bool>> had = {
      {"兄", "哥哥", true}, {"友達", "朋友", true}, {"車", "汽车", false}, {"時間", "时间", false}};
  const std::vector<std::tuple<std::string, std::string, bool>> things = {{"本", "书", false}, {"猫", "猫", true}};
  const std::vector<std::pair<std::string, std::string>> places = {{"机の上", "桌子"}, {"部屋", "房间"}};
  struct Row {
    std::string ja, first, verb, second;
    bool negative, past;
  };
  std::vector<Row> rows;
  for (const Form& f : forms) {
    for (const auto& [o, oz] : owners)
      for (const auto& [h, hz, animate] : had)
        rows.push_back({o + "には" + h + "が" + (animate ? f.iru : f.aru) + "。", oz, "有", hz, f.negative, f.past});
    if (!f.negative) continue;
    for (const auto& [t, tz, animate] : things)
      for (const auto& [p, pz] : places)
        rows.push_back({t + "は" + p + "に" + (animate ? f.iru : f.aru) + "。", tz, "在", pz, true, f.past});
  }
  std::vector<std::string> inputs;
  for (const Row& r : rows) inputs.push_back(r.ja);
  for (const Card& card : cards()) {
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), rows.size()) << card.device;
    int wrong = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      const std::u16string zh = plat::utf8ToWide(out[i]);
      const std::size_t a = zh.find(plat::utf8ToWide(r.first));
      const std::size_t v = a == std::u16string::npos ? a : zh.find(plat::utf8ToWide(r.verb), a);
      const std::size_t b = v == std::u16string::npos ? v : zh.find(plat::utf8ToWide(r.second), v);
      std::string fault;
      if (b == std::u16string::npos) fault = "wanted " + r.first + " … " + r.verb + " … " + r.second;
      else if (a > 0 && std::u16string_view(u"给在对").find(zh[a - 1]) != std::u16string::npos) fault = "a preposition first";
      else if (r.negative && (v == 0 || std::u16string_view(u"不没").find(zh[v - 1]) == std::u16string::npos))
        fault = "no negation before " + r.verb;
      else if (r.negative && r.past && zh[v - 1] != u'没') fault = "不 of a past";
      else if (!r.negative && zh.find_first_of(u"不没") != std::u16string::npos) fault = "a negation";
      if (fault.empty()) continue;
      ++wrong;
      ADD_FAILURE() << card.device << ' ' << r.ja << " -> " << out[i] << " (" << fault << ")";
    }
    std::printf("possession table, %s: %zu rows, %d wrong\n", card.device.c_str(), rows.size(), wrong);
  }
}

// Not one, nothing, nobody, never: 一人も, 一度も, 一冊も, 一回も, 何も, 誰も before a negative verb in
// each of its negative forms. The count or the question word stands first, then 也 or 都, then the
// negation (一个人也没来, 什么也没吃, 谁都不来).
TEST_F(WordOrderTables, NotOneNothingNobodyNever) {
  struct Verb {
    const char* stem;  // before ない / ません
    const char* renyo;
  };
  const std::vector<std::tuple<std::string, std::string, Verb>> heads = {
      {"学生は一人も", "一个人", {"来", "来"}},   {"私は一度も", "一次", {"休ま", "休み"}},
      {"私は本を一冊も", "一本", {"読ま", "読み"}}, {"私は一回も", "一次|一回", {"休ま", "休み"}},
      {"私は何も", "什么", {"食べ", "食べ"}},     {"誰も", "谁", {"来", "来"}}};
  for (const Card& card : cards()) {
    std::vector<std::string> inputs, words;
    for (const auto& [head, zh, v] : heads)
      for (const std::string& tail : {std::string(v.stem) + "ない。", std::string(v.stem) + "なかった。",
                                      std::string(v.renyo) + "ません。", std::string(v.renyo) + "ませんでした。"}) {
        inputs.push_back(head + tail);
        words.push_back(zh);
      }
    const std::vector<std::string> out = translate(card.device, inputs);
    ASSERT_EQ(out.size(), inputs.size()) << card.device;
    int wrong = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const std::u16string zh = plat::utf8ToWide(out[i]);
      std::size_t w = std::u16string::npos;  // the first of the word's renderings found (一次|一回)
      std::istringstream alternatives(words[i]);
      for (std::string a; std::getline(alternatives, a, '|') && w == std::u16string::npos;) w = zh.find(plat::utf8ToWide(a));
      const std::size_t also = w == std::u16string::npos ? w : zh.find_first_of(u"也都", w);
      const std::size_t no = also == std::u16string::npos ? also : zh.find_first_of(u"不没", also);
      if (no != std::u16string::npos) continue;
      ++wrong;
      ADD_FAILURE() << card.device << ' ' << inputs[i] << " -> " << out[i] << " (wanted " << words[i] << " … 也/都 … 不/没)";
    }
    std::printf("not-one table, %s: %zu rows, %d wrong\n", card.device.c_str(), inputs.size(), wrong);
  }
}

}  // namespace
