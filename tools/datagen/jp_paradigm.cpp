/*
 * Builds Japanese test sentences for conjugated forms, each carrying marks for what its Chinese
 * translation must show, and checks translations against those marks. paradigmRows reads lexicon
 * lines and takes up to perClass words per class. For each verb it builds the forms from kGodan or
 * from the 一段 and サ変 patterns, then expands them through the row builders, wrapping every form in
 * a frame sentence. paradigmFault takes one row and its Chinese and returns the name of the first
 * unmet mark, or an empty string.
 */
#include "tools/datagen/jp_paradigm.h"

#include <map>
#include <sstream>
#include <tuple>

#include "platform/core/codepage.h"
#include "tools/datagen/jp_godan.h"

namespace datagen {

namespace {

// The pieces a verb's forms are made of.
struct VerbForms {
  // mizen comes before ない and renyo before ます; potential, passive and causative hold whole forms
  // ending in る.
  std::string plain, mizen, renyo, te, ta, cond, vol, potential, passive, causative;
  std::string madeTo;  // the causative-passive (歌わされる, 食べさせられる, 話させられる)
};

// Chooses the sentence a form is placed in; the passive and causative frames name the agent that
// the agent check looks for.
enum Frame { kSubject, kWish, kPassive, kCausative, kThen, kIf, kWe, kEasy };

struct FormSpec {
  const char* name;
  Frame frame;
  unsigned marks;
};

// The passive frame makes 先生 the agent and the causative frame makes 彼 the one caused, which is
// why verbRows sets the agent to 老师 or 他.
std::string frame(Frame f, const std::string& predicate) {
  switch (f) {
    case kSubject: return "彼は" + predicate + "。";
    case kWish: return "私は" + predicate + "。";
    case kPassive: return "彼は先生に" + predicate + "。";
    case kCausative: return "先生は彼に" + predicate + "。";
    case kThen: return "彼は" + predicate + "、寝た。";
    case kIf: return "彼が" + predicate + "、私も行く。";
    case kWe: return "私たちは" + predicate + "。";
    case kEasy: return "それは" + predicate + "。";
  }
  return predicate;
}

// Chinese marks the passive of a transitive verb only (先生に死なれた: 老师去世了).
// A potential or a passive spelled as a verb of its own (開ける of 開く, 聞かせる of 聞かす, 呼ばれる
// "be called" of 呼ぶ) is left out.
void verbRows(const std::string& cls, const std::string& word, const VerbForms& v, bool transitive,
              std::vector<ParadigmRow>& out, bool potential = true, bool passive = true) {
  // An intransitive passive gets no voice marks, so its rows are checked only for their other
  // marks.
  const unsigned passiveMarks = transitive ? static_cast<unsigned>(kMarkPassive | kMarkAgent) : 0u;
  const unsigned causative = kMarkCausative | kMarkAgent;
  // Drops three bytes, the UTF-8 length of る, so 書ける gives 書け; each of these forms must end in る.
  const std::string potStem = v.potential.substr(0, v.potential.size() - 3);  // without る
  const std::string pasStem = v.passive.substr(0, v.passive.size() - 3);
  const std::string cauStem = v.causative.substr(0, v.causative.size() - 3);
  // Without a short form, the causative-passive is the causative stem plus られる: 食べさせ gives
  // 食べさせられる.
  const std::string madeTo = v.madeTo.empty() ? cauStem + "られる" : v.madeTo;
  const std::string madeStem = madeTo.substr(0, madeTo.size() - 3);
  const unsigned made = kMarkMadeTo | kMarkPassive | kMarkAgent;
  const struct {
    const char* name;
    Frame frame;
    unsigned marks;
    std::string text;
  } forms[] = {
      {"plain", kSubject, 0, v.plain},
      {"negative", kSubject, kMarkNegation, v.mizen + "ない"},
      {"past", kSubject, kMarkPast, v.ta},
      {"negative past", kSubject, kMarkNegation | kMarkPast, v.mizen + "なかった"},
      {"polite", kSubject, 0, v.renyo + "ます"},
      {"polite negative", kSubject, kMarkNegation, v.renyo + "ません"},
      {"polite past", kSubject, kMarkPast, v.renyo + "ました"},
      {"polite negative past", kSubject, kMarkNegation | kMarkPast, v.renyo + "ませんでした"},
      {"te", kThen, 0, v.te},
      {"wish", kWish, kMarkWish, v.renyo + "たい"},
      {"wish negative", kWish, kMarkWish | kMarkNegation, v.renyo + "たくない"},
      {"potential", kSubject, kMarkPotential, v.potential},
      {"potential negative", kSubject, kMarkPotential | kMarkNegation, potStem + "ない"},
      {"potential past", kSubject, kMarkPotential | kMarkPast, potStem + "た"},
      {"passive", kPassive, passiveMarks, pasStem + "た"},
      {"passive plain", kPassive, passiveMarks, v.passive},
      {"passive negative", kPassive, passiveMarks | kMarkNegation | kMarkVoiceNegated, pasStem + "ない"},
      {"passive negative past", kPassive, passiveMarks | kMarkNegation | kMarkPast | kMarkVoiceNegated, pasStem + "なかった"},
      {"passive polite past", kPassive, passiveMarks | kMarkPast, pasStem + "ました"},
      {"causative", kCausative, causative, cauStem + "た"},
      {"causative plain", kCausative, causative, v.causative},
      {"causative negative", kCausative, causative | kMarkNegation | kMarkVoiceNegated, cauStem + "ない"},
      {"causative negative past", kCausative, causative | kMarkNegation | kMarkPast | kMarkVoiceNegated, cauStem + "なかった"},
      {"causative polite past", kCausative, causative | kMarkPast, cauStem + "ました"},
      {"causative passive", kPassive, made | kMarkPast, madeStem + "た"},
      {"causative passive plain", kPassive, made, madeTo},
      {"causative passive negative", kPassive, made | kMarkNegation | kMarkVoiceNegated, madeStem + "ない"},
      {"causative passive negative past", kPassive, made | kMarkNegation | kMarkPast | kMarkVoiceNegated,
       madeStem + "なかった"},
      {"causative passive polite past", kPassive, made | kMarkPast, madeStem + "ました"},
      {"causative passive without agent", kSubject, kMarkMadeTo | kMarkPast, madeStem + "た"},
      {"causative passive without agent, negative", kSubject, kMarkMadeTo | kMarkNegation | kMarkVoiceNegated,
       madeStem + "ない"},
      {"conditional ba", kIf, 0, v.cond},
      {"conditional tara", kIf, 0, v.ta + "ら"},
      {"volitional", kWe, kMarkVolitional, v.vol},
      {"polite volitional", kWe, kMarkVolitional, v.renyo + "ましょう"},
      {"progressive", kSubject, 0, v.te + "いる"},
      {"progressive negative", kSubject, kMarkNegation, v.te + "いない"},
      {"te ita", kSubject, 0, v.te + "いた"},
      {"te ita, polite", kSubject, 0, v.te + "いました"},
      {"past before a noun", kSubject, kMarkBeforeNoun, v.ta + "人だ"},
      {"plain before a noun", kSubject, kMarkBeforeNoun, v.plain + "人だ"},
      {"negative before a noun", kSubject, kMarkBeforeNoun | kMarkNegation, v.mizen + "ない人だ"},
      {"te kuru", kSubject, kMarkPast, v.te + "きた"},
      {"te iku", kSubject, 0, v.te + "いく"},
      {"easy", kEasy, kMarkEasy, v.renyo + "やすい"},
      {"hard", kEasy, kMarkHard, v.renyo + "にくい"},
      {"experience", kSubject, kMarkExperience, v.ta + "ことがある"},
      {"experience negative", kSubject, kMarkExperience | kMarkNegation, v.ta + "ことがない"},
      {"experience polite", kSubject, kMarkExperience, v.ta + "ことがあります"},
      {"te shimau past", kSubject, kMarkPast, v.te + "しまった"},
      {"te oku", kSubject, kMarkBeforehand, v.te + "おく"},
      {"te oku past", kSubject, kMarkBeforehand | kMarkPast, v.te + "おいた"},
      {"te miru", kSubject, kMarkTry, v.te + "みる"},
      {"te miru past", kSubject, kMarkTry | kMarkPast, v.te + "みた"},
      {"must", kSubject, kMarkMust, v.mizen + "なければならない"},
      {"must, polite", kSubject, kMarkMust, v.mizen + "なければなりません"},
      {"must, nakya", kSubject, kMarkMust, v.mizen + "なきゃ"},
      {"must, nakute wa ikenai", kSubject, kMarkMust, v.mizen + "なくてはいけない"},
      {"must not", kSubject, kMarkMustNot, v.te + "はいけない"},
      {"must not, polite", kSubject, kMarkMustNot, v.te + "はいけません"},
      {"may", kSubject, kMarkMay, v.te + "もいい"},
      {"may, polite", kSubject, kMarkMay, v.te + "もいいです"},
      {"advice", kSubject, kMarkAdvice | kMarkNoPast, v.ta + "ほうがいい"},
      {"advice negative", kSubject, kMarkAdvice | kMarkNegation, v.mizen + "ないほうがいい"},
      {"too much", kSubject, kMarkTooMuch | kMarkPast, v.renyo + "すぎた"},
      {"wish of another", kSubject, kMarkWish, v.renyo + "たがる"},
      {"wish of another, te iru", kSubject, kMarkWish, v.renyo + "たがっている"},
      {"seeming", kSubject, kMarkSeeming, v.renyo + "そうだ"},
      {"hearsay", kSubject, kMarkHearsay, v.plain + "そうだ"},
      {"explaining", kSubject, 0, v.plain + "んだ"},
      {"explaining, past polite", kSubject, kMarkPast, v.ta + "んです"},
      {"explaining, question", kSubject, 0, v.plain + "んですか"},
      {"softened kedo", kSubject, 0, v.plain + "けど"},
      {"softened kedo past, ne", kSubject, kMarkPast, v.ta + "けどね"},
      {"wondering kana", kSubject, 0, v.plain + "かな"},
      {"past, yo ne", kSubject, kMarkPast, v.ta + "よね"},
      {"polite past, ne", kSubject, kMarkPast, v.renyo + "ましたね"},
  };
  // Without a potential, every potential-marked row is dropped; without a passive, passive-frame
  // rows go except the causative-passive ones, which are marked MadeTo.
  for (const auto& f : forms) {
    if (!potential && (f.marks & kMarkPotential)) continue;
    if (!passive && f.frame == kPassive && !(f.marks & kMarkMadeTo)) continue;
    ParadigmRow row{cls, word, f.name, frame(f.frame, f.text), f.marks, ""};
    // Passive-frame rows expect the agent 老师 and causative-frame rows expect 他.
    if (f.marks & kMarkAgent) row.agent = f.frame == kPassive ? "老师" : "他";
    out.push_back(std::move(row));
  }
}

// Verbs whose ている is the state after a change (死んでいる 死了, 届いている 到了): the lexicon's third
// aspect digit 2.
bool changeOfState(const std::string& field) { return field.size() >= 3 && field[2] == '2'; }

// paradigmFault requires 了 and forbids 着 in these rows.
void changeRows(const std::string& cls, const std::string& word, const VerbForms& v, std::vector<ParadigmRow>& out) {
  out.push_back(ParadigmRow{cls, word, "te iru of a change", frame(kSubject, v.te + "いる"), kMarkChanged});
  out.push_back(ParadigmRow{cls, word, "te iru of a change, polite", frame(kSubject, v.te + "います"), kMarkChanged});
  out.push_back(ParadigmRow{cls, word, "te ita of a change", frame(kSubject, v.te + "いた"), kMarkChanged});
}

// A verb with くる or いく after its te-form (持ってくる 拿来, 連れていく 带去): the 来 or 去 stays in
// every form, and the potential is no passive.
void comeGoRows(const std::string& cls, const std::string& word, const VerbForms& v, const std::string& object,
                std::vector<ParadigmRow>& out) {
  // Builds, for example, 彼は本を持って, to which each tail is added.
  const std::string sub = "彼は" + object + "を" + v.te;
  const struct {
    const char* name;
    unsigned marks;
    const char* tail;
    const char* holds;
  } forms[] = {
      {"te kuru plain", 0, "くる。", "来"},
      {"te kuru past", kMarkPast, "きた。", "来"},
      {"te kuru negative past", kMarkNegation | kMarkPast, "こなかった。", "来"},
      {"te kuru polite past", kMarkPast, "きました。", "来"},
      {"te kuru potential", kMarkPotential, "こられる。", "来"},
      {"te iku plain", 0, "いく。", "去"},
      {"te iku past", kMarkPast, "いった。", "去"},
      {"te iku negative past", kMarkNegation | kMarkPast, "いかなかった。", "去"},
  };
  for (const auto& f : forms) {
    // `holds` requires 来 or 去 in the Chinese; the potential row also forbids 被.
    ParadigmRow row{cls, word, f.name, sub + f.tail, f.marks, "", f.holds};
    row.noPassive = (f.marks & kMarkPotential) != 0;
    out.push_back(std::move(row));
  }
}

// Past forms carry the state mark rather than the past mark, so 了 or 变 in their Chinese is a
// fault.
void adjectiveRows(const std::string& stem, std::vector<ParadigmRow>& out) {
  const std::string word = stem + "い";
  const struct {
    const char* name;
    Frame frame;
    unsigned marks;
    std::string text;
  } forms[] = {
      {"plain", kSubject, 0, stem + "い"},
      {"negative", kSubject, kMarkNegation, stem + "くない"},
      {"past", kSubject, kMarkState, stem + "かった"},
      {"negative past", kSubject, kMarkNegation | kMarkState, stem + "くなかった"},
      {"polite", kSubject, 0, stem + "いです"},
      {"polite negative", kSubject, kMarkNegation, stem + "くないです"},
      {"polite past", kSubject, kMarkState, stem + "かったです"},
      {"te", kThen, 0, stem + "くて"},
      {"adverbial ku", kSubject, kMarkPast, stem + "くなった"},
      {"becoming te kuru", kSubject, kMarkPast, stem + "くなってきた"},
      {"becoming te iku", kSubject, kMarkPast, stem + "くなっていった"},
      {"conditional ba", kIf, 0, stem + "ければ"},
      {"conditional tara", kIf, 0, stem + "かったら"},
      {"too much", kSubject, kMarkTooMuch, stem + "すぎる"},
      {"hearsay", kSubject, kMarkHearsay, stem + "いそうだ"},
      {"seeming", kSubject, kMarkSeeming, stem + "そうだ"},
      {"seeming, polite", kSubject, kMarkSeeming, stem + "そうです"},
      {"explaining", kSubject, 0, stem + "いんだ"},
      {"softened kedo", kSubject, 0, stem + "いけど"},
      {"wondering kana", kSubject, 0, stem + "いかな"},
      {"past, ne", kSubject, kMarkState, stem + "かったね"},
  };
  for (const auto& f : forms) out.push_back(ParadigmRow{"形容詞", word, f.name, frame(f.frame, f.text), f.marks});
}

// Rows marked adjectiveOnly appear only for 形容動詞; 判定詞 rows get the copula forms alone.
void nominalRows(const std::string& cls, const std::string& stem, bool adjective, std::vector<ParadigmRow>& out) {
  const struct {
    const char* name;
    Frame frame;
    unsigned marks;
    std::string text;
    bool adjectiveOnly;
  } forms[] = {
      {"plain", kSubject, 0, stem + "だ", false},
      {"negative", kSubject, kMarkNegation, stem + "ではない", false},
      {"negative ja", kSubject, kMarkNegation, stem + "じゃない", false},
      {"past", kSubject, kMarkState, stem + "だった", false},
      {"negative past", kSubject, kMarkNegation | kMarkState, stem + "ではなかった", false},
      {"negative past ja", kSubject, kMarkNegation | kMarkState, stem + "じゃなかった", false},
      {"polite", kSubject, 0, stem + "です", false},
      {"polite negative", kSubject, kMarkNegation, stem + "ではありません", false},
      {"polite past", kSubject, kMarkState, stem + "でした", false},
      {"polite negative past", kSubject, kMarkNegation | kMarkState, stem + "ではありませんでした", false},
      {"te", kThen, 0, stem + "で", false},
      {"conditional nara", kIf, 0, stem + "なら", false},
      {"conditional naraba", kIf, 0, stem + "ならば", false},
      {"conditional tara", kIf, 0, stem + "だったら", false},
      {"adverbial ni", kSubject, 0, stem + "になった", true},
      {"attributive", kSubject, 0, stem + "な人だ", true},
      {"too much", kSubject, kMarkTooMuch, stem + "すぎる", true},
      {"seeming", kSubject, kMarkSeeming, stem + "そうだ", true},
      {"hearsay", kSubject, kMarkHearsay, stem + "だそうだ", false},
      {"explaining", kSubject, 0, stem + "なんだ", false},
      {"explaining, question", kSubject, 0, stem + "なんですか", false},
      {"softened kedo", kSubject, 0, stem + "だけど", false},
      {"wondering kana", kSubject, 0, stem + "かな", false},
      {"yo ne", kSubject, 0, stem + "だよね", false},
  };
  for (const auto& f : forms)
    if (adjective || !f.adjectiveOnly) out.push_back(ParadigmRow{cls, stem, f.name, frame(f.frame, f.text), f.marks});
}

// Every UTF-16 unit has to lie in the hiragana and katakana blocks; an empty string counts as kana
// only.
bool kanaOnly(const std::string& s) {
  for (char16_t c : plat::utf8ToWide(s))
    if (!(c >= 0x3040 && c <= 0x30FF)) return false;
  return true;
}

// Kana stems of verbs that serve as auxiliaries, verbs of giving or states, with no voice forms in use.
const std::set<std::string> kAuxiliaryVerbs = {"でき", "くださ", "なさ", "しま", "しれ", "いけ", "かか", "わか",
                                               "もら", "あげ", "くれ", "いただ", "ござ", "いら", "おっしゃ"};

struct LexiconLine {
  std::string key, chinese, field;
  int pos = 0, sub = 0, type = 0, form = 0;
};

// Skips comments, part lines, compound heads and lines whose codes are not four numbers. Text is
// kept as raw UTF-8, with no escapes decoded; Chinese is column 3 and field column 5.
std::vector<LexiconLine> lexiconLines(const std::string& lexicon) {
  std::vector<LexiconLine> out;
  std::istringstream in(lexicon);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line[0] == '+') continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string s; std::getline(fields, s, '\t');) f.push_back(s);
    if (f.size() < 2 || f[1] == "c") continue;
    LexiconLine l;
    l.key = f[0];
    if (std::sscanf(f[1].c_str(), "%d.%d.%d.%d", &l.pos, &l.sub, &l.type, &l.form) != 4) continue;
    l.chinese = f.size() > 3 ? f[3] : "";
    l.field = f.size() > 5 ? f[5] : "";
    out.push_back(l);
  }
  return out;
}

}  // namespace

std::set<std::string> lexiconKeys(const std::string& lexicon) {
  std::set<std::string> keys;
  for (const LexiconLine& l : lexiconLines(lexicon)) keys.insert(l.key);
  return keys;
}

// `take` refuses skipped words, classes already holding perClass words, and any class and word
// pair taken before; a refused word adds no rows.
std::vector<ParadigmRow> paradigmRows(const std::string& lexicon, int perClass, const std::set<std::string>& skip) {
  std::vector<ParadigmRow> out;
  std::map<std::string, int> taken;
  std::set<std::string> seen;
  auto take = [&](const std::string& cls, const std::string& word) {
    if (skip.count(word) || taken[cls] >= perClass || !seen.insert(cls + word).second) return false;
    ++taken[cls];
    return true;
  };
  const std::vector<LexiconLine> lines = lexiconLines(lexicon);
  // Spellings that are verbs of their own: vowel verbs whose Chinese is no potential's (能, 会, 可;
  // the card writes a potential so), and the passives and causatives of every verb.
  std::set<std::string> ownVerbs, verbKeys;
  // verbKeys holds every plain-form POS 2 key. ownVerbs holds vowel verbs whose Chinese starts
  // with neither 能, 会 nor 可, and the a-row れ and せ stems of every consonant verb.
  for (const LexiconLine& l : lines) {
    if (l.pos != 2 || l.form != 0) continue;
    verbKeys.insert(l.key);
    const std::u16string c = plat::utf8ToWide(l.chinese);
    if (l.type == 1 && !c.empty() && c[0] != u'能' && c[0] != u'会' && c[0] != u'可') ownVerbs.insert(l.key);
    if (const GodanRow* g = godanRowOfType(l.type)) {
      ownVerbs.insert(l.key + g->a + "れ");
      ownVerbs.insert(l.key + g->a + "せ");
    }
  }
  // The irregular verbs are always there: する, 来る (with the words of the first draw).
  if (skip.empty()) {
    // These rows bypass `take`, so they count toward no class's limit; する is treated as transitive
    // and 来る as not.
    verbRows("サ変", "する",
             VerbForms{"する", "し", "し", "して", "した", "すれば", "しよう", "できる", "される", "させる"}, true, out);
    verbRows("カ変", "来る",
             VerbForms{"来る", "来", "来", "来て", "来た", "来れば", "来よう", "来られる", "来られる", "来させる"}, false, out);
  }
  // The adjectives taken, each joined in its te-form to the next one (高くて新しい, 静かで高い).
  std::vector<std::string> adjectives, nominals;
  for (const LexiconLine& l : lines) {
    // Verbs written in kana (ほめる, だます) are a draw of their own; other kana stems are left out.
    const bool kanaVerb = kanaOnly(l.key) && l.pos == 2 && plat::utf8ToWide(l.key).size() >= 2 && !kAuxiliaryVerbs.count(l.key);
    // Skips lines without Chinese, lines not in plain form, and kana stems that are not kana
    // verbs.
    if (l.chinese.empty() || l.form != 0 || (kanaOnly(l.key) && !kanaVerb)) continue;
    const std::string& s = l.key;
    if (l.pos == 2) {
      // The verb's class and forms.
      std::string cls;
      VerbForms v;
      bool ownPotential = false, ownPassive = false;
      if (l.type == 1) {
        cls = "一段";
        // 食べ gives 食べる, 食べれば, 食べよう and 食べられる for both potential and passive.
        v = VerbForms{s + "る", s, s, s + "て", s + "た", s + "れば", s + "よう", s + "られる", s + "られる", s + "させる"};
      } else if (l.type == 16) {
        cls = "サ変名詞";
        v = VerbForms{s + "する", s + "し", s + "し", s + "して", s + "した", s + "すれば", s + "しよう", s + "できる",
                      s + "される", s + "させる"};
      } else {
        for (const GodanRow& g : kGodan)
          if (g.type == l.type) {
            cls = g.cls;
            // 書 of type 2 gives 書く, 書か, 書き, 書いて, 書いた, 書けば, 書こう, 書ける, 書かれる and 書かせる.
            v = VerbForms{s + g.u, s + g.a, s + g.i, s + g.te, s + g.ta, s + g.e + "ば", s + g.o + "う", s + g.e + "る",
                          s + g.a + "れる", s + g.a + "せる"};
            // The short causative-passive of a consonant verb (歌わされる); す has only the long one,
            // and where the causative is a verb of its own (待たす, 聞かす) the short form is its passive.
            if (g.type != 5 && !verbKeys.count(s + g.a)) v.madeTo = s + g.a + "される";
            // When the e-row stem is a verb of its own, potential rows are left out; when the
            // a-row stem plus れ is any verb key, passive rows are left out.
            ownPotential = ownVerbs.count(s + g.e) != 0;
            ownPassive = verbKeys.count(s + g.a + "れ") != 0;
          }
      }
      if (cls.empty()) continue;
      if (kanaVerb) cls = "仮名" + cls;
      // A verb counts as transitive unless its sub-POS is 2.
      if (take(cls, s)) verbRows(cls, v.plain, v, l.sub != 2, out, !ownPotential, !ownPassive);
      // With a skip set, change-of-state and come-go rows are left out; those come only from the
      // first draw.
      if (!skip.empty()) continue;  // the first draw takes them from the whole lexicon
      // The "change " key in `seen` adds these rows once per verb, outside the per-class limit.
      if (changeOfState(l.field) && seen.insert("change " + v.plain).second) changeRows(cls, v.plain, v, out);
      // Verbs that fetch or take along, with what they take.
      for (const auto& [key, type, object] : {std::tuple{"持", 6, "本"}, std::tuple{"連れ", 1, "友達"}, std::tuple{"買", 12, "本"}})
        if (s == key && l.type == type && seen.insert("come go " + v.plain).second) comeGoRows(cls, v.plain, v, object, out);
      continue;
    }
    // Type 18 lines are read as 形容詞 and type 21 lines as 形容動詞; both are remembered for the joined
    // rows.
    if (l.pos == 3 && l.type == 18) {
      if (take("形容詞", s)) {
        adjectiveRows(s, out);
        adjectives.push_back(s);
      }
      continue;
    }
    if (l.pos == 3 && l.type == 21) {
      if (take("形容動詞", s)) {
        nominalRows("形容動詞", s, true, out);
        nominals.push_back(s);
      }
      continue;
    }
    // POS 6, sub-POS 1 words of at least two UTF-16 units become 判定詞 rows.
    if (l.pos == 6 && l.sub == 1 && plat::utf8ToWide(s).size() >= 2) {
      if (take("判定詞", s)) nominalRows("判定詞", s, false, out);
    }
  }
  // Each adjective is joined to the next, wrapping around: for 高 and 新 this gives 高くて新しい and
  // 新しくて高い. A single adjective gets no joined row.
  for (std::size_t k = 0; k < adjectives.size() && adjectives.size() > 1; ++k) {
    const std::string& next = adjectives[(k + 1) % adjectives.size()];
    out.push_back(ParadigmRow{"形容詞", adjectives[k] + "い", "te joined", frame(kEasy, adjectives[k] + "くて" + next + "い"),
                              kMarkJoin});
  }
  // Each nominal is joined to an adjective chosen by index modulo the adjective count; with no
  // adjectives, no nominal gets a joined row.
  for (std::size_t k = 0; k < nominals.size() && !adjectives.empty(); ++k)
    out.push_back(ParadigmRow{"形容動詞", nominals[k], "te joined",
                              frame(kEasy, nominals[k] + "で" + adjectives[k % adjectives.size()] + "い"), kMarkJoin});
  return out;
}

// Checks run in a fixed order and the first failure is returned, so one row reports one fault; any
// kana or 〓 in the Chinese fails before any mark is checked.
std::string paradigmFault(const ParadigmRow& row, const std::string& chinese) {
  const std::u16string w = plat::utf8ToWide(chinese);
  for (char16_t c : w) {
    if (c >= 0x3040 && c <= 0x30FF) return "kana";
    if (c == u'〓') return "〓";
  }
  auto has = [&w](std::u16string_view any) {
    for (char16_t c : any)
      if (w.find(c) != std::u16string::npos) return true;
    return false;
  };
  if ((row.marks & kMarkNegation) && !has(u"不没别")) return "no negation";
  // A negated past may show 没 in place of 了 or 过.
  if ((row.marks & kMarkPast) && !has(u"了过") && !((row.marks & kMarkNegation) && has(u"没"))) return "no past";
  if ((row.marks & kMarkPotential) && !has(u"能会可")) return "no potential";
  if ((row.marks & kMarkPassive) && !has(u"被让叫给")) return "no passive";
  if ((row.marks & kMarkCausative) && !has(u"让叫使")) return "no causative";
  if ((row.marks & kMarkWish) && !has(u"想要")) return "no wish";
  if ((row.marks & kMarkJoin) && !has(u"又而也")) return "not joined";
  if ((row.marks & kMarkVolitional) && !has(u"吧")) return "no 吧";
  // The first negator must come before the first voice word: 不让他 passes, 让他不 fails, and Chinese
  // with no voice word passes.
  if (row.marks & kMarkVoiceNegated) {
    const std::size_t voice = w.find_first_of(u"被让叫使");
    const std::size_t no = w.find_first_of(u"不没别");
    if (voice != std::u16string::npos && (no == std::u16string::npos || no > voice)) return "negation after the voice";
  }
  // The agent must directly follow a voice word: for a passive, 被老师 passes, while 老师 alone fails.
  if ((row.marks & kMarkAgent) && !row.agent.empty()) {
    const std::u16string agent = plat::utf8ToWide(row.agent);
    bool found = false;
    for (char16_t v : std::u16string_view(row.marks & kMarkPassive ? u"被让叫给" : u"让叫使"))
      found = found || w.find(std::u16string(1, v) + agent) != std::u16string::npos;
    if (!found) return "agent not after its voice word";
  }
  if ((row.marks & kMarkChanged) && (!has(u"了") || has(u"着"))) return "no change held";
  if ((row.marks & kMarkMadeTo) && !has(u"迫逼")) return "not made to";
  if ((row.marks & kMarkState) && has(u"了变")) return "a state read as a change";
  auto hasWord = [&w](std::initializer_list<std::u16string_view> words) {
    for (std::u16string_view x : words)
      if (w.find(x) != std::u16string::npos) return true;
    return false;
  };
  if ((row.marks & kMarkExperience) && !has(u"过")) return "no 过";
  if ((row.marks & kMarkBeforehand) && !has(u"先好")) return "no 先 or 好";
  if ((row.marks & kMarkTry) && !has(u"看试")) return "no 看 or 试";
  // Needs one of the must words, and any negator then needs 不得不 or 不能不 as well: 不要去 has 要 but
  // fails.
  if ((row.marks & kMarkMust) &&
      (!hasWord({u"必须", u"得", u"要", u"应该"}) || (has(u"不没别") && !hasWord({u"不得不", u"不能不"}))))
    return "no must";
  if ((row.marks & kMarkMustNot) && !hasWord({u"不要", u"不能", u"别", u"不许", u"不可", u"不准", u"不行"}))
    return "no must-not";
  if ((row.marks & kMarkMay) && !hasWord({u"可以", u"也行", u"也好"})) return "no 可以";
  if ((row.marks & kMarkAdvice) && !hasWord({u"最好", u"还是"})) return "no 最好";
  if ((row.marks & kMarkTooMuch) && !has(u"太过")) return "no 太 or 过";
  if ((row.marks & kMarkSeeming) && !hasWord({u"好像", u"看来", u"看起来", u"快要", u"似乎", u"要"}))
    return "no seeming";
  // What is heard is said first: 听说他来, not 他听说来.
  if ((row.marks & kMarkHearsay) && !(w.starts_with(u"听说") || w.starts_with(u"据说"))) return "no 听说 first";
  if ((row.marks & kMarkEasy) && !hasWord({u"容易", u"好"})) return "no 容易";
  if ((row.marks & kMarkHard) && !hasWord({u"难", u"不好", u"不容易"})) return "no 难";
  if ((row.marks & kMarkNoPast) && has(u"了")) return "a past";
  // Needs 的, and 想 or 个 anywhere fails the row.
  if ((row.marks & kMarkBeforeNoun) && (!has(u"的") || has(u"想个"))) return "not before its noun";
  // Come-go rows must keep their 来 or 去.
  if (!row.holds.empty() && w.find(plat::utf8ToWide(row.holds)) == std::u16string::npos) return "no " + row.holds;
  if (row.noPassive && has(u"被")) return "read as the passive";
  // An empty string means the translation showed every mark.
  return "";
}

}  // namespace datagen
