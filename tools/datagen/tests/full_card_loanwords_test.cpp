#include "tools/datagen/full_card_loanwords.h"

#include <gtest/gtest.h>

namespace {

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// A loanword takes the most frequent list word whose first gloss is the English it was borrowed
// from, in a class of both; a verb's sense, a single character, a word past the ranks looked at, a
// false friend left out, a key the lexicon holds and a loanword not marked common take none.
TEST(FullCardLoanwords, ALoanwordTakesTheChineseWordOfItsEnglish) {
  const auto edict = datagen::parseEdict(utf8(
      u8"メンバー /(n) member/participant/(P)/\n"
      u8"レポート /(n,vs) (1) report/paper/(P)/\n"
      u8"ハンドル /(n) (1) handle/(2) steering wheel/(P)/\n"
      u8"デバイス /(n) device/(P)/\n"
      u8"ラッシュ /(n) (1) rush/(P)/\n"
      u8"プログラム /(n) program/(P)/\n"
      u8"バス /(n) bus/(P)/\n"
      u8"ラーメン /(n) ramen/\n"
      u8"カバー /(n,vs) cover/(P)/\n"));
  const auto cedict = datagen::parseCedict(utf8(
      u8"會員 会员 [hui4 yuan2] /member/\n"
      u8"成員 成员 [cheng2 yuan2] /member/\n"
      u8"報告 报告 [bao4 gao4] /report/to report/\n"
      u8"辦事 办事 [ban4 shi4] /to handle (affairs)/to work/\n"
      u8"器 器 [qi4] /device/tool/\n"
      u8"燈心草 灯心草 [deng1 xin1 cao3] /rush (botany)/\n"
      u8"節目 节目 [jie2 mu4] /program/\n"
      u8"公車 公车 [gong1 che1] /bus/\n"
      u8"拉麵 拉面 [la1 mian4] /ramen/\n"
      u8"封面 封面 [feng1 mian4] /cover/\n"));
  const std::map<std::string, datagen::FullTag> tags = {{"n", {'N', "N\\U[N]a[J]"}}, {"v", {'V', "V\\U[V]t[1]"}}};
  const std::vector<datagen::ChineseListWord> list = {
      {utf8(u8"成员"), 900, "n"}, {utf8(u8"会员"), 800, "n"}, {utf8(u8"报告"), 700, "n"},  {utf8(u8"办事"), 600, "n"},
      {utf8(u8"器"), 500, "n"},   {utf8(u8"节目"), 450, "n"}, {utf8(u8"公车"), 420, "n"},  {utf8(u8"拉面"), 410, "n"},
      {utf8(u8"封面"), 405, "n"}, {utf8(u8"灯心草"), 400, "n"}};
  const datagen::PivotDictionaries dictionaries(edict, cedict);
  datagen::JapaneseIndex japanese;
  const std::map<std::string, std::string> falseFriends = {{utf8(u8"节目"), "-"}};
  int added = 0;
  // 灯心草 lies past the nine most frequent words looked at; バス is on the card already.
  const std::string lines = datagen::loanwordJcLines(utf8(u8"バス\t6.1.0.0\t=\t公共汽车\tN\n"), list, tags, falseFriends,
                                                      japanese, {}, dictionaries, 9, added);
  EXPECT_EQ(lines, utf8(u8"メンバー\t6.1.0.0\t=\t成员\t\t\t\t10\n"
                        u8"レポート\t6.1.0.0\t=\t报告\t\t\t\t10\n"));
  EXPECT_EQ(added, 2);
}

}  // namespace
