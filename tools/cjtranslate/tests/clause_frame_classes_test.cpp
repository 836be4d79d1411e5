// Clause frames through the console driver on both cards: 一边 … 一边 (doing both at once), 请不要 with or
// without a place (a request not to), 因为 or 由于 before a noun and a comma (the cause), 然后 and 于是 opening
// a clause with its subject, 打算 and 准备 before a verb (what one means to do), 如果 / 要是 / 假如 … 就 (もし …ば),
// 不 + a verb phrase closed by 了 (no longer: 行かない, never 行かなかった), a verb of thinking or saying before
// a clause of its own (我觉得这个很好 これはとてもよいと私は思う).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class ClauseFrameClasses : public cjtests::BothCardsTest {};

struct Verb {
  std::string chinese, stem, plain, negatedTe;  // 食べ, 食べる, 食べないで
};

const std::vector<Verb>& verbs() {
  static const std::vector<Verb> v = {
      {"吃饭", "ご飯を食べ", "ご飯を食べる", "ご飯を食べないで"},
      {"喝茶", "お茶を飲み", "お茶を飲む", "お茶を飲まないで"},
      {"看书", "本を読み", "本を読む", "本を読まないで"},
      {"看电视", "テレビを見", "テレビを見る", "テレビを見ないで"},
      {"听音乐", "音楽を聞き", "音楽を聞く", "音楽を聞かないで"},
      {"写信", "手紙を書き", "手紙を書く", "手紙を書かないで"},
      {"说话", "話し", "話す", "話さないで"},
      {"打电话", "電話し", "電話する", "電話しないで"},
      {"学习汉语", "中国語を勉強し", "中国語を勉強する", "中国語を勉強しないで"},
      {"买东西", "物を買い", "物を買う", "物を買わないで"},
      {"做作业", "宿題をし", "宿題をする", "宿題をしないで"},
      {"睡觉", "寝", "寝る", "寝ないで"},
  };
  return v;
}

struct Word {
  std::string chinese, japanese;
};

// 一边 V1 一边 V2: V1 in its continuative with ながら, then V2, after the subject's は; the object of each verb
// stays with its verb (本を読みながらテレビを見る, never テレビを本を読みながら見る). Two verbs of one word each may
// keep a comma after ながら.
TEST_F(ClauseFrameClasses, WhileDoingBothAtOnce) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> subjects = {{"我", "私は"}, {"他", "彼は"}, {"我们", "私たちは"},
                                      {"她", "彼女は"}, {"你", "あなたは"}, {"", ""}};
  std::vector<std::string> lines;
  std::vector<std::pair<std::string, std::string>> allowed;
  for (const Word& who : subjects) {
    for (const Verb& a : verbs()) {
      for (const Verb& b : verbs()) {
        if (a.chinese == b.chinese) continue;
        lines.push_back(who.chinese + "一边" + a.chinese + "一边" + b.chinese + "。");
        allowed.emplace_back(who.japanese + a.stem + "ながら" + b.plain + "。",
                             who.japanese + a.stem + "ながら、" + b.plain + "。");
      }
    }
  }
  const auto cards = onBothCards(lines);
  for (std::size_t c = 0; c < cards.size(); ++c) {
    SCOPED_TRACE(cjtests::cardName(c));
    ASSERT_EQ(cards[c].size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& out = cards[c][i];
      EXPECT_TRUE(out == allowed[i].first || out == allowed[i].second) << lines[i] << " → " << out;
    }
  }
}

// 请不要 + a verb phrase, and with a place or an adverb between: ないでください, the place with で; 请 is no verb
// of its own (頼む) and 要 no wanting (たくない).
TEST_F(ClauseFrameClasses, PleaseDoNotRequests) {
  ASSERT_TRUE(cardBuilt_);
  // Places of a noun and 里 (里 left out before the で of an action) stand between 不要 and the verb;
  // 这里, 那里 and the adverb 大声 join the verb.
  const std::vector<Word> places = {{"在教室里", "教室で"}, {"在房间里", "部屋で"}, {"在公园里", "公園で"},
                                    {"在这里", "ここで"},       {"在那里", "そこで"},       {"大声", "大声で"}};
  std::vector<std::string> lines, expected;
  for (const Verb& v : verbs()) {
    lines.push_back("请不要" + v.chinese + "。");
    expected.push_back(v.negatedTe + "ください。");
    for (const Word& p : places) {
      lines.push_back("请不要" + p.chinese + v.chinese + "。");
      expected.push_back(p.japanese + v.negatedTe + "ください。");
    }
  }
  expectExactly(lines, expected);
}

// A clause opened by a cause or a link word reads as the same clause alone, after the word's Japanese:
// 因为 / 由于 + a noun and a comma is the noun with のため (濃霧のため、), never なぜなら or ので before the noun;
// 然后 and 于是 before a subject keep their word (それから, そこで).
TEST_F(ClauseFrameClasses, CauseAndLinkWordsBeforeAClause) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> causes = {{"大雾", "濃霧"}, {"台风", "台風"}, {"天气", "天気"}, {"这个问题", "この問題"}};
  const std::vector<std::string> clauses = {"我们不去了。", "我们开会了。", "他没来。", "我们去看电影。", "他回家了。"};
  std::vector<std::string> lines, prefixes, alone;
  for (const std::string& clause : clauses) {
    for (const char* because : {"因为", "由于"}) {
      for (const Word& cause : causes) {
        lines.push_back(because + cause.chinese + "，" + clause);
        prefixes.push_back(cause.japanese + "のため、");
        alone.push_back(clause);
      }
    }
    for (const Word& link : std::vector<Word>{{"然后", "それから"}, {"于是", "そこで"}}) {
      lines.push_back(link.chinese + clause);
      prefixes.push_back(link.japanese);
      alone.push_back(clause);
    }
  }
  expectPrefixed(lines, prefixes, alone);
}

// 打算 or 准备 + a verb phrase closing a statement: the plain verb and つもりだ, never 予定して or 準備して before
// it; a time word before 打算 takes the past onto つもり.
TEST_F(ClauseFrameClasses, MeaningToDo) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> subjects = {{"我", "私は"}, {"他", "彼は"}, {"我们", "私たちは"}, {"她", "彼女は"}};
  std::vector<std::string> lines, expected;
  for (const Word& who : subjects) {
    for (const char* intend : {"打算", "准备"}) {
      for (const Verb& v : verbs()) {
        lines.push_back(who.chinese + intend + v.chinese + "。");
        expected.push_back(who.japanese + v.plain + "つもりだ。");
      }
    }
    lines.push_back(who.chinese + "昨天打算去日本。");
    expected.push_back(who.japanese + "昨日日本に行くつもりだった。");
  }
  expectExactly(lines, expected);
}

// 决定 + a verb phrase closing a statement: the plain verb and ことにした (日本に行くことにした), a negated
// phrase with ない; never 決めて before the verb. 决定 as a noun or alone keeps its word.
TEST_F(ClauseFrameClasses, DecidedToDo) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> subjects = {{"我", "私は"}, {"他", "彼は"}, {"我们", "私たちは"}, {"她", "彼女は"}};
  std::vector<std::string> lines, expected;
  for (const Word& who : subjects) {
    for (const Verb& v : verbs()) {
      lines.push_back(who.chinese + "决定" + v.chinese + "。");
      expected.push_back(who.japanese + v.plain + "ことにした。");
    }
    lines.push_back(who.chinese + "决定不去了。");
    expected.push_back(who.japanese + "行かないことにした。");
  }
  lines.insert(lines.end(), {"我决定了。", "这个决定很好。", "我打算去日本。"});
  expected.insert(expected.end(), {"私は決めた。", "この決定はとてもよい。", "私は日本に行くつもりだ。"});
  expectExactly(lines, expected);
}

// 如果, 要是 and 假如 alike: もし and the condition's ば form before the comma; 就 leaves no word of its own, and
// 不 … 了 in the main clause is a plain negation (行かない), not a past.
TEST_F(ClauseFrameClasses, ConditionsWithJiu) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> conditions = {{"明天下雨", "明日雨が降れば"}, {"你有时间", "あなたが時間があれば"},
                                        {"我是你", "私があなたならば"},   {"天气好", "天気がよければ"},
                                        {"他不来", "彼が来なければ"}};
  const std::vector<Word> mains = {{"我们就不去了", "私たちは行かない"}, {"我就去", "私は行く"},
                                   {"我们就去公园", "私たちは公園に行く"}, {"他就不来了", "彼は来ない"},
                                   {"我就不买了", "私は買わない"}};
  std::vector<std::string> lines, expected;
  for (const char* opener : {"如果", "要是", "假如"}) {
    for (const Word& c : conditions) {
      for (const Word& m : mains) {
        lines.push_back(opener + c.chinese + "，" + m.chinese + "。");
        expected.push_back("もし" + c.japanese + "、" + m.japanese + "。");
      }
    }
  }
  expectExactly(lines, expected);
}

// 觉得 / 说 + a clause with its own subject and predicate: the clause, と, then the subject with は and the
// verb, with or without a comma after the verb; the clause's subject is never the verb's object. A clause
// opened by the subject's own pronoun (他说他不来) leaves it out. 说 + a noun alone keeps its object, and a
// question to the hearer (你觉得他会来吗) is no report.
TEST_F(ClauseFrameClasses, VerbsThatTakeAClause) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> subjects = {{"我", "私は"}, {"他", "彼は"}, {"老师", "先生は"}, {"我们", "私たちは"}};
  const std::vector<Word> takers = {{"觉得", "思う"}, {"说", "言う"}};
  const std::vector<Word> clauses = {{"他很忙", "彼はとても忙しい"}, {"这个很好", "これはとてもよい"},
                                     {"明天下雨", "明日は雨が降る"},  {"我们去公园", "私たちは公園に行く"},
                                     {"他不来", "彼は来ない"},         {"天气很冷", "天気はとても寒い"},
                                     {"这本书很有意思", "この本はとても面白い"}};
  std::vector<std::string> lines, expected;
  for (const Word& who : subjects) {
    for (const Word& verb : takers) {
      for (const Word& clause : clauses) {
        std::string japanese = clause.japanese;
        // The clause's subject the same pronoun as the verb's: left out without the comma.
        const bool repeated = clause.chinese.starts_with(who.chinese) && clause.japanese.starts_with(who.japanese);
        for (const char* comma : {"", "，"}) {
          lines.push_back(who.chinese + verb.chinese + comma + clause.chinese + "。");
          const std::string said = repeated && *comma == '\0' ? japanese.substr(who.japanese.size()) : japanese;
          expected.push_back(said + "と" + who.japanese + verb.japanese + "。");
        }
      }
    }
  }
  expectExactly(lines, expected);
}

TEST_F(ClauseFrameClasses, VerbsBeforeNoClauseKeepTheirObject) {
  ASSERT_TRUE(cardBuilt_);
  expectExactly({"他说汉语。", "他说了很多话。", "我们觉得很好。"},
                {"彼は中国語を話す。", "彼は多くの話を言った。", "とてもよいと私たちは思う。"});
  const auto cards = onBothCards({"你觉得他会来吗？", "你觉得这个怎么样？"});
  for (std::size_t c = 0; c < cards.size(); ++c) {
    SCOPED_TRACE(cjtests::cardName(c));
    ASSERT_EQ(cards[c].size(), 2u);
    for (const std::string& out : cards[c]) {
      EXPECT_TRUE(out.ends_with("か？")) << out;
      EXPECT_EQ(out.find("とあなたは思う"), std::string::npos) << out;
    }
  }
}

}  // namespace
