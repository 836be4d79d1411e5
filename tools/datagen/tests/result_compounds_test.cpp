#include "tools/datagen/result_compounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every ending of a consonant verb, a vowel verb, a noun with する and する alone.
TEST(ResultCompounds, JapaneseFormsOfEveryVerbClass) {
  struct Row {
    std::string verb, code, continuative, te, potential;
  };
  const std::vector<Row> rows = {
      {"買う", "TG000", "買い", "買って", "買える"},       {"書く", "TG000", "書き", "書いて", "書ける"},
      {"泳ぐ", "ZG000", "泳ぎ", "泳いで", "泳げる"},       {"話す", "TG000", "話し", "話して", "話せる"},
      {"持つ", "TG000", "持ち", "持って", "持てる"},       {"死ぬ", "ZG000", "死に", "死んで", "死ねる"},
      {"飛ぶ", "ZG000", "飛び", "飛んで", "飛べる"},       {"読む", "TG000", "読み", "読んで", "読める"},
      {"取る", "TG000", "取り", "取って", "取れる"},       {"行く", "ZG000", "行き", "行って", "行ける"},
      {"食べる", "TI000", "食べ", "食べて", "食べられる"}, {"見る", "TI000", "見", "見て", "見られる"},
      {"予約する", "SHT00", "予約し", "予約して", "予約できる"}, {"する", "SHT00", "し", "して", "できる"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.verb);
    EXPECT_EQ(datagen::japaneseContinuative(r.verb, r.code), r.continuative);
    EXPECT_EQ(datagen::japaneseTeForm(r.verb, r.code), r.te);
    EXPECT_EQ(datagen::japanesePotential(r.verb, r.code), r.potential);
  }
  // A form that does not end as its code says makes nothing.
  EXPECT_EQ(datagen::japaneseContinuative("静か", "TG000"), "");
  EXPECT_EQ(datagen::japaneseTeForm("る", "TI000"), "");
  EXPECT_EQ(datagen::japanesePotential("本", "N0000"), "");
}

const char* kWords =
    "# words\n"
    "吃\tV\\U[V]t[1]\tchi1\tV,食べる,TI000\n"
    "跑\tV\\U[V]t[0]\tpao3\tV,走る,ZG000\n"
    "书\tN\\U[N]a[J]\tshu1\tN,本,N0000\n"
    "做\tV\\U[V]t[1]\tzuo4\tV,する,SHT00\n"
    "看见\tV\\U[V]t[1]\tkan4jian4\tV,見える,ZI000\n";

// Each kind of the table, the verb's transitivity and reading carried; a word already there holds
// unless the writer may replace it; verbs the words lack and nouns are skipped.
TEST(ResultCompounds, TableLinesBecomeWords) {
  const char* table =
      "# complement\treading\tkind\ttail\tclass\tverbs\n"
      "完\twan2\tstem\t終わる\tG\t吃 做 喝 书\n"
      "回来\thui2lai2\tte\t帰る\tG\t跑\n"
      "到\tdao4\tpotential\t-\t-\t吃\n"
      "=\t看见\tkan4jian4\t見かける\tTI000\n"
      "=\t考上\tkao3shang4\t合格する\tSHZ00,6\n";
  int added = 0, skipped = 0;
  const std::string out = datagen::withResultCompounds(kWords, table, added, skipped);
  EXPECT_NE(out.find("吃完\tV\\U[V]t[1]\tchi1wan2\tV,食べ終わる,TG000\n"), std::string::npos) << out;
  EXPECT_NE(out.find("做完\tV\\U[V]t[1]\tzuo4wan2\tV,し終わる,TG000\n"), std::string::npos) << out;
  EXPECT_NE(out.find("跑回来\tV\\U[V]t[0]\tpao3hui2lai2\tV,走って帰る,ZG000\n"), std::string::npos) << out;
  EXPECT_NE(out.find("吃到\tV\\U[V]t[1]\tchi1dao4\tV,食べられる,TI000\n"), std::string::npos) << out;
  EXPECT_NE(out.find("考上\tV\\U[V]t[0]\tkao3shang4\tV,合格する,SHZ00,6\n"), std::string::npos) << out;
  EXPECT_NE(out.find("看见\tV\\U[V]t[1]\tkan4jian4\tV,見える,ZI000\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("見かける"), std::string::npos) << out;
  EXPECT_EQ(added, 5);
  EXPECT_EQ(skipped, 2);  // 喝 is no word here, 书 no verb

  // Replacing: the first line of 看见 in its place, unless kept.
  const std::string replaced = datagen::withResultCompounds(kWords, table, added, skipped,
                                                            [](const std::string&) { return false; });
  EXPECT_NE(replaced.find("做\tV\\U[V]t[1]\tzuo4\tV,する,SHT00\n看见\tV\\U[V]t[1]\tkan4jian4\tV,見かける,TI000\n"),
            std::string::npos)
      << replaced;
  EXPECT_EQ(replaced.find("見える"), std::string::npos);
  const std::string kept = datagen::withResultCompounds(kWords, table, added, skipped,
                                                        [](const std::string& w) { return w == "看见"; });
  EXPECT_EQ(kept.find("見かける"), std::string::npos);
}

}  // namespace
