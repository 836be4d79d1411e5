#include "engine/common/text_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool holdsAll(char16_t) { return true; }
bool holdsBmpOnly(char16_t c) { return c < 0xD800 || c > 0xDFFF; }

std::vector<std::u16string> runsOf(std::u16string_view text, bool chinese = false) {
  std::vector<std::u16string> out;
  for (const dbcs::TextRun& r :
       dbcs::findTextRuns(text, holdsBmpOnly, chinese ? dbcs::RunSource::chinese : dbcs::RunSource::japanese))
    out.emplace_back(text.substr(r.at, r.length));
  return out;
}

// A line and the runs found in it, in order.
struct Case {
  std::u16string text;
  std::vector<std::u16string> runs;
};

TEST(TextRuns, RunsAreFoundWholeAndApart) {
  const Case cases[] = {
      {u"税率は12.5%です。", {u"12.5%"}},
      {u"人口是1,234,567人。", {u"1,234,567"}},
      {u"我2026-12-10去。", {u"2026-12-10"}},
      {u"我们10:30出发。", {u"10:30"}},
      {u"电话是+86-10-1234-5678。", {u"+86-10-1234-5678"}},
      {u"请看http://example.com/a/b。", {u"http://example.com/a/b"}},
      {u"看https://x.org/?id=1&b=2了", {u"https://x.org/?id=1&b=2"}},
      {u"我看a:/b。", {u"a:/b"}},
      {u"我发到foo.bar@example.com了。", {u"foo.bar@example.com"}},
      {u"我买了iPhone 15。", {u"iPhone 15"}},
      {u"我说nǐ hǎo。", {u"nǐ hǎo"}},
      {u"我学C++和C#。", {u"C++", u"C#"}},
      {u"文件在C:\\Users\\test\\doc.txt。", {u"C:\\Users\\test\\doc.txt"}},
      {u"放在D:\\data\\里。", {u"D:\\data\\"}},
      {u"我用.NET和Python。", {u".NET", u"Python"}},
      // Three or more of one mark are a run; two are the language's own (……, ！！).
      {u"本当。。。。", {u"。。。。"}},
      {u"真的……好！！", {}},
      {u"えっ！？！？！？", {}},
      {u"なに???", {u"???"}},
      {u"税率是１２．５％。", {u"１２．５％"}},
      // A full stop after a run ends the sentence: it is no part of the run.
      {u"I am OK.", {u"I am OK"}},
      {u"他1.5kg。她2m。", {u"1.5kg", u"2m"}},
      // The period closing an abbreviation of single letters is the run's own; one after a word is not.
      {u"私はU.S.A.へ行った。", {u"U.S.A."}},
      {u"8時a.m.に来た。I like U.S.A.", {u"8時", u"a.m.", u"I like U.S.A."}},
      {u"3時間abcを待った。", {u"3時間", u"abc"}},
      {u"He is Mr.Smith.", {u"He is Mr.Smith"}},
      // A character the engine cannot hold is a run of its own, joined with a run beside it.
      {u"私は😀本を読んだ。", {u"😀"}},
      {u"ab😀cd", {u"ab😀cd"}},
      {u"我喝茶。", {}},
  };
  for (const Case& k : cases) EXPECT_EQ(runsOf(k.text), k.runs) << "case " << &k - cases;
}

TEST(TextRuns, BareDigitsAreLeftToTheNumeralRulesWhenAsked) {
  EXPECT_EQ(runsOf(u"我买了3本书。"), std::vector<std::u16string>{u"3"});
  EXPECT_TRUE(runsOf(u"我买了3本书。", true).empty());
  EXPECT_TRUE(runsOf(u"我２０２６年去。", true).empty());
  // Digits with separators or units stay runs.
  EXPECT_EQ(runsOf(u"我2026-12-10去，买了3kg。", true), (std::vector<std::u16string>{u"2026-12-10", u"3kg"}));
}

// A date of digits and 年, 月, 日 is one run, written alike in both languages; a single part (2026年,
// 12月) or parts out of order or range are left as they were.
TEST(TextRuns, DatesOfDigitsAndUnitsAreOneRun) {
  const Case cases[] = {
      {u"今天是2026年12月12日。", {u"2026年12月12日"}},
      {u"我们12月25日见。", {u"12月25日"}},
      {u"他2026年3月去了日本。", {u"2026年3月"}},
      {u"２０２６年１２月１２日は土曜日だ。", {u"２０２６年１２月１２日"}},
      {u"他2026年去了。", {}},
      {u"他12月去了。", {}},
      {u"他13月5日来。", {}},
      {u"他12月32日来。", {}},
      {u"他2026年12日来。", {}},
      {u"我们12月25号见。", {u"12月25号"}},
      {u"他12345年5月来。", {}},
  };
  for (const Case& k : cases) EXPECT_EQ(runsOf(k.text, true), k.runs) << "case " << &k - cases;
  // Without the numeral rules the digits of a part that is no date are runs of their own.
  EXPECT_EQ(runsOf(u"他13月5日来。"), (std::vector<std::u16string>{u"13", u"5"}));
}

// A translator that puts the first character last: runs follow their stand-ins, byte for byte.
int rotate(std::u16string_view in, std::u16string& out) {
  out = in.empty() ? std::u16string() : std::u16string(in.substr(1)) + in[0];
  return 0;
}

// A number with its unit is one run, written in the other language's use; the digits as they stand.
TEST(TextRuns, NumbersKeepTheirUnitsInTheOtherLanguagesUse) {
  struct UnitCase {
    bool chinese;
    std::u16string text, run, rendering;
  };
  const UnitCase cases[] = {
      {true, u"气温是-3度。", u"-3度", u"-3度"},
      {true, u"价格是12,800元。", u"12,800元", u"12,800元"},
      {true, u"成绩是95分。", u"95分", u"95点"},
      {true, u"体温是36.5℃。", u"36.5℃", u"36.5℃"},
      {true, u"我读了第3章。", u"第3章", u"第3章"},
      {true, u"他是第2名。", u"第2名", u"第2位"},
      {true, u"我等了2个半小时。", u"2个半小时", u"2時間半"},
      {true, u"我跑了３.５分钟。", u"３.５分钟", u"３.５分間"},
      {true, u"会议2026年12月10日10时30分开始。", u"2026年12月10日10时30分", u"2026年12月10日10時30分"},
      {true, u"我们12月25号见。", u"12月25号", u"12月25日"},
      {true, u"他3.5公斤。", u"3.5公斤", u"3.5キログラム"},
      {true, u"火车11点45分开。", u"11点45分", u"11時45分"},
      {true, u"这块地12万元。", u"12万元", u"12万元"},
      {true, u"体温三十七点二度。", u"三十七点二度", u"37.2度"},
      {true, u"火车十一点四十五分开。", u"十一点四十五分", u"11時45分"},
      {false, u"気温は-3度だ。", u"-3度", u"-3度"},
      {false, u"成績は95点だった。", u"95点", u"95分"},
      {false, u"10時30分に始まる。", u"10時30分", u"10点30分"},
      {false, u"2時間半待った。", u"2時間半", u"2个半小时"},
      {false, u"30分待った。", u"30分", u"30分钟"},
      {false, u"値段は12,800円だ。", u"12,800円", u"12,800日元"},
      {false, u"第2位になった。", u"第2位", u"第2名"},
      {false, u"1億円ある。", u"1億円", u"1亿日元"},
  };
  for (const UnitCase& k : cases) {
    const auto runs =
        dbcs::findTextRuns(k.text, holdsAll, k.chinese ? dbcs::RunSource::chinese : dbcs::RunSource::japanese);
    ASSERT_EQ(runs.size(), 1u) << "case " << &k - cases;
    EXPECT_EQ(k.text.substr(runs[0].at, runs[0].length), k.run) << "case " << &k - cases;
    EXPECT_EQ(runs[0].rendering, k.rendering) << "case " << &k - cases;
  }
  // Words that only look like a number and a unit stay the engine's.
  // Bare digits before a classifier the numeral rules read, and Chinese numerals other than a clock
  // time or a temperature, are the engine's too.
  const std::u16string_view noUnits[] = {u"他有一点累。", u"我十分喜欢。", u"一度去过。", u"我买了3本书。", u"三分之一",
                                         u"他26岁。",     u"我有100块钱。", u"三点五公斤。", u"我6点半起床。",
                                         u"他十一点四十五分开车。", u"会议10点30分开始。"};
  for (const auto& text : noUnits) EXPECT_TRUE(runsOf(text, true).empty()) << "case " << &text - noUnits;
  // 度 before 目 is no unit but the counter of an ordinal.
  const auto ordinal = dbcs::findTextRuns(u"3度目だ。", holdsAll, dbcs::RunSource::japanese);
  ASSERT_EQ(ordinal.size(), 1u);
  EXPECT_EQ(ordinal[0].length, 3u);
  EXPECT_EQ(ordinal[0].rendering, u"第3次");
  std::u16string out, carried;
  ASSERT_EQ(dbcs::translateAround(u"成绩是95分。", holdsAll, rotate, out, carried, dbcs::RunSource::chinese), 0);
  EXPECT_EQ(out, u"绩是95点。成");
  // From Japanese a count's stand-in takes the counter 回, whose 次 goes with it.
  std::vector<std::u16string> seen;
  const auto countTranslator = [&](std::u16string_view in, std::u16string& o) {
    seen.emplace_back(in);
    o = u"他等了QXAA次。";
    return 0;
  };
  out.clear();
  ASSERT_EQ(dbcs::translateAround(u"彼は2時間半待った。", holdsAll, countTranslator, out, carried), 0);
  EXPECT_EQ(seen, std::vector<std::u16string>{u"彼はQXAA回待った。"});
  EXPECT_EQ(out, u"他等了2个半小时。");
}

TEST(TextRuns, QuantitiesAreOneRunAndTheirLookalikesStayWords) {
  struct QuantityCase {
    bool chinese;
    std::u16string text, run, rendering;
  };
  const QuantityCase cases[] = {
      {true, u"苹果三块五一斤。", u"三块五", u"3.5元"},
      {true, u"十三块五毛钱。", u"十三块五毛钱", u"13.5元"},
      {true, u"找您１２块５。", u"１２块５", u"１２．５元"},
      {true, u"他说两块钱很贵。", u"两块钱", u"2元"},
      {true, u"我买了两斤半苹果。", u"两斤半", u"1.25キログラム"},
      {true, u"他1米75。", u"1米75", u"1.75メートル"},
      {true, u"打八五折。", u"打八五折", u"15%引き"},
      {true, u"我等了三至五天。", u"三至五天", u"3～5日"},
      {true, u"二十来个人。", u"二十来个人", u"20人ぐらい"},
      {false, u"3.5キロのりんご。", u"3.5キロ", u"3.5公斤"},
      {false, u"駅まで2キロある。", u"2キロ", u"2公里"},
      {false, u"打率は3割2分5厘だ。", u"3割2分5厘", u"32.5%"},
      {false, u"3割引きで買った。", u"3割引き", u"7折"},
      {false, u"18歳未満は入れない。", u"18歳未満", u"不到18岁"},
      {false, u"100ドル以上払った。", u"100ドル以上", u"100美元以上"},
      {false, u"3番目の学生。", u"3番目の", u"第3个"},
      {false, u"半分をください。", u"半分", u"一半"},
  };
  for (const QuantityCase& k : cases) {
    const auto runs =
        dbcs::findTextRuns(k.text, holdsAll, k.chinese ? dbcs::RunSource::chinese : dbcs::RunSource::japanese);
    ASSERT_EQ(runs.size(), 1u) << "case " << &k - cases;
    EXPECT_EQ(k.text.substr(runs[0].at, runs[0].length), k.run) << "case " << &k - cases;
    EXPECT_EQ(runs[0].rendering, k.rendering) << "case " << &k - cases;
  }
  // Words made of the same characters, and numerals the engine reads.
  const std::u16string_view chineseWords[] = {u"我吃米饭。", u"一毛不拔。", u"三块五花肉。", u"三角形。", u"他十来了。",
                                              u"打三个电话。", u"打折了。", u"这本书卖了几十块钱。"};
  for (const auto& text : chineseWords) EXPECT_TRUE(runsOf(text, true).empty()) << "case " << &text - chineseWords;
  const std::u16string_view japaneseWords[] = {u"半分間待った。", u"半分食べた。", u"割引きがある。"};
  for (const auto& text : japaneseWords) EXPECT_TRUE(runsOf(text).empty()) << "case " << &text - japaneseWords;
}

TEST(TextRuns, RunsComeBackWhereTheirStandInsGo) {
  std::u16string out, carried;
  ASSERT_EQ(dbcs::translateAround(u"我12.5%他", holdsAll, rotate, out, carried), 0);
  EXPECT_EQ(out, u"12.5%他我");
  EXPECT_TRUE(carried.empty());
  out.clear();
  ASSERT_EQ(dbcs::translateAround(u"她1.5kg吃😀了", holdsBmpOnly, rotate, out, carried), 0);
  EXPECT_EQ(out, u"1.5kg吃😀了她");
  EXPECT_EQ(carried, u"😀");
}

TEST(TextRuns, ATranslationThatLosesAStandInIsTranslatedAroundTheRuns) {
  // Drops every ASCII letter: the stand-ins are lost, so each piece goes through on its own.
  const auto dropLetters = [](std::u16string_view in, std::u16string& out) {
    out.clear();
    for (char16_t c : in)
      if (!(c >= u'A' && c <= u'Z')) out += c;
    return 0;
  };
  std::u16string out, carried;
  ASSERT_EQ(dbcs::translateAround(u"我看http://a.com/b。他10:30去。", holdsAll, dropLetters, out, carried), 0);
  EXPECT_EQ(out, u"我看http://a.com/b。他10:30去。");
}

// The engine writes 込 and 畑 as 〓 unless a word renders them: 申し込む is a word.
int marks(std::u16string_view in, std::u16string& out) {
  out = in;
  for (std::size_t at; (at = out.find(u"申し込む")) != std::u16string::npos;) out.replace(at, 4, u"申办");
  for (char16_t& c : out)
    if (c == u'込' || c == u'畑') c = u'〓';
  // Reorders like a translator: the last character first.
  if (out.size() > 1) out = out.back() + out.substr(0, out.size() - 1);
  return 0;
}
bool writesAsMark(char16_t c) { return c == u'込' || c == u'畑'; }

TEST(TextRuns, OnlyCharactersNoWordRendersAreCarried) {
  struct Case {
    std::u16string text, out, carried;
  };
  const Case cases[] = {
      {u"申し込む。", u"。申办", u""},          // rendered by its word: not carried
      {u"込む。", u"。込む", u"込"},            // alone: the mark becomes the character
      {u"込込む。申し込む。", u"。込込む。申办", u"込込"},
      {u"込む畑。", u"。込む畑", u"込畑"},      // two such characters: carried as runs
      {u"〓込む。", u"。〓込む", u"込"},        // a mark of the text's own stays a mark
  };
  for (const Case& k : cases) {
    std::u16string out, carried;
    ASSERT_EQ(dbcs::translateAround(k.text, holdsAll, marks, out, carried, dbcs::RunSource::japanese, writesAsMark), 0);
    EXPECT_EQ(out, k.out) << "case " << &k - cases;
    EXPECT_EQ(carried, k.carried) << "case " << &k - cases;
  }
}

}  // namespace

// A carried symbol between words whose stand-in changes the words around it (the engine reads
// QXAA本 as one noun): the sentence as without it, the symbol where the translations agree from the
// start, or else from the end.
TEST(TextRuns, CarriedSymbolsBetweenWordsLeaveTheSentenceAsWithoutThem) {
  // 本 after a stand-in stays 本, else it is 书; a line with a stand-in is written after 甲, else 乙.
  const auto engine = [](bool marked) {
    return [marked](std::u16string_view in, std::u16string& out) {
      out = marked && in.find(u"QX") != std::u16string_view::npos ? u"甲" : marked ? u"乙" : u"";
      for (std::size_t i = 0; i < in.size(); ++i)
        out += in[i] == u'本' && (i == 0 || in[i - 1] < u'A' || in[i - 1] > u'Z') ? u'书' : in[i];
      return 0;
    };
  };
  struct Placing {
    bool marked;
    std::u16string text, translation;
  };
  const Placing cases[] = {
      {false, u"私は😀本を読んだ。", u"私は😀书を読んだ。"},
      {false, u"私は本😀を読んだ。", u"私は书😀を読んだ。"},
      {false, u"私は✓本を読んだ😀。", u"私は✓书を読んだ😀。"},
      {true, u"我喝😀茶了。", u"乙我喝😀茶了。"},
      // Between particles the symbol is the noun: the translation with its stand-in.
      {true, u"私は😀を読んだ。", u"甲私は😀を読んだ。"},
  };
  for (const Placing& k : cases) {
    std::u16string out, carried;
    ASSERT_EQ(dbcs::translateAround(k.text, holdsBmpOnly, engine(k.marked), out, carried), 0);
    EXPECT_EQ(out, k.translation) << "case " << &k - cases;
  }
}

TEST(TextRuns, CarriedMarksAtASentenceEdgeCutTheTextAroundThem) {
  std::vector<std::u16string> pieces;
  const auto record = [&](std::u16string_view in, std::u16string& out) {
    pieces.emplace_back(in);
    out = in;
    return 0;
  };
  std::u16string out, carried;
  ASSERT_EQ(dbcs::translateAround(u"😀我喝茶😀。你好😀", holdsBmpOnly, record, out, carried), 0);
  EXPECT_EQ(out, u"😀我喝茶😀。你好😀");
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"我喝茶", u"。你好"}));
  EXPECT_EQ(carried, u"😀😀😀");
  // Inside a sentence the sentence is translated with a stand-in and without: when the two agree,
  // the translation with the mark in its place.
  pieces.clear();
  out.clear();
  ASSERT_EQ(dbcs::translateAround(u"我😀喝茶。", holdsBmpOnly, record, out, carried), 0);
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"我QXAA喝茶。", u"我喝茶。"}));
  EXPECT_EQ(out, u"我😀喝茶。");
  // A run of marks cuts the text wherever it stands, and comes back whole.
  pieces.clear();
  out.clear();
  ASSERT_EQ(dbcs::translateAround(u"本当。。。。好", holdsAll, record, out, carried), 0);
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"本当", u"。", u"好"}));
  EXPECT_EQ(out, u"本当。。。。好");
}

// Two runs that the translation puts side by side, apart in the text, stay apart.
TEST(TextRuns, RunsSideBySideInTheTranslationAreNotGlued) {
  const auto dropHan = [](std::u16string_view in, std::u16string& out) {
    out.clear();
    for (char16_t c : in)
      if (c < 0x4E00) out += c;
    return 0;
  };
  std::u16string out, carried;
  ASSERT_EQ(dbcs::translateAround(u"这台PC用Windows 11。", holdsAll, dropHan, out, carried), 0);
  EXPECT_EQ(out, u"PC Windows 11。");
}
