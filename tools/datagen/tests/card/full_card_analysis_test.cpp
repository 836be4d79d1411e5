// The Japanese analyser on the full card that the build lays out (build tree: fullcard/device):
// it starts on the grown dictionary pair and finds the added words in everyday text, and reads the
// card's words alone as one word each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/jc/analyser/jp_analyzer.h"
#include "engine/jc/analyser/jp_input_prep.h"
#include "engine/jc/analyser/jp_morph_analysis.h"
#include "platform/core/codepage.h"
#include "platform/core/device.h"
#include "tools/datagen/viewer_dictionary_source.h"
#include "tools/datagen/build_programs.h"

namespace {

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
std::string sjis(const std::string& s) { return plat::wideToMultiByte(932, plat::utf8ToWide(s)); }

// The morpheme lines of one sentence, in Shift-JIS.
std::string analyse(jc::JpAnalyzer* a, const std::string& sentence) {
  if (jc::prepareJapaneseLine(sjis(sentence), a->input, jc::kJpInputSize) <= 0 || !jc::analyzeSentence(a)) return {};
  std::FILE* f = std::tmpfile();
  if (!f) return {};
  jc::writeMorphemes(a, f);
  std::string out(static_cast<std::size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  out.resize(std::fread(out.data(), 1, out.size(), f));
  std::fclose(f);
  return out;
}

TEST(FullCardAnalysis, StartsOnTheFullLexiconAndFindsEverydayWords) {
  const std::string device = datagen::buildFolder() + "/fullcard/device";
  ASSERT_TRUE(std::filesystem::exists(device + "/Card/Talvenro/Chinese/LindqvarDic/JCSystemdic/JCMAIN.DIC")) << device;
  ::setenv(plat::kDeviceRootEnv, device.c_str(), 1);
  std::unique_ptr<jc::JpAnalyzer> a{new jc::JpAnalyzer()};
  a->dataFolder = u"\\Card\\Talvenro\\Chinese\\LindqvarDic\\JCSystemdic\\";
  jc::constructJpAnalyzer(a.get());
  ASSERT_EQ(jc::initJpAnalyzer(a.get()), 1);
  loadJp2CwTable(&a->jp2cw);
  // Sentence, a word the sample lexicon lacks, its Chinese on the card.
  const struct {
    const char8_t* sentence;
    const char8_t* word;
    const char16_t* chinese;
  } cases[] = {
      {u8"経済の問題は重要だ。", u8"経済", u"经济"},
      {u8"私は銀行に行った。", u8"銀行", u"银行"},
      {u8"彼は大学で物理を研究した。", u8"物理", u"物理"},
      {u8"空港で切符を買った。", u8"空港", u"机场"},  // from the hand-made core
      {u8"新しい政府は改革を始めた。", u8"政府", u"政府"},
      {u8"この地域の人口は多い。", u8"人口", u"人口"},
      {u8"彼女は音楽の歴史を勉強する。", u8"歴史", u"历史"},
      {u8"週末に家族と公園へ行く。", u8"家族", u"家人"},
      // Verbs and adjectives of the hand-made core, inflected.
      {u8"毎朝顔を洗った。", u8"洗った", u"洗"},
      {u8"駅は遠い。", u8"遠い", u"远"},
  };
  std::vector<std::string> results;
  for (const auto& c : cases) results.push_back(analyse(a.get(), utf8(c.sentence)));
  jc::freeJpAnalyzer(a.get());
  for (std::size_t i = 0; i < results.size(); ++i) {
    const auto& c = cases[i];
    const std::string& morphemes = results[i];
    ASSERT_FALSE(morphemes.empty()) << utf8(c.sentence);
    const std::string line = "\t" + sjis(utf8(c.word)) + "\t";
    const std::size_t at = morphemes.find(line);
    ASSERT_NE(at, std::string::npos) << utf8(c.sentence) << "\n" << plat::wideToUtf8(plat::multiByteToWide(932, morphemes));
    // The line's Chinese column (after the base form and the codes) holds the card's Chinese word.
    const std::size_t codes = morphemes.find('\t', at + line.size()) + 1;
    const std::size_t chinese = morphemes.find('\t', codes) + 1;
    const std::string expected = datagen::toEngineCode(c.chinese);
    EXPECT_EQ(morphemes.substr(chinese, expected.size()), expected) << utf8(c.sentence);
  }
}

// The surfaces and Chinese columns of a sentence's morphemes (UTF-8; "D" lines repeat one).
std::vector<std::pair<std::string, std::string>> morphemesOf(jc::JpAnalyzer* a, const std::string& sentence) {
  std::vector<std::pair<std::string, std::string>> out;
  std::istringstream lines(analyse(a, sentence));
  for (std::string l; std::getline(lines, l);) {
    if (l.size() < 2 || l[0] != '\t') continue;
    std::vector<std::string> f;
    std::istringstream fields(l.substr(1));
    for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
    if (f.size() >= 4) out.emplace_back(plat::wideToUtf8(plat::multiByteToWide(932, f[0])), f[3]);
  }
  return out;
}

bool allKanji(const std::u16string& w) {
  for (char16_t c : w)
    if (c < 0x4E00 || c > 0x9FFF) return false;
  return true;
}

// Every 形容動詞 stem of the card of two or more kanji that no other line of the lexicon spells
// (元気, 失礼, 真摯, 必要) but a count's (十分), alone and before a full stop, is one word; and every vowel verb of the card
// that is no potential, spelt as a consonant verb's potential or not (破れる, 建てる, 入れる), is read
// alone as itself, not as 能 and a verb.
TEST(FullCardAnalysis, ReadsTheCardsStemsAndVowelVerbsAloneAsOneWord) {
  const std::string build = datagen::buildFolder() + "/fullcard";
  std::ifstream in(build + "/source/jc/lexicon.txt", std::ios::binary);
  ASSERT_TRUE(in) << build;
  std::map<std::string, int> lines;               // key: lines of the lexicon
  std::map<std::string, std::string> stems, verbs;  // key: Chinese
  for (std::string l; std::getline(in, l);) {
    if (l.empty() || l[0] == '#' || l[0] == '+') continue;
    std::vector<std::string> f;
    std::istringstream fields(l);
    for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
    if (f.size() < 4) continue;
    ++lines[f[0]];
    if (f[1] == "3.0.21.0" && !f[3].empty() && plat::utf8ToWide(f[0]).size() >= 2 && allKanji(plat::utf8ToWide(f[0])))
      stems.emplace(f[0], f[3]);
    if (f[1].size() == 7 && f[1].rfind("2.", 0) == 0 && f[1].substr(3) == ".1.0" && !f[3].empty() &&
        f[3].rfind(utf8(u8"能"), 0) != 0)
      verbs.emplace(f[0], f[3]);
  }
  ASSERT_GT(stems.size(), 500u);
  ASSERT_GT(verbs.size(), 500u);
  const std::string device = build + "/device";
  ::setenv(plat::kDeviceRootEnv, device.c_str(), 1);
  std::unique_ptr<jc::JpAnalyzer> a{new jc::JpAnalyzer()};
  a->dataFolder = u"\\Card\\Talvenro\\Chinese\\LindqvarDic\\JCSystemdic\\";
  jc::constructJpAnalyzer(a.get());
  ASSERT_EQ(jc::initJpAnalyzer(a.get()), 1);
  loadJp2CwTable(&a->jp2cw);
  std::vector<std::string> cut;
  int tried = 0;
  for (const auto& [stem, chinese] : stems) {
    // A stem of a numeral's characters before a counter reads as the count (十分 ten minutes).
    if (lines[stem] != 1 || std::u16string_view(u"一二三四五六七八九十百千万").find(plat::utf8ToWide(stem)[0]) !=
                                std::u16string_view::npos)
      continue;
    ++tried;
    for (const std::string& line : {stem, stem + utf8(u8"。")}) {
      const auto m = morphemesOf(a.get(), line);
      if (m.empty() || m[0].first != stem) cut.push_back(line);
    }
  }
  std::vector<std::string> asPotential;
  const std::string can = datagen::toEngineCode(u"能");
  for (const auto& [stem, chinese] : verbs) {
    const std::string verb = stem + utf8(u8"る");
    const auto m = morphemesOf(a.get(), verb);
    if (m.size() != 1 || m[0].first != verb || m[0].second.rfind(can, 0) == 0) asPotential.push_back(verb);
  }
  jc::freeJpAnalyzer(a.get());
  EXPECT_GT(tried, 500);
  std::string cutList, potentialList;
  for (const std::string& w : cut) cutList += w + ' ';
  for (const std::string& w : asPotential) potentialList += w + ' ';
  EXPECT_TRUE(cut.empty()) << cut.size() << " stems cut: " << cutList;
  EXPECT_TRUE(asPotential.empty()) << asPotential.size() << " vowel verbs read otherwise: " << potentialList;
}

}  // namespace
