// Verbs with a result or direction complement through the console driver on both cards: each
// compound plain, with 了 and negated with 没, read as one Japanese verb (食べ終わった, 書き間違えなかった,
// うまくできなかった), never as the verb and the complement's own word (完 to finish, 好 good, 上 up).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class ResultComplementClasses : public cjtests::BothCardsTest {};

struct Forms {
  std::string plain, past, notPast;  // 食べ終わる, 食べ終わった, 食べ終わらなかった
};

struct Compound {
  std::string chinese;
  Forms japanese;
  Forms full;  // where the full card's hand-made pair holds another verb; empty: the same
};

const std::vector<Compound>& compounds() {
  static const std::vector<Compound> c = {
      // 完: finished doing (continuative + 終わる).
      {"吃完", {"食べ終わる", "食べ終わった", "食べ終わらなかった"}, {}},
      {"喝完", {"飲み終わる", "飲み終わった", "飲み終わらなかった"}, {}},
      {"写完", {"書き終わる", "書き終わった", "書き終わらなかった"}, {}},
      {"看完", {"見終わる", "見終わった", "見終わらなかった"}, {}},
      {"读完", {"読み終わる", "読み終わった", "読み終わらなかった"}, {"読み終える", "読み終えた", "読み終えなかった"}},
      {"做完", {"し終わる", "し終わった", "し終わらなかった"}, {}},
      {"说完", {"言い終わる", "言い終わった", "言い終わらなかった"}, {}},
      {"听完", {"聞き終わる", "聞き終わった", "聞き終わらなかった"}, {}},
      {"用完", {"使い終わる", "使い終わった", "使い終わらなかった"}, {}},
      {"学完", {"学び終わる", "学び終わった", "学び終わらなかった"}, {}},
      {"卖完", {"売り切れる", "売り切れた", "売り切れなかった"}, {}},
      // 错: done wrongly (continuative + 間違える).
      {"写错", {"書き間違える", "書き間違えた", "書き間違えなかった"}, {}},
      {"说错", {"言い間違える", "言い間違えた", "言い間違えなかった"}, {}},
      {"听错", {"聞き間違える", "聞き間違えた", "聞き間違えなかった"}, {}},
      {"读错", {"読み間違える", "読み間違えた", "読み間違えなかった"}, {}},
      {"看错", {"見間違える", "見間違えた", "見間違えなかった"}, {}},
      {"买错", {"買い間違える", "買い間違えた", "買い間違えなかった"}, {}},
      // 到: managed to (the potential), or a verb of its own.
      {"买到", {"買える", "買えた", "買えなかった"}, {}},
      {"吃到", {"食べられる", "食べられた", "食べられなかった"}, {}},
      {"找到", {"見つける", "見つけた", "見つけなかった"}, {}},
      {"看到", {"見る", "見た", "見なかった"}, {}},
      {"听到", {"聞く", "聞いた", "聞かなかった"}, {}},
      {"遇到", {"出会う", "出会った", "出会わなかった"}, {}},
      {"拿到", {"手に入れる", "手に入れた", "手に入れなかった"}, {}},
      // 见, 懂, 好, 住, 会.
      {"看见", {"見かける", "見かけた", "見かけなかった"}, {}},
      {"听见", {"聞こえる", "聞こえた", "聞こえなかった"}, {"聞く", "聞いた", "聞かなかった"}},
      {"听懂", {"聞き取れる", "聞き取れた", "聞き取れなかった"}, {"聞いてわかる", "聞いてわかった", "聞いてわからなかった"}},
      {"看懂", {"見てわかる", "見てわかった", "見てわからなかった"}, {}},
      {"读懂", {"読んでわかる", "読んでわかった", "読んでわからなかった"}, {}},
      {"考好", {"うまくできる", "うまくできた", "うまくできなかった"}, {}},
      {"准备好", {"準備ができる", "準備ができた", "準備ができなかった"}, {}},
      {"写好", {"書き上げる", "書き上げた", "書き上げなかった"}, {}},
      {"修好", {"直す", "直した", "直さなかった"}, {}},
      {"睡好", {"よく眠る", "よく眠った", "よく眠らなかった"}, {}},
      {"记住", {"覚える", "覚えた", "覚えなかった"}, {}},
      {"学会", {"覚える", "覚えた", "覚えなかった"}, {}},
      // 上, 下, 开: the verb's own Japanese, or a verb of its own.
      {"关上", {"閉める", "閉めた", "閉めなかった"}, {}},
      {"穿上", {"着る", "着た", "着なかった"}, {}},
      {"考上", {"合格する", "合格した", "合格しなかった"}, {}},
      {"坐下", {"座る", "座った", "座らなかった"}, {}},
      {"放下", {"置く", "置いた", "置かなかった"}, {}},
      {"写下", {"書き留める", "書き留めた", "書き留めなかった"}, {"記す", "記した", "記さなかった"}},
      {"留下", {"残す", "残した", "残さなかった"}, {}},
      {"打开", {"開ける", "開けた", "開けなかった"}, {}},
      {"推开", {"押し開ける", "押し開けた", "押し開けなかった"}, {}},
      {"走开", {"立ち去る", "立ち去った", "立ち去らなかった"}, {}},
      // 走, 回来, 回去: te-form + 行く / 帰る.
      {"带走", {"持って行く", "持って行った", "持って行かなかった"}, {"持ち去る", "持ち去った", "持ち去らなかった"}},
      {"跑走", {"走って行く", "走って行った", "走って行かなかった"}, {}},
      {"偷走", {"盗む", "盗んだ", "盗まなかった"}, {}},
      {"带回来", {"持って帰る", "持って帰った", "持って帰らなかった"}, {}},
      {"买回来", {"買って帰る", "買って帰った", "買って帰らなかった"}, {}},
      {"跑回来", {"走って帰る", "走って帰った", "走って帰らなかった"}, {}},
      {"走回来", {"歩いて帰る", "歩いて帰った", "歩いて帰らなかった"}, {}},
      {"带回去", {"持って帰る", "持って帰った", "持って帰らなかった"}, {}},
  };
  return c;
}

// Each compound after 我: plain, with 了, after 没.
TEST_F(ResultComplementClasses, PlainPastAndNegated) {
  ASSERT_TRUE(cardBuilt_);
  std::vector<std::string> lines;
  for (const Compound& c : compounds()) {
    lines.push_back("我" + c.chinese + "。");
    lines.push_back("我" + c.chinese + "了。");
    lines.push_back("我没" + c.chinese + "。");
  }
  const auto cards = onBothCards(lines);
  for (std::size_t card = 0; card < cards.size(); ++card) {
    SCOPED_TRACE(cjtests::cardName(card));
    ASSERT_EQ(cards[card].size(), lines.size());
    std::size_t i = 0;
    for (const Compound& c : compounds()) {
      const Forms& f = card == 1 && !c.full.plain.empty() ? c.full : c.japanese;
      for (const std::string* form : {&f.plain, &f.past, &f.notPast}) {
        EXPECT_EQ(cards[card][i], "私は" + *form + "。") << lines[i];
        ++i;
      }
    }
  }
}

// With an object, before or after 了, and negated: the object before the one verb (the rest of the
// sentence is another class's).
TEST_F(ResultComplementClasses, WithAnObject) {
  ASSERT_TRUE(cardBuilt_);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"我吃完饭了。", "ご飯を食べ終わった。"},         {"我写完了信。", "手紙を書き終わった。"},
      {"我没写完信。", "手紙を書き終わらなかった。"}, {"他写错了两个字。", "字を二個書き間違えた。"},
      {"我买到了票。", "切符を買えた。"},               {"我没买到票。", "切符を買えなかった。"},
      {"我看见了他。", "彼を見かけた。"},               {"我没看见他。", "彼を見かけなかった。"},
      {"他带回来了我的书。", "私の本を持って帰った。"},   {"他把杯子里的水喝完了。", "飲み終わった。"},
      {"我终于考上大学了。", "大学に合格した。"},       {"请把门关上。", "ドアを閉めて下さい。"},
      {"我看完了这本书。", "この本を見終わった。"},     {"妈妈从外边买回来很多菜。", "買って帰る"},
  };
  std::vector<std::string> lines;
  for (const auto& r : rows) lines.push_back(r.first);
  const auto cards = onBothCards(lines);
  for (std::size_t card = 0; card < cards.size(); ++card) {
    SCOPED_TRACE(cjtests::cardName(card));
    ASSERT_EQ(cards[card].size(), lines.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_TRUE(cjtests::holds(cards[card][i], rows[i].second)) << rows[i].first << " -> " << cards[card][i];
  }
}

}  // namespace
