/*
 * Runs the sentence-final step: ruleVolitionalEnd first marks sentence-ending volitionals, then
 * applySentenceFinalRules walks forward over nodes found with pos code "5", skips those already
 * consumed, and dispatches on base form to a one-line action or a ruleX helper. Each helper
 * inspects the word before the auxiliary (p - 1), writes a RuleWord into a slot of that word's
 * parent, root or maximal projection, and usually retires the auxiliary with consumeWord so later
 * steps pass over it.
 */
#include "engine/jc/rules/jc_sentence_final_rules.h"

#include <string_view>

#include "engine/jc/core/jc_predicates.h"
#include "engine/jc/rules/jc_formal_noun_rules.h"
#include "engine/jc/rules/jc_pattern_kit.h"
#include "engine/jc/rules/jc_rule_kit.h"
#include "engine/jc/rules/jc_suffix_rules.h"

namespace jc {

namespace {

using namespace sentence_final_keys;

const RenderingKeySpec kKeys[] = {
    {kRashii, 1, 4, 4},      {kNodarou, 1, 2, 2},       {kBeki, 1, 4, 4},          {kMitai, 1, 4, 4},
    {kMitaiNoun, 1, 4, 4},   {kMitaiForm4, 1, 2, 2},    {kMitaiForm7, 1, 2, 2},    {kFuu, 1, 4, 4},
    {kBakariTa, 1, 4, 4},    {kBakari, 1, 4, 4},        {kSouLooks, 1, 6, 6},      {kSouHeard, 1, 4, 4},
    {kBeshi, 1, 4, 4},       {kGotoshi, 1, 4, 4},       {kGotoshiHead, 1, 4, 4},   {kMai, 1, 2, 2},
    {kMaiText3, 1, 2, 2},    {kYouniTie, 1, 2, 2},      {kYouniPurpose, 1, 4, 4},  {kYouniLike, 1, 2, 2},
    {kYouniManner, 1, 6, 6}, {kYounaLike, 1, 2, 2},     {kYounaManner, 1, 6, 6},   {kYoudaClause, 1, 4, 4},
    {kYouda, 1, 4, 4},       {kVolitional, 1, 2, 2},
};
// The count follows the table through sizeof, so it stays right as rows are added (26 now).
const RenderingKeyRegistrar registrar(kKeys, static_cast<int>(sizeof kKeys / sizeof kKeys[0]));

const RuleWord wRashii(kRashii), wNodarou(kNodarou), wBeki(kBeki), wMitai(kMitai), wMitaiNoun(kMitaiNoun),
    wMitaiForm4(kMitaiForm4), wMitaiForm7(kMitaiForm7), wFuu(kFuu), wBakariTa(kBakariTa), wBakari(kBakari),
    wSouLooks(kSouLooks), wSouHeard(kSouHeard), wBeshi(kBeshi), wGotoshi(kGotoshi), wGotoshiHead(kGotoshiHead),
    wMai(kMai), wMaiText3(kMaiText3), wYouniTie(kYouniTie), wYouniPurpose(kYouniPurpose), wYouniLike(kYouniLike),
    wYouniManner(kYouniManner), wYounaLike(kYounaLike), wYounaManner(kYounaManner), wYoudaClause(kYoudaClause),
    wYouda(kYouda), wVolitional(kVolitional);

// Both setters write nothing when ruleTarget gives null for the index.
void setText3(JcSentence* s, int i, std::string_view text) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->text3 = text;
}
void setHeadText2(JcSentence* s, int i, std::string_view text) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->headText2 = text;
}

}  // namespace

// ruleVolitionalEnd fills text3 only where it is empty, so a later text3 from のだろう or まい on the
// same target replaces its word.
void applySentenceFinalRules(JcSentence* s) {
  ruleVolitionalEnd(s);
  for (int from = 1;;) {
    const int p = findPosForward(s, from, "5", "");
    if (p == 0 || p > s->lastMorpheme || p >= kJcMaxNodes) return;
    // from moves past p before the liveness check, so a consumed auxiliary is skipped rather than
    // found again and the loop always advances.
    from = p + 1;
    if (!isLive(s, p)) continue;
    const std::string_view base = s->nodes[p].baseForm.view();
    if (base == "らしい") {
      setSlot(s, rootOf(s, p), Slot::kSeeming, wRashii, p);
      consumeWord(s, p);
    } else if (base == "のだ") {
      const std::string_view surface = s->nodes[p].surface.view();
      if (surface == "のだろう" || surface == "のでしょう" || surface == "のであろう") {
        // Only the presumptive surfaces give the parent a text3; every のだ is retired either way,
        // and base forms matching no branch stay live for later steps.
        setText3(s, parentOf(s, p), wNodarou);
      }
      consumeWord(s, p);
    } else if (base == "んだ") {
      consumeWord(s, p);
    } else if (base == "ようだ") {
      ruleYouda(s, p);
    } else if (base == "べきだ") {
      ruleBekida(s, p);
    } else if (base == "みたいだ") {
      ruleMitaida(s, p);
    } else if (base == "ふうだ") {
      setOwnRendering(s, p, wFuu);
    } else if (base == "ばかりだ" || base == "ばっかりだ") {
      ruleBakarida(s, p);
    } else if (base == "つもりだ") {
      applyTsumoriRule(s, p);
    } else if (base == "ぬ") {
      ruleNegationSuffix(s, p);
    } else if (base == "そうだ") {
      ruleSouda(s, p);
    } else if (base == "だろう" || base == "です" || base == "ことだ") {
      consumeWord(s, p);
    } else if (base == "べし") {
      ruleBeshi(s, p);
    } else if (base == "ごとし" || base == "如し") {
      ruleGotoshi(s, p);
    } else if (base == "まい") {
      ruleMai(s, p);
    }
  }
}

void ruleYouda(JcSentence* s, int p) {
  const JcTargetNode* own = ruleTarget(s, p);
  // Stops when p has no target, already has its own rendering from another rule, or is followed by
  // なる or 成る.
  if (!own || !targetSlot(*own, Slot::kOwnRendering).empty() || isBaseForm(s, p + 1, "なる") || isBaseForm(s, p + 1, "成る")) return;
  const int w = p - 1;
  if (isLiveSurface(s, p, "ように")) {
    const int m = maximalProjection(s, p), h = headPhraseOf(s, m);
    if (inNodeRange(s, m) && h > 0 && s->nodes[m].nextSibling == h && isVerb(s, w)) {
      // ように before a verb of saying or asking: left to the rules of that verb.
      const int hm = headMorpheme(s, h);
      // An out-of-range head morpheme gives an empty code that matches none of the three prefixes,
      // so the rule goes on.
      const std::string_view sem = inNodeRange(s, hm) ? s->nodes[hm].semCodes.view() : "";
      if (beginsWith(sem, "23520") || beginsWith(sem, "23120") || beginsWith(sem, "23060")) return;
    }
    bool tie = false;
    // tie needs an adnominal predicate with conjType "1" before ように, and then one of: a first
    // candidate whose Chinese starts with the two bytes of wYouniTie, a parent of class '5', or a
    // kModal already filled on the parent.
    if (isAdnominalPredicate(s, w) && s->nodes[w].conjType == "1") {
      if (const JcCandidate* c = firstCandidate(s, w)) {
        const int up = parentOf(s, w);
        const std::string_view tieWord = wYouniTie.text();
        tie = (!tieWord.empty() && c->chinese.view().substr(0, 2) == tieWord) ||
              (inNodeRange(s, up) && s->nodes[up].classChar == '5') ||
              (ruleTarget(s, up) && !targetSlot(*ruleTarget(s, up), Slot::kModal).empty());
      }
    }
    // The purpose reading opens the root clause and makes the parent of w kind 'z'; otherwise the
    // manner reading is appended to m with a headText2 word, and an の before ように is retired as
    // well.
    if (testAdjectiveBaseOrPast(s, p) || isNaAdjectiveAdnominal(s, p) || tie) {
      setSlot(s, rootOf(s, p), Slot::kClauseOpener, wYouniPurpose, p);
      consumeWord(s, p);
      setKind(s, parentOf(s, w), 'z');
    } else {
      appendSlot(s, m, Slot::kClauseOpener, wYouniLike, p);
      setHeadText2(s, m, wYouniManner);
      if (isSurface(s, w, "の")) consumeWord(s, w);
      consumeWord(s, p);
    }
  } else if (isSurface(s, p, "ような")) {
    const int m = maximalProjection(s, w);
    consumeWord(s, p);
    appendSlot(s, m, Slot::kCopula, wYounaLike, p);
    setHeadText2(s, m, wYounaManner);
    setKind(s, m, 'z');
    if (isSurface(s, w, "の")) consumeWord(s, w);
  } else {
    // Plain ようだ goes to the root of the clause after an adnominal predicate, else to the parent of
    // p.
    if (isAdnominalPredicate(s, w)) {
      setSlot(s, rootOf(s, w), Slot::kAfterSubject, wYoudaClause, p);
    } else {
      setSlot(s, parentOf(s, p), Slot::kAfterSubject, wYouda, p);
    }
    consumeWord(s, p);
  }
}

// The auxiliary is retired even when no slot is set. Before か, the slot moves up to the parent of
// a question word found backward from p - 1 when that parent's head phrase is t.
void ruleBekida(JcSentence* s, int p) {
  const int w = p - 1;
  consumeWord(s, p);
  if (!isVerbBaseOrPast(s, w)) return;
  int t = parentOf(s, w);
  if (isSurface(s, p + 1, "か")) {
    const int q = findQuestionWordBackward(s, p - 1);
    if (q > 0 && headPhraseOf(s, parentOf(s, q)) == t) t = parentOf(s, q);
  }
  setSlot(s, t, Slot::kPreposition, wBeki, p);
}

// A nominal before p leaves p live with its own rendering, plus a second word appended for
// conjForm "4" or "7"; any other preceding form leaves p untouched and live.
void ruleMitaida(JcSentence* s, int p) {
  const int w = p - 1;
  if (isPlainBaseOrPastForm(s, w) || isNaAdjectiveStem(s, w)) {
    appendSlot(s, parentOf(s, w), Slot::kConcession, wMitai, p);
    consumeWord(s, p);
  } else if (isNominal(s, w)) {
    setOwnRendering(s, p, wMitaiNoun);
    const std::string_view form = s->nodes[p].conjForm.view();
    if (form == "4") appendSlot(s, p, Slot::kOwnRendering, wMitaiForm4);
    else if (form == "7") appendSlot(s, p, Slot::kOwnRendering, wMitaiForm7);
  }
}

// The word goes to s->lastTarget, while the source p is recorded on the parent of the word before.
void ruleBakarida(JcSentence* s, int p) {
  const int w = p - 1;
  consumeWord(s, p);
  setSlot(s, s->lastTarget, Slot::kNearAdverbial, isVerbTaForm(s, w) ? wBakariTa : wBakari);
  setSlotSource(s, parentOf(s, w), Slot::kNearAdverbial, p);
}

// Continuative forms and adjective stems take the looks word, base or past forms the hearsay word;
// any other form loses the auxiliary with no slot written.
void ruleSouda(JcSentence* s, int p) {
  const int w = p - 1;
  consumeWord(s, p);
  if (isContinuativeForm(s, w) || isIAdjectiveStem(s, w) || isNaAdjectiveStem(s, w)) {
    setSlot(s, parentOf(s, w), Slot::kSeeming, wSouLooks);
  } else if (isBaseOrPastForm(s, w)) {
    setSlot(s, parentOf(s, w), Slot::kSeeming, wSouHeard);
  }
}

void ruleBeshi(JcSentence* s, int p) {
  const int w = p - 1;
  consumeWord(s, p);
  if (!isVerbBaseOrPast(s, w)) return;
  const int t = parentOf(s, w);
  setSlot(s, t, Slot::kPreposition, wBeshi, p + 1);
  setKind(s, t, 'z');
}

// headText is replaced here, not appended to.
void ruleGotoshi(JcSentence* s, int p) {
  const int w = p - 1, t = parentOf(s, w);
  setSlot(s, t, Slot::kSeeming, wGotoshi);
  if (JcTargetNode* target = ruleTarget(s, t)) target->headText = wGotoshiHead.text();
  setKind(s, t, 'z');
  consumeWord(s, p);
  if (isSurface(s, w, "の")) consumeWord(s, w);
}

// The text3 set here replaces any volitional text3 left by the first pass.
void ruleMai(JcSentence* s, int p) {
  const int r = rootOf(s, p - 1);
  writeTargetSlot(s, r, Slot::kNegation, wMai);
  setSlotSource(s, r, Slot::kNegation, p);
  setText3(s, r, wMaiText3);
  consumeWord(s, p);
}

// A verb or the auxiliary ます in conjForm "4" counts when it is the last morpheme or precedes
// sentence punctuation, よ or ね; text3 is set only while empty, so the first such word under a root
// wins.
void ruleVolitionalEnd(JcSentence* s) {
  for (int i = 1; i <= s->lastMorpheme && i < kJcMaxNodes; ++i) {
    if (!isLive(s, i) || s->nodes[i].conjForm != "4") continue;
    if (!isVerb(s, i) && !(s->nodes[i].pos == "5" && s->nodes[i].baseForm == "ます")) continue;
    if (i < s->lastMorpheme && !pattern::surfaceIn(s, i + 1, {"。", "．", ".", "！", "!", "よ", "ね"})) continue;
    const int r = rootOf(s, i);
    if (JcTargetNode* t = ruleTarget(s, r); t && t->text3.empty()) t->text3 = wVolitional.text();
  }
}

}  // namespace jc
