// Words whose sense hangs on what follows them, and the frames built around them, through the console
// driver on both cards: 应该, 会 and 要 after a time to come, 得 before a verb, 不要 opening a request,
// 要 before a length of time, the potential complements (不了, 不起, 不到, 不下去, 不完), 最近 and 再.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class WordSenseClasses : public cjtests::BothCardsTest {};

struct Word {
  std::string chinese, japanese;
};

struct Verb {
  std::string chinese, plain, negatedTe, want;  // 行く, 行かないで, 行きたい
};

// 行きたい → 行きたくない.
std::string notWanting(const std::string& want) { return want.substr(0, want.size() - std::string("い").size()) + "くない"; }

const std::vector<Verb>& verbs() {
  static const std::vector<Verb> v = {
      {"去", "行く", "行かないで", "行きたい"},
      {"走", "行く", "行かないで", "行きたい"},
      {"吃饭", "ご飯を食べる", "ご飯を食べないで", "ご飯を食べたい"},
      {"喝茶", "お茶を飲む", "お茶を飲まないで", "お茶を飲みたい"},
      {"看书", "本を読む", "本を読まないで", "本を読みたい"},
      {"学习汉语", "中国語を勉強する", "中国語を勉強しないで", "中国語を勉強したい"},
      {"买书", "本を買う", "本を買わないで", "本を買いたい"},
      {"回家", "帰宅する", "帰宅しないで", "帰宅したい"},
      {"睡觉", "寝る", "寝ないで", "寝たい"},
      {"写信", "手紙を書く", "手紙を書かないで", "手紙を書きたい"},
      {"看电视", "テレビを見る", "テレビを見ないで", "テレビを見たい"},
      {"打电话", "電話する", "電話しないで", "電話したい"},
  };
  return v;
}

const std::vector<Word> kSubjects = {{"我", "私"}, {"他", "彼"}, {"我们", "私たち"}};

// 应该 + verb: what one should do (べきだ); 会 or 要 after 明天: what will be, in the plain form, never
// ability (できる) or wanting (たい); 得 after the subject: what one has to do (必要がある). 要 with no
// time word stays wanting.
TEST_F(WordSenseClasses, ModalWordsByWhatFollows) {
  ASSERT_TRUE(cardBuilt_);
  std::vector<std::string> lines, expected;
  for (const Word& who : kSubjects) {
    const std::string topic = who.japanese + "は";
    for (const Verb& v : verbs()) {
      lines.push_back(who.chinese + "应该" + v.chinese + "。");
      expected.push_back(topic + v.plain + "べきだ。");
      for (const char* modal : {"会", "要"}) {
        lines.push_back(who.chinese + "明天" + modal + v.chinese + "。");
        expected.push_back(topic + "明日" + v.plain + "。");
      }
      lines.push_back(who.chinese + "要" + v.chinese + "。");
      expected.push_back(topic + v.want + "。");
      lines.push_back(who.chinese + "得" + v.chinese + "。");
      expected.push_back(topic + v.plain + "必要がある。");
    }
  }
  // A guess about the weather with no subject.
  lines.push_back("明天会下雨。");
  expected.push_back("明日は雨が降る。");
  expectExactly(lines, expected);
}

// 不要 opening a sentence asks someone not to (ないでください); with a subject before it, the subject does
// not want to (たくない).
TEST_F(WordSenseClasses, BuyaoOpeningARequest) {
  ASSERT_TRUE(cardBuilt_);
  std::vector<std::string> lines, expected;
  for (const Verb& v : verbs()) {
    lines.push_back("不要" + v.chinese + "。");
    expected.push_back(v.negatedTe + "ください。");
    for (const Word& who : kSubjects) {
      lines.push_back(who.chinese + "不要" + v.chinese + "。");
      expected.push_back(who.japanese + "は" + notWanting(v.want) + "。");
    }
  }
  expectExactly(lines, expected);
}

// 麻烦 + you + a verb phrase: a polite request (すみませんが、…てください), you left out.
TEST_F(WordSenseClasses, MafanRequest) {
  ASSERT_TRUE(cardBuilt_);
  struct Request {
    std::string chinese, japanese;  // 看书, 本を読んで
  };
  const std::vector<Request> requests = {
      {"看这本书", "この本を読んで"}, {"写汉字", "漢字を書いて"}, {"买书", "本を買って"},
      {"打电话", "電話して"},         {"来", "来て"},             {"喝茶", "お茶を飲んで"},
      {"吃饭", "ご飯を食べて"},       {"写信", "手紙を書いて"},   {"看电视", "テレビを見て"},
      {"回家", "帰宅して"},           {"学习汉语", "中国語を勉強して"}, {"睡觉", "寝て"},
  };
  std::vector<std::string> lines, expected;
  for (const char* you : {"你", "您"}) {
    for (const Request& r : requests) {
      lines.push_back(std::string("麻烦") + you + r.chinese + "。");
      expected.push_back("すみませんが、" + r.japanese + "ください。");
    }
  }
  expectExactly(lines, expected);
}

// 要 before a number of hours, weeks, minutes, months or days: what it takes (かかる); the hours
// and weeks after 个 are counted as hours and weeks (四時間, 二週間), 一个 included.
TEST_F(WordSenseClasses, LengthOfTimeItTakes) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> numbers = {{"一", "一"}, {"两", "二"}, {"三", "三"}, {"四", "四"}, {"五", "五"},
                                     {"六", "六"}, {"八", "八"}, {"十", "十"}};
  const std::vector<Word> units = {{"个小时", "時間"}, {"个星期", "週間"}, {"分钟", "分"}, {"个月", "か月"}};
  std::vector<std::string> lines, expected;
  for (const Word& n : numbers) {
    for (const Word& u : units) {
      lines.push_back("要" + n.chinese + u.chinese + "。");
      expected.push_back(n.japanese + u.japanese + "かかる。");
    }
    lines.push_back(n.chinese + "个小时。");
    expected.push_back(n.japanese + "時間。");
    lines.push_back(n.chinese + "个星期。");
    expected.push_back(n.japanese + "週間。");
  }
  // Days: 一天 and 八天 are words of their own on the full card, read as such.
  for (const Word& n : std::vector<Word>{{"两", "二"}, {"三", "三"}, {"四", "四"}, {"五", "五"}, {"六", "六"}}) {
    lines.push_back("要" + n.chinese + "天。");
    expected.push_back(n.japanese + "日かかる。");
  }
  expectExactly(lines, expected);
}

// A verb and 不了, 不起, 不到 or 不下去: it cannot be done (the verb's potential, negated); 不完: more than
// one gets through (きれない). Never the complement's own verb (到 着く, 下去 下りる) nor a stray ない.
TEST_F(WordSenseClasses, PotentialComplements) {
  ASSERT_TRUE(cardBuilt_);
  struct Potential {
    std::string chinese, cannot, stem;  // 食べられない, 食べ
  };
  const std::vector<Potential> verbs = {
      {"吃", "食べられない", "食べ"}, {"喝", "飲めない", "飲み"}, {"买", "買えない", "買い"},
      {"去", "行けない", "行き"},     {"写", "書けない", "書き"}, {"走", "行けない", "行き"},
      {"学", "学べない", "学び"},     {"说", "言えない", "言い"}, {"听", "聞けない", "聞き"},
  };
  std::vector<std::string> lines, expected;
  for (const Word& who : kSubjects) {
    for (const Potential& v : verbs) {
      for (const char* complement : {"不了", "不起", "不到", "不下去"}) {
        lines.push_back(who.chinese + v.chinese + complement + "。");
        expected.push_back(who.japanese + "は" + v.cannot + "。");
      }
      lines.push_back(who.chinese + v.chinese + "不完。");
      expected.push_back(who.japanese + "は" + v.stem + "きれない。");
    }
    // 看不起 and 看不到 are words of their own on the full card (見下す, 見えない).
    lines.push_back(who.chinese + "看不下去。");
    expected.push_back(who.japanese + "は見られない。");
    lines.push_back(who.chinese + "看不完。");
    expected.push_back(who.japanese + "は見きれない。");
  }
  expectExactly(lines, expected);
}

// 最近 is "lately" (最近), never 最も近い; 再 before a verb is "again" (また).
TEST_F(WordSenseClasses, LatelyAndAgain) {
  ASSERT_TRUE(cardBuilt_);
  std::vector<std::string> lines, expected;
  const std::vector<Word> states = {{"很忙", "とても忙しい"}, {"很累", "とても疲れている"}, {"很好", "とてもよい"}};
  for (const Word& who : kSubjects) {
    for (const Word& s : states) {
      lines.push_back(who.chinese + "最近" + s.chinese + "。");
      expected.push_back(who.japanese + "は最近" + s.japanese + "。");
    }
    for (const Verb& v : verbs()) {
      lines.push_back(who.chinese + "明天再" + v.chinese + "。");
      expected.push_back(who.japanese + "は明日また" + v.plain + "。");
    }
  }
  lines.push_back("最近天气很冷。");
  expected.push_back("最近は天気がとても寒い。");
  expectExactly(lines, expected);
}

}  // namespace
