// The te-form patterns: the auxiliaries after a verb in its te-form (ている, てはいけない, てみせる,
// てほしい, てもらう, てくれる, てある, ていく, てください, ておく, てから, てこそ ...).
#include "engine/jc/rules/jc_pattern_common.h"
#include "engine/jc/rules/jc_pattern_rules_ka_to.h"

#include <source_location>

namespace jc {

using namespace pattern;

namespace {

// Each X entry names a rendering identifier that the rules below pass to setSlot, appendSlot,
// setHeadText and similar calls, together with its ruleTeForm key; the numeric columns are passed
// straight to the register macro.
#define WORDS(X)                                                       \
  X(wBakari, "ruleTeForm.bakariiru", 1, 4, 4)                          \
  X(wTeWaIkenai, "ruleTeForm.tewaikenai", 1, 4, 4)                     \
  X(wTeWaIkemasen, "ruleTeForm.tewaikemasen", 1, 4, 4)                 \
  X(wMiseruKureru, "ruleTeForm.miseteKureru", 1, 6, 6)                 \
  X(wMiseru, "ruleTeForm.miseru", 1, 10, 10)                           \
  X(wHoshii, "ruleTeForm.hoshii", 1, 2, 2)                             \
  X(wNaideHoshii, "ruleTeForm.naideHoshii", 1, 4, 4)                   \
  X(wMoraeru, "ruleTeForm.moraeru", 1, 4, 4)                           \
  X(wGiver, "ruleTeForm.moraiGiver", 1, 2, 2)                          \
  X(wGiverNot, "ruleTeForm.moraiGiverNot", 1, 4, 4)                    \
  X(wGiverNaide, "ruleTeForm.moraiGiverNaide", 1, 2, 2)                \
  X(wGiverTai, "ruleTeForm.moraiGiverTai", 1, 2, 2)                    \
  X(wGiverTaiNot, "ruleTeForm.moraiGiverTaiNot", 1, 4, 4)              \
  X(wMoraiTai, "ruleTeForm.moraiTai", 1, 2, 2)                         \
  X(wMoraiTaiNot, "ruleTeForm.moraiTaiNot", 1, 4, 4)                   \
  X(wMoraiNot, "ruleTeForm.moraiNot", 1, 2, 2)                         \
  X(wMoraiNaide, "ruleTeForm.moraiNaide", 1, 4, 4)                     \
  X(wMorai, "ruleTeForm.morai", 1, 2, 2)                               \
  X(wYamanai, "ruleTeForm.yamanai", 1, 4, 4)                           \
  X(wYamimasen, "ruleTeForm.yamimasen", 1, 4, 4)                       \
  X(wAru, "ruleTeForm.aru", 1, 2, 2)                                   \
  X(wManner, "ruleTeForm.manner", 1, 2, 2)                             \
  X(wIi, "ruleTeForm.ii", 1, 4, 4)                                     \
  X(wItadaku, "ruleTeForm.itadaku", 1, 2, 2)                           \
  X(wItadakeru, "ruleTeForm.itadakeru", 1, 4, 4)                       \
  X(wItadaki, "ruleTeForm.sahenItadaki", 1, 2, 2)                      \
  X(wKudasai, "ruleTeForm.kudasai", 1, 2, 2)                           \
  X(wNaideKudasai, "ruleTeForm.naideKudasai", 1, 4, 4)                 \
  X(wOku, "ruleTeForm.oku", 1, 4, 4)                                   \
  X(wNaideOku, "ruleTeForm.naideOku", 1, 4, 4)                         \
  X(wNaideOkuPast, "ruleTeForm.naideOkuPast", 1, 2, 2)                 \
  X(wKaraToIuMono, "ruleTeForm.karatoiumono", 1, 4, 4)                 \
  X(wKara, "ruleTeForm.kara", 1, 4, 4)                                 \
  X(wKoso, "ruleTeForm.koso", 1, 2, 2)                                 \
  X(wRequest, "ruleTeForm.kureruRequest", 1, 2, 2)                     \
  X(wRequestCausative, "ruleTeForm.kureruRequestCausative", 1, 6, 6)   \
  X(wKureru, "ruleTeForm.kureru", 1, 2, 2)                             \
  X(wKureruCausative, "ruleTeForm.kureruCausative", 1, 4, 4)           \
  X(wKureruOgoru, "ruleTeForm.kureruOgoru", 1, 2, 2)                   \
  X(wOgoru, "ruleTeForm.ogoru", 1, 4, 4)                               \
  X(wMata, "ruleTeForm.adjectivePair", 1, 2, 2)

COMMON_REGISTER(WORDS)

void consumeRange(JcSentence* s, int from, int to, const std::source_location& where = std::source_location::current()) {
  // The range is inclusive, so consumeRange(s, 3, 5) consumes words 3, 4 and 5, and from > to
  // consumes nothing. The where default is evaluated at the caller of consumeRange, so every
  // consumeWord records that caller's location rather than this line.
  for (int w = from; w <= to; ++w) consumeWord(s, w, where);
}

// ない, or あり ませ ん, from word i on.
bool negationAt(const JcSentence* s, int i) {
  // ない is matched by base form in one word. The polite form needs three live words in order: あり at
  // i, ませ at i+1, ん at i+2.
  return isLiveBaseForm(s, i, "ない") ||
         (isLiveSurface(s, i, "あり") && isLiveSurface(s, i + 1, "ませ") && isLiveSurface(s, i + 2, "ん"));
}
// Consumes the negation at word i: one word, or three after あり.
void consumeNegation(JcSentence* s, int i) {
  // The check uses isSurface, not the live test, and reads word i before it is consumed. Callers
  // check negationAt first, so this only runs on a matched negation.
  const bool ari = isSurface(s, i, "あり");
  consumeWord(s, i);
  if (ari) consumeRange(s, i + 1, i + 2);
}

// ～てもらう: with a person giver (the first から, else the first に, of the sentence) the
// rendering goes to the giver's phrase; otherwise to the verb's.
void renderMorau(JcSentence* s, int i) {
  // The search starts at word 1, so the giver may be anywhere in the sentence, not just near i. から
  // wins over に, and 0 means not found.
  int k = findLiveSurface(s, 1, "から");
  if (!k) k = findLiveSurface(s, 1, "に");
  const bool naide = isLiveSurface(s, i, "ないで");
  // The giver branch needs the word before the particle to carry semantic code 12. The renderings
  // then go to that word's maximal projection m instead of the verb.
  if (k && hasSemanticCode(s, k - 1, {"12"})) {
    const int m = maximalProjection(s, k - 1);
    if (isSurface(s, k, "に")) setUsageCode(s, parentOf(s, k - 1), "NI0");
    consumeWord(s, k);
    // Word i is the te-form, i+1 is もらう and i+2 is what follows, so a negation here directly
    // negates もらう.
    if (negationAt(s, i + 2)) {
      setSlot(s, m, Slot::kCopula, wGiverNot);
      consumeNegation(s, i + 2);
    } else {
      setSlot(s, m, Slot::kCopula, wGiver);
    }
    // A ないで at i is consumed only after its rendering has been appended to the giver's phrase.
    if (naide) {
      appendHeadText(s, m, wGiverNaide);
      consumeWord(s, i);
    }
    // For もらい たく ない, たい sits at i+2 and its negation at i+3. The たい word is consumed after the
    // negation test that needs it.
    if (isLiveBaseForm(s, i + 2, "たい")) {
      if (!negationAt(s, i + 3)) {
        setSlot(s, m, Slot::kModal, wGiverTai);
      } else {
        setSlot(s, m, Slot::kModal, wGiverTaiNot);
        consumeNegation(s, i + 3);
      }
      consumeWord(s, i + 2);
    }
    consumeWord(s, i + 1);
    return;
  }
  // With no person giver, everything goes to the kAfterSubject slot of the verb's parent x. The
  // setSlot calls come first, and the appendSlot calls below add wMorai or wMoraiNaide after them
  // rather than replacing them.
  const int x = parentOf(s, i);
  if (isLiveBaseForm(s, i + 2, "たい")) {
    if (!negationAt(s, i + 3)) {
      setSlot(s, x, Slot::kAfterSubject, wMoraiTai);
    } else {
      setSlot(s, x, Slot::kAfterSubject, wMoraiTaiNot);
      consumeNegation(s, i + 3);
    }
    consumeWord(s, i + 2);
  }
  // Once たい is consumed, this live test at i+2 fails, so a たい chain and a direct negation never
  // both write here.
  if (negationAt(s, i + 2)) {
    setSlot(s, x, Slot::kAfterSubject, wMoraiNot);
    consumeNegation(s, i + 2);
  }
  if (naide) {
    appendSlot(s, x, Slot::kAfterSubject, wMoraiNaide);
    consumeWord(s, i);
  } else {
    appendSlot(s, x, Slot::kAfterSubject, wMorai);
  }
  consumeWord(s, i + 1);
}

// ～てくれる: a favour, or a request question (くれますか, くれませんか, くれる?).
void renderKureru(JcSentence* s, int i) {
  const int x = parentOf(s, i);
  const int j = i + 1;
  // There are three request shapes: ます か at i+2..i+3; ませ, then base form ぬ (the ん), then か at
  // i+2..i+4; or a plain くれる followed by a question mark at i+2. None of these is a live check.
  const bool request = (isSurface(s, i + 2, "ます") && isSurface(s, i + 3, "か")) ||
                       (isSurface(s, i + 2, "ませ") && isBaseForm(s, i + 3, "ぬ") && isBaseForm(s, i + 4, "か")) ||
                       (isSurface(s, j, "くれる") && surfaceIn(s, i + 2, {"?", "？"}));
  // Causative means word i is the させる or せる auxiliary in te-form. It is then consumed, and the
  // verb before it at i-1 is tested for おごる.
  const bool causative = liveBaseIn(s, i, {"させる", "せる"});
  const bool ogoru = isLiveBaseForm(s, i - 1, "おごる");
  if (request) {
    if (!causative) {
      setSlot(s, x, Slot::kPreposition, wRequest);
    } else {
      consumeWord(s, i);
      setSlot(s, x, Slot::kPreposition, wRequestCausative);
      if (ogoru) setOwnRendering(s, i - 1, wOgoru);
    }
    // Of the request tail, only the ぬ word is consumed here; ます, ませ and か are left live.
    if (isBaseForm(s, i + 3, "ぬ")) consumeWord(s, i + 3);
  } else if (!causative) {
    setSlot(s, x, Slot::kPreposition, wKureru);
  } else {
    consumeWord(s, i);
    setSlot(s, x, Slot::kPreposition, wKureruCausative);
    if (ogoru) {
      // This overwrites the wKureruCausative rendering set two lines above.
      setSlot(s, x, Slot::kPreposition, wKureruOgoru);
      setOwnRendering(s, i - 1, wOgoru);
    }
  }
  // The slot source is recorded on the くれる word before that word is consumed.
  setSlotSource(s, x, Slot::kPreposition, j);
  consumeWord(s, j);
}

// The verbs of motion whose いく / くる stays a verb of its own, and the verbs that fetch or take
// along (持ってくる 拿来, 連れていく 带去).
bool keepsMotionVerb(const JcSentence* s, int i) {
  // The result is true if any one of the three tests holds for the te-form word i. Word i+1 is the
  // いく or くる that teFormAt would otherwise consume.
  return hasSemanticCode(s, i, {"21523", "21541", "23392", "23391"}) ||
         liveBaseIn(s, i, {"持つ", "連れる", "取る", "買う", "運ぶ", "歩く", "走る"}) ||
         // The means (バスに乗って行く 坐公共汽车去); its kana くる stays an auxiliary of the verb.
         (liveBaseIn(s, i, {"乗る"}) && liveBaseIn(s, i + 1, {"行く", "来る"}));
}

// An adjective in its te-form that an adjective predicate governs (強くて寒い, 優しくて親切だ):
// the two are joined, 又 before each.
bool joinAdjectivePair(JcSentence* s, int i, int p) {
  // Word i must be the last leaf of its parent p. g is the head phrase that p attaches to, and h
  // is g's head morpheme, which must follow i.
  if (!live(s, i) || !isAdjectiveTeForm(s, i) || lastLeaf(s, p) != i) return false;
  const int g = headPhraseOf(s, p);
  const int h = headMorpheme(s, g);
  // The pair is refused when h is itself a te-form, so the chain goes on, or when h is negated by
  // ない, なく, では or じゃ at h+1.
  if (!g || !h || h <= i || !live(s, h) || !(isIAdjective(s, h) || isNaAdjective(s, h)) || isAdjectiveTeForm(s, h) ||
      liveBaseIn(s, h + 1, {"ない"}) || liveSurfaceIn(s, h + 1, {"なく", "では", "じゃ"}))
    return false;
  setSlot(s, p, Slot::kNearAdverbial, wMata);
  setSlot(s, g, Slot::kNearAdverbial, wMata);
  return true;
}

// A verb's continuative and に before a verb of going: the purpose (会いに行く 去见面, 買いに来た),
// with no case word of its own.
bool purposeBeforeGoing(JcSentence* s, int i) {
  // Only the に at i+1 is consumed; the verb at i keeps its own rendering.
  if (!live(s, i) || !isVerb(s, i) || !isVerbContinuative(s, i) || !isLiveSurface(s, i + 1, "に")) return false;
  const int h = headMorpheme(s, headPhraseOf(s, parentOf(s, i)));
  if (h <= i + 1 || !live(s, h) || !isVerbOfGoing(s, h)) return false;
  consumeWord(s, i + 1);
  return true;
}

// The sub-patterns at word i, in order; true when one applied.
bool teFormAt(JcSentence* s, int i) {
  // A te-form an earlier rule has taken (決して as an adverb) governs no auxiliary.
  const bool te = live(s, i) && isVerbTeForm(s, i);
  // The sub-patterns are an if-else chain, so the first that matches at i wins and the later ones
  // are not tried.
  const int p = parentOf(s, i);
  const bool naide = isLiveSurface(s, i, "ないで");
  // When either helper applies, the empty branch still falls through to return true.
  if (joinAdjectivePair(s, i, p) || purposeBeforeGoing(s, i)) {
  } else if (te && isLiveBaseForm(s, i + 1, "ばかり") && isLiveBaseForm(s, i + 2, "いる")) {
    setSlot(s, p, Slot::kRestriction, wBakari);
    consumeRange(s, i + 1, i + 2);
  } else if (te && isLiveBaseForm(s, i + 1, "は") &&
             liveBaseIn(s, i + 2, {"いけない", "ならない", "駄目だ", "ダメだ", "だめだ", "だめ"})) {
    appendSlot(s, p, Slot::kClauseOpener, wTeWaIkenai);
    consumeRange(s, i + 1, i + 2);
  } else if (te && isLiveSurface(s, i + 1, "は") && liveSurfaceIn(s, i + 2, {"いけ", "なり"}) &&
             isLiveSurface(s, i + 3, "ませ") && isLiveSurface(s, i + 4, "ん")) {
    appendSlot(s, p, Slot::kClauseOpener, wTeWaIkemasen);
    consumeRange(s, i + 1, i + 4);
  } else if (te && liveBaseIn(s, i + 1, {"みせる", "見せる"})) {
    // In みせて くれる only the みせる word is consumed; the くれる at i+2 stays live.
    setHeadText2(s, p, isLiveBaseForm(s, i + 2, "くれる") ? wMiseruKureru : wMiseru);
    consumeWord(s, i + 1);
  } else if ((te || naide) && liveBaseIn(s, i + 1, {"欲しい", "ほしい"})) {
    if (!naide) {
      setSlot(s, p, Slot::kCopula, wHoshii);
    } else {
      setSlot(s, p, Slot::kCopula, wNaideHoshii);
      consumeWord(s, i);
    }
    setSlotSource(s, p, Slot::kCopula, i + 1);
    consumeWord(s, i + 1);
  } else if (te && liveBaseIn(s, i + 1, {"もらえる", "貰える"})) {
    setSlot(s, p, Slot::kCopula, wMoraeru, i + 1);
    consumeWord(s, i + 1);
  } else if ((te || naide) && liveBaseIn(s, i + 1, {"もらう", "貰う"})) {
    renderMorau(s, i);
  } else if (te && isLiveSurface(s, i + 1, "やま") && isLiveBaseForm(s, i + 2, "ない")) {
    setSlot(s, p, Slot::kRestriction, wYamanai);
    consumeRange(s, i + 1, i + 2);
  } else if (te && isLiveSurface(s, i + 1, "やみ") && isLiveSurface(s, i + 2, "ませ") &&
             isLiveSurface(s, i + 3, "ん")) {
    appendSlot(s, p, Slot::kRestriction, wYamimasen);
    consumeRange(s, i + 1, i + 3);
  } else if (te && liveBaseIn(s, i + 1, {"あげる", "やる"})) {
    // あげる and やる are consumed with no rendering of their own.
    consumeWord(s, i + 1);
  } else if (te && isLiveBaseForm(s, i + 1, "くれる")) {
    renderKureru(s, i);
  } else if (te && isLiveBaseForm(s, i + 1, "ある")) {
    // ある rewrites the text of the te-form word i itself, not of its parent p.
    setHeadText(s, i, wAru);
    consumeWord(s, i + 1);
  } else if ((te || isAdjectiveTeForm(s, i)) && liveBaseIn(s, i + 1, {"良い", "いい", "よい", "よろしい"}) &&
             isVerb(s, i)) {
    setSlot(s, p, Slot::kAfterSubject, wIi, i + 1);
    consumeWord(s, i + 1);
  } else if (te && (liveBaseIn(s, i + 1, {"いく", "行く"}) || liveBaseIn(s, i + 1, {"くる", "来る"}))) {
    // The going or coming verb is only dropped, with no rendering, unless keepsMotionVerb keeps it
    // as a verb of its own.
    if (!keepsMotionVerb(s, i)) consumeWord(s, i + 1);
  } else if ((te || isVerbContinuative(s, i)) &&
             liveBaseIn(s, i + 1, {"頂く", "いただく", "頂ける", "いただける"})) {
    setSlot(s, p, Slot::kCopula, liveBaseIn(s, i + 1, {"頂く", "いただく"}) ? wItadaku : wItadakeru, i + 1);
    consumeWord(s, i + 1);
  } else if (isSahenNoun(s, i) && liveSurfaceIn(s, i + 1, {"頂き", "いただき"})) {
    setSlot(s, p, Slot::kCopula, wItadaki, i + 1);
    consumeWord(s, i + 1);
  } else if ((te || isVerbContinuative(s, i) || surfaceIn(s, i, {"って", "ないで"})) &&
             liveSurfaceIn(s, i + 1, {"ください", "下さい", "なさい"})) {
    // When ました follows, nothing is written, but the branch still counts as a match, so no later
    // sub-pattern runs at this i.
    if (!isLiveSurface(s, i + 2, "ました")) {
      if (!naide) {
        setSlot(s, p, Slot::kAfterSubject, wKudasai);
      } else {
        setSlot(s, p, Slot::kAfterSubject, wNaideKudasai);
        consumeWord(s, i);
      }
      consumeWord(s, i + 1);
    }
  } else if ((te || isSurface(s, i, "ないで")) && liveBaseIn(s, i + 1, {"置く", "おく"})) {
    if (!isSurface(s, i, "ないで")) {
      setSlot(s, p, Slot::kNearAdverbial, wOku, i + 1);
    } else {
      setSlot(s, p, Slot::kSeeming, wNaideOku);
      // The past rendering is chosen when the おく word is in ta-form or ました follows at i+2.
      if (isVerbTaForm(s, i + 1) || isSurface(s, i + 2, "ました")) setHeadText(s, p, wNaideOkuPast);
    }
    consumeWord(s, i + 1);
  } else if (te && isLiveSurface(s, i + 1, "から") && isLiveSurface(s, i + 2, "と") &&
             isLiveSurface(s, i + 3, "いう") && isLiveSurface(s, i + 4, "もの")) {
    setHeadText2(s, p, wKaraToIuMono);
    consumeRange(s, i + 1, i + 4);
    // After から と いう もの (i+1..i+4) is consumed, the parent of いう gets kind 'z'.
    setKind(s, parentOf(s, i + 3), 'z');
  } else if (te && isLiveSurface(s, i + 1, "から")) {
    setHeadText2(s, p, wKara);
    consumeWord(s, i + 1);
  } else if (te && liveSurfaceIn(s, i + 1, {"こそ", "初めて", "はじめて", "のみ"})) {
    consumeWord(s, i + 1);
    // The rendering attaches to the governor of the word after the particle, i+2, and its source
    // is the particle at i+1.
    setSlot(s, governorOf(s, wordAt(s, i + 2)), Slot::kNearAdverbial, wKoso, i + 1);
  } else {
    return false;
  }
  return true;
}

// 歩いて / 走って before a verb of going is the manner of going: 走着去, 跑着回.
void mannerOfGoing(JcSentence* s, int i) {
  if (!live(s, i) || !isVerbTeForm(s, i) || !liveBaseIn(s, i, {"歩く", "走る"})) return;
  // h is the next word if that word is a verb of going. Otherwise it is the head morpheme of the
  // phrase that the te-form's parent heads into.
  const int h = isVerbOfGoing(s, i + 1) ? i + 1 : headMorpheme(s, headPhraseOf(s, parentOf(s, i)));
  if (h <= i || !live(s, h) || !isVerbOfGoing(s, h)) return;
  for (int k = i + 1; k < h; ++k)
    if (isSymbol(s, k)) return;  // 歩いて、帰った: two steps, not a manner
  // Only the te-form word is re-rendered; the verb of going stays live.
  setHeadText(s, i, wManner);
}

}  // namespace

void ruleTeForm(JcSentence* s) {
  // Words are numbered from 1 to lastWord. For each i, mannerOfGoing runs before teFormAt, and
  // teFormAt's result is ignored. Words consumed at an earlier i fail the live checks at later
  // ones. For 歩いて 行く, the manner is set first, and keepsMotionVerb then keeps 行く.
  for (int i = 1; i <= lastWord(s); ++i) {
    mannerOfGoing(s, i);
    teFormAt(s, i);
  }
}

}  // namespace jc
