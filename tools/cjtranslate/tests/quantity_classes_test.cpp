// Degrees of a comparison, time words of a week or a month and counted objects through the console
// driver on both cards: 比 … 多了 / 一点 / 更 and 没有 … 那么 (ずっと, 少し, さらに, ほど), an adjective with
// 多了 or 一点了 alone, 上个星期 / 这个周末 / 每个月 / 下周三 as one time word, and a counted object after its
// verb with its count before the verb (本を三冊買った).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class QuantityClasses : public cjtests::BothCardsTest {};

struct Word {
  std::string chinese, japanese;
};

// Every degree shape over ten adjectives and two pairs of compared things.
TEST_F(QuantityClasses, ComparisonDegrees) {
  ASSERT_TRUE(cardBuilt_);
  struct Adjective {
    std::string chinese, plain, negated, become;
  };
  const std::vector<Adjective> adjectives = {
      {"高", "高い", "高くない", "高くなった"},         {"好", "よい", "よくない", "よくなった"},
      {"大", "大きい", "大きくない", "大きくなった"},   {"贵", "高い", "高くない", "高くなった"},
      {"忙", "忙しい", "忙しくない", "忙しくなった"},   {"冷", "寒い", "寒くない", "寒くなった"},
      {"热", "暑い", "暑くない", "暑くなった"},         {"快", "速い", "速くない", "速くなった"},
      {"长", "長い", "長くない", "長くなった"},         {"便宜", "安い", "安くない", "安くなった"}};
  const std::vector<std::pair<Word, Word>> pairs = {{{"他", "彼"}, {"我", "私"}}, {{"今天", "今日"}, {"昨天", "昨日"}}};
  std::vector<std::string> lines, expected;
  auto row = [&](const std::string& line, const std::string& japanese) {
    lines.push_back(line);
    expected.push_back(japanese);
  };
  for (const auto& [a, b] : pairs) {
    const std::string front = a.japanese + "は" + b.japanese;
    for (const Adjective& adj : adjectives) {
      const std::string than = a.chinese + "比" + b.chinese;
      row(than + adj.chinese + "多了。", front + "よりずっと" + adj.plain + "。");
      row(than + adj.chinese + "得多了。", front + "よりずっと" + adj.plain + "。");
      row(than + adj.chinese + "一点。", front + "より少し" + adj.plain + "。");
      row(than + adj.chinese + "一点儿。", front + "より少し" + adj.plain + "。");
      row(than + "更" + adj.chinese + "。", front + "よりさらに" + adj.plain + "。");
      for (const char* so : {"那么", "这么"}) {
        row(a.chinese + "没有" + b.chinese + so + adj.chinese + "。", front + "ほど" + adj.negated + "。");
      }
      // Alone: much more so, and a little more so than it was.
      row(a.chinese + adj.chinese + "多了。", a.japanese + "はずっと" + adj.plain + "。");
      row(a.chinese + adj.chinese + "一点了。", a.japanese + "は少し" + adj.become + "。");
    }
  }
  expectExactly(lines, expected);
}

// Left as they were: 多了 after no adjective, 那么 opening a clause, a comparison with no degree word.
TEST_F(QuantityClasses, DegreeWordsLeftAlone) {
  ASSERT_TRUE(cardBuilt_);
  expectExactly({"人太多了。", "那么我们走吧。", "他比我高。", "天气越来越冷了。"},
                {"人はあまりにも多い。", "それでは私たちが行きましょう。", "彼は私より高い。", "天気はますます寒くなった。"});
}

// Every time word of a week, a month or a weekend before, after, this or every one, and every day of
// such a week, before and after the subject: one word, in the past for a time gone by.
TEST_F(QuantityClasses, TimeWordsOfWeeksAndMonths) {
  ASSERT_TRUE(cardBuilt_);
  struct Relative {
    std::string chinese, week, month, weekend, day;  // day: the Japanese before a day of the week
    bool past;
  };
  const std::vector<Relative> relatives = {{"上", "先週", "先月", "先週末", "先週の", true},
                                           {"下", "来週", "来月", "来週末", "来週の", false},
                                           {"这", "今週", "今月", "この週末", "今週の", false},
                                           {"每", "毎週", "毎月", "毎週末", "毎週", false}};
  const std::vector<Word> days = {{"一", "月"}, {"二", "火"}, {"三", "水"}, {"四", "木"},
                                  {"五", "金"}, {"六", "土"}, {"日", "日"}, {"天", "日"}};
  std::vector<Word> words;
  std::vector<bool> past;
  auto add = [&](const std::string& chinese, const std::string& japanese, bool gone) {
    words.push_back({chinese, japanese});
    past.push_back(gone);
  };
  for (const Relative& r : relatives) {
    for (const char* ge : {"个", ""}) {
      for (const char* week : {"星期", "礼拜"}) add(r.chinese + ge + week, r.week, r.past);
      add(r.chinese + ge + "周末", r.weekend, r.past);
      if (*ge) add(r.chinese + ge + "月", r.month, r.past);
    }
    add(r.chinese + "周", r.week, r.past);
    for (const char* week : {"周", "星期", "个星期"}) {
      for (const Word& d : days) {
        if (std::string(week) == "周" && d.chinese == "天") continue;
        add(r.chinese + week + d.chinese, r.day + d.japanese + "曜日", r.past);
      }
    }
  }
  for (const Word& d : days) {
    add("星期" + d.chinese, d.japanese + "曜日", false);
    if (d.chinese != "天") add("周" + d.chinese, d.japanese + "曜日", false);
  }
  std::vector<std::string> lines, expected;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string go = past[i] ? "行った" : "行く";
    lines.push_back("我" + words[i].chinese + "去北京。");
    expected.push_back("私は" + words[i].japanese + "北京に" + go + "。");
    lines.push_back(words[i].chinese + "我去北京。");
    expected.push_back(words[i].japanese + "私は北京に" + go + "。");
  }
  expectExactly(lines, expected);
}

// A counted object after a verb: the noun with を, then its count, then the verb; a demonstrative, an
// ordinal, a kind or an object of 有 keep the count before the noun.
TEST_F(QuantityClasses, CountedObjectAfterItsVerb) {
  ASSERT_TRUE(cardBuilt_);
  struct Item {
    std::string verb, classifier, noun, japaneseNoun, counter, japaneseVerb;
  };
  const std::vector<Item> items = {
      {"买了", "本", "书", "本", "冊", "買った"},       {"看了", "本", "书", "本", "冊", "読んだ"},
      {"喝了", "杯", "咖啡", "コーヒー", "杯", "飲んだ"}, {"喝了", "杯", "水", "水", "杯", "飲んだ"},
      {"吃了", "个", "苹果", "りんご", "個", "食べた"},   {"写了", "封", "信", "手紙", "通", "書いた"},
      {"买了", "个", "面包", "パン", "個", "買った"},     {"买了", "件", "衣服", "服", "件", "買った"},
      {"卖了", "辆", "车", "車", "台", "売った"}};
  const std::vector<Word> numbers = {{"一", "一"}, {"两", "二"},  {"三", "三"},   {"五", "五"},
                                     {"十", "十"}, {"二十", "20"}, {"一百", "100"}};
  const std::vector<Word> subjects = {{"我", "私"}, {"他", "彼"}};
  std::vector<std::string> lines, expected;
  for (const Word& who : subjects) {
    for (const Item& it : items) {
      for (const Word& n : numbers) {
        // 一个 is the noun alone (りんごを食べた); 二十辆 is a run of its own that keeps its を (left).
        if ((it.classifier == "个" && n.chinese == "一") || (it.classifier == "辆" && n.chinese.size() > 3)) continue;
        lines.push_back(who.chinese + it.verb + n.chinese + it.classifier + it.noun + "。");
        expected.push_back(who.japanese + "は" + it.japaneseNoun + "を" + n.japanese + it.counter + it.japaneseVerb +
                           "。");
      }
    }
  }
  const std::vector<std::pair<std::string, std::string>> kept = {
      {"我买了这本书。", "私はこの本を買った。"},       {"我买了第三本书。", "私は第3冊の本を買った。"},
      {"我买了一种面包。", "私は一種のパンを買った。"}, {"我买了两种面包。", "私は二種類のパンを買った。"},
      {"我有三本书。", "私は三冊の本がある。"},         {"我花了十块钱。", "私は10元を使った。"}};
  for (const auto& [line, japanese] : kept) {
    lines.push_back(line);
    expected.push_back(japanese);
  }
  expectExactly(lines, expected);
}

}  // namespace
