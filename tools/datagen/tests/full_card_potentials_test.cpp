#include "tools/datagen/full_card_potentials.h"

#include <gtest/gtest.h>

#include "tools/datagen/full_card_sources.h"

namespace {

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The Chinese column of each line of a lexicon, by key and codes.
std::map<std::string, std::string> chineseByKey(const std::string& lexicon) {
  std::map<std::string, std::string> out;
  datagen::eachContentLine(lexicon, [&](int, std::string_view line) {
    const auto f = datagen::splitOn(line, '\t');
    out[f[0] + ' ' + f[1]] = f.size() > 3 ? f[3] : "";
  });
  return out;
}

// A vowel verb spelt as a consonant verb's potential: the potential when EDICT lacks it or gives a
// potential's first sense; a verb of its own when EDICT gives another first sense; a line that
// means more, or says 能 already, as it stands.
TEST(FullCardPotentials, AVowelVerbIsThePotentialUnlessEdictGivesAVerbOfItsOwn) {
  const auto edict = datagen::parseEdict(utf8(
      u8"破れる [やぶれる] /(v1,vi) (1) to get torn/to tear/(P)/\n"
      u8"建てる [たてる] /(v1,vt) to build/to construct/(P)/\n"
      u8"入れる [いれる] /(v1,vt) (1) to put in/(P)/\n"
      u8"飲める [のめる] /(v1) (1) to be able to drink/(v1) (2) to be worth drinking/\n"
      u8"言える [いえる] /(v1) (1) to be possible to say/\n"
      u8"破る [やぶる] /(v5r,vt) (1) to tear/(P)/\n"));
  const std::string lexicon = utf8(
      u8"# verbs\n"
      u8"破\t2.1.10.0\t=\t撕破\tVT\t13\n"
      u8"破れ\t2.3.1.0\t=\t破\t\t13\n"         // own verb (EDICT): stays
      u8"建\t2.2.6.0\t=\t建\tV1\t12\n"
      u8"建て\t2.1.1.0\t=\t建\tVT\t13\n"       // own verb: stays
      u8"入\t2.2.10.0\t=\t进\tV1\t12\n"
      u8"入れ\t2.3.1.0\t=\t入\t\t13\n"         // own verb: stays
      u8"読\t2.1.9.0\t=\t读\tVT\t13\n"
      u8"読め\t2.3.1.0\t=\t读\n"               // not in EDICT, read as the verb: the potential
      u8"作\t2.1.10.0\t=\t做\tVT\t13\n"
      u8"作れ\t2.3.1.0\t=\t作\n"               // read by one character: the potential
      u8"飲\t2.1.9.0\t=\t喝\tVT\t13\n"
      u8"飲め\t2.3.1.0\t=\t喝\n"               // EDICT's first sense is a potential
      u8"言\t2.1.12.0\t=\t说\tVT\t13\n"
      u8"言え\t2.3.1.0\t=\t说\n"
      u8"話\t2.1.5.0\t=\t说\tVT\t13\n"
      u8"話せ\t2.2.1.0\t=\t会说\tV1\n"         // means more: stays
      u8"書\t2.1.2.0\t=\t写\tVT\t13\n"
      u8"書け\t2.2.1.0\t=\t能写\tV1\t13\n"     // says so already
      u8"見\t2.1.1.0\t=\t看\tVT\t13\n");       // a vowel verb no consonant verb spells
  int changed = 0;
  const auto out = chineseByKey(datagen::withPotentialVerbs(lexicon, edict, changed));
  const std::pair<const char8_t*, const char8_t*> expected[] = {
      {u8"破れ 2.3.1.0", u8"破"},   {u8"建て 2.1.1.0", u8"建"},   {u8"入れ 2.3.1.0", u8"入"},
      {u8"読め 2.3.1.0", u8"能读"}, {u8"作れ 2.3.1.0", u8"能做"}, {u8"飲め 2.3.1.0", u8"能喝"},
      {u8"言え 2.3.1.0", u8"能说"}, {u8"話せ 2.2.1.0", u8"会说"}, {u8"書け 2.2.1.0", u8"能写"},
      {u8"見 2.1.1.0", u8"看"},     {u8"破 2.1.10.0", u8"撕破"}};
  for (const auto& [key, chinese] : expected) EXPECT_EQ(out.at(utf8(key)), utf8(chinese)) << utf8(key);
  EXPECT_EQ(changed, 4);
  // The potential takes the verb's aspect digits when it has none (読めた 能读了).
  const std::string written = datagen::withPotentialVerbs(lexicon, edict, changed);
  EXPECT_NE(written.find(utf8(u8"読め\t2.3.1.0\t=\t能读\t\t13")), std::string::npos) << written;
  EXPECT_NE(written.find(utf8(u8"# verbs\n")), std::string::npos);
}

// A vowel verb spelt as a verb's passive or causative and read by one character or as the verb is
// left to the verb and its suffix (嫌われる 嫌, 笑わせる 笑); EDICT's verb of its own stays (合わせる to
// match, 浮かれる to make merry), and so does a line that means more (生まれる 出生).
TEST(FullCardPotentials, AVoiceSpellingGivesWayUnlessEdictGivesAVerbOfItsOwn) {
  const auto edict = datagen::parseEdict(utf8(
      u8"合わせる [あわせる] /(v1,vt) (1) to match (rhythm, speed, etc.)/(2) to join together/(P)/\n"
      u8"浮かれる [うかれる] /(v1,vi) to make merry/to be festive/(P)/\n"
      u8"嫌われる [きらわれる] /(v1) to be disliked/\n"
      u8"笑わせる [わらわせる] /(v1,vt) to make laugh/\n"));
  const std::string lexicon = utf8(
      u8"合\t2.2.12.0\t=\t合\tV1\t12\n"
      u8"合わせ\t2.1.1.0\t=\t合\tVT\t13\n"
      u8"浮\t2.2.2.0\t=\t浮\tV1\t12\n"
      u8"浮かれ\t2.2.1.0\t=\t浮\tV1\t12\n"
      u8"嫌\t2.1.12.0\t=\t讨厌\tVT\t13\n"
      u8"嫌われ\t2.3.1.0\t=\t嫌\n"
      u8"笑\t2.2.12.0\t=\t笑\tV1\t12\n"
      u8"笑わせ\t2.1.1.0\t=\t笑\tVT\t13\n"
      u8"生\t2.2.9.0\t=\t生\tV1\t12\n"
      u8"生まれ\t2.2.1.0\t=\t出生\tV1\t12\n");
  int dropped = 0;
  const auto out = chineseByKey(datagen::withoutVoiceSpellings(lexicon, edict, dropped));
  EXPECT_EQ(dropped, 2);
  EXPECT_EQ(out.count(utf8(u8"嫌われ 2.3.1.0")), 0u);
  EXPECT_EQ(out.count(utf8(u8"笑わせ 2.1.1.0")), 0u);
  EXPECT_EQ(out.at(utf8(u8"合わせ 2.1.1.0")), utf8(u8"合"));
  EXPECT_EQ(out.at(utf8(u8"浮かれ 2.2.1.0")), utf8(u8"浮"));
  EXPECT_EQ(out.at(utf8(u8"生まれ 2.2.1.0")), utf8(u8"出生"));
  EXPECT_EQ(out.at(utf8(u8"嫌 2.1.12.0")), utf8(u8"讨厌"));
}

}  // namespace
