// Coordination, comparison and choice questions as classes through the console driver on both cards:
// nouns joined by 和/与/跟/及/以及 as an object, A 比 B + adjective (得多, 一些), A 不如 B, A 跟 B 一样 +
// adjective, the A-not-A question before a verb and 是/verb … 还是 …, and the complements after 得.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class ComparisonClasses : public cjtests::BothCardsTest {};

struct Word {
  std::string chinese, japanese;
};

// Two nouns joined by any of the conjunctions as the object of a verb: one object, the nouns joined
// by と in their order, the subject with は (私は猫と犬が好きだ), never the second noun as a partner.
TEST_F(ComparisonClasses, NounsJoinedAsObject) {
  ASSERT_TRUE(cardBuilt_);
  struct Verb {
    std::string chinese, ending;
    std::vector<std::pair<Word, Word>> pairs;
  };
  const std::vector<Verb> verbs = {
      {"喜欢", "が好きだ", {{{"猫", "猫"}, {"狗", "犬"}}, {{"音乐", "音楽"}, {"电影", "映画"}}}},
      {"买了", "を買った", {{{"书", "本"}, {"报纸", "新聞"}}, {{"苹果", "りんご"}, {"面包", "パン"}}}},
      {"学习", "を勉強する", {{{"汉语", "中国語"}, {"日语", "日本語"}}, {{"Python", "Python"}, {"C++", "C++"}}}},
      {"喝", "を飲む", {{{"茶", "お茶"}, {"咖啡", "コーヒー"}}, {{"水", "水"}, {"茶", "お茶"}}}},
      {"吃", "を食べる", {{{"饭", "ご飯"}, {"面包", "パン"}}}},
      {"写", "を書く", {{{"汉字", "漢字"}, {"信", "手紙"}}}}};
  const std::vector<Word> subjects = {{"我", "私"}, {"他", "彼"}};
  std::vector<std::string> lines, expected;
  for (const Word& who : subjects) {
    for (const Verb& v : verbs) {
      for (const auto& [a, b] : v.pairs) {
        for (const char* conj : {"和", "与", "跟", "及", "以及"}) {
          lines.push_back(who.chinese + v.chinese + a.chinese + conj + b.chinese + "。");
          expected.push_back(who.japanese + "は" + a.japanese + "と" + b.japanese + v.ending + "。");
        }
      }
    }
  }
  // A list with 、 before its last item.
  lines.push_back("我买了书、报纸和面包。");
  expected.push_back("私は本、新聞とパンを買った。");
  // Not an object: 和 before a verb names a partner, as before.
  lines.push_back("我和他去。");
  expected.push_back("私は彼と行く。");
  expectExactly(lines, expected);
}

// A 比 B + adjective, plain, with 得多 (ずっと) and with 一些 (少し); A 不如 B + adjective (ほど … ない)
// and 不如 B alone (に及ばない); A 跟/和 B 一样 + adjective (と同じくらい), over pronouns and adjectives.
TEST_F(ComparisonClasses, ComparisonOfAdjectives) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<Word, Word>> pairs = {{{"他", "彼"}, {"我", "私"}}, {{"这个", "これ"}, {"那个", "それ"}}};
  struct Adjective {
    std::string chinese, plain, negated;
  };
  const std::vector<Adjective> adjectives = {{"高", "高い", "高くない"},
                                             {"好", "よい", "よくない"},
                                             {"大", "大きい", "大きくない"},
                                             {"贵", "高い", "高くない"},
                                             {"忙", "忙しい", "忙しくない"}};
  std::vector<std::string> lines, expected;
  for (const auto& [a, b] : pairs) {
    for (const Adjective& adj : adjectives) {
      const std::string front = a.japanese + "は" + b.japanese;
      lines.push_back(a.chinese + "比" + b.chinese + adj.chinese + "。");
      expected.push_back(front + "より" + adj.plain + "。");
      lines.push_back(a.chinese + "比" + b.chinese + adj.chinese + "得多。");
      expected.push_back(front + "よりずっと" + adj.plain + "。");
      lines.push_back(a.chinese + "比" + b.chinese + adj.chinese + "一些。");
      expected.push_back(front + "より少し" + adj.plain + "。");
      lines.push_back(a.chinese + "不如" + b.chinese + adj.chinese + "。");
      expected.push_back(front + "ほど" + adj.negated + "。");
      lines.push_back(a.chinese + "没有" + b.chinese + adj.chinese + "。");
      expected.push_back(front + "ほど" + adj.negated + "。");
      for (const char* with : {"跟", "和"}) {
        lines.push_back(a.chinese + with + b.chinese + "一样" + adj.chinese + "。");
        expected.push_back(front + "と同じくらい" + adj.plain + "。");
      }
    }
    lines.push_back(a.chinese + "不如" + b.chinese + "。");
    expected.push_back(a.japanese + "は" + b.japanese + "に及ばない。");
  }
  expectExactly(lines, expected);
}

// The A-not-A question before a verb of its own asks the whole predicate (行きたいか); a question's か
// after a na-adjective or noun takes the place of だ; 还是 between two nouns after 是 or two verb phrases
// gives each choice its か.
TEST_F(ComparisonClasses, ChoiceQuestions) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> subjects = {{"你", "あなた"}, {"他", "彼"}};
  const std::vector<Word> wanted = {{"去", "行きたいか"}, {"看", "見たいか"}, {"买", "買いたいか"}, {"喝茶", "お茶を飲みたいか"}};
  const std::vector<std::pair<Word, Word>> choices = {{{"学生", "学生"}, {"老师", "先生"}},
                                                      {{"老师", "先生"}, {"学生", "学生"}}};
  const std::vector<std::pair<Word, Word>> acts = {{{"喝茶", "お茶を飲む"}, {"喝咖啡", "コーヒーを飲む"}},
                                                   {{"看书", "本を読む"}, {"看电视", "テレビを見る"}}};
  std::vector<std::string> lines, expected;
  for (const Word& who : subjects) {
    for (const Word& w : wanted) {
      lines.push_back(who.chinese + "想不想" + w.chinese + "？");
      expected.push_back(who.japanese + "は" + w.japanese + "？");
    }
    for (const auto& [a, b] : choices) {
      lines.push_back(who.chinese + "是" + a.chinese + "还是" + b.chinese + "？");
      expected.push_back(who.japanese + "は" + a.japanese + "か、それとも" + b.japanese + "か？");
    }
    for (const auto& [a, b] : acts) {
      lines.push_back(who.chinese + a.chinese + "还是" + b.chinese + "？");
      expected.push_back(who.japanese + "は" + a.japanese + "か、それとも" + b.japanese + "か？");
    }
    lines.push_back(who.chinese + "喜欢不喜欢茶？");
    expected.push_back(who.japanese + "はお茶が好きか？");
  }
  expectExactly(lines, expected);
}

// A verb, 得 and how it is done: the doing with のが before the adjective (走るのがとても速い); a verb, 得
// and 懂: the way, then the understanding (見て分かる), as 听不懂 is 聞いて分からない.
TEST_F(ComparisonClasses, ComplementsWithDe) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> verbs = {{"跑", "走る"}, {"写", "書く"}, {"吃", "食べる"}, {"做", "する"}, {"看", "見る"}};
  const std::vector<Word> manners = {
      {"很快", "とても速い"}, {"很慢", "とても遅い"}, {"很好", "とてもよい"}, {"不好", "よくない"}};
  const std::vector<Word> subjects = {{"我", "私"}, {"他", "彼"}};
  std::vector<std::string> lines, expected;
  for (const Word& who : subjects) {
    for (const Word& v : verbs) {
      for (const Word& m : manners) {
        lines.push_back(who.chinese + v.chinese + "得" + m.chinese + "。");
        expected.push_back(who.japanese + "は" + v.japanese + "のが" + m.japanese + "。");
      }
    }
    for (const auto& [v, ja] : std::vector<std::pair<std::string, std::string>>{{"看得懂", "見て分かる"},
                                                                                {"听得懂", "聞いて分かる"},
                                                                                {"听不懂", "聞いて分からない"}}) {
      lines.push_back(who.chinese + v + "。");
      expected.push_back(who.japanese + "は" + ja + "。");
    }
  }
  expectExactly(lines, expected);
}

}  // namespace
