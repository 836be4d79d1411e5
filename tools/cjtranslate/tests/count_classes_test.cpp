// Numbers with their units and lengths after a verb through the console driver on both cards: how
// long or how many times before the verb with no particle (二十分遅刻した, 三回行った), a floor, a bus
// route, people counted, degrees below zero and a line of the underground as Japanese writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class CountClasses : public cjtests::BothCardsTest {};

struct Word {
  std::string chinese, japanese;
};

// A verb, 了 and a length or a number of times: the length, then the verb in the past, no を or に.
TEST_F(CountClasses, LengthsAfterAVerbTakeNoParticle) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> verbs = {
      {"等", "待った"}, {"住", "住んだ"}, {"学习", "勉強した"}, {"工作", "働いた"}, {"走", "行った"}};
  const std::vector<Word> numbers = {{"两", "二"}, {"三", "三"}, {"十", "十"}, {"二十", "20"}};
  struct Unit {
    std::string chinese, japanese;
    bool afterTwenty, afterLiang;  // 二十个小时 and 两次 read otherwise (left)
  };
  const std::vector<Unit> units = {{"天", "日", true, true},         {"个小时", "時間", false, true},
                                   {"分钟", "分", true, true},       {"个星期", "週間", false, true},
                                   {"个月", "か月", true, true},     {"年", "年", true, true},
                                   {"次", "回", true, false}};
  std::vector<std::string> lines, expected;
  for (const Word& v : verbs) {
    for (const Word& n : numbers) {
      for (const Unit& u : units) {
        if ((n.chinese == "二十" && !u.afterTwenty) || (n.chinese == "两" && !u.afterLiang)) continue;
        lines.push_back("他" + v.chinese + "了" + n.chinese + u.chinese + "。");
        expected.push_back("彼は" + n.japanese + u.japanese + v.japanese + "。");
      }
    }
  }
  lines.push_back("我在北京住了三年。");
  expected.push_back("私は北京で三年住んだ。");
  lines.push_back("我去过两回。");
  expected.push_back("私は二回行ったことがある。");
  expectExactly(lines, expected);
}

// A number before 楼, 路, 名, 度 after 零下 and 号线: the number and the unit Japanese writes (the rest of the
// sentence is another class's).
TEST_F(CountClasses, UnitsAfterANumber) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<Word> numbers = {{"三", "三"}, {"五", "五"}, {"十", "十"}, {"十二", "12"}, {"二十", "20"}};
  std::vector<std::string> lines, parts;
  for (const Word& n : numbers) {
    lines.push_back("我住在" + n.chinese + "楼。");
    parts.push_back(n.japanese + "階");
    lines.push_back("我坐" + n.chinese + "路公交车。");
    parts.push_back(n.japanese + "番の");
    lines.push_back("有" + n.chinese + "名观众。");
    parts.push_back(n.japanese + "人");
    lines.push_back("今天零下" + n.chinese + "度。");
    parts.push_back("氷点下");
    lines.push_back("今天零下" + n.chinese + "度。");
    parts.push_back(n.japanese + "度");
  }
  for (const Word& n : {Word{"二", "二"}, Word{"五", "五"}, Word{"十", "十"}}) {
    lines.push_back("我坐" + n.chinese + "号线。");
    parts.push_back(n.japanese + "号線");
  }
  const std::vector<std::pair<std::string, std::string>> more = {
      {"我吃了一半。", "半分を食べた"},        {"这件衣服打完折了。", "割引した"},
      {"现在打折。", "割引する"},              {"他是第一名。", "一位"},
      {"比赛现场有五千名观众。", "5000人"},
  };
  for (const auto& [line, part] : more) {
    lines.push_back(line);
    parts.push_back(part);
  }
  const auto cards = onBothCards(lines);
  for (std::size_t card = 0; card < cards.size(); ++card) {
    SCOPED_TRACE(cjtests::cardName(card));
    ASSERT_EQ(cards[card].size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(cjtests::holds(cards[card][i], parts[i])) << lines[i] << " -> " << cards[card][i];
      EXPECT_FALSE(cjtests::holds(cards[card][i], "オクターブ") || cjtests::holds(cards[card][i], "殴"))
          << lines[i] << " -> " << cards[card][i];
    }
  }
}

// 将 before a verb in news: left unsaid, never やがて.
TEST_F(CountClasses, JiangBeforeAVerbIsLeftUnsaid) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::string> lines = {"新年晚会将在市体育馆举行。", "学校将于九月一日正式开学。",
                                          "我们将继续努力。"};
  const auto cards = onBothCards(lines);
  ASSERT_EQ(cards.size(), 2u) << "the full card is not built";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_FALSE(cjtests::holds(cards[1][i], "やがて")) << lines[i] << " -> " << cards[1][i];
    EXPECT_FALSE(cjtests::holds(cards[1][i], "将")) << lines[i] << " -> " << cards[1][i];
  }
}

}  // namespace
