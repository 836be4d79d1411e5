// Sentence patterns て, で and と: であっても / であれ, ている最中だ / ところだ, 済む, でない限り,
// なければならない, ではないか, てもいい, でもなければ … でもない, と相俟って, とあれば, といい,
// と言い … と言い and である.
#include "engine/jc/rules/jc_pattern_common.h"
#include "engine/jc/rules/jc_pattern_rules_ka_to.h"

#include <source_location>

namespace jc {

using namespace pattern;

namespace {

// Each entry names one rendering constant used by the rules below, together with the key it is
// registered under and three numbers. COMMON_REGISTER expands the whole list, so a new rendering
// needs only one entry here.
#define WORDS(X)                                                        \
  X(wDeatteMo, "ruleDeatteMo.deattemo", 1, 6, 6)                        \
  X(wDeare, "ruleDeatteMo.deare", 1, 6, 6)                              \
  X(wNaMo, "ruleDeatteMo.naMo", 1, 6, 6)                                \
  X(wNaDemo, "ruleDeatteMo.naDemo", 1, 6, 6)                            \
  X(wSaichuu, "ruleTeiruTokoro.saichuu", 1, 4, 4)                       \
  X(wSaichuuTail, "ruleTeiruTokoro.saichuuTail", 1, 6, 6)               \
  X(wTokoroDa, "ruleTeiruTokoro.tokoroda", 1, 4, 4)                     \
  X(wTokoroHe, "ruleTeiruTokoro.tokorohe", 1, 4, 4)                     \
  X(wTokoroHeTail, "ruleTeiruTokoro.tokoroheTail", 1, 6, 6)             \
  X(wTokoroHeWord, "ruleTeiruTokoro.tokoroheWord", 1, 4, 4)             \
  X(wTokoroHeWordTail, "ruleTeiruTokoro.tokoroheWordTail", 1, 6, 6)     \
  X(wDeSumu, "ruleSumu.deSumu", 1, 4, 4)                                \
  X(wTeSumu, "ruleSumu.teSumu", 1, 4, 4)                                \
  X(wDeNaiKagiri, "ruleDenaiKagiri.denaikagiri", 1, 8, 8)               \
  X(wDeNaiTo, "ruleDenaiKagiri.denaito", 1, 8, 8)                       \
  X(wDeNaiForm, "ruleDenaiKagiri.denaiForm", 1, 8, 8)                   \
  X(wNaNaiKagiri, "ruleDenaiKagiri.naNaikagiri", 1, 8, 8)               \
  X(wNaNaiTo, "ruleDenaiKagiri.naNaito", 1, 8, 8)                       \
  X(wNaNaiForm, "ruleDenaiKagiri.naNaiForm", 1, 8, 8)                   \
  X(wNakerebaNaru, "ruleNakerebaNaranai.nakerebanaranaiNaru", 1, 6, 6)  \
  X(wNakerebaNaruGa, "ruleNakerebaNaranai.nakerebanaranaiNaruGa", 1, 10, 10) \
  X(wNakereba, "ruleNakerebaNaranai.nakerebanaranai", 1, 4, 4)          \
  X(wNakerebaGa, "ruleNakerebaNaranai.nakerebanaranaiGa", 1, 6, 6)      \
  X(wNakerebaSplitNaru, "ruleNakerebaNaranai.nakerebaNaru", 1, 6, 6)    \
  X(wNakerebaSplitNaruGa, "ruleNakerebaNaranai.nakerebaNaruGa", 1, 10, 10) \
  X(wNakerebaSplit, "ruleNakerebaNaranai.nakereba", 1, 4, 4)            \
  X(wNakerebaSplitGa, "ruleNakerebaNaranai.nakerebaGa", 1, 6, 6)        \
  X(wNakuteNaru, "ruleNakerebaNaranai.nakuteNaru", 1, 6, 6)             \
  X(wNakuteNaruGa, "ruleNakerebaNaranai.nakuteNaruGa", 1, 10, 10)       \
  X(wNakute, "ruleNakerebaNaranai.nakute", 1, 4, 4)                     \
  X(wNakuteGa, "ruleNakerebaNaranai.nakuteGa", 1, 6, 6)                 \
  X(wDewanaiFirst, "ruleDewanaiKa.first", 1, 2, 2)                      \
  X(wDewanaiSecond, "ruleDewanaiKa.second", 1, 2, 2)                    \
  X(wDewanaiQuestion, "ruleDewanaiKa.question", 1, 2, 2)                \
  X(wTemoIi, "ruleTemoIi.temoii", 1, 6, 6)                              \
  X(wSashitsukaeGa, "ruleTemoIi.sashitsukaeganai", 1, 6, 6)             \
  X(wSashitsukae, "ruleTemoIi.sashitsukaenai", 1, 6, 6)                 \
  X(wDemoFirst, "ruleDemoNakerebaDemoNai.first", 1, 6, 6)               \
  X(wDemoSecond, "ruleDemoNakerebaDemoNai.second", 1, 6, 6)             \
  X(wAimatte, "ruleToAimatte.toaimatte", 1, 4, 4)                       \
  X(wToAreba, "ruleToAreba.toareba", 1, 4, 4)                           \
  X(wToIi, "ruleToIi.toii", 1, 4, 4)                                    \
  X(wToIiFirst, "ruleToIiToIi.first", 1, 4, 4)                          \
  X(wToIiSecond, "ruleToIiToIi.second", 1, 4, 4)                        \
  X(wDearu, "ruleDearu.dearu", 1, 4, 4)

// Expands WORDS so that every w* name used below is defined. Rules hand these names wherever a
// std::string_view is expected.
COMMON_REGISTER(WORDS)

void consumeRange(JcSentence* s, int from, int to, const std::source_location& where = std::source_location::current()) {
  // Both ends are inclusive, and from greater than to consumes nothing. For example, (i + 1, i +
  // 2) consumes two words. The default argument is evaluated at the call site, so each consumption
  // is recorded against the rule that called this helper rather than against this loop.
  for (int w = from; w <= to; ++w) consumeWord(s, w, where);
}

// One written form of the obligation: the word that must be なる after it, and its four
// renderings (with なる, with なる after が / で, without, without after が).
struct Obligation {
  // Index of the word that must have the base form なる for the with-なる renderings. The consumed
  // range ends at naru when that word is なる, and at naru - 1 otherwise. Callers set it to the word
  // just past the negative auxiliary.
  int naru;
  std::string_view withNaru, withNaruCase, plain, plainGa;
};

// Word g is the word before the obligation form at i. With なる at o.naru, the modal goes to the
// parent of g, or to the maximal projection of g when g is が or で, and that particle is consumed
// too. Without なる, the rendering goes to the after-subject slot instead.
void renderObligation(JcSentence* s, int i, const Obligation& o) {
  const int g = i - 1;
  // For example, with なければならない as one word at i, naru is i + 1. If that word is なる, words i and i
  // + 1 are consumed together.
  if (isLiveBaseForm(s, o.naru, "なる")) {
    if (!liveSurfaceIn(s, g, {"が", "で"})) {
      setSlot(s, parentOf(s, g), Slot::kModal, o.withNaru, i);
    } else {
      setSlot(s, maximalProjection(s, g), Slot::kModal, o.withNaruCase, i);
      consumeWord(s, g);
    }
    consumeRange(s, i, o.naru);
    return;
  }
  // The が case records g as its source, while every other case records i. The が itself is consumed
  // so that it does not render on its own.
  if (isLiveSurface(s, g, "が")) {
    setSlot(s, maximalProjection(s, g), Slot::kAfterSubject, o.plainGa, g);
    consumeWord(s, g);
  } else {
    setSlot(s, maximalProjection(s, g), Slot::kAfterSubject, o.plain, i);
  }
  // Example: for なければ at i and ならない at i + 1, naru is i + 2. Here i and i + 1 are consumed, and
  // word i + 2 is left for other rules.
  consumeRange(s, i, o.naru - 1);
}

// Both pieces go into the seeming slot of m in a fixed order and share one source word. Every
// negative-question branch below goes through this helper.
void writeNegativeQuestion(JcSentence* s, int m, int source) {
  writePieces(s, m, Slot::kSeeming, {wDewanaiFirst, wDewanaiSecond}, source);
}

// か must be live, but the two question marks are tested with surfaceIn, not the live variant.
bool questionAt(const JcSentence* s, int i) { return isLiveSurface(s, i, "か") || surfaceIn(s, i, {"？", "?"}); }

}  // namespace

// Tests every word i against four alternatives in order, and only the first match applies.
// Renderings attach to the maximal projection of i in the concession slot, and the particle words
// after i are consumed.
void ruleDeatteMo(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    const int m = maximalProjection(s, i);
    if (isNominal(s, i) && isLiveSurface(s, i + 1, "であって") && isLiveSurface(s, i + 2, "も")) {
      setSlot(s, m, Slot::kConcession, wDeatteMo, i + 1);
      consumeRange(s, i + 1, i + 2);
    } else if (isNominal(s, i) && isLiveSurface(s, i + 1, "であれ")) {
      setSlot(s, m, Slot::kConcession, wDeare, i + 1);
      consumeWord(s, i + 1);
    } else if ((conjIs(s, i, {"21"}, {"24"}) || conjIs(s, i, {"22", "23"}, {"25"})) &&
               isLiveSurface(s, i + 1, "も")) {
      setSlot(s, m, Slot::kConcession, wNaMo, i + 1);
      consumeWord(s, i + 1);
    } else if (conjIs(s, i, {"21"}, {"17"}) || conjIs(s, i, {"22", "23"}, {"18"})) {
      // Unlike the other branches, this one consumes nothing. Word i + 1 is only recorded as the
      // source.
      setSlot(s, m, Slot::kConcession, wNaDemo, i + 1);
    }
  }
}

// Repeatedly finds the next word in conjugation form 11 that is followed by いる or おる, then looks
// at the words after it. The first failed search ends the whole rule. Word t itself is never
// consumed, so it keeps its own rendering.
void ruleTeiruTokoro(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int t = findConjFormForward(s, p, "11");
    if (!t || !liveBaseIn(s, t + 1, {"いる", "おる"})) return;
    const int q = parentOf(s, t);
    // Stays true only when one of the four shapes matched. Kind 'z' is then set on the parent of
    // the いる/おる word.
    bool done = true;
    if (isLiveSurface(s, t + 2, "最中") && isLiveBaseForm(s, t + 3, "だ")) {
      setSlot(s, q, Slot::kPreposition, wSaichuu, t);
      setHeadText2(s, q, wSaichuuTail);
      // Consumes いる/おる, 最中 and だ, which are t + 1 through t + 3. The kind is set afterwards
      // through parentOf(t + 1).
      consumeRange(s, t + 1, t + 3);
    } else if (isLiveSurface(s, t + 2, "ところ") && isLiveBaseForm(s, t + 3, "だ")) {
      setSlot(s, q, Slot::kCopula, wTokoroDa, t + 1);
      consumeRange(s, t + 1, t + 3);
    } else if (isLiveSurface(s, t + 2, "ところ") && isLiveBaseForm(s, t + 3, "へ")) {
      setSlot(s, q, Slot::kCopula, wTokoroHe, t + 1);
      setHeadText2(s, q, wTokoroHeTail);
      consumeRange(s, t + 1, t + 3);
    } else if (isLiveSurface(s, t + 2, "ところへ")) {
      setSlot(s, q, Slot::kCopula, wTokoroHeWord, t + 1);
      setHeadText2(s, q, wTokoroHeWordTail);
      consumeRange(s, t + 1, t + 2);
    } else {
      done = false;
    }
    if (done) setKind(s, parentOf(s, t + 1), 'z');
    // The next search starts past t, so every pass moves forward even when no shape matched.
    p = t + 1;
  }
}

// Visits each live 済む in turn. With a nominal or adverbial particle two words back and で directly
// before, 済む takes the で-rendering and the で is consumed. After a te-form, 済む is only re-rendered
// and nothing is consumed.
void ruleSumu(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int w = findLiveBaseForm(s, p, "済む");
    if (!w) return;
    if ((isNominal(s, w - 2) || isAdverbialParticle(s, w - 2)) && isLiveSurface(s, w - 1, "で")) {
      setOwnRendering(s, w, wDeSumu);
      consumeWord(s, w - 1);
    } else if (isAnyTeForm(s, w - 1)) {
      setOwnRendering(s, w, wTeSumu);
    }
    p = w + 1;
  }
}

// Handles two shapes: nominal + で + ない, and a な te-form + ない. かぎり/限り or と after ない extends
// consumption one word past ない. Conjugation form 9 or 5 on ない ends the range at ない. Example:
// nominal at 3, で 4, ない 5, 限り 6 consumes 4..6 and marks the parent of 5 with 'z'.
void ruleDenaiKagiri(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    const int m = maximalProjection(s, i);
    if (isNominalWord(s, i) && isLiveSurface(s, i + 1, "で") && isLiveBaseForm(s, i + 2, "ない")) {
      std::string_view text;
      int last = i + 3;
      if (liveSurfaceIn(s, i + 3, {"かぎり", "限り"})) {
        text = wDeNaiKagiri;
      } else if (isLiveSurface(s, i + 3, "と")) {
        text = wDeNaiTo;
      } else if (conjFormIn(s, i + 2, {"9", "5"})) {
        text = wDeNaiForm;
        last = i + 2;
      }
      // An empty text means none of the three endings matched, so nothing is written for this
      // shape.
      if (!text.empty()) {
        setSlot(s, m, Slot::kConcession, text, i + 1);
        consumeRange(s, i + 1, last);
        setKind(s, parentOf(s, i + 2), 'z');
        // Skips the second shape for this i once the first has applied.
        continue;
      }
    }
    if (isNaTeForm(s, i) && isLiveBaseForm(s, i + 1, "ない")) {
      std::string_view text;
      int last = i + 2;
      if (liveSurfaceIn(s, i + 2, {"かぎり", "限り"})) {
        text = wNaNaiKagiri;
      } else if (isLiveSurface(s, i + 2, "と")) {
        text = wNaNaiTo;
      } else if (conjFormIn(s, i + 1, {"9", "5"})) {
        text = wNaNaiForm;
        last = i + 1;
      }
      if (!text.empty()) {
        setSlot(s, m, Slot::kConcession, text, i + 1);
        consumeRange(s, i + 1, last);
        setKind(s, parentOf(s, i + 1), 'z');
      }
    }
  }
}

// なりません or いけません at word i: the polite negation of ならない, いけない.
bool politeMustNot(const JcSentence* s, int i) {
  return liveSurfaceIn(s, i, {"なり", "いけ"}) && isLiveSurface(s, i + 1, "ませ") && isLiveBaseForm(s, i + 2, "ぬ");
}

// Tests the polite forms before the plain ones, and only the first match per i applies. For polite
// なければ, words i + 1..i + 3 are なり, ませ and ぬ, so naru is i + 4. なくては adds は, which moves everything
// one word later.
void ruleNakerebaNaranai(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    if (isLiveSurface(s, i, "なければ") && politeMustNot(s, i + 1)) {
      // Only the two なければ branches set kind 'z' on the parent of i. The なくては branches leave it
      // unchanged.
      setKind(s, parentOf(s, i), 'z');
      renderObligation(s, i, {i + 4, wNakerebaSplitNaru, wNakerebaSplitNaruGa, wNakerebaSplit, wNakerebaSplitGa});
    } else if (isLiveSurface(s, i, "なくて") && isLiveSurface(s, i + 1, "は") && politeMustNot(s, i + 2)) {
      renderObligation(s, i, {i + 5, wNakuteNaru, wNakuteNaruGa, wNakute, wNakuteGa});
    } else if (isLiveBaseForm(s, i, "なければならない")) {
      renderObligation(s, i, {i + 1, wNakerebaNaru, wNakerebaNaruGa, wNakereba, wNakerebaGa});
    } else if (isLiveSurface(s, i, "なければ") && isLiveBaseForm(s, i + 1, "ならない")) {
      setKind(s, parentOf(s, i), 'z');
      renderObligation(s, i,
                       {i + 2, wNakerebaSplitNaru, wNakerebaSplitNaruGa, wNakerebaSplit, wNakerebaSplitGa});
    } else if (isLiveSurface(s, i, "なくて") && isLiveSurface(s, i + 1, "は") &&
               isLiveBaseForm(s, i + 2, "ならない")) {
      renderObligation(s, i, {i + 3, wNakuteNaru, wNakuteNaruGa, wNakute, wNakuteGa});
    }
  }
}

// Runs two full passes. The first pass requires か and handles ではないか after a nominal or a な
// te-form. The second pass runs only after the first finishes and handles じゃない and the conjugated
// forms, where か is optional.
void ruleDewanaiKa(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    const int m = maximalProjection(s, i);
    if (isNominal(s, i) && isLiveSurface(s, i + 1, "で") && isLiveSurface(s, i + 2, "は") &&
        isLiveBaseForm(s, i + 3, "ない") && isLiveSurface(s, i + 4, "か")) {
      writeNegativeQuestion(s, m, i + 1);
      setHeadText2(s, m, wDewanaiQuestion);
      consumeRange(s, i + 1, i + 4);
    } else if (isNaTeForm(s, i) && isLiveSurface(s, i + 1, "は") && isLiveBaseForm(s, i + 2, "ない") &&
               isLiveSurface(s, i + 3, "か")) {
      writeNegativeQuestion(s, m, i + 1);
      setHeadText2(s, m, wDewanaiQuestion);
      consumeRange(s, i + 1, i + 3);
    }
  }
  for (int i = 1; i <= lastWord(s); ++i) {
    const int m = maximalProjection(s, i);
    if (isNominal(s, i) && isLiveSurface(s, i + 1, "じゃ") && isLiveBaseForm(s, i + 2, "ない")) {
      writeNegativeQuestion(s, m, i + 1);
      // The question rendering is added, and か consumed, only when a live か follows. Otherwise
      // just じゃ and ない are consumed.
      if (isLiveSurface(s, i + 3, "か")) {
        setHeadText2(s, m, wDewanaiQuestion);
        consumeWord(s, i + 3);
      }
      consumeRange(s, i + 1, i + 2);
    } else if ((conjIs(s, i, {"21"}, {"13"}) || conjIs(s, i, {"22", "23"}, {"14"})) &&
               isLiveBaseForm(s, i + 1, "ない")) {
      writeNegativeQuestion(s, m, i + 1);
      // A question mark also triggers the question rendering, but only a live か is consumed. The
      // mark itself stays.
      if (questionAt(s, i + 2)) setHeadText2(s, m, wDewanaiQuestion);
      consumeWord(s, i + 1);
      if (isLiveSurface(s, i + 2, "か")) consumeWord(s, i + 2);
    } else if (conjTypeIn(s, i, {"18", "19", "20"}) && isLiveSurface(s, i + 1, "じゃ") &&
               isLiveBaseForm(s, i + 2, "ない")) {
      writeNegativeQuestion(s, m, i + 1);
      if (questionAt(s, i + 3)) setHeadText2(s, m, wDewanaiQuestion);
      consumeRange(s, i + 1, i + 2);
      if (isLiveSurface(s, i + 3, "か")) consumeWord(s, i + 3);
    }
  }
}

// Applies after a te-form + も or a nominal word + でも. Words from i + 2 on decide which rendering,
// if any, is used. The rendering is placed on word i + 2 itself, and も/でも is consumed.
void ruleTemoIi(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    if (!(isAnyTeForm(s, i) && isLiveSurface(s, i + 1, "も")) &&
        !(isNominalWord(s, i) && isLiveSurface(s, i + 1, "でも"))) {
      continue;
    }
    const bool sashitsukae = liveSurfaceIn(s, i + 2, {"差し支え", "さしつかえ"});
    if (liveSurfaceIn(s, i + 2, {"いい", "よい", "良い", "よろしい", "構わない", "かまわない"})) {
      setOwnRendering(s, i + 2, wTemoIi);
      consumeWord(s, i + 1);
    } else if (sashitsukae && isLiveSurface(s, i + 3, "が") && isLiveBaseForm(s, i + 4, "ない")) {
      setOwnRendering(s, i + 2, wSashitsukaeGa);
      consumeWord(s, i + 1);
      // が and ない are consumed together, while 差し支え keeps the rendering.
      consumeRange(s, i + 3, i + 4);
    } else if (sashitsukae && isLiveBaseForm(s, i + 3, "ない")) {
      setOwnRendering(s, i + 2, wSashitsukae);
      consumeWord(s, i + 1);
      consumeWord(s, i + 3);
    }
  }
}

// Looks only at the first two live でも in the sentence. The second search starts at a + 2, so the
// なければ expected at a + 1 can never be taken as b. If the surrounding words do not fit, the rule
// stops without trying later pairs. Example: でも at 3, なければ 4, でも 7, ない 8 consumes 3, 4, 7 and 8.
void ruleDemoNakerebaDemoNai(JcSentence* s) {
  const int a = findLiveSurface(s, 1, "でも");
  if (!a) return;
  const int b = findLiveSurface(s, a + 2, "でも");
  if (!b) return;
  if (!isLiveSurface(s, a + 1, "なければ") || !isNominal(s, a - 1) || !isLiveBaseForm(s, b + 1, "ない") ||
      !isNominal(s, b - 1)) {
    return;
  }
  setSlot(s, maximalProjection(s, a - 1), Slot::kConcession, wDemoFirst, a);
  // The second half attaches to the parent of the nominal, while the first half attaches to its
  // maximal projection.
  setSlot(s, parentOf(s, b - 1), Slot::kConcession, wDemoSecond, b);
  consumeRange(s, a, a + 1);
  consumeRange(s, b, b + 1);
  setKind(s, parentOf(s, a + 1), 'z');
}

// Matches a nominal + と + 相俟って (in either spelling). The rendering goes into the concession slot
// of the nominal's maximal projection, and と and 相俟って are consumed.
void ruleToAimatte(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    if (!isNominal(s, i) || !isLiveSurface(s, i + 1, "と") || !liveSurfaceIn(s, i + 2, {"相俟って", "あいまって"})) {
      continue;
    }
    setSlot(s, maximalProjection(s, i), Slot::kConcession, wAimatte, i + 1);
    consumeRange(s, i + 1, i + 2);
  }
}

// The word before と can be a nominal, a な-adjective stem or a base/past form. Both と and あれば are
// consumed, and the parent of あれば is marked 'z'.
void ruleToAreba(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    if (!(isNominal(s, i) || isNaAdjectiveStem(s, i) || isBaseOrPastForm(s, i)) || !isLiveSurface(s, i + 1, "と") ||
        !isLiveSurface(s, i + 2, "あれば")) {
      continue;
    }
    setSlot(s, maximalProjection(s, i), Slot::kConcession, wToAreba, i + 1);
    consumeRange(s, i + 1, i + 2);
    setKind(s, parentOf(s, i + 2), 'z');
  }
}

// The adjective is matched by base form through liveBaseIn, so inflected forms of いい/よい also
// qualify. This differs from ruleTemoIi, which matches surfaces.
void ruleToIi(JcSentence* s) {
  for (int i = 1; i <= lastWord(s); ++i) {
    if (!isVerbBaseOrPast(s, i) || !isLiveSurface(s, i + 1, "と") ||
        !liveBaseIn(s, i + 2, {"いい", "よい", "良い", "よろしい"})) {
      continue;
    }
    // The wish opens the clause; the verb keeps its own rendering.
    setSlot(s, parentOf(s, i), Slot::kClauseOpener, wToIi, i + 1);
    consumeRange(s, i + 1, i + 2);
  }
}

// Finds the first two occurrences of 言い or いい, with the second search starting at a + 2. The word
// before each must pass both checks. Each と and its 言い/いい are consumed as a pair, and head text is
// set on the parents of the two と words.
void ruleToIiToIi(JcSentence* s) {
  const int a = findFirstSurface(s, 1, {"言い", "いい"});
  if (!a) return;
  const int b = findFirstSurface(s, a + 2, {"言い", "いい"});
  if (!b) return;
  if (!isLiveSurface(s, a - 1, "と") || !isNominal(s, a - 1) || !isLiveSurface(s, b - 1, "と") ||
      !isNominal(s, b - 1)) {
    return;
  }
  setHeadText(s, parentOf(s, a - 1), wToIiFirst);
  setHeadText(s, parentOf(s, b - 1), wToIiSecond);
  consumeRange(s, a - 1, a);
  consumeRange(s, b - 1, b);
}

// Visits each live である. The word before it must be a nominal word or a symbol, and the word after
// it must be a nominal word or 「. p is advanced before the checks, so a rejected match still moves
// the search forward.
void ruleDearu(JcSentence* s) {
  for (int p = 1; p <= lastWord(s);) {
    const int w = findLiveSurface(s, p, "である");
    if (!w) return;
    p = w + 1;
    if (!(isNominalWord(s, w - 1) || isSymbol(s, w - 1)) ||
        !(isNominalWord(s, wordAt(s, w + 1)) || isSurface(s, w + 1, "「"))) {
      continue;
    }
    // Unless こと or の follows, である becomes a copula rendering on the preceding phrase. Before こと/の,
    // it is consumed together with that word, and both the parent and the maximal projection of
    // である get kind 'z'.
    if (!liveSurfaceIn(s, w + 1, {"こと", "の"})) {
      setSlot(s, maximalProjection(s, w - 1), Slot::kCopula, wDearu, w);
      consumeWord(s, w);
    } else {
      setKind(s, parentOf(s, w), 'z');
      setKind(s, maximalProjection(s, w), 'z');
      consumeRange(s, w, w + 1);
    }
  }
}

}  // namespace jc
