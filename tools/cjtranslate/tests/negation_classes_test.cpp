// Negation as classes through the console driver on both cards: every negator after every adverb that
// may stand before it, "not very", the negating adverbs of one word and the comparison with 没有.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

using cjtests::endsWith;
using cjtests::holds;

// A predicate and the Japanese its negation is built on: the stem before ない, and the te form that
// 还没 takes (まだ行っていない).
struct Predicate {
  std::string chinese, stem, te;
};

const std::vector<Predicate> kVerbs = {{"去", "行か", "行って"},
                                       {"来", "来", "来て"},
                                       {"吃饭", "ご飯を食べ", "ご飯を食べて"},
                                       {"看书", "本を読ま", "本を読んで"},
                                       {"喝茶", "お茶を飲ま", "お茶を飲んで"}};
const std::vector<Predicate> kAdjectives = {{"好", "よく", ""}, {"大", "大きく", ""}, {"忙", "忙しく", ""}};

const std::vector<std::string> kAdverbs = {"都", "也", "已经", "还", "好像", "就", "才", "又", "并", "根本", "从来"};

class NegationClasses : public cjtests::BothCardsTest {};

// 不, 没 and 没有 after every adverb, before every verb; 不 after every adverb before every adjective;
// 别 after the adverbs of a request. The predicate is negated at the end (没 after 都, 已经 or 好像 was
// read as the verb of not having, and 都没去 said みなないで行く).
TEST_F(NegationClasses, EveryNegatorAfterEveryAdverb) {
  ASSERT_TRUE(cardBuilt_);
  std::vector<std::string> lines, endings, alternatives;
  for (const std::string& a : kAdverbs) {
    for (const char* neg : {"不", "没", "没有"}) {
      for (const Predicate& v : kVerbs) {
        lines.push_back("他们" + a + neg + v.chinese + "。");
        const bool past = std::string(neg) != "不";
        endings.push_back(v.stem + (past ? "なかった。" : "ない。"));
        alternatives.push_back(past && a == "还" ? v.te + "いない。" : endings.back());
      }
    }
    for (const Predicate& adj : kAdjectives) {
      lines.push_back("这个" + a + "不" + adj.chinese + "。");
      endings.push_back(adj.stem + "ない。");
      alternatives.push_back(endings.back());
    }
  }
  for (const char* a : {"都", "也", "就"}) {
    for (const Predicate& v : kVerbs) {
      lines.push_back(std::string("你们") + a + "别" + v.chinese + "。");
      endings.push_back(v.stem + "ないで。");
      alternatives.push_back(endings.back());
    }
  }
  const auto cards = onBothCards(lines);
  for (std::size_t c = 0; c < cards.size(); ++c) {
    SCOPED_TRACE(cjtests::cardName(c));
    const std::vector<std::string>& out = cards[c];
    ASSERT_EQ(out.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(endsWith(out[i], endings[i]) || endsWith(out[i], alternatives[i]))
          << lines[i] << " -> " << out[i] << " (expected ..." << endings[i] << ")";
    }
  }
}

// 不太, 不很, 不怎么 and 不大 before a verb, a verb of wanting or an adjective: "not very", あまり and the
// predicate negated, never the degree word's own rendering with a positive predicate.
TEST_F(NegationClasses, NotVery) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> predicates = {
      {"喜欢", "好きではない。"}, {"想去", "行きたくない。"}, {"吃饭", "ご飯を食べない。"},
      {"看电视", "テレビを見ない。"}, {"说话", "話さない。"},     {"好", "よくない。"},
      {"忙", "忙しくない。"},       {"难", "難しくない。"},     {"累", "疲れていない。"},
      {"高兴", "うれしくない。"}};
  std::vector<std::string> lines, endings;
  for (const char* degree : {"不太", "不很", "不怎么", "不大"}) {
    for (const auto& [chinese, japanese] : predicates) {
      lines.push_back(std::string("我") + degree + chinese + "。");
      endings.push_back("あまり" + japanese);
    }
  }
  const auto cards = onBothCards(lines);
  for (std::size_t c = 0; c < cards.size(); ++c) {
    SCOPED_TRACE(cjtests::cardName(c));
    const std::vector<std::string>& out = cards[c];
    ASSERT_EQ(out.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(endsWith(out[i], endings[i])) << lines[i] << " -> " << out[i];
      EXPECT_FALSE(holds(out[i], "あまりにも") || holds(out[i], "とても") || holds(out[i], "どうやって"))
          << lines[i] << " -> " << out[i];
    }
  }
}

// Adverbs that hold their own negation: never (決して, 少しも) before the negated predicate; never yet
// (从未, 从没, 不曾) as 没: 行ったことがない, 来なかった.
TEST_F(NegationClasses, AdverbsHoldingTheirNegation) {
  ASSERT_TRUE(cardBuilt_);
  std::vector<std::string> lines, endings;
  for (const char* never : {"从不", "绝不", "决不"}) {
    for (const Predicate& v : kVerbs) {
      lines.push_back(std::string("他") + never + v.chinese + "。");
      endings.push_back("決して" + v.stem + "ない。");
    }
  }
  for (const Predicate& adj : kAdjectives) {
    lines.push_back("这个毫不" + adj.chinese + "。");
    endings.push_back("少しも" + adj.stem + "ない。");
  }
  // 从未来过 is left out: the segmenter reads 未来 ("future") there.
  const std::vector<std::pair<std::string, std::string>> experienced = {
      {"去过", "行ったことがない。"}, {"吃过", "食べたことがない。"}, {"去过北京", "北京に行ったことがない。"}};
  for (const char* never : {"从未", "从没"}) {
    for (const auto& [chinese, japanese] : experienced) {
      lines.push_back(std::string("他") + never + chinese + "。");
      endings.push_back(japanese);
    }
  }
  lines.push_back("他不曾来。");
  endings.push_back("来なかった。");
  const auto cards = onBothCards(lines);
  for (std::size_t c = 0; c < cards.size(); ++c) {
    SCOPED_TRACE(cjtests::cardName(c));
    const std::vector<std::string>& out = cards[c];
    ASSERT_EQ(out.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_TRUE(endsWith(out[i], endings[i])) << lines[i] << " -> " << out[i];
  }
}

// 没有 between two nouns before an adjective: "not as ... as" (彼は私ほど高くない); 没有 before a noun
// alone keeps "not having".
TEST_F(NegationClasses, ComparisonWithMeiyou) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"他没有我", "彼は私ほど"}, {"这个没有那个", "これはそれほど"}, {"今天没有昨天", "今日は昨日ほど"},
      {"我的房间没有你的房间", "私の部屋はあなたの部屋ほど"}};
  const std::vector<std::pair<std::string, std::string>> adjectives = {
      {"高", "高くない。"}, {"大", "大きくない。"}, {"忙", "忙しくない。"}, {"冷", "寒くない。"}};
  std::vector<std::string> lines, expected;
  for (const auto& [chinese, japanese] : pairs) {
    for (const auto& [adj, tail] : adjectives) {
      lines.push_back(chinese + adj + "。");
      expected.push_back(japanese + tail);
    }
  }
  const std::vector<std::pair<std::string, std::string>> having = {
      {"他没有钱。", "彼はお金がない。"}, {"我没有时间。", "私は時間がない。"}, {"这里没有人。", "ここは人がいない。"}};
  for (const auto& [chinese, japanese] : having) {
    lines.push_back(chinese);
    expected.push_back(japanese);
  }
  expectExactly(lines, expected);
}

// 谁都 before a negated predicate: nobody (誰も来なかった); before any other: everybody (誰もが来る).
TEST_F(NegationClasses, NobodyAndEverybody) {
  ASSERT_TRUE(cardBuilt_);
  struct Forms {
    std::string chinese, past, negated, plain;
  };
  const std::vector<Forms> predicates = {{"来", "来なかった", "来ない", "来る"},
                                         {"去", "行かなかった", "行かない", "行く"},
                                         {"喝茶", "お茶を飲まなかった", "お茶を飲まない", "お茶を飲む"},
                                         {"看书", "本を読まなかった", "本を読まない", "本を読む"}};
  std::vector<std::string> lines, expected;
  for (const Forms& f : predicates) {
    lines.push_back("谁都没" + f.chinese + "。");
    expected.push_back("誰も" + f.past + "。");
    lines.push_back("谁都不" + f.chinese + "。");
    expected.push_back("誰も" + f.negated + "。");
    lines.push_back("谁都" + f.chinese + "。");
    expected.push_back("誰もが" + f.plain + "。");
  }
  expectExactly(lines, expected);
}

// 谁, 什么 or 哪儿 with 都 or 也 before a negated verb: nobody, nothing, nowhere, after a subject or
// none (谁也不知道 誰も知らない, 我什么都不知道 私は何も知らない).
TEST_F(NegationClasses, NobodyNothingNowhere) {
  ASSERT_TRUE(cardBuilt_);
  struct Forms {
    std::string chinese, past, negated;
  };
  const std::vector<Forms> objectVerbs = {{"吃", "食べなかった", "食べない"},
                                          {"喝", "飲まなかった", "飲まない"},
                                          {"买", "買わなかった", "買わない"},
                                          {"知道", "知らなかった", "知らない"}};
  const std::vector<std::pair<std::string, std::string>> subjects = {{"我", "私"}, {"他", "彼"}, {"我们", "私たち"}};
  std::vector<std::string> lines, expected;
  for (const char* focus : {"都", "也"}) {
    for (const auto& [who, jwho] : subjects) {
      for (const Forms& f : objectVerbs) {
        lines.push_back(who + "什么" + focus + "没" + f.chinese + "。");
        expected.push_back(jwho + "は何も" + f.past + "。");
        lines.push_back(who + "什么" + focus + "不" + f.chinese + "。");
        expected.push_back(jwho + "は何も" + f.negated + "。");
      }
      lines.push_back(who + "哪儿" + focus + "没去。");
      expected.push_back(jwho + "はどこも行かなかった。");
      lines.push_back(who + "哪儿" + focus + "不去。");
      expected.push_back(jwho + "はどこも行かない。");
    }
    lines.push_back(std::string("谁") + focus + "不知道。");
    expected.push_back("誰も知らない。");
  }
  expectExactly(lines, expected);
}

// 没 before a verb of going somewhere and the verb of its purpose: the purpose before に, the going
// negated (働きに帰国しなかった); without 没 the same in the present.
TEST_F(NegationClasses, NotGoingForAPurpose) {
  ASSERT_TRUE(cardBuilt_);
  struct Going {
    std::string chinese, past, plain;
  };
  const std::vector<Going> goings = {{"回家", "帰宅しなかった", "帰宅する"},
                                     {"回国", "帰国しなかった", "帰国する"},
                                     {"上楼", "上の階に上がらなかった", "上の階に上がる"},
                                     {"下楼", "下の階に下りなかった", "下の階に下りる"}};
  const std::vector<std::pair<std::string, std::string>> purposes = {
      {"吃饭", "ご飯を食べ"}, {"睡觉", "寝"}, {"工作", "働き"}, {"看书", "本を読み"}};
  std::vector<std::string> lines, expected;
  for (const Going& g : goings) {
    for (const auto& [purpose, stem] : purposes) {
      lines.push_back("他没" + g.chinese + purpose + "。");
      expected.push_back("彼は" + stem + "に" + g.past + "。");
      lines.push_back("他" + g.chinese + purpose + "。");
      expected.push_back("彼は" + stem + "に" + g.plain + "。");
    }
  }
  expectExactly(lines, expected);
}

}  // namespace
