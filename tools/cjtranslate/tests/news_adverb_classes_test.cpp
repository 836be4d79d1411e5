// News frames and adverbs read as verb endings, through the console driver on both cards: 据 / 根据 + source
// + report before a comma (…によると、), topic + 由 + agent + verb (…によって…される), 同比 / 环比 + verb + figure
// (前年同期比…), 在 + field + 方面 (…の面で、), 刚 / 刚刚 + verb (…たばかりだ), 差点 / 差点儿 + verb (危うく…ところだった),
// 有空 / 没空 (暇がある / 暇がない).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class NewsAdverbClasses : public cjtests::BothCardsTest {};

struct Word {
  std::string chinese, japanese;
};

struct Verb {
  std::string chinese, plain, past;  // 食べる, 食べた
};

const std::vector<Verb>& verbs() {
  static const std::vector<Verb> v = {
      {"吃饭", "ご飯を食べる", "ご飯を食べた"},       {"喝茶", "お茶を飲む", "お茶を飲んだ"},
      {"看书", "本を読む", "本を読んだ"},             {"看电视", "テレビを見る", "テレビを見た"},
      {"写信", "手紙を書く", "手紙を書いた"},         {"打电话", "電話する", "電話した"},
      {"买东西", "物を買う", "物を買った"},           {"做作业", "宿題をする", "宿題をした"},
      {"睡觉", "寝る", "寝た"},                       {"回家", "帰宅する", "帰宅した"},
      {"到北京", "北京に着く", "北京に着いた"},       {"来", "来る", "来た"},
  };
  return v;
}

const std::vector<Word>& subjects() {
  static const std::vector<Word> s = {{"我", "私は"}, {"他", "彼は"}, {"我们", "私たちは"}, {"她", "彼女は"}};
  return s;
}

// A clause opened by 据 or 根据 and closed by a comma names the source of the next clause: the source,
// the report as a noun (報道, 調査) joined by の, and によると; a verb of saying or 消息 after the source is
// left out. The clause is no quotation (never …と新華社で報道する) and the next clause reads as it does alone.
TEST_F(NewsAdverbClasses, SourcesOfAReport) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> sources = {{"新华社", "新華社"}, {"记者", "記者"}, {"专家", "専門家"}, {"政府", "政府"}, {"", ""}};
  const std::vector<Word> reports = {{"报道", "報道"}, {"统计", "集計"}, {"调查", "調査"},
                                     {"消息", ""},     {"介绍", ""},     {"说", ""}};
  const std::vector<std::string> clauses = {"会议在北京举行。", "他昨天去了上海。", "我们不去了。", "他没来。"};
  std::vector<std::string> lines, prefixes, alone;
  for (const char* opener : {"据", "根据"}) {
    for (const Word& source : sources) {
      for (const Word& report : reports) {
        // 据说 alone is one word (they say); a dropped word needs a source before it.
        if (source.chinese.empty() && report.japanese.empty()) continue;
        std::string prefix = source.japanese;
        if (!report.japanese.empty()) prefix += (source.japanese.empty() ? "" : "の") + report.japanese;
        for (const std::string& clause : clauses) {
          lines.push_back(opener + source.chinese + report.chinese + "，" + clause);
          prefixes.push_back(prefix + "によると、");
          alone.push_back(clause);
        }
      }
    }
  }
  expectPrefixed(lines, prefixes, alone);
}

// 刚 / 刚刚 + verb, with or without 了: the verb's past and ばかりだ, no たった今 before it.
// 差点 / 差点儿 + verb + 了: 危うく, the plain verb and ところだった (the near miss never happened, so no past).
TEST_F(NewsAdverbClasses, JustAndNearly) {
  ASSERT_TRUE(cardBuilt_);
  std::vector<std::string> lines, expected;
  for (const Word& who : subjects()) {
    for (const Verb& v : verbs()) {
      for (const char* just : {"刚", "刚刚"}) {
        lines.push_back(who.chinese + just + v.chinese + "。");
        expected.push_back(who.japanese + v.past + "ばかりだ。");
      }
      for (const char* nearly : {"差点", "差点儿"}) {
        lines.push_back(who.chinese + nearly + v.chinese + "了。");
        expected.push_back(who.japanese + "危うく" + v.plain + "ところだった。");
      }
    }
  }
  expectExactly(lines, expected);
}

// 有空 and 没空 are having and not having time (暇), never 空 the sky or emptiness; after a time word and
// as a question.
TEST_F(NewsAdverbClasses, FreeTime) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> times = {{"", ""}, {"明天", "明日"}, {"今天", "今日"}, {"周末", "週末"}};
  std::vector<std::string> lines, expected;
  for (const Word& who : subjects()) {
    for (const Word& when : times) {
      lines.push_back(who.chinese + when.chinese + "有空。");
      expected.push_back(who.japanese + when.japanese + "暇がある。");
      lines.push_back(who.chinese + when.chinese + "没空。");
      expected.push_back(who.japanese + when.japanese + "暇がない。");
      lines.push_back(who.chinese + when.chinese + "有空吗？");
      expected.push_back(who.japanese + when.japanese + "暇があるか？");
    }
  }
  expectExactly(lines, expected);
  // 有空调 is having an air conditioner: 空 begins a word of its own there.
  const auto cards = onBothCards({"房间里有空调。", "我家没有空调。"});
  for (std::size_t c = 0; c < cards.size(); ++c) {
    SCOPED_TRACE(cjtests::cardName(c));
    ASSERT_EQ(cards[c].size(), 2u);
    for (const std::string& out : cards[c]) {
      EXPECT_TRUE(cjtests::holds(out, "エアコン")) << out;
      EXPECT_FALSE(cjtests::holds(out, "暇")) << out;
    }
  }
}

// A topic, 由 and an agent before a verb with no object of its own: the verb in the passive, the agent
// with によって; 了 makes the past of the passive.
TEST_F(NewsAdverbClasses, AgentsBeforeAVerb) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> topics = {{"会议", "会議は"}, {"这个问题", "この問題は"}, {"这个工作", "この仕事は"}};
  const std::vector<Word> agents = {{"市长", "市長"}, {"政府", "政府"}, {"他", "彼"}};
  const std::vector<Word> acts = {{"主持", "司会"}, {"解决", "解決"}};
  std::vector<std::string> lines, expected;
  for (const Word& topic : topics) {
    for (const Word& agent : agents) {
      for (const Word& act : acts) {
        lines.push_back(topic.chinese + "由" + agent.chinese + act.chinese + "。");
        expected.push_back(topic.japanese + agent.japanese + "によって" + act.japanese + "される。");
        lines.push_back(topic.chinese + "由" + agent.chinese + act.chinese + "了。");
        expected.push_back(topic.japanese + agent.japanese + "によって" + act.japanese + "された。");
      }
    }
  }
  expectExactly(lines, expected);
}

// 同比 / 环比 + a verb of change + a figure: the comparison before the figure (前年同期比5パーセント), the
// figure without を, the noun before the comparison the subject (は).
TEST_F(NewsAdverbClasses, FiguresComparedWithALastPeriod) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> subjects = {{"利润", "利潤は"}, {"收入", "収入は"}, {"价格", "価格は"},
                                      {"今年的收入", "今年の収入は"}, {"公司的利润", "会社の利潤は"}};
  const std::vector<Word> comparisons = {{"同比", "前年同期比"}, {"环比", "前期比"}};
  const std::vector<Word> changes = {{"增长", "増加"}, {"增加", "増加"}, {"下降", "下降"}, {"减少", "減少"}};
  const std::vector<Word> figures = {{"百分之五", "5パーセント"}, {"百分之十二", "12パーセント"}};
  std::vector<std::string> lines, expected;
  for (const Word& subject : subjects) {
    for (const Word& comparison : comparisons) {
      for (const Word& change : changes) {
        for (const Word& figure : figures) {
          const std::string head = subject.chinese + comparison.chinese + change.chinese;
          const std::string japanese = subject.japanese + comparison.japanese + figure.japanese + change.japanese;
          lines.push_back(head + figure.chinese + "。");
          expected.push_back(japanese + "する。");
          lines.push_back(head + "了" + figure.chinese + "。");
          expected.push_back(japanese + "した。");
        }
      }
    }
  }
  expectExactly(lines, expected);
}

// 在 + a field + 方面 / 领域 opening the sentence before a comma: the field's aspect with で (経済の面で、), never
// 在 the verb of being; the next clause reads as it does alone.
TEST_F(NewsAdverbClasses, FieldsBeforeAClause) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> fields = {{"经济", "経済"}, {"文化", "文化"}, {"技术", "技術"}, {"这个", "この"}};
  const std::vector<Word> aspects = {{"方面", "面"}, {"领域", "分野"}};
  const std::vector<std::string> clauses = {"我们不去了。", "他没来。", "我们开会了。"};
  std::vector<std::string> lines, prefixes, alone;
  for (const Word& field : fields) {
    for (const Word& aspect : aspects) {
      for (const std::string& clause : clauses) {
        lines.push_back("在" + field.chinese + aspect.chinese + "，" + clause);
        prefixes.push_back(field.japanese + (field.chinese == "这个" ? "" : "の") + aspect.japanese + "で、");
        alone.push_back(clause);
      }
    }
  }
  expectPrefixed(lines, prefixes, alone);
}

}  // namespace
