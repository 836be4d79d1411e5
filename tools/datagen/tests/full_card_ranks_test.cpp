#include "tools/datagen/full_card_measure.h"
#include "tools/datagen/full_card_ranks.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::vector<std::string> wordsOf(const std::vector<datagen::RankedJapanese>& ranked) {
  std::vector<std::string> out;
  for (const auto& r : ranked) out.push_back(r.word);
  return out;
}

// The IPA costs put 島, 茶 and 泣く last; the Chinese words that name them put them first, EDICT's
// common words before the others, and a word no Chinese word names at its place by cost.
TEST(FullCardRanks, WordsRankByTheChineseWordThatNamesThem) {
  const auto edict = datagen::parseEdict(utf8(
      u8"島 [しま] /(n) (1) island/(P)/\n"
      u8"茶 [ちゃ] /(n) (1) tea/(P)/\n"
      u8"泣く [なく] /(v5k,vi) to cry/to weep/(P)/\n"
      u8"メンバー /(n) member/(P)/\n"
      u8"ぐったり /(adv) limp/exhausted/(P)/\n"
      u8"蓋然 [がいぜん] /(n) probability/\n"
      u8"会員 [かいいん] /(n) member/(P)/\n"
      u8"ダブダブ /(adv) baggy/\n"
      u8"有 [ゆう] /(n) existence/(P)/\n"));
  const auto cedict = datagen::parseCedict(utf8(
      u8"哭 哭 [ku1] /to cry/to weep/\n"
      u8"成員 成员 [cheng2 yuan2] /member/\n"
      u8"島 岛 [dao3] /island/\n"
      u8"蓋然 盖然 [gai4 ran2] /probable/\n"
      u8"大島 大岛 [Da4 dao3] /member/\n"));
  datagen::JapaneseIndex japanese;
  datagen::addJapaneseEntries(utf8(u8"島,0,0,9000,名詞,一般,*,*,*,*,島,シマ,シマ\n"
                                   u8"茶,0,0,9500,名詞,一般,*,*,*,*,茶,チャ,チャ\n"
                                   u8"泣く,0,0,9900,動詞,自立,*,*,五段・カ行イ音便,基本形,泣く,ナク,ナク\n"
                                   u8"ぐったり,0,0,3000,副詞,一般,*,*,*,*,ぐったり,グッタリ,グッタリ\n"
                                   u8"蓋然,0,0,1000,名詞,一般,*,*,*,*,蓋然,ガイゼン,ガイゼン\n"
                                   u8"会員,0,0,2000,名詞,一般,*,*,*,*,会員,カイイン,カイイン\n"
                                   u8"ダブダブ,0,0,100,副詞,一般,*,*,*,*,ダブダブ,ダブダブ,ダブダブ\n"
                                   u8"有,0,0,9800,名詞,一般,*,*,*,*,有,ユウ,ユウ\n"),
                              japanese);
  const std::vector<datagen::ChineseListWord> list = {{utf8(u8"茶"), 8000, "n"}, {utf8(u8"成员"), 7000, "n"},
                                                      {utf8(u8"哭"), 6000, "v"}, {utf8(u8"岛"), 5000, "n"},
                                                      {utf8(u8"盖然"), 9000, "n"}, {utf8(u8"大岛"), 9999, "ns"},
                                                      {utf8(u8"有"), 99999, "v"}};
  const std::map<std::string, datagen::FullTag> tags = {{"n", {'N', "N\\U[N]a[J]"}}, {"v", {'V', "V\\U[V]t[1]"}},
                                                        {"ns", {'N', "N\\U[N]a[H]"}}};
  const datagen::SpellingsOf spellings = {{utf8(u8"茶"), {utf8(u8"茶")}}, {utf8(u8"岛"), {utf8(u8"島")}},
                                          {utf8(u8"盖然"), {utf8(u8"蓋然")}}, {utf8(u8"有"), {utf8(u8"有")}}};
  const auto ranked = datagen::rankJapanese(edict, japanese, list, tags, cedict, spellings);
  // 会員 and メンバー share the count of 成员, the word their English names; ぐったり and 有 take the
  // counts at their places by cost among the common words of their kind, after the words a Chinese
  // word names; the verb 有 does not name the noun 有, nor a name's English (大岛) a word. 蓋然, not
  // common, comes after every common word however large its count, and ダブダブ, neither common nor
  // named, after it.
  EXPECT_EQ(wordsOf(ranked),
            (std::vector<std::string>{utf8(u8"茶"), utf8(u8"泣く"), utf8(u8"ぐったり"), utf8(u8"島"), utf8(u8"メンバー"),
                                      utf8(u8"会員"), utf8(u8"有"), utf8(u8"蓋然"), utf8(u8"ダブダブ")}));
  ASSERT_EQ(ranked.size(), 9u);
  EXPECT_EQ(ranked[0].source, datagen::RankSource::kCharacters);
  EXPECT_EQ(ranked[1].source, datagen::RankSource::kEnglish);
  EXPECT_EQ(ranked[2].source, datagen::RankSource::kCost);
  EXPECT_EQ(ranked[2].count, 6000);
  EXPECT_EQ(ranked[4].count, 3500);
  EXPECT_EQ(ranked[6].source, datagen::RankSource::kCost);
  EXPECT_FALSE(ranked[7].common);

  // The list as written reads back in its order; the loanwords drawn keep their ranks.
  std::vector<std::string> read;
  std::string error;
  ASSERT_TRUE(datagen::parseJapaneseRanks(datagen::japaneseRankLines(ranked), read, &error)) << error;
  EXPECT_EQ(read, wordsOf(ranked));
  const auto katakana = datagen::measureJapanese("", japanese, {}, edict, cedict, read, 30000, 10, 1, 0, true);
  std::map<std::string, int> rankOf;
  for (const auto& m : katakana) rankOf[m.word] = m.rank;
  EXPECT_EQ(rankOf, (std::map<std::string, int>{{utf8(u8"メンバー"), 5}, {utf8(u8"ダブダブ"), 9}}));
  // The first eight ranks hold one of them.
  EXPECT_EQ(datagen::measureJapanese("", japanese, {}, edict, cedict, read, 8, 10, 1, 0, true).size(), 1u);
}

TEST(FullCardRanks, AHandWrittenListIsReadOrRefusedByLine) {
  std::vector<std::string> words;
  std::string error;
  ASSERT_TRUE(datagen::parseJapaneseRanks(utf8(u8"# rank\tword\n1\t茶\t8000\tc\tP\n2\tメンバー\n"), words, &error));
  EXPECT_EQ(words, (std::vector<std::string>{utf8(u8"茶"), utf8(u8"メンバー")}));
  EXPECT_FALSE(datagen::parseJapaneseRanks(utf8(u8"1\t茶\n3\t島\n"), words, &error));
  EXPECT_EQ(error, "line 2: rank out of order");
  EXPECT_FALSE(datagen::parseJapaneseRanks(utf8(u8"1\t茶\nx\t島\n"), words, &error));
  EXPECT_EQ(error, "line 2: no rank and word");
  EXPECT_FALSE(datagen::parseJapaneseRanks(utf8(u8"1\n"), words, &error));
}

TEST(FullCardRanks, KatakanaWords) {
  for (const char8_t* w : {u8"メンバー", u8"スマートフォン", u8"チェックアウト", u8"ヴァイオリン"})
    EXPECT_TRUE(datagen::katakanaWord(utf8(w))) << utf8(w);
  for (const char8_t* w : {u8"ー", u8"メンバー表", u8"めんばー", u8"", u8"ｶﾀｶﾅ"})
    EXPECT_FALSE(datagen::katakanaWord(utf8(w))) << utf8(w);
}

}  // namespace
