// The subject and the place of a Chinese clause through the console driver on both cards: a person,
// pronoun or noun phrase before adverbs, time words and 在 + place takes は (も with 也), never の
// before a time word; 里 and 上 before the で of an action's place are left out (公園で, 机で),
// other localisers and the place of being keep theirs (駅の前で, 机の上にある); a question word
// as subject takes が; 还在 and 正在 make the verb go on; 我们 … 吧 is a suggestion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class SubjectPlaceClasses : public cjtests::BothCardsTest {};

struct Word {
  std::string chinese, japanese;
};

// Subject × adverb or time word × 在 + place (+ localiser) × verb: every row one generated line.
TEST_F(SubjectPlaceClasses, SubjectBeforeAdverbsTimeWordsAndPlaces) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> subjects = {{"我", "私"},         {"他", "彼"},
                                      {"我们", "私たち"},   {"老师", "先生"},
                                      {"我妈妈", "私のお母さん"}, {"学生们", "学生達"}};
  // 也 moves onto the subject as も; 已经 takes the verb's ている.
  const std::vector<Word> adverbs = {{"", ""},           {"已经", "すでに"}, {"常常", "よく"}, {"每天", "毎日"},
                                     {"最近", "最近"},   {"今天", "今日"},   {"也", ""},       {"都", "みな"}};
  const std::vector<Word> places = {{"在公园里", "公園"}, {"在图书馆里", "図書館"}, {"在教室里", "教室"},
                                    {"在家", "家"},       {"在学校里", "学校"},     {"在房间里", "部屋"}};
  struct Verb {
    std::string chinese, plain, ongoing;
  };
  const std::vector<Verb> verbs = {
      {"学习", "勉強する", "勉強している"}, {"工作", "働く", "働いている"}, {"看书", "本を読む", "本を読んでいる"}};
  std::vector<std::string> lines, expected;
  for (const Word& s : subjects) {
    for (const Word& a : adverbs) {
      for (const Word& p : places) {
        for (const Verb& v : verbs) {
          lines.push_back(s.chinese + a.chinese + p.chinese + v.chinese + "。");
          expected.push_back(s.japanese + (a.chinese == "也" ? "も" : "は") + a.japanese + p.japanese + "で" +
                             (a.chinese == "已经" ? v.ongoing : v.plain) + "。");
        }
      }
    }
  }
  expectExactly(lines, expected);
}

// Localisers Japanese keeps (the place of being, 前面) and those it leaves out before で; a question
// word as subject.
TEST_F(SubjectPlaceClasses, LocalisersKeptOrLeftOutAndQuestionSubjects) {
  ASSERT_TRUE(cardBuilt_);
  expectExactly({"书在桌子上。", "我的书在桌子上。", "他在车站前面等我。", "我们在学校前面见面。", "孩子们在桌子上写字。",
                 "我在房间里看电视。", "谁来了？", "谁去北京？", "谁在教室里？"},
                {"本は机の上にある。", "私の本は机の上にある。", "彼は駅の前で私を待つ。", "私たちは学校の前で会う。",
                 "子供達は机で字を書く。", "私は部屋でテレビを見る。", "誰が来た？", "誰が北京に行く？",
                 "誰が教室の中にいる？"});
}

// 在 and 正在 before a verb, alone or after 还: the verb goes on (ている), 在 is not written (never
// ちょうど), 还 is "still" (never 返す).
TEST_F(SubjectPlaceClasses, GoingOnAfterZaiAndHai) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> subjects = {{"我", "私"}, {"他", "彼"}, {"我们", "私たち"}, {"老师", "先生"}};
  const std::vector<Word> fronts = {{"还在", "まだ"}, {"正在", ""}, {"在", ""}};
  const std::vector<Word> verbs = {
      {"学习", "勉強している"}, {"看书", "本を読んでいる"}, {"工作", "働いている"}, {"等你", "あなたを待っている"}};
  std::vector<std::string> lines, expected;
  for (const Word& s : subjects) {
    for (const Word& f : fronts) {
      for (const Word& v : verbs) {
        lines.push_back(s.chinese + f.chinese + v.chinese + "。");
        expected.push_back(s.japanese + "は" + f.japanese + v.japanese + "。");
      }
    }
  }
  expectExactly(lines, expected);
}

// 我们 + verb + 吧: a suggestion (ましょう), with or without a time word or 一起 before the verb; a
// negated or finished verb, another subject or a question keeps the supposition (でしょう).
TEST_F(SubjectPlaceClasses, SuggestionOrSuppositionOfBa) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> fronts = {{"我们", "私たちは"}, {"我们一起", "私たちは一緒に"}, {"我们明天", "私たちは明日"}};
  const std::vector<Word> verbs = {{"走", "行き"},
                                   {"去公园", "公園に行き"},
                                   {"在车站前面见面", "駅の前で会い"},
                                   {"学习汉语", "中国語を勉強し"}};
  std::vector<std::string> lines, expected;
  for (const Word& f : fronts) {
    for (const Word& v : verbs) {
      lines.push_back(f.chinese + v.chinese + "吧。");
      expected.push_back(f.japanese + v.japanese + "ましょう。");
    }
  }
  const std::vector<Word> suppositions = {{"我们不去吧。", "私たちは行かないでしょう。"},
                                          {"我们到了吧。", "私たちは着いたでしょう。"},
                                          {"他们去吧。", "彼らは行くでしょう。"},
                                          {"你是学生吧？", "あなたは学生でしょう？"}};
  for (const Word& w : suppositions) {
    lines.push_back(w.chinese);
    expected.push_back(w.japanese);
  }
  expectExactly(lines, expected);
}

}  // namespace
