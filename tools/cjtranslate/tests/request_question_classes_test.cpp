// Requests, tag questions, questions closed by 了没有 and short replies through the console driver on both
// cards, over every opening and tag with a table of verb phrases: a request is its verb's te form with
// ください (くれませんか when asked, もいいですか when asking leave, させてください for 让我), never 手伝う or
// させる word by word; a tag question after a comma is read with its clause; a reply word before its clause
// is はい, いいえ or いいですよ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class RequestQuestionClasses : public cjtests::BothCardsTest {};

struct Verb {
  std::string chinese, te, causativeTe, stem, plain, past;
};

const std::vector<Verb>& verbs() {
  static const std::vector<Verb> v = {
      {"吃饭", "ご飯を食べて", "ご飯を食べさせて", "ご飯を食べ", "ご飯を食べる", "ご飯を食べた"},
      {"喝茶", "お茶を飲んで", "お茶を飲ませて", "お茶を飲み", "お茶を飲む", "お茶を飲んだ"},
      {"看书", "本を読んで", "本を読ませて", "本を読み", "本を読む", "本を読んだ"},
      {"看电视", "テレビを見て", "テレビを見させて", "テレビを見", "テレビを見る", "テレビを見た"},
      {"听音乐", "音楽を聞いて", "音楽を聞かせて", "音楽を聞き", "音楽を聞く", "音楽を聞いた"},
      {"写信", "手紙を書いて", "手紙を書かせて", "手紙を書き", "手紙を書く", "手紙を書いた"},
      {"说话", "話して", "話させて", "話し", "話す", "話した"},
      {"打电话", "電話して", "電話させて", "電話し", "電話する", "電話した"},
      {"学习汉语", "中国語を勉強して", "中国語を勉強させて", "中国語を勉強し", "中国語を勉強する", "中国語を勉強した"},
      {"买东西", "物を買って", "物を買わせて", "物を買い", "物を買う", "物を買った"},
      {"做作业", "宿題をして", "宿題をさせて", "宿題をし", "宿題をする", "宿題をした"},
      {"睡觉", "寝て", "寝させて", "寝", "寝る", "寝た"},
  };
  return v;
}

struct Frame {
  std::string before, after;  // the Chinese around the verb phrase
  std::string ending;         // what follows the verb's te form
};

// Every opening of a request before every verb phrase: the opening words leave no word of their own.
TEST_F(RequestQuestionClasses, RequestsAsTheVerbsEnding) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Frame> frames = {
      {"帮我", "。", "ください。"},          {"你帮我", "。", "ください。"},
      {"请你", "。", "ください。"},          {"给我", "。", "ください。"},
      {"麻烦你帮我", "。", "ください。"},    {"你能帮我", "吗？", "くれませんか？"},
      {"你可以帮我", "吗？", "くれませんか？"}, {"能不能帮我", "？", "くれませんか？"},
      {"可不可以帮我", "？", "くれませんか？"}, {"帮我", "吗？", "くれませんか？"},
      {"我可以", "吗？", "もいいですか？"},  {"我能", "吗？", "もいいですか？"},
      {"你能不能", "？", "くれませんか？"},  {"你可不可以", "？", "くれませんか？"},
  };
  std::vector<std::string> lines, expected;
  for (const Verb& v : verbs()) {
    for (const Frame& f : frames) {
      lines.push_back(f.before + v.chinese + f.after);
      expected.push_back((f.before.rfind("麻烦", 0) == 0 ? "すみませんが、" : "") + v.te + f.ending);
    }
    lines.push_back("让我" + v.chinese + "。");
    expected.push_back(v.causativeTe + "ください。");
  }
  expectExactly(lines, expected);
  // Openings that end no request: a 我 inside 我们, or no verb after 帮我; the sentence reads as it did.
  const auto cards = onBothCards({"让我们走吧。", "帮我一下。", "你帮我。"});
  for (std::size_t c = 0; c < cards.size(); ++c) {
    SCOPED_TRACE(cjtests::cardName(c));
    ASSERT_EQ(cards[c].size(), 3u);
    EXPECT_FALSE(cjtests::holds(cards[c][0], "させてください")) << cards[c][0];
    EXPECT_TRUE(cjtests::holds(cards[c][1], "手伝")) << cards[c][1];
    EXPECT_TRUE(cjtests::holds(cards[c][2], "手伝")) << cards[c][2];
  }
}

// A thing ordered by its count after 给我来, 来 or 给我: the thing and をください; asked with 可以 … 吗,
// をもらえますか. 来一下 orders nothing.
TEST_F(RequestQuestionClasses, ThingsOrderedByTheirCount) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> things = {
      {"一杯水", "一杯の水"}, {"一杯咖啡", "一杯のコーヒー"}, {"两杯茶", "二杯のお茶"},
      {"一本书", "一冊の本"}, {"两个苹果", "二個のりんご"}};
  std::vector<std::string> lines, expected;
  for (const auto& [chinese, japanese] : things) {
    for (const char* opening : {"给我来", "来", "给我"}) {
      lines.push_back(opening + chinese + "。");
      expected.push_back(japanese + "をください。");
    }
    lines.push_back("可以给我" + chinese + "吗？");
    expected.push_back(japanese + "をもらえますか？");
  }
  expectExactly(lines, expected);
  const auto cards = onBothCards({"来一下。", "你来一下。"});
  for (std::size_t c = 0; c < cards.size(); ++c) {
    SCOPED_TRACE(cjtests::cardName(c));
    for (const std::string& out : cards[c]) EXPECT_FALSE(cjtests::holds(out, "ください")) << out;
  }
}

// A tag after a comma: a proposal of 我们 ましょうか, of you てくれませんか, of oneself てもいいですか; 对吧,
// 是吧 and 对不对 でしょう. The comma and the tag's own words are gone; the question mark stays.
TEST_F(RequestQuestionClasses, TagQuestionsReadWithTheirClause) {
  ASSERT_TRUE(cardBuilt_);
  std::vector<std::string> lines, expected;
  for (const Verb& v : verbs()) {
    for (const char* tag : {"好不好", "好吗", "行不行", "可以吗"}) {
      lines.push_back("我们" + v.chinese + "，" + tag + "？");
      expected.push_back("私たちは" + v.stem + "ましょうか？");
    }
    lines.push_back("你" + v.chinese + "，好吗？");
    expected.push_back("あなたは" + v.te + "くれませんか？");
    lines.push_back("我" + v.chinese + "，可以吗？");
    expected.push_back("私は" + v.te + "もいいですか？");
    for (const char* tag : {"对吧", "是吧", "对不对"}) {
      lines.push_back("他" + v.chinese + "，" + tag + "？");
      expected.push_back("彼は" + v.plain + "でしょう？");
    }
  }
  // A statement of an adjective or a noun: でしょう in the place of だ.
  const std::vector<std::pair<std::string, std::string>> statements = {
      {"今天很冷", "今日はとても寒い"}, {"这个很好", "これはとてもよい"}, {"他是老师", "彼は先生"}};
  for (const auto& [chinese, japanese] : statements) {
    for (const char* tag : {"对吧", "是吧", "对不对"}) {
      lines.push_back(chinese + "，" + tag + "？");
      expected.push_back(japanese + "でしょう？");
    }
  }
  lines.push_back("我们一起去吧，好吗？");
  expected.push_back("私たちは一緒に行きましょうか？");
  expectExactly(lines, expected);
}

// 了没有 and 了没 closing a question ask whether it was done (食べたか), never ない; 什么时候 asks when (いつ).
TEST_F(RequestQuestionClasses, DoneOrNotAndWhen) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> subjects = {{"你", "あなたは"}, {"他", "彼は"}, {"你们", "あなたたちは"}};
  std::vector<std::string> lines, expected;
  for (const auto& [who, topic] : subjects) {
    for (const Verb& v : verbs()) {
      for (const char* end : {"了没有？", "了没？", "了吗？"}) {
        lines.push_back(who + v.chinese + end);
        expected.push_back(topic + v.past + "か？");
      }
      lines.push_back(who + "什么时候" + v.chinese + "？");
      expected.push_back(topic + "いつ" + v.plain + "か？");
    }
  }
  expectExactly(lines, expected);
}

// 多少钱一 + unit closing a question asks the price of one (一杯はいくら), as 一 + unit + 多少钱 does.
TEST_F(RequestQuestionClasses, PriceOfOne) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::string> things = {"这个", "咖啡", "这本书", "茶", "苹果"};
  const std::vector<std::string> units = {"个", "杯", "本"};
  std::vector<std::string> asked, reordered;
  for (const std::string& t : things) {
    for (const std::string& u : units) {
      asked.push_back(t + "多少钱一" + u + "？");
      reordered.push_back(t + "一" + u + "多少钱？");
    }
  }
  const auto a = onBothCards(asked);
  const auto b = onBothCards(reordered);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t c = 0; c < a.size(); ++c) {
    SCOPED_TRACE(cjtests::cardName(c));
    ASSERT_EQ(a[c].size(), asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
      EXPECT_EQ(a[c][i], b[c][i]) << asked[i];
      EXPECT_TRUE(cjtests::holds(a[c][i], "いくら")) << asked[i] << " → " << a[c][i];
    }
  }
}

// A reply word alone or before its clause: はい, いいえ, いいですよ, and the clause read as it is alone.
TEST_F(RequestQuestionClasses, ShortRepliesBeforeTheirClause) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> replies = {
      {"是的", "はい"}, {"是", "はい"},     {"对", "はい"},     {"好的", "はい"},         {"好", "はい"},
      {"不是", "いいえ"}, {"不对", "いいえ"}, {"没有", "いいえ"}, {"行", "いいですよ"}, {"可以", "いいですよ"}};
  const std::vector<std::string> clauses = {"我是学生。", "他是老师。", "我们去公园。", "我没去。", "他明天来。"};
  std::vector<std::string> lines, prefixes, alone;
  for (const auto& [reply, japanese] : replies) {
    for (const std::string& clause : clauses) {
      lines.push_back(reply + "，" + clause);
      prefixes.push_back(japanese + "、");
      alone.push_back(clause);
    }
  }
  expectPrefixed(lines, prefixes, alone);
  std::vector<std::string> bare, bareExpected;
  for (const auto& [reply, japanese] : replies) {
    bare.push_back(reply + "。");
    bareExpected.push_back(japanese + "。");
  }
  expectExactly(bare, bareExpected);
}

}  // namespace
