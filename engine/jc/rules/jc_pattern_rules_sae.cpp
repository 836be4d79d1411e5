// Sentence patterns さえ to それほど: さえ, さすが, ざるを得ない, さながら, しか … ない, 次第, time +
// したら, しな, すぎる, ず, すら, すんでのことに, せいか, せめて, そうなら, そうになる, そうにもない,
// そのもの and それほど.
#include "engine/jc/rules/jc_pattern_common.h"
#include "engine/jc/rules/jc_pattern_rules_ka_to.h"

#include <source_location>

namespace jc {

using namespace pattern;

namespace {

// Each entry pairs a rule word name with its rendering key; the numeric columns go to
// COMMON_REGISTER as they stand.
#define WORDS(X)                                                   \
  X(wSaeAreba, "ruleSae.saeAreba", 1, 4, 4)                        \
  X(wSaeArebaNoun, "ruleSae.saeArebaNoun", 1, 2, 2)                \
  X(wSaeSureba, "ruleSae.saeSureba", 1, 4, 4)                      \
  X(wSaeNakereba, "ruleSae.saeNakereba", 1, 6, 6)                  \
  X(wSaeShiNakereba, "ruleSae.saeShiNakereba", 1, 6, 6)            \
  X(wSaeConditional, "ruleSae.saeConditional", 1, 4, 4)            \
  X(wSaeEven, "ruleSae.even", 1, 2, 2)                             \
  X(wSasugaDake, "ruleSasugaDake.dakeatte", 1, 2, 17)              \
  X(wSasugaMo, "ruleSasugaDake.sasuga", 1, 4, 4)                   \
  X(wSasugaMoTail, "ruleSasugaDake.mo", 1, 2, 2)                   \
  X(wZaruFirst, "ruleZaruoEnai.first", 1, 2, 2)                    \
  X(wZaruSecond, "ruleZaruoEnai.second", 1, 4, 4)                  \
  X(wSanagara, "ruleSanagara.sanagara", 1, 4, 4)                   \
  X(wSanagaraYou, "ruleSanagara.youda", 1, 4, 4)                   \
  X(wShikaTo, "ruleShikaNai.toShika", 1, 2, 2)                     \
  X(wShikaArimasen, "ruleShikaNai.arimasen", 1, 4, 4)              \
  X(wShikaNai, "ruleShikaNai.nai", 1, 4, 4)                        \
  X(wShikaCount, "ruleShikaNai.count", 1, 4, 4)                    \
  X(wShikaSubject, "ruleShikaNai.subject", 1, 4, 4)                \
  X(wShikaPast, "ruleShikaNai.past", 1, 2, 2)                      \
  X(wShidaiVerb, "ruleShidai.afterVerb", 1, 2, 2)                  \
  X(wShidaiVerbTail, "ruleShidai.afterVerbTail", 1, 2, 2)          \
  X(wShidaiNoun, "ruleShidai.afterNoun", 1, 4, 4)                  \
  X(wShidaiNounTail, "ruleShidai.afterNounTail", 1, 4, 4)          \
  X(wJikanShitara, "ruleJikanShitara.shitara", 1, 4, 4)            \
  X(wJikanShitaraTail, "ruleJikanShitara.shitaraTail", 1, 4, 4)    \
  X(wJikanSuruTo, "ruleJikanShitara.suruto", 1, 4, 4)              \
  X(wJikanSuruToTail, "ruleJikanShitara.surutoTail", 1, 4, 4)      \
  X(wJikanShiteKara, "ruleJikanShitara.shitekara", 1, 4, 4)        \
  X(wJikanShiteKaraTail, "ruleJikanShitara.shitekaraTail", 1, 4, 4) \
  X(wShinaSlot, "ruleShina.slot1", 1, 2, 2)                        \
  X(wShinaMain, "ruleShina.main", 1, 2, 2)                         \
  X(wSugiruAdjective, "ruleSugiru.adjective", 1, 2, 2)             \
  X(wSugiruVerb, "ruleSugiru.verb", 1, 4, 4)                       \
  X(wNiSuginaiFirst, "ruleSugiru.niSuginaiFirst", 1, 2, 2)         \
  X(wNiSuginaiSecond, "ruleSugiru.niSuginaiSecond", 1, 4, 4)       \
  X(wNiSugimasenFirst, "ruleSugiru.niSugimasenFirst", 1, 2, 2)     \
  X(wNiSugimasenSecond, "ruleSugiru.niSugimasenSecond", 1, 4, 4)   \
  X(wZuNiIru, "ruleZu.zuniiru", 1, 6, 6)                           \
  X(wZuNiSumu, "ruleZu.zunisumu", 1, 2, 2)                         \
  X(wZuNiWaIrarenaiFirst, "ruleZu.zuniwairarenaiFirst", 1, 2, 2)   \
  X(wZuNiWaIrarenaiSecond, "ruleZu.zuniwairarenaiSecond", 1, 8, 8) \
  X(wZuNiWaOkanai, "ruleZu.zuniwaokanai", 1, 4, 4)                 \
  X(wZuNiIrarenaiFirst, "ruleZu.zuniirarenaiFirst", 1, 2, 2)       \
  X(wZuNiIrarenaiSecond, "ruleZu.zuniirarenaiSecond", 1, 8, 8)     \
  X(wNiYorazuFirst, "ruleZu.niyorazuFirst", 1, 2, 2)               \
  X(wNiYorazuSecond, "ruleZu.niyorazuSecond", 1, 8, 8)             \
  X(wNomiNarazu, "ruleZu.nominarazu", 1, 4, 4)                     \
  X(wNiTodomarazuFirst, "ruleZu.nitodomarazuFirst", 1, 2, 2)       \
  X(wNiTodomarazuSecond, "ruleZu.nitodomarazuSecond", 1, 2, 2)     \
  X(wZuOrazu, "ruleZu.teOrazu", 1, 2, 2)                           \
  X(wZu, "ruleZu.zu", 1, 2, 2)                                     \
  X(wZuNiThen, "ruleZu.zuniThen", 1, 2, 2)                         \
  X(wSura, "ruleSuraNai.sura", 1, 2, 2)                            \
  X(wSuraTail, "ruleSuraNai.nai", 1, 2, 2)                         \
  X(wSeiKaNoun, "ruleSeiKa.afterNoun", 1, 8, 8)                    \
  X(wSeiKaClause, "ruleSeiKa.afterClause", 1, 8, 8)                \
  X(wSemeteDake, "ruleSemete.dakedemo", 1, 4, 4)                   \
  X(wSemeteGurai, "ruleSemete.gurai", 1, 4, 4)                     \
  X(wSouNara, "ruleSouNara.sounara", 1, 4, 4)                      \
  X(wSouNaraTail, "ruleSouNara.tail", 1, 4, 4)                     \
  X(wSouniNaru, "ruleSouniNaru.souninaru", 1, 4, 4)                \
  X(wSouniMoNai, "ruleSouniMoNai.sounimonai", 1, 6, 6)             \
  X(wSonomono, "ruleSonomono.sonomono", 1, 4, 4)                   \
  X(wSorehodo, "ruleSorehodo.sorehodo", 1, 10, 10)

// The w-names that the rules below use come from this expansion of WORDS.
COMMON_REGISTER(WORDS)

void consumeRange(JcSentence* s, int from, int to, const std::source_location& where = std::source_location::current()) {
  // Both ends are inclusive. The default argument is evaluated at the call site, so each consumed
  // word is recorded against the rule line that called consumeRange, not against this helper.
  for (int w = from; w <= to; ++w) consumeWord(s, w, where);
}

// Matched by base form, so any conjugated form of either spelling counts.
bool isSugiru(const JcSentence* s, int i) { return liveBaseIn(s, i, {"すぎる", "過ぎる"}); }

// に過ぎない / に過ぎません: both phrases are marked and the phrase of 過ぎ drops its template.
void renderNiSuginai(JcSentence* s, int i, std::string_view first, std::string_view second, int last) {
  // i is the word before に. Example: in 学生にすぎない, に is at i+1, すぎ at i+2 and ない at i+3, which is
  // last.
  const int m = maximalProjection(s, i);
  writePieces(s, m, Slot::kCopula, {first, second}, i + 1);
  // Consumes に through last; the noun's projection keeps the two copula pieces.
  consumeRange(s, i + 1, last);
  setNodeMark(s, m, "*");
  // The phrase of 過ぎ is found after its words were consumed; it is marked and has its template
  // cleared.
  const int q = parentOf(s, i + 2);
  setNodeMark(s, q, "*");
  clearTemplate(s, q);
}

// いられない / おれない from word i on.
bool cannotHelp(const JcSentence* s, int i) {
  // Three live words from i: いる + られる + ない, or おる + れる + ない.
  return (isLiveSurface(s, i, "いる") && isLiveBaseForm(s, i + 1, "られる") && isLiveBaseForm(s, i + 2, "ない")) ||
         (isLiveSurface(s, i, "おる") && isLiveBaseForm(s, i + 1, "れる") && isLiveBaseForm(s, i + 2, "ない"));
}

}  // namespace

void ruleSae(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    // i is the word that さえ follows; every branch leaves i itself live.
    if (!isLiveSurface(s, i + 1, "さえ")) continue;
    const bool nominal = isNominal(s, i);
    // An i-adjective continuative or a na te-form can also come before さえあれば.
    const bool connective = isIAdjectiveContinuative(s, i) || isNaTeForm(s, i);
    // The fixed tails are tested before the general conditional branch, so each of them wins over
    // it.
    if ((nominal || connective) && isLiveSurface(s, i + 2, "あれば")) {
      const int m = maximalProjection(s, i);
      setSlot(s, m, Slot::kConcession, wSaeAreba);
      // A nominal gets a second piece after the first in the same slot, and the source is set once
      // for the whole slot.
      if (nominal) appendSlot(s, m, Slot::kConcession, wSaeArebaNoun);
      setSlotSource(s, m, Slot::kConcession, i + 1);
      consumeRange(s, i + 1, i + 2);
      // The parent of the consumed あれば gets kind 'z'.
      setKind(s, parentOf(s, i + 2), 'z');
    } else if (isVerbContinuative(s, i) && isLiveSurface(s, i + 2, "すれば")) {
      setSlot(s, parentOf(s, i), Slot::kConcession, wSaeSureba, i + 1);
      consumeRange(s, i + 1, i + 2);
      setKind(s, parentOf(s, i + 2), 'z');
    } else if ((nominal || isContinuativeForm(s, i)) && isLiveSurface(s, i + 2, "なければ")) {
      setSlot(s, maximalProjection(s, i), Slot::kClauseOpener, wSaeNakereba, i + 1);
      consumeRange(s, i + 1, i + 2);
      setKind(s, parentOf(s, i + 2), 'z');
    } else if ((nominal || isContinuativeForm(s, i)) && isLiveSurface(s, i + 2, "し") &&
               isLiveSurface(s, i + 3, "なければ")) {
      setKind(s, parentOf(s, i + 3), 'z');
      setSlot(s, maximalProjection(s, i), Slot::kClauseOpener, wSaeShiNakereba, i + 1);
      consumeRange(s, i + 1, i + 3);
    } else if (nominal && isConditionalForm(s, i + 2)) {
      setSlot(s, maximalProjection(s, i), Slot::kClauseOpener, wSaeConditional, i + 1);
      consumeWord(s, i + 1);
      // Among conditional forms, only すれば is consumed; another conditional stays live.
      if (isLiveSurface(s, i + 2, "すれば")) consumeWord(s, i + 2);
      setKind(s, parentOf(s, i + 2), 'z');
    } else if (nominal) {
      setSlot(s, maximalProjection(s, i), Slot::kClauseOpener, wSaeEven, i + 1);
      consumeWord(s, i + 1);
      if (isLiveSurface(s, i + 2, "も")) consumeWord(s, i + 2);
    }
  }
}

void ruleSasugaDake(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findLiveSurface(s, p, "さすが");
    if (!k) return;
    // だけ is searched from さすが on and need not be adjacent. Only あって or に right after it makes a
    // match.
    if (const int d = findLiveSurface(s, k, "だけ")) {
      if (liveSurfaceIn(s, d + 1, {"あって", "に"})) {
        setOwnRendering(s, k, wSasugaDake);
        // A particle right after さすが is consumed.
        if (liveSurfaceIn(s, k + 1, {"に", "は"})) consumeWord(s, k + 1);
      }
      // Whether or not だけ matched, the search resumes after it, and the も shape is not tried for
      // this さすが.
      p = d + 1;
      continue;
    }
    // Without だけ, the first も from さすが on closes the pattern; if there is no も, the rule ends.
    const int m = findLiveSurface(s, k, "も");
    if (!m) return;
    setOwnRendering(s, k, wSasugaMo);
    setOwnRendering(s, m, wSasugaMoTail);
    // For さすがの, の is consumed and its parent gets kind 'z'.
    if (isLiveSurface(s, k + 1, "の")) {
      consumeWord(s, k + 1);
      setKind(s, parentOf(s, k + 1), 'z');
    }
    p = m + 1;
  }
}

void ruleZaruoEnai(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    // Irrealis + ざる + を + 得る/える + ない, as in 行かざるを得ない.
    if (!isVerbIrrealis(s, i) || !isLiveSurface(s, i + 1, "ざる") || !isLiveSurface(s, i + 2, "を") ||
        !liveBaseIn(s, i + 3, {"得る", "える"}) || !isLiveBaseForm(s, i + 4, "ない")) {
      continue;
    }
    writePieces(s, parentOf(s, i), Slot::kModal, {wZaruFirst, wZaruSecond}, i);
    // The verb's parent keeps the two modal pieces; the four words after the verb are consumed.
    consumeRange(s, i + 1, i + 4);
  }
}

void ruleSanagara(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findLiveSurface(s, p, "さながら");
    if (!k) return;
    // ようだ is searched from さながら on by base form; without it the rule ends.
    const int y = findLiveBaseForm(s, k, "ようだ");
    if (!y) return;
    // A の right after ようだ is consumed.
    if (isLiveSurface(s, y + 1, "の")) consumeWord(s, y + 1);
    setOwnRendering(s, k, wSanagara);
    setOwnRendering(s, y, wSanagaraYou);
    p = y + 1;
  }
}

void ruleShikaNai(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findLiveSurface(s, p, "しか");
    if (!k) return;
    // Takes the first negation after しか; if there is none, the rule ends.
    const int n = findNegation(s, k + 1);
    if (!n) return;
    // Applies only when しか's phrase heads onto the negation's phrase; otherwise nothing is
    // written.
    if (headPhraseOf(s, maximalProjection(s, k)) == parentOf(s, n)) {
      // と before しか and a verb after it, as in としか思えない.
      if (isSurface(s, k - 1, "と") && isVerb(s, k + 1)) {
        setSlot(s, maximalProjection(s, n), Slot::kConcession, wShikaTo, k);
        consumeWord(s, k);
        ruleArimasen(s, n);
      } else if (liveSurfaceIn(s, n - 2, {"あり", "有り"}) && isLiveSurface(s, n - 1, "ませ") &&
                 isLiveSurface(s, n, "ん")) {
        setSlot(s, maximalProjection(s, k - 1), Slot::kConcession, wShikaArimasen, k);
        consumeWord(s, k);
        consumeRange(s, n - 2, n);
      } else if (isLiveBaseForm(s, k + 1, "ない")) {
        setSlot(s, maximalProjection(s, k - 1), Slot::kConcession, wShikaNai, k);
        consumeRange(s, k, k + 1);
      } else if (isNumeral(s, k - 1) || isCounterSuffix(s, k - 1)) {
        setSlot(s, maximalProjection(s, k - 1), Slot::kConcession, wShikaCount, k);
        consumeWord(s, k);
        ruleArimasen(s, n);
      } else if (isNominal(s, k - 1) && isVerb(s, n - 1)) {
        // A noun しか before a negated verb: only, before the verb (本しか読まない 只读书); the
        // subject of a verb without object (彼しか来ない, 彼しか本を読まない) takes 只有 before it.
        const JcCandidate* c = firstCandidate(s, n - 1);
        const int object = findLiveSurface(s, k + 1, "を");
        // The noun counts as the subject when the verb's first candidate has a valency beginning
        // with V1, or when a を lies between しか and the negation.
        const bool subject = (c && beginsWith(c->valency.view(), "V1")) || (object != 0 && object < n);
        if (subject)
          setSlot(s, maximalProjection(s, k - 1), Slot::kConcession, wShikaSubject, k);
        else
          setSlot(s, parentOf(s, n), Slot::kNegation, wShikaTo, k);
        // The past the negation carried (彼しか来なかった 只有他来了).
        if (isPastForm(s, n) || isSurface(s, n + 1, "た"))
          if (JcTargetNode* v = ruleTarget(s, n - 1); v && v->headText.empty()) v->headText = wShikaPast.text();
        consumeWord(s, k);
        ruleArimasen(s, n);
      }
    }
    // Moves past the negation whether or not a branch matched.
    p = n + 1;
  }
}

void ruleShidai(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findLiveSurface(s, p, "次第");
    if (!k) return;
    // Continuative + 次第, as in 着き次第: the verb's parent gets a slot and a second head text.
    if (isVerbContinuative(s, k - 1)) {
      const int q = parentOf(s, k - 1);
      setSlot(s, q, Slot::kNearAdverbial, wShidaiVerb, k);
      setHeadText2(s, q, wShidaiVerbTail);
      consumeWord(s, k);
    } else if (isNominal(s, k - 1) && isLiveSurface(s, k + 1, "で")) {
      const int m = maximalProjection(s, k - 1);
      setSlot(s, m, Slot::kPreposition, wShidaiNoun, k);
      setHeadText(s, m, wShidaiNounTail);
      // Read before で is consumed.
      const bool wa = isLiveSurface(s, k + 2, "は");
      consumeRange(s, k, k + 1);
      if (wa) consumeWord(s, k + 2);
    }
    // Resumes after 次第 whether or not a branch matched.
    p = k + 1;
  }
}

void ruleJikanShitara(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    if (!isTimeNoun(s, i)) continue;
    const int m = maximalProjection(s, i);
    // Captures m and i by reference, so each branch writes to the time noun's maximal projection
    // with the word after the noun as its source.
    auto after = [&](std::string_view slot5, std::string_view tail) {
      setSlot(s, m, Slot::kPreposition, slot5, i + 1);
      appendHeadText(s, m, tail);
    };
    // One-word forms; the parent of the consumed word gets kind 'z'.
    if (liveSurfaceIn(s, i + 1, {"したら", "すると", "すれば"})) {
      after(wJikanShitara, wJikanShitaraTail);
      consumeWord(s, i + 1);
      setKind(s, parentOf(s, i + 1), 'z');
    } else if (isLiveSurface(s, i + 1, "する") && isLiveSurface(s, i + 2, "と")) {
      after(wJikanSuruTo, wJikanSuruToTail);
      consumeRange(s, i + 1, i + 2);
    } else if (isLiveSurface(s, i + 1, "して") && isLiveSurface(s, i + 2, "から")) {
      after(wJikanShiteKara, wJikanShiteKaraTail);
      consumeRange(s, i + 1, i + 2);
    }
  }
}

void ruleShina(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    if (!isVerbContinuative(s, i) || !isLiveSurface(s, i + 1, "しな")) continue;
    const int p = parentOf(s, i);
    // Both slots record しな as their source.
    setSlot(s, p, Slot::kAfterSubject, wShinaSlot, i + 1);
    setSlot(s, p, Slot::kClauseOpener, wShinaMain, i + 1);
    // Read before しな is consumed.
    const bool ni = isLiveSurface(s, i + 2, "に");
    consumeWord(s, i + 1);
    if (ni) consumeWord(s, i + 2);
  }
}

void ruleSugiru(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    // An adjective stem + すぎる goes in the restriction slot, while a verb continuative + すぎる
    // replaces the head text instead.
    if ((isIAdjectiveStem(s, i) || isNaAdjectiveStem(s, i) || isNaAdjectiveContinuative(s, i)) && isSugiru(s, i + 1)) {
      setSlot(s, parentOf(s, i), Slot::kRestriction, wSugiruAdjective);
      consumeWord(s, i + 1);
    } else if (isVerbContinuative(s, i) && isSugiru(s, i + 1)) {
      setHeadText(s, parentOf(s, i), wSugiruVerb);
      consumeWord(s, i + 1);
    } else if (isLiveSurface(s, i + 1, "に") && isSugiru(s, i + 2) && liveBaseIn(s, i + 3, {"ない", "ぬ"})) {
      renderNiSuginai(s, i, wNiSuginaiFirst, wNiSuginaiSecond, i + 3);
    } else if (isLiveSurface(s, i + 1, "に") && liveSurfaceIn(s, i + 2, {"すぎ", "過ぎ"}) &&
               isLiveSurface(s, i + 3, "ませ") && isLiveSurface(s, i + 4, "ん")) {
      renderNiSuginai(s, i, wNiSugimasenFirst, wNiSugimasenSecond, i + 4);
    }
  }
}

void ruleZu(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    // Irrealis + ず.
    if (!isVerbIrrealis(s, i) || !isLiveSurface(s, i + 1, "ず")) continue;
    // ず is consumed before any branch, so every shape below starts with it gone.
    consumeWord(s, i + 1);
    const int p = parentOf(s, i);
    // Whether に follows ず selects among the first five shapes and decides the trailing に of the
    // plain case.
    const bool ni = isLiveSurface(s, i + 2, "に");
    if (ni && isLiveBaseForm(s, i + 3, "いる")) {
      writePieces(s, p, Slot::kNegation, {wZuNiIru}, i + 1);
      consumeRange(s, i + 2, i + 3);
    } else if (ni && liveBaseIn(s, i + 3, {"済む", "すむ"})) {
      writePieces(s, p, Slot::kNegation, {wZuNiSumu}, i + 1);
      consumeRange(s, i + 2, i + 3);
    } else if (ni && isLiveBaseForm(s, i + 3, "は") && cannotHelp(s, i + 4)) {
      writePieces(s, p, Slot::kModal, {wZuNiWaIrarenaiFirst, wZuNiWaIrarenaiSecond}, i);
      consumeRange(s, i + 2, i + 6);
    } else if (ni && isLiveBaseForm(s, i + 3, "は") && isLiveSurface(s, i + 4, "置く") &&
               isLiveBaseForm(s, i + 5, "ない")) {
      setSlot(s, p, Slot::kModal, wZuNiWaOkanai, i);
      consumeRange(s, i + 2, i + 5);
    } else if (ni && cannotHelp(s, i + 3)) {
      writePieces(s, p, Slot::kModal, {wZuNiIrarenaiFirst, wZuNiIrarenaiSecond}, i);
      consumeRange(s, i + 2, i + 5);
    } else if (isLiveSurface(s, i - 1, "に") && isLiveSurface(s, i, "よら") && isNominalWord(s, i - 2)) {
      writePieces(s, parentOf(s, i - 1), Slot::kConcession, {wNiYorazuFirst, wNiYorazuSecond}, i - 1);
      consumeRange(s, i - 1, i);
    } else if ((isNominal(s, i - 2) || isPlainBaseOrPastForm(s, i - 2)) && isLiveSurface(s, i - 1, "のみ") &&
               isLiveSurface(s, i, "なら")) {
      setSlot(s, rootOf(s, i - 2), Slot::kConcession, wNomiNarazu, i - 1);
      consumeRange(s, i - 1, i);
    } else if (liveSurfaceIn(s, i - 2, {"のみ", "だけ"}) && isLiveSurface(s, i - 1, "に") &&
               liveSurfaceIn(s, i, {"止まら", "留まら", "とどまら"})) {
      const int r = rootOf(s, i - 3);
      setKind(s, r, 'z');
      writePieces(s, r, Slot::kConcession, {wNiTodomarazuFirst, wNiTodomarazuSecond}, i - 2);
      consumeRange(s, i - 2, i);
    } else {
      // ておらず: a te-form before おら picks wZuOrazu.
      const bool orazu = isVerbTeForm(s, i - 1) && isSurface(s, i, "おら");
      writePieces(s, p, Slot::kNegation, {orazu ? std::string_view(wZuOrazu) : std::string_view(wZu)}, i + 1);
      if (ni) {
        // 食べずに行く: 不吃就去; the verb that follows takes 就 unless another rule wrote that slot.
        const int g = headPhraseOf(s, maximalProjection(s, i + 2));
        // g must exist and be live, and its sequence slot must be empty; any earlier writer keeps
        // its text.
        if (g > 0 && isLive(s, g) && targetSlot(s->targets[g], Slot::kSequence).empty()) setSlot(s, g, Slot::kSequence, wZuNiThen);
        // The に after ず is consumed whether or not g got the slot.
        consumeWord(s, i + 2);
      }
    }
  }
}

void ruleSuraNai(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findLiveSurface(s, p, "すら");
    if (!k) return;
    // ない is searched anywhere after すら; without it the rule ends.
    const int n = findLiveBaseForm(s, k + 1, "ない");
    if (!n) return;
    // The parent of the word before すら gets the slot and a replaced head text; すら and ない are not
    // consumed here.
    const int q = parentOf(s, k - 1);
    setSlot(s, q, Slot::kConcession, wSura, k);
    setHeadText(s, q, wSuraTail);
    // For すらも, も is consumed.
    if (isLiveSurface(s, k + 1, "も")) consumeWord(s, k + 1);
    p = n + 1;
  }
}

void ruleSundenokotoni(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findFirstSurface(s, p, {"すんでのことに", "もう少し"});
    if (!k) return;
    // ところ is searched after the trigger by base form; without it the rule ends.
    const int t = findLiveBaseForm(s, k + 1, "ところ");
    if (!t) return;
    // Only ところ + だった is the expression; nothing else around ところ is taken.
    if (isLiveSurface(s, t + 1, "だった")) consumeRange(s, t, t + 1);
    p = t + 1;
  }
}

void ruleSeiKa(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findFirstSurface(s, p, {"せい", "ため", "為"});
    // The first せい/ため/為 from p must be followed by か, or the whole rule ends.
    if (!k || !isSurface(s, k + 1, "か")) return;
    // Noun + の + せいか: の, せい and か are consumed.
    if (isNominal(s, k - 2) && isLiveSurface(s, k - 1, "の")) {
      setSlot(s, maximalProjection(s, k), Slot::kConcession, wSeiKaNoun, k);
      consumeRange(s, k - 1, k + 1);
      setKind(s, parentOf(s, k - 1), 'z');
    } else if (isPlainBaseOrPastForm(s, k - 1)) {
      setSlot(s, maximalProjection(s, k), Slot::kConcession, wSeiKaClause, k);
      consumeRange(s, k, k + 1);
      setKind(s, parentOf(s, k - 1), 'z');
    }
    p = k + 1;
  }
}

void ruleSemete(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findLiveSurface(s, p, "せめて");
    if (!k) return;
    // The first ぐらい/だけ after せめて, by base form, decides the shape.
    const int g = findFirstBase(s, k + 1, {"ぐらい", "だけ"});
    if (!g) return;
    if (isLiveSurface(s, g, "だけ")) {
      // だけ without でも ends the rule.
      if (!isLiveSurface(s, g + 1, "でも")) return;
      setOwnRendering(s, k, wSemeteDake);
      // だけ and でも are consumed, and せめて gets its own rendering.
      consumeRange(s, g, g + 1);
    } else {
      // ぐらい takes a particle after it along, never the word the clause goes on with.
      setOwnRendering(s, k, wSemeteGurai);
      consumeWord(s, g);
      if (isLiveSurface(s, g + 1, "は") || isLiveSurface(s, g + 1, "でも") || isLiveSurface(s, g + 1, "も"))
        consumeWord(s, g + 1);
    }
    p = g + 1;
  }
}

void ruleSouNara(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findLiveSurface(s, p, "そう");
    // The first そう from p must be followed by なら, or the rule ends.
    if (!k || !isLiveSurface(s, k + 1, "なら")) return;
    // A stem or continuative must come before そう; otherwise the pair is skipped.
    if (isIAdjectiveStem(s, k - 1) || isNaAdjectiveStem(s, k - 1) || isVerbContinuative(s, k - 1)) {
      const int q = parentOf(s, k - 1);
      setSlot(s, q, Slot::kClauseOpener, wSouNara, k);
      setHeadText2(s, q, wSouNaraTail);
      consumeRange(s, k, k + 1);
    }
    p = k + 1;
  }
}

// The continuative before そう; 来 of 来そう is read with either of its forms.
bool continuesToSou(const JcSentence* s, int i) {
  // Accepts 来 whose base form is 来る, whatever form it carries.
  return isVerbContinuative(s, i) || (isSurface(s, i, "来") && isBaseForm(s, i, "来る"));
}

void ruleSouniNaru(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findLiveSurface(s, p, "そう");
    if (!k) return;
    // Continuative + そう + に + なる: the three words from そう on are consumed.
    if (continuesToSou(s, k - 1) && isLiveSurface(s, k + 1, "に") && isLiveBaseForm(s, k + 2, "なる")) {
      setSlot(s, parentOf(s, k - 1), Slot::kConcession, wSouniNaru, k);
      consumeRange(s, k, k + 2);
    }
    // Jumps three words past そう whether or not it matched.
    p = k + 3;
  }
}

void ruleSouniMoNai(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findLiveSurface(s, p, "そう");
    // A そう not after a continuative ends the rule rather than moving on.
    if (!k || !continuesToSou(s, k - 1)) return;
    const int n = findNegation(s, k + 1);
    if (!n) return;
    setSlot(s, parentOf(s, k - 1), Slot::kSeeming, wSouniMoNai);
    consumeWord(s, k);
    // For にも, も is consumed here and に on the next lines.
    if (isLiveSurface(s, k + 1, "に") && isLiveSurface(s, k + 2, "も")) consumeWord(s, k + 2);
    // ruleArimasen is called only when に or も follows そう; otherwise only そう is consumed.
    if (liveSurfaceIn(s, k + 1, {"に", "も"})) {
      consumeWord(s, k + 1);
      ruleArimasen(s, n);
    }
    p = n + 1;
  }
}

void ruleSonomono(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findFirstSurface(s, p, {"そのもの", "その物"});
    // The first そのもの not preceded by a nominal ends the rule.
    if (!k || !isNominal(s, k - 1)) return;
    // The nominal's phrase gets kind 'z', and そのもの gets its own rendering.
    setKind(s, maximalProjection(s, k - 1), 'z');
    setOwnRendering(s, k, wSonomono);
    p = k + 1;
  }
}

void ruleSorehodo(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int k = findLiveSurface(s, p, "それほど");
    if (!k) return;
    const int n = findNegation(s, k + 1);
    // A negation directly after それほど ends the rule.
    if (!n || n == k + 1) return;
    setOwnRendering(s, k, wSorehodo);
    ruleArimasen(s, n);
    // For それほどでもない, でも is consumed.
    if (isSurface(s, k + 1, "でも")) consumeWord(s, k + 1);
    p = n + 1;
  }
}

}  // namespace jc
