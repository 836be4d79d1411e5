/*
 * Settles each live particle of a parsed sentence in one of three ways: it retires the particle,
 * gives the particle its own rendering, or writes a rendering into a slot or text field of a
 * nearby phrase. applyParticleRules runs four walks, one for each particle sub-POS from 1 to 4
 * under POS 9, and then a closing pass. Each walk goes left to right and re-checks liveness, so a
 * word retired by an earlier rule is skipped. Later steps read what earlier ones wrote: several
 * rules write only into an empty slot, and the closing pass adds aspect words only where headText
 * is still empty.
 */
#include "engine/jc/rules/jc_particle_rules.h"

#include <string>
#include <string_view>

#include "engine/jc/core/jc_links.h"
#include "engine/jc/core/jc_predicates.h"
#include "engine/jc/rules/jc_formal_noun_rules.h"
#include "engine/jc/rules/jc_render_demo.h"
#include "engine/jc/rules/jc_rule_kit.h"
#include "engine/jc/rules/jc_sentence_final_rules.h"

namespace jc {

namespace {

using namespace particle_keys;
using namespace particle_conjunction_keys;

// Every key this file renders is listed here once, each with three numbers in the form
// RenderingKeySpec takes. A new key needs an entry here as well as a RuleWord.
const RenderingKeySpec kKeys[] = {
    {kKara, 1, 2, 2},        {kToKa, 1, 2, 2},          {kTo, 1, 2, 2},            {kDe, 1, 2, 2},
    {kMadeKore, 1, 8, 8},    {kMadeTo, 1, 2, 2},        {kMadeUntil, 1, 2, 2},     {kNo, 1, 2, 2},
    {kNara, 1, 4, 4},        {kTtara, 1, 4, 4},         {kSae, 1, 2, 2},           {kSaeHead, 1, 2, 2},
    {kSura, 1, 4, 4},        {kSuraHead, 1, 2, 2},      {kDatte, 1, 4, 4},         {kDatteOwn, 1, 2, 2},
    {kDatteQuestion, 1, 2, 2}, {kBakariNumeral, 1, 4, 4}, {kNomi, 1, 2, 2},        {kShika, 1, 4, 4},
    {kKoso, 1, 4, 4},        {kNado, 1, 2, 2},          {kNadoVerb, 1, 2, 2},      {kNadoSymbol, 1, 2, 2},
    {kNanka, 1, 4, 4},       {kNante, 1, 4, 4},         {kKurai, 1, 4, 4},         {kGurai, 1, 4, 4},
    {kDokoro, 1, 4, 4},      {kTote, 1, 4, 4},          {kToteOwn, 1, 2, 2},       {kJaSore, 1, 4, 4},
    {kJa, 1, 4, 4},          {kJaStart, 1, 4, 4},       {kTomo, 1, 2, 2},          {kTomoSay, 1, 6, 6},
    {kDakeNi, 1, 6, 6},      {kDakeKore, 1, 4, 4},      {kDakeSore, 1, 4, 4},      {kDakeAre, 1, 4, 4},
    {kDakeCase, 1, 2, 2},    {kDakeVerb, 1, 4, 4},      {kDake, 1, 2, 2},          {kDakeHead, 1, 2, 2},
    {kYa, 1, 2, 2},          {kOyobi, 1, 2, 2},         {kOyobiKanji, 1, 2, 2},    {kNarabini, 1, 2, 2},
    {kMo, 1, 4, 4},          {kNari, 1, 2, 2},          {kNariFinal, 1, 2, 2},     {kGaFirst, 1, 4, 4},
    {kGa, 1, 4, 6},          {kNaraConj, 1, 4, 4},      {kKedo, 1, 4, 6},          {kKedomo, 1, 4, 6},
    {kKeredo, 1, 4, 6},      {kKeredomo, 1, 4, 6},      {kNoni, 1, 4, 6},          {kToWhen, 1, 2, 2},      {kKaraTo, 1, 4, 4},        {kKaraReason, 1, 4, 4},
    {kMadeConj, 1, 2, 2},
    {kKaMo, 1, 2, 2},        {kKa, 1, 2, 2},            {kKai, 1, 2, 2},           {kKana, 1, 2, 2},
    {kNa, 1, 2, 2},          {kYo, 1, 2, 2},            {kYoKatakana, 1, 2, 2},    {kZe, 1, 2, 2},
    {kNaa, 1, 2, 2},         {kNaaSmall, 1, 2, 2},      {kNaaAdjective, 1, 2, 2},  {kConditional, 1, 4, 4},
    {kAspect1, 1, 2, 2},     {kAspect2, 1, 2, 2},       {kConditionalThen, 1, 2, 2},
    {kMatawa, 1, 4, 4},      {kMatawaKanji, 1, 4, 4},   {kMata, 1, 2, 2},          {kMataKanji, 1, 4, 4},
    {kKatsu, 1, 4, 4},       {kKatsumata, 1, 4, 4},     {kMoshikuwa, 1, 4, 4},     {kMoshikuwaKanji, 1, 4, 4},
    {kAruiwa, 1, 4, 4},      {kAruiwaKanji, 1, 4, 4},   {kNaishiwa, 1, 2, 2},      {kNaishi, 1, 2, 2},
    {kSoshite, 1, 10, 10},
};
// The count comes from the array size, so adding a row needs no other change. As a namespace-scope
// object, the registrar is built during static initialization.
const RenderingKeyRegistrar registrar(kKeys, static_cast<int>(sizeof kKeys / sizeof kKeys[0]));

// One RuleWord per particle key. Conjunction keys are not in this list; kConjunctions builds its
// own words in place.
const RuleWord wKara(kKara), wToKa(kToKa), wTo(kTo), wDe(kDe), wMadeKore(kMadeKore), wMadeTo(kMadeTo),
    wMadeUntil(kMadeUntil), wNo(kNo), wNara(kNara), wTtara(kTtara), wSae(kSae), wSaeHead(kSaeHead), wSura(kSura),
    wSuraHead(kSuraHead), wDatte(kDatte), wDatteOwn(kDatteOwn), wDatteQuestion(kDatteQuestion),
    wBakariNumeral(kBakariNumeral), wNomi(kNomi), wShika(kShika), wKoso(kKoso), wNado(kNado), wNadoVerb(kNadoVerb),
    wNadoSymbol(kNadoSymbol), wNanka(kNanka), wNante(kNante), wKurai(kKurai), wGurai(kGurai), wDokoro(kDokoro),
    wTote(kTote), wToteOwn(kToteOwn), wJaSore(kJaSore), wJa(kJa), wJaStart(kJaStart), wTomo(kTomo),
    wTomoSay(kTomoSay), wDakeNi(kDakeNi), wDakeKore(kDakeKore), wDakeSore(kDakeSore), wDakeAre(kDakeAre),
    wDakeCase(kDakeCase), wDakeVerb(kDakeVerb), wDake(kDake), wDakeHead(kDakeHead), wYa(kYa), wOyobi(kOyobi),
    wOyobiKanji(kOyobiKanji), wNarabini(kNarabini), wMo(kMo), wNari(kNari), wNariFinal(kNariFinal),
    wGaFirst(kGaFirst), wGa(kGa), wNaraConj(kNaraConj), wKedo(kKedo), wKedomo(kKedomo), wKeredo(kKeredo),
    wKeredomo(kKeredomo), wNoni(kNoni), wToWhen(kToWhen), wKaraTo(kKaraTo), wKaraReason(kKaraReason), wMadeConj(kMadeConj), wKaMo(kKaMo), wKa(kKa), wKai(kKai), wKana(kKana),
    wNa(kNa), wYo(kYo), wYoKatakana(kYoKatakana), wZe(kZe), wNaa(kNaa), wNaaSmall(kNaaSmall),
    wNaaAdjective(kNaaAdjective), wConditional(kConditional), wAspect1(kAspect1), wAspect2(kAspect2),
    wConditionalThen(kConditionalThen);

// Pairs an exact particle surface with its rendering, for the conjunctions that the conjunctive
// walk looks up by spelling alone.
struct SurfaceWord {
  const char* surface;
  RuleWord word;
};
// Searched linearly with exact string equality, so the order of rows does not matter. かつ and かつまた
// are separate rows, and neither matches the other.
const SurfaceWord kConjunctions[] = {
    {"または", RuleWord(kMatawa)},       {"又は", RuleWord(kMatawaKanji)},     {"また", RuleWord(kMata)},
    {"又", RuleWord(kMataKanji)},        {"かつ", RuleWord(kKatsu)},           {"かつまた", RuleWord(kKatsumata)},
    {"もしくは", RuleWord(kMoshikuwa)},  {"若しくは", RuleWord(kMoshikuwaKanji)}, {"あるいは", RuleWord(kAruiwa)},
    {"或いは", RuleWord(kAruiwaKanji)},  {"ないしは", RuleWord(kNaishiwa)},    {"ないし", RuleWord(kNaishi)},
    {"そして", RuleWord(kSoshite)},
};

// Bounded by bars at both ends, like kDropped below, so that isInBarList matches whole entries. It
// is tested against the word just before the particle.
constexpr std::string_view kQuestionWordsBefore = "|誰|だれ|どこ|どちら|どれ|";

// Each of these readers returns an empty view outside the node range. Checks such as conjFormOf(s,
// i - 1) == "13" are therefore simply false at the sentence start instead of reading out of
// bounds.
std::string_view surfaceOf(const JcSentence* s, int i) {
  return inNodeRange(s, i) ? s->nodes[i].surface.view() : "";
}
std::string_view markOf(const JcSentence* s, int i) {
  // ruleTarget may give null, and then the mark is read as empty.
  const JcTargetNode* t = ruleTarget(s, i);
  return t ? t->mark.view() : "";
}
std::string_view conjFormOf(const JcSentence* s, int i) {
  return inNodeRange(s, i) ? s->nodes[i].conjForm.view() : "";
}
std::string_view conjTypeOf(const JcSentence* s, int i) {
  return inNodeRange(s, i) ? s->nodes[i].conjType.view() : "";
}
std::string_view posOf(const JcSentence* s, int i) { return inNodeRange(s, i) ? s->nodes[i].pos.view() : ""; }

// A feature such as "A3" in a list "A3|B16a|"; whole entries only.
bool hasFeature(std::string_view list, std::string_view feature) {
  // Splits on '|' and compares whole entries only. For "A3|B16a|" and "B16a", the entry "A3" fails
  // and "B16a" matches. Looking up "A" would not match "A3". The trailing bar moves at to size(),
  // which ends the loop, and an empty list returns false.
  for (std::size_t at = 0; at < list.size();) {
    std::size_t end = list.find('|', at);
    if (end == std::string_view::npos) end = list.size();
    if (list.substr(at, end - at) == feature) return true;
    at = end + 1;
  }
  return false;
}

// These four writers do nothing when the index has no rule target. The append forms add to the
// existing text, while the set forms replace it.
void appendHeadText(JcSentence* s, int i, std::string_view text) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->headText.append(text);
}
void setHeadText2(JcSentence* s, int i, std::string_view text) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->headText2 = text;
}
void appendHeadText2(JcSentence* s, int i, std::string_view text) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->headText2.append(text);
}
void setText3(JcSentence* s, int i, std::string_view text) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->text3 = text;
}

// Walks the live particles of one sub-POS; visit answers nothing and may retire words.
template <typename Visit>
void walkParticles(JcSentence* s, std::string_view subPos, Visit visit) {
  // Starting at 1 and continuing from p + 1 keeps the scan moving forward. findPosForward
  // answering 0 ends the walk.
  for (int from = 1;;) {
    const int p = findPosForward(s, from, "9", subPos);
    // The walk stops past the last morpheme or at the node limit, as well as when nothing more is
    // found.
    if (p == 0 || p > s->lastMorpheme || p >= kJcMaxNodes) return;
    from = p + 1;
    // Liveness is tested at visit time because an earlier visit may retire later words, such as
    // the か after と. Those words are then not visited again.
    if (isLive(s, p)) visit(p, s->nodes[p].surface.view());
  }
}

}  // namespace

void applyParticleRules(JcSentence* s) {
  // The families run in this fixed order, and the closing pass runs last. The pass depends on the
  // 'j' kinds, slots and headText that the families leave behind.
  applyCaseParticleFamily(s);
  applyFocusParticleFamily(s);
  applyConjunctiveParticleFamily(s);
  applyFinalParticleFamily(s);
  applyParticleClosingPass(s);
}

// A clause joined to the next by its particle p (けど, のに): the joining word, which starts with its
// own comma, closes clause m and stands for a comma written after p.
static void linkClauses(JcSentence* s, int m, int p, const RuleWord& word) {
  // The word's text must start with the same comma bytes for the merge below to happen. Otherwise
  // it becomes clause m's whole headText2, replacing whatever was there.
  const std::string_view text = word;
  constexpr std::string_view comma = "\x81\x43";
  JcTargetNode* t = ruleTarget(s, m);
  // When the clause's text4 already ends with the comma, the word is appended minus its own
  // leading comma, so the comma is not written twice. headText2 is then left untouched.
  if (t && t->text4.view().ends_with(comma) && text.starts_with(comma))
    t->text4.append(text.substr(comma.size()));  // after the comma the clause already ends with
  else
    setHeadText2(s, m, text);
  // The particle is retired in both branches, since its meaning now lives on clause m.
  consumeWord(s, p);
}

// Nothing but final particles, unread kana and marks after word p: a clause particle there joins no
// second clause (行きたいけど。, 高いけどね。).
static bool endsTheSentence(const JcSentence* s, int p) {
  // An empty tail after p counts as ending the sentence.
  for (int k = p + 1; k <= s->lastMorpheme && k < kJcMaxNodes; ++k) {
    // Marks are passed over, but a comma ("、" or "，") means a second clause follows, so it returns
    // false.
    if (isSymbol(s, k) && !isSurface(s, k, "、") && !isSurface(s, k, "，")) continue;
    const std::string_view pos = s->nodes[k].pos.view(), sub = s->nodes[k].subPos.view();
    // Final-family particles (9/4) and pos 15 な or ね are passed over. For 行きたいけど。 only "。"
    // follows, so the answer is true. Any other word makes it false.
    if ((pos == "9" && sub == "4") || (pos == "15" && (isSurface(s, k, "な") || isSurface(s, k, "ね")))) continue;
    return false;
  }
  return true;
}

// All three conditions must hold: the surface is が, a predicate comes before it, and a comma
// follows. Otherwise nothing is written and false is returned.
bool joinsClausesWithGa(JcSentence* s, int p) {
  if (!isSurface(s, p, "が") || !isPredicateWord(s, p - 1) || !(isSurface(s, p + 1, "、") || isSurface(s, p + 1, "，")))
    return false;
  linkClauses(s, maximalProjection(s, p - 1), p, wGa);
  return true;
}

void applyCaseParticleFamily(JcSentence* s) {
  walkParticles(s, "1", [s](int p, std::string_view surface) {
    // Only particles whose phrase is marked "*" or "?" are handled. Other marks leave the particle
    // live for later steps.
    const std::string_view mark = markOf(s, maximalProjection(s, p));
    if (mark != "*" && mark != "?") return;
    const int w = p - 1, m = maximalProjection(s, w);
    if (surface == "が" || surface == "を") {
      // が and を are retired outright; the Chinese needs no word for them.
      consumeWord(s, p);
    } else if (surface == "から") {
      // A phrase marked "K" keeps から live and gets no preposition.
      if (markOf(s, m) != "K") {
        setSlot(s, m, Slot::kPreposition, wKara, p);
        consumeWord(s, p);
      }
    } else if (surface == "と") {
      // と just before "。" is retired. と followed by か becomes とか: the phrase gets kind 'z' and か
      // is retired.
      if (isSurface(s, p + 1, "。")) {
        consumeWord(s, p);
      } else if (isSurface(s, p + 1, "か")) {
        setOwnRendering(s, p, wToKa);
        setKind(s, maximalProjection(s, p), 'z');
        consumeWord(s, p + 1);
      } else {
        std::string usage;
        copyUsageCode(s, p, usage);
        // Only the usage codes TO1, TO3, TO4 and TO5 keep their own rendering of と. Any other
        // code, including none, retires it.
        if (usage == "TO1" || usage == "TO3" || usage == "TO4" || usage == "TO5") {
          setOwnRendering(s, p, wTo);
        } else {
          consumeWord(s, p);
        }
      }
    } else if (surface == "で" || surface == "にて") {
      const int x = maximalProjection(s, p);
      const std::string_view ab = inNodeRange(s, x) ? s->nodes[x].abFeatures.view() : "";
      // で and にて become a copula only when the phrase's features hold B16a together with A24 or
      // A3. Otherwise they stay live.
      if (hasFeature(ab, "B16a") && (hasFeature(ab, "A24") || hasFeature(ab, "A3"))) {
        setSlot(s, x, Slot::kCopula, wDe, p);
        consumeWord(s, p);
      }
    } else if (surface == "まで") {
      ruleCaseMadeParticle(s, p);
    } else if (surface == "の") {
      const JcTargetNode* t = ruleTarget(s, p);
      // の gets a rendering only after a nominal and when its target has a later sibling. Otherwise
      // it is left for the nominaliser rule of the conjunctive walk.
      if (isNominal(s, w) && t && t->nextSibling > 0) setOwnRendering(s, p, wNo);
    }
  });
}

void ruleCaseMadeParticle(JcSentence* s, int p) {
  // Because the walk already checked liveness, this guard matters only for callers outside the
  // walk.
  if (!isLive(s, p)) return;
  const int w = p - 1;
  // これまで renders これ itself. までに and other cases fall to the branches below.
  if (isLiveSurface(s, w, "これ")) {
    setOwnRendering(s, w, wMadeKore);
  } else if (!isTimeNoun(s, w) && !isCounterSuffix(s, w) && !isPlaceNoun(s, w)) {
    setSlot(s, parentOf(s, w), Slot::kClauseOpener, wMadeTo, p);
  } else {
    // Up to a time or a count: on the phrase of the word before this phrase when that is one too.
    const int x = maximalProjection(s, p), before = firstLeaf(s, x) - 1;
    // For 三時から五時まで, the phrase of 五時まで starts after から. If the word just before that first leaf is
    // a time noun or counter, the preposition goes on that word's larger phrase; otherwise it goes
    // on まで's own phrase.
    const bool counted = isTimeNoun(s, before) || isCounterSuffix(s, before);
    setSlot(s, counted ? maximalProjection(s, before) : x, Slot::kPreposition, wMadeUntil, p);
  }
  // Every live まで is retired here, whichever slot took it.
  consumeWord(s, p);
}

void applyFocusParticleFamily(JcSentence* s) {
  walkParticles(s, "2", [s](int p, std::string_view surface) {
    const int w = p - 1, m = maximalProjection(s, w);
    // This is tested once per particle but used only by だって.
    const bool questionBefore = isInBarList(kQuestionWordsBefore, surfaceOf(s, w));
    if (surface == "は" || surface == "って") {
      consumeWord(s, p);
    } else if (surface == "なら" || surface == "ったら") {
      // Both なら and ったら give a concession slot on the phrase before them and are retired.
      setSlot(s, m, Slot::kConcession, surface == "なら" ? wNara : wTtara, p);
      consumeWord(s, p);
    } else if (surface == "も" || surface == "でも") {
      renderDemo(s, p);
    } else if (surface == "さえ" || surface == "すら") {
      const bool sae = surface == "さえ";
      setSlot(s, m, Slot::kConcession, sae ? wSae : wSura, p);
      // Besides the slot, さえ and すら overwrite the phrase's headText. This replaces it rather than
      // appending, unlike しか.
      if (JcTargetNode* t = ruleTarget(s, m)) t->headText = sae ? wSaeHead.text() : wSuraHead.text();
    } else if (surface == "だって") {
      // After 誰, どこ and the other listed words, だって keeps only its question rendering. Elsewhere
      // it also puts a concession on the phrase.
      if (!questionBefore) {
        setSlot(s, m, Slot::kConcession, wDatte, p);
        setOwnRendering(s, p, wDatteOwn);
      } else {
        setOwnRendering(s, p, wDatteQuestion);
      }
    } else if (surface == "だけ") {
      ruleDake(s, p);
    } else if (surface == "ばかり") {
      // ばかり after a numeral gets its own rendering. Other cases go to ruleBakarida.
      if (isNumeral(s, w)) {
        setOwnRendering(s, p, wBakariNumeral);
      } else {
        ruleBakarida(s, p);
      }
    } else if (surface == "のみ" || surface == "どころ") {
      // No source index is passed here, unlike the other setSlot calls.
      setSlot(s, m, Slot::kDistributive, surface == "のみ" ? wNomi : wDokoro);
      consumeWord(s, p);
    } else if (surface == "しか") {
      appendHeadText(s, m, wShika);
      consumeWord(s, p);
    } else if (surface == "こそ") {
      setSlot(s, m, Slot::kCopula, wKoso, p);
      consumeWord(s, p);
    } else if (surface == "など") {
      const int x = maximalProjection(s, p);
      // Either a non-symbol word before など or の after it means the walk renders など itself, or
      // hands it to the verb as headText2. Only a symbol followed by something other than の gets
      // the text4 ending.
      if (!isSymbol(s, w) || isSurface(s, p + 1, "の")) {
        if (!isVerb(s, w)) {
          setOwnRendering(s, p, wNado);
        } else {
          appendHeadText2(s, x, wNadoVerb);
          consumeWord(s, p);
        }
      } else {
        if (JcTargetNode* t = ruleTarget(s, x)) t->text4.append(wNadoSymbol.text());
        consumeWord(s, p);
      }
    } else if (surface == "なんか" || surface == "なんて" || surface == "くらい" || surface == "ぐらい") {
      const RuleWord& word = surface == "なんか" ? wNanka : surface == "なんて" ? wNante : surface == "くらい" ? wKurai : wGurai;
      setOwnRendering(s, p, word);
    } else if (surface == "とて") {
      setSlot(s, m, Slot::kConcession, wTote, p);
      setOwnRendering(s, p, wToteOwn);
    } else if (surface == "じゃ") {
      // じゃ that is first in the sentence or follows a symbol uses the start rendering. Before ない
      // or あり nothing is written, and じゃ stays live.
      if (p != 1 && !isSymbol(s, w)) {
        if (isSurface(s, p + 1, "ない") || isSurface(s, p + 1, "あり")) {
        } else if (isLiveSurface(s, w, "それ")) {
          setOwnRendering(s, w, wJaSore);
          consumeWord(s, p);
        } else {
          setOwnRendering(s, p, wJa);
        }
      } else {
        setOwnRendering(s, p, wJaStart);
      }
      // An あ after じゃ is retired in every branch.
      if (isLiveSurface(s, p + 1, "あ")) consumeWord(s, p + 1);
    } else if (surface == "とも") {
      // ともいえる puts the inclusive word on the clause of いえる and renders いえる itself. とも after a
      // symbol is retired.
      if (isLiveBaseForm(s, p + 1, "言える") || isLiveBaseForm(s, p + 1, "いえる")) {
        setSlot(s, parentOf(s, p + 1), Slot::kInclusive, wTomo, p);
        setOwnRendering(s, p + 1, wTomoSay);
        consumeWord(s, p);
      }
      if (isSymbol(s, w)) consumeWord(s, p);
    }
  });
}

void ruleDake(JcSentence* s, int p) {
  // q and m are read before the particle is retired. Later checks on p + 1 use surface only, so
  // they are not affected by that retirement.
  const int w = p - 1, m = maximalProjection(s, w), q = parentOf(s, p);
  consumeWord(s, p);
  // だけに applies only when the phrase is not marked "K" and either a symbol follows に or the word
  // before is not nominal. Both だけ and に are then gone, and the concession goes on the root of the
  // word before.
  if (isSurface(s, p + 1, "に") && markOf(s, m) != "K" && (isSymbol(s, p + 2) || !isNominal(s, w))) {
    consumeWord(s, p + 1);
    setSlot(s, rootOf(s, w), Slot::kConcession, wDakeNi, p);
    return;
  }
  // これだけ, それだけ or あれだけ before an adjective renders the pronoun itself, and no restriction slot is
  // written.
  if ((isLiveSurface(s, w, "これ") || isLiveSurface(s, w, "それ") || isLiveSurface(s, w, "あれ")) &&
      (isNaAdjective(s, p + 1) || isIAdjective(s, p + 1))) {
    const RuleWord& word = isSurface(s, w, "これ") ? wDakeKore : isSurface(s, w, "それ") ? wDakeSore : wDakeAre;
    setOwnRendering(s, w, word);
    return;
  }
  const std::string_view label = inNodeRange(s, q) ? s->nodes[q].depLabel.view() : "";
  const int head = headPhraseOf(s, q);
  // Labels D1 and D20 take the case variant. D11 or D13 with a head phrase put the restriction on
  // that head. Any other label, or no head, takes the verb or plain variant.
  if (label == "D1" || label == "D20") {
    setSlot(s, m, Slot::kRestriction, wDakeCase, p);
  } else if (head == 0 || (label != "D13" && label != "D11")) {
    if (isVerb(s, w)) {
      setSlot(s, m, Slot::kRestriction, wDakeVerb, p);
      // After a verb, a live だ following だけ is also retired.
      if (isLiveBaseForm(s, p + 1, "だ")) consumeWord(s, p + 1);
    } else {
      setSlot(s, m, Slot::kRestriction, wDake, p);
    }
  } else {
    setSlot(s, head, Slot::kRestriction, wDakeHead, p);
  }
}

// The clause a conditional clause x governs takes 就 where no other rule wrote that slot (如果 … 就 …).
static void writeConditionalThen(JcSentence* s, int x) {
  // Written only into a live governor other than x itself, whose kind is not 'j' and whose
  // kSequence slot is still empty. Any word written there earlier wins.
  const int h = headPhraseOf(s, x);
  if (h > 0 && h != x && isLive(s, h) && s->targets[h].kind != 'j' && targetSlot(s->targets[h], Slot::kSequence).empty())
    setSlot(s, h, Slot::kSequence, wConditionalThen);
}

void applyConjunctiveParticleFamily(JcSentence* s) {
  walkParticles(s, "3", [s](int p, std::string_view surface) {
    const int w = p - 1, m = maximalProjection(s, w);
    if (surface == "の") {
      // applyNoNominaliserRule settles the の of this walk.
      applyNoNominaliserRule(s, p);
    } else if (surface == "と" && isVerb(s, w) && isBaseOrPastForm(s, w) && !isVerbTaForm(s, w) &&
               (isSurface(s, p + 1, "、") || isSurface(s, p + 1, "，")) &&
               targetSlot(s->targets[m], Slot::kClauseOpener).empty()) {
      // A plain verb, と and a comma: whenever the first happens the second does (一 … 就).
      setSlot(s, m, Slot::kClauseOpener, wToWhen, p);
      // The slot is filled only when kClauseOpener was empty, and then the governing clause gets
      // the then-word as with a conditional.
      consumeWord(s, p);
      writeConditionalThen(s, m);
    } else if (surface == "のに" && isPredicateWord(s, w)) {
      // のに needs a predicate before it. Otherwise it reaches no branch and stays live.
      linkClauses(s, m, p, wNoni);
    } else if (surface == "と" || surface == "やら" || surface == "だの" || surface == "に" || surface == "し") {
      // The plain と reaches this branch only when the when-clause test above failed.
      consumeWord(s, p);
    } else if (surface == "や") {
      const int up = parentOf(s, p);
      // んや retires both words. If ん is the first child of the parent, the sibling before the
      // parent is also marked 'z'.
      if (isSurface(s, w, "ん")) {
        consumeWord(s, w);
        consumeWord(s, p);
        if (firstChildOf(s, up) == w) setKind(s, prevSiblingOf(s, up), 'z');
      } else if (isMorpheme(s, p + 1) && !isSymbol(s, p + 1)) {
        setOwnRendering(s, p, wYa);
      }
      setKind(s, up, 'z');
      setKind(s, maximalProjection(s, p), 'z');
    } else if (surface == "および" || surface == "及び" || surface == "ならびに") {
      setOwnRendering(s, p, surface == "および" ? wOyobi : surface == "及び" ? wOyobiKanji : wNarabini);
      setKind(s, parentOf(s, p), 'z');
    } else if (surface == "も") {
      setSlot(s, m, Slot::kConcession, wMo, p);
      consumeWord(s, p);
    } else if (surface == "か") {
      ruleKaConjunctive(s, p);
    } else if (surface == "なり") {
      setSlot(s, m, Slot::kNearAdverbial, wNari, p);
      // The word that closes a なり pair goes into kSequence of the final head phrase found from two
      // words after なり.
      setSlot(s, finalHeadPhrase(s, p + 2), Slot::kSequence, wNariFinal);
    } else if (surface == "が") {
      const int x = maximalProjection(s, p);
      // が that opens its own phrase gets its own rendering. After a predicate it links the
      // clauses. Otherwise it is retired, leaving a word in headText2 only when "、" follows.
      if (firstChildOf(s, x) == p) {
        setOwnRendering(s, p, wGaFirst);
      } else if (isPredicateWord(s, w)) {
        linkClauses(s, x, p, wGa);
      } else {
        if (isSurface(s, p + 1, "、")) setHeadText2(s, x, wGa);
        consumeWord(s, p);
      }
    } else if (surface == "なら") {
      setSlot(s, m, Slot::kClauseOpener, wNaraConj, p);
      consumeWord(s, p);
      // Conjunctive なら opens its clause and marks the governing clause, like the when-clause of と.
      writeConditionalThen(s, m);
    } else if (surface == "けど" || surface == "けども" || surface == "けれど" || surface == "けれども") {
      const RuleWord& word = surface == "けど"     ? wKedo
                             : surface == "けども" ? wKedomo
                             : surface == "けれど" ? wKeredo
                                                   : wKeredomo;
      // At the sentence end, the けど particles and any な or ね after them are retired, so no linking
      // word is written. Otherwise the clauses are linked with the matching word.
      if (endsTheSentence(s, p)) {
        // A softened end: the clause says it all (行きたいけど 想去).
        consumeWord(s, p);
        for (int k = p + 1; k <= s->lastMorpheme && k < kJcMaxNodes; ++k)
          if (isSurface(s, k, "な") || isSurface(s, k, "ね")) consumeWord(s, k);
      } else {
        linkClauses(s, m, p, word);
      }
    } else if (surface == "から") {
      // からと after a predicate opens the clause of the word before. This is written into that
      // word's parent, not into its phrase.
      if (isSurface(s, p + 1, "と") && isPredicateWord(s, w)) {
        setSlot(s, parentOf(s, w), Slot::kClauseOpener, wKaraTo);
        consumeWord(s, p);
      } else if (isPredicateWord(s, w) && targetSlot(s->targets[m], Slot::kClauseOpener).empty()) {
        // The reason: 因为 opens the clause, as なら's word does, instead of trailing it.
        setSlot(s, m, Slot::kClauseOpener, wKaraReason, p);
        consumeWord(s, p);
      }
    } else if (surface == "まで") {
      ruleMadeConjunctive(s, p);
    } else {
      // Surfaces not in the table reach no rule and stay live.
      for (const SurfaceWord& c : kConjunctions) {
        if (surface != c.surface) continue;
        setOwnRendering(s, p, c.word);
        break;
      }
    }
  });
}

void ruleKaConjunctive(JcSentence* s, int p) {
  // か followed by another particle is simply retired.
  if (isParticle(s, p + 1)) {
    consumeWord(s, p);
    return;
  }
  std::string code;
  translateKaDouka(s, p, "か", code);
  // Four codes retire か. The first-of-pair and between-nominals codes render か itself. Any other
  // code leaves か live.
  if (code == kKaQuestionWordBefore || code == kKaOther || code == kKaSecondOfPair || code == kKaBeforeQuestionWord) {
    consumeWord(s, p);
  } else if (code == kKaFirstOfPair || code == kKaBetweenNominals) {
    setOwnRendering(s, p, kaDoukaRendering(code));
  } else if (code == kKaDouka) {
    // かどうか: whether, on the phrase; どう and the second か go.
    setSlot(s, maximalProjection(s, p), Slot::kAfterSubject, kaDoukaRendering(code));
    // かどうか puts one word on the phrase and retires どう and the second か, which are assumed to
    // follow directly.
    consumeWord(s, p + 1);
    consumeWord(s, p + 2);
  }
}

void ruleMadeConjunctive(JcSentence* s, int p) {
  const int x = maximalProjection(s, p), h = headPhraseOf(s, x);
  bool found = false;
  for (JcLink* l = s->relationAgenda; l && l->next; l = l->next) {
    // The link from the head phrase to x is relabelled "HT" when it is found. Otherwise a new link
    // is added, so one such link exists either way.
    if (l->governor == h && l->dependent == x) {
      l->label = "HT";
      found = true;
      break;
    }
  }
  if (!found) addRelation(s, h, x, "HT");
  // The target keeps the same "HT" label, so the link and the target agree.
  if (JcTargetNode* t = ruleTarget(s, x)) t->relation = "HT";
  setSlot(s, maximalProjection(s, p - 1), Slot::kClauseOpener, wMadeConj, p);
  consumeWord(s, p);
}

void applyFinalParticleFamily(JcSentence* s) {
  static constexpr std::string_view kDropped = "|さ|さあ|かしら|ね|ネ|ねえ|ぞ|わ|っけ|や|";
  walkParticles(s, "4", [s](int p, std::string_view surface) {
    const int w = p - 1;
    // These final particles carry nothing into the Chinese and are retired.
    if (isInBarList(kDropped, surface)) {
      consumeWord(s, p);
    } else if (surface == "か") {
      ruleKaFinal(s, p);
    } else if (surface == "かい" || surface == "かな") {
      // かい and かな write their word into text3 of the clause that holds them.
      setText3(s, parentOf(s, p), surface == "かい" ? wKai : wKana);
      consumeWord(s, p);
    } else if (surface == "な") {
      // な after a verb whose conjForm is "2" gives the clause an after-subject word. な is retired
      // whether or not that word is written.
      if (isVerb(s, w) && conjFormOf(s, w) == "2") setSlot(s, parentOf(s, w), Slot::kAfterSubject, wNa, p);
      consumeWord(s, p);
    } else if (surface == "よ" || surface == "ヨ") {
      setOwnRendering(s, p, surface == "よ" ? wYo : wYoKatakana);
    } else if (surface == "ぜ") {
      consumeWord(s, p);
      // ぜ is retired first, then its word is put in headText2 of the particle's phrase.
      setHeadText2(s, maximalProjection(s, p), wZe);
    } else if (surface == "なあ" || surface == "なぁ") {
      setOwnRendering(s, p, surface == "なあ" ? wNaa : wNaaSmall);
      // After an i-adjective, なあ also gives the adjective a near-adverbial word, besides rendering
      // the particle itself.
      if (isIAdjective(s, w)) setSlot(s, w, Slot::kNearAdverbial, wNaaAdjective);
    }
  });
}

void ruleKaFinal(JcSentence* s, int p) {
  // か is retired in every case. The question word or the clause's text3 carries the question
  // instead.
  consumeWord(s, p);
  const int clause = parentOf(s, p);
  const int q = findQuestionWordBackward(s, p - 1);
  // A question word directly followed by か or も is not counted, as in 誰か, and that clause falls
  // through to the plain question word. For a counted question word, the head phrase of its parent
  // is read from its last non-symbol leaf: only a も there gives text3 a word, and otherwise text3
  // is left alone.
  if (q > 0 && isLive(s, q) && !isSurface(s, q + 1, "か") && !isSurface(s, q + 1, "も")) {
    // A question word already asks; only ...も...か asks again.
    int l = lastLeaf(s, headPhraseOf(s, parentOf(s, q)));
    while (l > 1 && isSymbol(s, l)) --l;
    if (isSurface(s, l, "も")) setText3(s, clause, wKaMo);
    return;
  }
  setText3(s, clause, wKa);
}

namespace {

// The verb that takes the aspect word of the past form at word i; 0 when none.
int aspectVerb(const JcSentence* s, int i, bool type31) {
  // When the previous word has conjForm "13", the past form is taken to start there. Form "7" one
  // word back, or the longer 11/5/2/11 pattern two words back, is required when type31 is set;
  // otherwise the answer is 0.
  const int st = conjFormOf(s, i - 1) == "13" ? i - 1 : i;
  int u = st;
  if (type31) {
    if (conjFormOf(s, st - 1) == "7") {
      u = st - 1;
    } else if (conjTypeOf(s, st - 1) == "11" && conjFormOf(s, st - 1) == "5" && posOf(s, st - 2) == "2" &&
               conjFormOf(s, st - 2) == "11") {
      u = st - 2;
    } else {
      return 0;
    }
  }
  // A start below 1 has no word before it.
  if (u < 1) return 0;
  // A live word of pos "2" at the start is itself the verb.
  if (isLive(s, u) && posOf(s, u) == "2") return u;
  const std::string_view form = conjFormOf(s, u - 1);
  // The causative before the passive (食べさせられた): the verb before it.
  if (form == "3") return (isBaseForm(s, u - 1, "せる") || isBaseForm(s, u - 1, "させる")) && u >= 3 ? u - 2 : u - 1;
  if (form != "11") return 0;
  // After form "11", しまう, いる and る give no verb. Otherwise a せて or させて before skips to the word
  // before that. An answer of 0 is treated as none by the caller.
  if (isBaseForm(s, u, "しまう") || isBaseForm(s, u, "いる") || isBaseForm(s, u, "る")) return 0;
  return isSurface(s, u - 1, "せて") || isSurface(s, u - 1, "させて") ? u - 2 : u - 1;
}

// A verb of going in the past with a purpose (本を買いに店へ行った) gives its aspect word to the
// purpose, which now ends the clause: 去商店买了书.
int purposeOfGoing(const JcSentence* s, int v) {
  // Any verb that is not a verb of going is returned unchanged.
  if (!isVerbOfGoing(s, v)) return v;
  for (int k = v - 2; k >= 1; --k) {
    // Only a live continuative verb whose following に is already retired counts as a purpose. The
    // scan starts two words before the verb and goes back, so the purpose nearest the verb wins.
    if (!isLive(s, k) || !isVerb(s, k) || !isVerbContinuative(s, k) || !isSurface(s, k + 1, "に") || isLive(s, k + 1))
      continue;
    // The purpose must belong to a phrase whose head morpheme is this very verb, so a purpose from
    // another clause is not taken.
    if (headMorpheme(s, headPhraseOf(s, parentOf(s, k))) == v) return k;
  }
  return v;
}

}  // namespace

void applyParticleClosingPass(JcSentence* s) {
  // Capped so that i + 1 reads below stay within the node arrays.
  const int last = s->lastNode < kJcMaxNodes ? s->lastNode : kJcMaxNodes - 1;
  for (int i = 1; i <= last; ++i) {
    // Each clause of kind 'j' gets the conditional word appended to its opener, with its first
    // child as the source, and the governing clause gets the then-word if it is still free.
    if (s->targets[i].kind != 'j') continue;
    const int x = maximalProjection(s, i);
    appendSlot(s, x, Slot::kClauseOpener, wConditional);
    setSlotSource(s, x, Slot::kClauseOpener, s->targets[i].firstChild);
    writeConditionalThen(s, x);
  }
  for (int i = 1; i <= last; ++i) {
    // Past forms, and conjType "31" with conjForm "5", are candidates for an aspect word.
    const bool type31 = conjTypeOf(s, i) == "31" && conjFormOf(s, i) == "5";
    if (!type31 && !isVerbTaForm(s, i)) continue;
    const std::string_view nextSub = inNodeRange(s, i + 1) ? s->nodes[i + 1].subPos.view() : "";
    // A past form that is followed by a nominal word gets no aspect word, except before 可能性 or a
    // word of sub-POS "8" or "9".
    if (!isLiveSurface(s, i + 1, "可能性") && isNominalWord(s, i + 1) && nextSub != "8" && nextSub != "9") continue;
    int v = aspectVerb(s, i, type31);
    if (v < 1 || !isLive(s, v)) continue;
    v = purposeOfGoing(s, v);
    const JcCandidate* c = firstCandidate(s, v);
    if (!c) continue;
    JcTargetNode& t = s->targets[v];
    // The first character of the candidate's extra picks the aspect word: '1' and '2' choose the
    // two keys, and any other value leaves it empty.
    const char digit = c->extra.view().empty() ? '\0' : c->extra.view()[0];
    const std::string_view aspect = digit == '1' ? wAspect1.text() : digit == '2' ? wAspect2.text() : std::string_view();
    // A split equivalent written as "A/B" with digit '1' becomes A, then the aspect1 word, then B,
    // as the verb's own rendering. With digit '3', the aspect text is empty and aspectB is set to
    // 'B'. Without a "/", the verb is skipped.
    if (c->valency == "V1/N" && targetSlot(t, Slot::kOwnRendering).empty() && digit != '\0') {
      // A split equivalent: the aspect word goes between its two halves.
      const std::string_view chinese = c->chinese.view();
      const std::size_t bar = findAtCharacter(chinese, "/");
      if (bar == std::string_view::npos) continue;
      std::string_view before = chinese.substr(0, bar);
      // A leading '&' on the first half is dropped unless the verb's pos is "1".
      if (!before.empty() && before[0] == '&' && posOf(s, v) != "1") before.remove_prefix(1);
      std::string text(before);
      text += aspect;
      if (digit == '3') t.aspectB = 'B';
      text += chinese.substr(bar + 1);
      setOwnRendering(s, v, text);
    } else if (const bool keptGoing = isVerbTeForm(s, v) && isLive(s, v + 1) &&
                                      (isBaseForm(s, v + 1, "くる") || isBaseForm(s, v + 1, "いく")) &&
                                      s->targets[v + 1].headText.empty();
               t.headText.empty() || keptGoing) {
      // A くる or いく kept after the verb's te-form takes the aspect word (持ってきた 拿来了, 走着来了).
      const int w = keptGoing ? v + 1 : v;
      // A verb whose headText some earlier rule already wrote keeps it, unless the kept くる or いく
      // takes the word instead. With digit '3', aspectB is set on v even when the word would go on
      // v + 1. Digits other than '1', '2' or '3' write an empty headText.
      if (digit == '3') t.aspectB = 'B';
      else s->targets[w].headText = aspect;
    }
  }
}

}  // namespace jc
