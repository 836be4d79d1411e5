// Focus, linking, quantity and reporting patterns as classes through the console driver on both cards:
// 连…都/也, 一…就, 不但/不仅, 给 + person + verb + object, 很多/很少/不少 as predicates, the reporting
// clause and each speaker's quotation.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class LinkingClasses : public cjtests::BothCardsTest {};

// 连 + object + 都 or 也 + verb, plain, with 不 and with 没: the object with さえ, 都 and 也 saying nothing
// of their own, and the verb negated as the negator asks.
TEST_F(LinkingClasses, EvenWithLian) {
  ASSERT_TRUE(cardBuilt_);
  struct Object {
    std::string noun, verb, japanese, plain, negated, past;
  };
  const std::vector<Object> objects = {{"茶", "喝", "お茶", "飲む", "飲まない", "飲まなかった"},
                                       {"咖啡", "喝", "コーヒー", "飲む", "飲まない", "飲まなかった"},
                                       {"饭", "吃", "ご飯", "食べる", "食べない", "食べなかった"},
                                       {"电视", "看", "テレビ", "見る", "見ない", "見なかった"}};
  std::vector<std::string> lines, expected;
  for (const Object& o : objects) {
    for (const char* focus : {"都", "也"}) {
      lines.push_back("他连" + o.noun + focus + o.verb + "。");
      expected.push_back("彼は" + o.japanese + "さえ" + o.plain + "。");
      lines.push_back("他连" + o.noun + focus + "不" + o.verb + "。");
      expected.push_back("彼は" + o.japanese + "さえ" + o.negated + "。");
      lines.push_back("他连" + o.noun + focus + "没" + o.verb + "。");
      expected.push_back("彼は" + o.japanese + "さえ" + o.past + "。");
    }
  }
  expectExactly(lines, expected);
}

// 一 + verb … 就 + verb: as soon as, the first verb in its plain form before とすぐ.
TEST_F(LinkingClasses, AsSoonAs) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> first = {
      {"到家", "家に着く"}, {"回家", "帰宅する"}, {"看", "見る"}};
  const std::vector<std::pair<std::string, std::string>> then = {
      {"睡觉", "寝る"}, {"吃饭", "ご飯を食べる"}, {"喝茶", "お茶を飲む"}};
  std::vector<std::string> lines, expected;
  for (const auto& [a, ja] : first) {
    for (const auto& [b, jb] : then) {
      lines.push_back("我一" + a + "就" + b + "。");
      expected.push_back("私は" + ja + "とすぐ" + jb + "。");
    }
  }
  expectExactly(lines, expected);
}

// 不但 or 不仅 … 而且 or 也: the first clause's predicate before だけでなく, the subject with は, or with
// が when it stands after 不但.
TEST_F(LinkingClasses, NotOnly) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> first = {{"很忙", "とても忙しい"},
                                                                   {"很高兴", "とてもうれしい"},
                                                                   {"喜欢喝茶", "お茶を飲むのが好きな"},
                                                                   {"去过北京", "北京に行ったことがある"}};
  const std::vector<std::pair<std::string, std::string>> second = {{"而且很好", "しかもとてもよい"},
                                                                    {"也很好", "とてもよい"}};
  std::vector<std::string> lines, expected;
  for (const char* notOnly : {"不但", "不仅"}) {
    for (const auto& [a, ja] : first) {
      for (const auto& [b, jb] : second) {
        lines.push_back(std::string("他") + notOnly + a + "，" + b + "。");
        expected.push_back("彼は" + ja + "だけでなく、" + jb + "。");
      }
    }
    lines.push_back(std::string(notOnly) + "他来了，他妹妹也来了。");
    expected.push_back("彼が来ただけでなく、彼の妹も来た。");
  }
  expectExactly(lines, expected);
}

// 给我 or 给 + person, a verb and its object, with or without 了: the subject with は, the person with
// に, then the object (お母さんは私に本を買った), never the object before the subject.
TEST_F(LinkingClasses, GivingToSomeone) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> whom = {{"我", "私"}, {"他", "彼"}};
  const std::vector<std::pair<std::string, std::string>> doing = {
      {"买书", "本を買う"}, {"买了书", "本を買った"}, {"写信", "手紙を書く"}, {"买了一本书", "本を一冊買った"}};
  std::vector<std::string> lines, expected;
  for (const auto& [who, jwho] : whom) {
    for (const auto& [act, jact] : doing) {
      lines.push_back("妈妈给" + who + act + "。");
      expected.push_back("お母さんは" + jwho + "に" + jact + "。");
    }
  }
  expectExactly(lines, expected);
}

// 很多, 不少 and 很少 as the predicate: 多い and とても少ない, never the 多く a noun follows; 很少 before a
// verb: seldom (めったに…ない).
TEST_F(LinkingClasses, QuantityAsPredicate) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> owners = {
      {"他的朋友", "彼の友達"}, {"我的书", "私の本"}, {"这里的人", "ここの人"}};
  const std::vector<std::pair<std::string, std::string>> amounts = {
      {"很多", "多い"}, {"不少", "多い"}, {"很少", "とても少ない"}};
  std::vector<std::string> lines, expected;
  for (const auto& [owner, jowner] : owners) {
    for (const auto& [amount, jamount] : amounts) {
      lines.push_back(owner + amount + "。");
      expected.push_back(jowner + "は" + jamount + "。");
    }
  }
  const std::vector<std::pair<std::string, std::string>> seldom = {
      {"来", "来ない"}, {"看书", "本を読まない"}, {"喝咖啡", "コーヒーを飲まない"}, {"去北京", "北京に行かない"}};
  for (const auto& [verb, jverb] : seldom) {
    lines.push_back("他很少" + verb + "。");
    expected.push_back("彼はめったに" + jverb + "。");
  }
  expectExactly(lines, expected);
}

// A verb with its own object before a comma states: the clauses keep their order and no と quotes the
// next one. A verb of saying that ends its clause before a comma or a colon reports the next clause.
TEST_F(LinkingClasses, ReportingClauseOnlyForAVerbThatReports) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> stating = {
      {"医生写汉字", "医者は漢字を書く"}, {"他说汉语", "彼は中国語を話す"}, {"他喝茶", "彼はお茶を飲む"}};
  const std::vector<std::pair<std::string, std::string>> next = {{"老师很小", "先生はとても小さい"},
                                                                  {"我很高兴", "私はとてもうれしい"}};
  std::vector<std::string> lines, expected;
  for (const auto& [a, ja] : stating) {
    for (const auto& [b, jb] : next) {
      lines.push_back(a + "，" + b + "。");
      expected.push_back(ja + "、" + jb + "。");
    }
  }
  for (const char* mark : {"，", "："}) {
    for (const auto& [b, jb] : next) {
      lines.push_back(std::string("他说") + mark + b + "。");
      expected.push_back(jb + "と彼は言う。");
    }
  }
  expectExactly(lines, expected);
}

// A question and its answer on one line, each after its own speaker: each quotation with its speaker.
TEST_F(LinkingClasses, EachSpeakerKeepsTheQuotation) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> askers = {{"他", "彼"}, {"老师", "先生"}, {"妈妈", "お母さん"}};
  const std::vector<std::pair<std::string, std::string>> answerers = {{"她", "彼女"}, {"学生", "学生"}, {"孩子", "子供"}};
  std::vector<std::string> lines, expected;
  for (const auto& [a, ja] : askers) {
    for (const auto& [b, jb] : answerers) {
      lines.push_back(a + "问：你去吗？" + b + "说：我去。");
      expected.push_back("あなたは行くか？と" + ja + "は尋ねる。私は行くと" + jb + "は言う。");
    }
  }
  expectExactly(lines, expected);
}

// 吧 closing a clause whose predicate is an adjective: a supposition (よいでしょう), after a na-adjective
// without its だ (静かでしょう), with 很, 不太 and 不.
TEST_F(LinkingClasses, SuppositionAfterAnAdjective) {
  ASSERT_TRUE(cardBuilt_);
  struct Adjective {
    std::string chinese, plain, negated;
  };
  const std::vector<Adjective> adjectives = {{"好", "よい", "よくない"},
                                             {"忙", "忙しい", "忙しくない"},
                                             {"安静", "静か", "静かではない"},
                                             {"漂亮", "きれい", "きれいではない"}};
  const std::vector<std::pair<std::string, std::string>> subjects = {{"这个", "これ"}, {"他", "彼"}, {"天气", "天気"}};
  std::vector<std::string> lines, expected;
  for (const auto& [who, jwho] : subjects) {
    for (const Adjective& a : adjectives) {
      lines.push_back(who + "很" + a.chinese + "吧。");
      expected.push_back(jwho + "はとても" + a.plain + "でしょう。");
      lines.push_back(who + "不太" + a.chinese + "吧。");
      expected.push_back(jwho + "はあまり" + a.negated + "でしょう。");
      lines.push_back(who + "不" + a.chinese + "吧。");
      expected.push_back(jwho + "は" + a.negated + "でしょう。");
    }
  }
  expectExactly(lines, expected);
}

// A verb phrase and 吧 with no subject closing a statement: a suggestion (行きましょう); asked, it stays
// a supposition.
TEST_F(LinkingClasses, SuggestionWithBa) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> verbs = {{"走", "行き"},          {"去", "行き"},
                                                                  {"吃", "食べ"},          {"喝茶", "お茶を飲み"},
                                                                  {"回家", "帰宅し"},      {"看书", "本を読み"}};
  std::vector<std::string> lines, expected;
  for (const auto& [verb, stem] : verbs) {
    lines.push_back(verb + "吧。");
    expected.push_back(stem + "ましょう。");
  }
  lines.push_back("喝茶吧？");
  expected.push_back("お茶を飲むでしょう？");
  expectExactly(lines, expected);
}

}  // namespace
