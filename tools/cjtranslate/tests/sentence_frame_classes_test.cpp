// The frame of the Japanese sentence as classes through the console driver on both cards: a
// demonstrative and its classifier before a noun (この/その, never これの + classifier), the person
// and the thing of 教/问/送 (に and を), the tense a time word gives a predicate without 了, and the
// 了 of a change after an adjective.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class SentenceFrameClasses : public cjtests::BothCardsTest {};

struct Word {
  std::string chinese, japanese;
};

const std::vector<Word> kSubjects = {{"我", "私"}, {"他", "彼"}, {"老师", "先生"}};

// 这/那 + classifier + noun as subject (は), as the object of 喜欢 (が) and of 买了 (を): the
// demonstrative as この/その and the classifier dropped; 这种/那种 as こういう/そういう.
TEST_F(SentenceFrameClasses, DemonstrativeAndClassifierBeforeNoun) {
  ASSERT_TRUE(cardBuilt_);
  struct Counted {
    std::string classifier;
    Word noun;
  };
  const std::vector<Counted> nouns = {{"家", {"公司", "会社"}},   {"家", {"医院", "病院"}},   {"家", {"商店", "店"}},
                                      {"座", {"山", "山"}},       {"本", {"书", "本"}},       {"所", {"学校", "学校"}},
                                      {"款", {"手机", "携帯電話"}}, {"个", {"人", "人"}},       {"封", {"信", "手紙"}},
                                      {"条", {"路", "道"}},       {"种", {"水果", "果物"}}};
  struct Demonstrative {
    std::string chinese, japanese, kind;
  };
  const std::vector<Demonstrative> demonstratives = {{"这", "この", "こういう"}, {"那", "その", "そういう"}};
  std::vector<std::string> lines, expected;
  for (const Demonstrative& d : demonstratives) {
    for (const Counted& n : nouns) {
      const std::string front = d.chinese + n.classifier + n.noun.chinese;
      const std::string noun = (n.classifier == "种" ? d.kind : d.japanese) + n.noun.japanese;
      for (const Word& a : std::vector<Word>{{"很大", "とても大きい"}, {"很好", "とてもよい"}}) {
        lines.push_back(front + a.chinese + "。");
        expected.push_back(noun + "は" + a.japanese + "。");
      }
      lines.push_back("我喜欢" + front + "。");
      expected.push_back("私は" + noun + "が好きだ。");
      lines.push_back("他买了" + front + "。");
      expected.push_back("彼は" + noun + "を買った。");
    }
  }
  // 一种 before a noun is a kind of it (一種の); 一家人 stays the family.
  lines.push_back("这是一种水果。");
  expected.push_back("これは一種の果物だ。");
  expectExactly(lines, expected);
}

// A verb of teaching, asking or giving, its person and its thing: the person with に, the thing
// with を, a pronoun or a person never read as the owner of the thing (私たちの英語).
TEST_F(SentenceFrameClasses, PersonAndThingOfTeachAskGive) {
  ASSERT_TRUE(cardBuilt_);
  struct Verb {
    std::string chinese, japanese;
    std::vector<Word> things;
  };
  // The thing with its を; a counted thing with its count after it.
  const std::vector<Verb> verbs = {{"教", "教える", {{"汉语", "中国語を"}, {"英语", "英語を"}}},
                                   {"问", "尋ねる", {{"问题", "問題を"}}},
                                   {"送", "送る", {{"书", "本を"}, {"一本书", "本を一冊"}}}};
  const std::vector<Word> persons = {{"我们", "私たち"}, {"他", "彼"}, {"学生", "学生"}, {"我", "私"}};
  std::vector<Word> subjects = kSubjects;
  subjects.push_back({"李老师", "李先生"});
  std::vector<std::string> lines, expected;
  for (const Word& who : subjects) {
    for (const Verb& v : verbs) {
      for (const Word& to : persons) {
        if (to.chinese == who.chinese) continue;
        for (const Word& thing : v.things) {
          lines.push_back(who.chinese + v.chinese + to.chinese + thing.chinese + "。");
          expected.push_back(who.japanese + "は" + to.japanese + "に" + thing.japanese + v.japanese + "。");
        }
      }
    }
  }
  expectExactly(lines, expected);
}

// A time word of the past before a predicate without 了 gives the past (読んだ, 忙しかった, 学生だった),
// before or after the subject; a time word of today or the future leaves the plain form; a time word
// after 比 or before 的 is not the clause's time.
TEST_F(SentenceFrameClasses, TenseOfTimeWords) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> past = {{"昨天", "昨日"}, {"上个月", "先月"}, {"去年", "去年"}, {"上周", "先週"}};
  const std::vector<Word> pastPredicates = {{"看书", "本を読んだ"},
                                            {"去北京", "北京に行った"},
                                            {"很忙", "とても忙しかった"},
                                            {"学习汉语", "中国語を勉強した"},
                                            {"是学生", "学生だった"}};
  const std::vector<Word> plain = {{"明天", "明日"}, {"今天", "今日"}, {"每天", "毎日"}, {"明年", "来年"}};
  const std::vector<Word> plainPredicates = {
      {"看书", "本を読む"}, {"去北京", "北京に行く"}, {"很忙", "とても忙しい"}, {"学习汉语", "中国語を勉強する"}};
  std::vector<std::string> lines, expected;
  for (const Word& who : kSubjects) {
    for (const Word& when : past) {
      for (const Word& p : pastPredicates) {
        lines.push_back(who.chinese + when.chinese + p.chinese + "。");
        expected.push_back(who.japanese + "は" + when.japanese + p.japanese + "。");
        lines.push_back(when.chinese + who.chinese + p.chinese + "。");
        expected.push_back(when.japanese + who.japanese + "は" + p.japanese + "。");
      }
    }
    for (const Word& when : plain) {
      for (const Word& p : plainPredicates) {
        lines.push_back(who.chinese + when.chinese + p.chinese + "。");
        expected.push_back(who.japanese + "は" + when.japanese + p.japanese + "。");
      }
    }
  }
  // The past of the clause ends at the next predicate; 去 after 明天 stays plain.
  lines.push_back("他昨天说明天去北京。");
  lines.push_back("今天比昨天忙。");
  const auto cards = onBothCards(lines);
  for (std::size_t c = 0; c < cards.size(); ++c) {
    SCOPED_TRACE(cjtests::cardName(c));
    ASSERT_EQ(cards[c].size(), lines.size());
    const std::size_t n = expected.size();
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(cards[c][i], expected[i]) << lines[i];
    EXPECT_TRUE(cjtests::holds(cards[c][n], "言った")) << cards[c][n];
    EXPECT_TRUE(cjtests::holds(cards[c][n], "行く")) << cards[c][n];
    EXPECT_FALSE(cjtests::holds(cards[c][n], "行った")) << cards[c][n];
    EXPECT_TRUE(cjtests::endsWith(cards[c][n + 1], "忙しい。")) << cards[c][n + 1];
  }
}

// An adjective and a closing 了: it has become so (寒くなった), with 越来越 ますます; 太…了, 不…了 and
// 多了 keep the adjective as it is.
TEST_F(SentenceFrameClasses, ChangeOfStateWithLe) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> subjects = {{"天气", "天気"}, {"苹果", "りんご"}, {"这个", "これ"}};
  const std::vector<Word> adjectives = {{"冷", "寒くなった"}, {"热", "暑くなった"},   {"便宜", "安くなった"},
                                        {"贵", "高くなった"}, {"好", "よくなった"}, {"大", "大きくなった"}};
  std::vector<std::string> lines, expected;
  for (const Word& who : subjects) {
    for (const Word& a : adjectives) {
      lines.push_back(who.chinese + a.chinese + "了。");
      expected.push_back(who.japanese + "は" + a.japanese + "。");
      lines.push_back(who.chinese + "越来越" + a.chinese + "了。");
      expected.push_back(who.japanese + "はますます" + a.japanese + "。");
    }
  }
  lines.push_back("天气太冷了。");
  expected.push_back("天気はあまりにも寒い。");
  lines.push_back("天气不冷了。");
  expected.push_back("天気は寒くない。");
  expectExactly(lines, expected);
}

}  // namespace
