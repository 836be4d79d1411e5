// Sentence patterns, places 31-60: the volitional patterns, the patterns of え- to み-, the banner,
// AかそれともBか and the potential できる.
#include "engine/jc/rules/jc_pattern_kit.h"
#include "engine/jc/rules/jc_sentence_patterns.h"

namespace jc {

using namespace pattern;

namespace {

// Each entry pairs a rule word name with its rendering key. The numeric columns are passed through
// as they stand. Rules 031 and 043 have no entry: 031 writes no rendering, and 043 uses the banner
// keys below.
#define WORDS(X)                                          \
  X(w032, "patternRule032.toOmou", 1, 2)                  \
  X(w032Tara, "patternRule032.toOmottara", 1, 4)          \
  X(w033Tokoro, "patternRule033.tokoroe", 1, 4)           \
  X(w033, "patternRule033.toSuru", 1, 4)                  \
  X(w034First, "patternRule034.first", 1, 2)              \
  X(w034Second, "patternRule034.second", 1, 2)            \
  X(w035Nimo, "patternRule035.nimo", 1, 2)                \
  X(w035Final, "patternRule035.final", 1, 2)              \
  X(w036, "patternRule036.mononara", 1, 4)                \
  X(w037Not, "patternRule037.cannot", 1, 6)               \
  X(w037, "patternRule037.can", 1, 2)                     \
  X(w038Ta, "patternRule038.afterTa", 1, 4)               \
  X(w038No, "patternRule038.afterNo", 1, 4)               \
  X(w038De, "patternRule038.okagede", 1, 8)               \
  X(w039, "patternRule039.oki", 1, 4)                     \
  X(w040, "patternRule040.osore", 1, 4)                   \
  X(w041, "patternRule041.oboeganai", 1, 6)               \
  X(w042Trigger, "patternRule042.oroka", 1, 4)            \
  X(w042Particle, "patternRule042.particle", 1, 4)        \
  X(w044First, "patternRule044.first", 1, 2)              \
  X(w044Second, "patternRule044.second", 1, 4)            \
  X(w045, "patternRule045.kagiri", 1, 4)                  \
  X(w045Final, "patternRule045.final", 1, 2)              \
  X(w046, "patternRule046.kagiriDa", 1, 4)                \
  X(w047, "patternRule047.kagiriDewa", 1, 4)              \
  X(w048, "patternRule048.gatai", 1, 4)                   \
  X(w049Clause, "patternRule049.clause", 1, 4)            \
  X(w049Final, "patternRule049.final", 1, 4)              \
  X(w049Sahen, "patternRule049.sahen", 1, 4)              \
  X(w050, "patternRule050.gachi", 1, 4)                   \
  X(w051, "patternRule051.katoiu", 1, 4)                  \
  X(w052, "patternRule052.kadouka", 1, 6)                 \
  X(w052Nitsuite, "patternRule052.kadoukaNitsuite", 1, 10) \
  X(w053Clause, "patternRule053.clause", 1, 4)            \
  X(w053, "patternRule053.kakaru", 1, 6)                  \
  X(w054Can, "patternRule054.can", 1, 2)                  \
  X(w054Not1, "patternRule054.not1", 1, 2)                \
  X(w054Not2, "patternRule054.not2", 1, 2)                \
  X(w054Become, "patternRule054.becomeUnable", 1, 4)      \
  X(w054Became, "patternRule054.became", 1, 2)            \
  X(w055Nominal, "patternRule055.nominal", 1, 4)          \
  X(w055Predicate, "patternRule055.predicate", 1, 2)      \
  X(w056, "patternRule056.kotoniSuru", 1, 4)              \
  X(w057, "patternRule057.adjective", 1, 6)               \
  X(w058, "patternRule058.verb", 1, 4)                    \
  X(w058Head, "patternRule058.verbHead", 1, 2)            \
  X(w059, "patternRule059.hearsay", 1, 4)                 \
  X(w060, "patternRule060.temiru", 1, 4)

// The w-names that the rules below use come from this expansion of WORDS.
PATTERN_REGISTER(WORDS)

const RenderingKeySpec kBannerKeys[] = {{banner_keys::kTrigger, 1, 2, 0}, {banner_keys::kBanner, 1, 19, 38}};
// The count passed here is the number of entries in kBannerKeys, so adding a key means raising it.
const RenderingKeyRegistrar kBannerRegistrar(kBannerKeys, 2);
// Built from the same two keys as kBannerKeys, so patternRule043 reads the texts registered just
// above.
const RuleWord wBannerTrigger(banner_keys::kTrigger), wBanner(banner_keys::kBanner);

// Short-circuits, so the class test runs only on a live word and a consumed word always fails.
bool liveIs(const JcSentence* s, int i, int (*test)(const JcSentence*, int)) { return live(s, i) && test(s, i); }

// A verb in the volitional form followed by the given words; each scan goes on after the verb.
template <typename Act>
void forEachVolitional(JcSentence* s, Act act) {
  // Steps one word at a time from word 1, whatever the callback consumed, so a word consumed by an
  // earlier match is still offered as a candidate verb.
  for (int i = 1; i <= lastWord(s); ++i) {
    // The callback gets only the verb's index and does its own look-ahead from v+1. A callback
    // that returns early leaves the sentence unchanged.
    if (isVolitionalVerb(s, i)) act(i);
  }
}

// Both alternatives of AかBか are of one class, or each is followed by だ.
bool sameAlternative(const JcSentence* s, int a, int b) {
  // The classes are tried in turn, and the first one both words share gives true. For example, a
  // nominal before the first か and a verb base form before the second share no class, so the
  // result rests on the だ check below.
  for (auto test : {isNominal, isNaAdjectiveStem, isAdjectiveBaseOrPast, isVerbBaseOrPast}) {
    if (liveIs(s, a, test) && liveIs(s, b, test)) return true;
  }
  // Fallback for AだかBだか: both words before か must be live だ in base form.
  return isLiveBaseForm(s, a, "だ") && isLiveBaseForm(s, b, "だ");
}

// A nominal, na-adjective stem, or an adjective or verb in a base or past form.
bool isAlternative(const JcSentence* s, int i) {
  // Accepts any one of the four classes that sameAlternative pairs, for rules that see only one
  // alternative.
  return liveIs(s, i, isNominal) || liveIs(s, i, isNaAdjectiveStem) || liveIs(s, i, isAdjectiveBaseOrPast) ||
         liveIs(s, i, isVerbBaseOrPast);
}

}  // namespace

void patternRule031(JcSentence* s) {
  forEachVolitional(s, [s](int v) {
    // Needs で, は and a base-form ない right after the volitional verb, all live. If any piece is
    // missing, the sentence is left untouched.
    if (!isLiveSurface(s, v + 1, "で") || !isLiveSurface(s, v + 2, "は") || !isLiveBaseForm(s, v + 3, "ない")) return;
    // Only the three words after the verb are consumed. The volitional verb stays live, and no
    // slot is written.
    for (int w = v + 1; w <= v + 3; ++w) consumeWord(s, w);
    // A trailing か is taken only after the full ではない has matched.
    if (isLiveSurface(s, v + 4, "か")) consumeWord(s, v + 4);
  });
}

void patternRule032(JcSentence* s) {
  forEachVolitional(s, [s](int v) {
    if (!isLiveSurface(s, v + 1, "と") || !liveBaseIn(s, v + 2, {"思う", "考える"})) return;
    // Tested on the word liveBaseIn already found live. 思ったら or 考えたら selects w032Tara, and any
    // other form of the two verbs selects w032.
    const bool tara = surfaceIn(s, v + 2, {"思ったら", "考えたら"});
    consumeWord(s, v + 1);
    consumeWord(s, v + 2);
    setKind(s, v, 'z');
    // The slot goes on the verb's parent, with と (v+1) as its source even though と was just
    // consumed.
    setSlot(s, parentOf(s, v), Slot::kAfterSubject, tara ? w032Tara : w032, v + 1);
  });
}

void patternRule033(JcSentence* s) {
  forEachVolitional(s, [s](int v) {
    // Only と is required; whether する follows picks the branch.
    if (!isLiveSurface(s, v + 1, "と")) return;
    const int p = parentOf(s, v);
    // With する, a following ところへ selects w033Tokoro sourced at と. Otherwise w033 goes in the copula
    // slot, sourced at the verb.
    if (isLiveBaseForm(s, v + 2, "する")) {
      if (isLiveSurface(s, v + 3, "ところ") && isLiveSurface(s, v + 4, "へ")) {
        setSlot(s, p, Slot::kAfterSubject, w033Tokoro, v + 1);
        consumeWord(s, v + 3);
        consumeWord(s, v + 4);
      } else {
        setSlot(s, p, Slot::kCopula, w033, v);
      }
      // する is consumed in both inner branches.
      consumeWord(s, v + 2);
    } else {
      // A bare volitional + と with no する still gets w033, and the word after と stays live.
      setSlot(s, p, Slot::kCopula, w033, v);
    }
    // と is consumed on every path that reaches here, and both the verb and its parent get kind
    // 'z'.
    consumeWord(s, v + 1);
    setKind(s, v, 'z');
    setKind(s, p, 'z');
  });
}

void patternRule034(JcSentence* s) {
  forEachVolitional(s, [s](int v) {
    // Zero marks "no も"; word indices start at 1, so 0 never names a word.
    const int mo = isLiveSurface(s, v + 1, "も") ? v + 1 : 0;
    // Example: 行こうもしない gives も at v+1, する at v+2 and ない at v+3. Without も, する is at v+1 and ない at
    // v+2.
    const int suru = mo ? v + 2 : v + 1;
    if (!isLiveBaseForm(s, suru, "する") || !isLiveBaseForm(s, suru + 1, "ない")) return;
    const int p = parentOf(s, v);
    setKind(s, p, 'z');
    // The slot is written fresh with the first piece and then extended with the second. Only the
    // second piece records a source word (v+1, which is も or する).
    writeTargetSlot(s, p, Slot::kAfterSubject, w034First);
    appendSlot(s, p, Slot::kAfterSubject, w034Second, v + 1);
    // The volitional verb stays live; only も, する and ない are consumed.
    if (mo) consumeWord(s, mo);
    consumeWord(s, suru);
    consumeWord(s, suru + 1);
  });
}

void patternRule035(JcSentence* s) {
  forEachVolitional(s, [s](int v) {
    // Needs にも, a live potential verb and a base-form ない right after the volitional verb.
    if (!isLiveSurface(s, v + 1, "にも") || !liveIs(s, v + 2, isPotential) || !isLiveBaseForm(s, v + 3, "ない")) return;
    // Unlike the other volitional rules, both slots go on the verb itself, not its parent.
    setSlot(s, v, Slot::kModal, w035Nimo, v + 1);
    setSlot(s, v, Slot::kInclusive, w035Final);
    // Only にも is consumed; the potential verb and ない stay live for other rules.
    consumeWord(s, v + 1);
  });
}

void patternRule036(JcSentence* s) {
  forEachVolitional(s, [s](int v) {
    // Needs もの then なら right after the verb. Both are consumed, and the parent gets a concession
    // slot sourced at もの.
    if (!isLiveSurface(s, v + 1, "もの") || !isLiveSurface(s, v + 2, "なら")) return;
    const int p = parentOf(s, v);
    setKind(s, p, 'z');
    setSlot(s, p, Slot::kConcession, w036, v + 1);
    consumeWord(s, v + 1);
    consumeWord(s, v + 2);
  });
}

void patternRule037(JcSentence* s) {
  // i is advanced inside the body. Setting it to k + 1 before any check makes every continue
  // resume after the found word.
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstBase(s, i, {"得る", "える", "うる"});
    // A zero index means no later match, and that ends the whole rule.
    if (!k) return;
    i = k + 1;
    // 得る is taken only after a live continuative verb, as in あり得る; any other predecessor leaves it
    // alone.
    if (!liveIs(s, k - 1, isVerbContinuative)) continue;
    const int p = parentOf(s, k - 1);
    // The auxiliary is consumed in both branches, and the slot still records it as source.
    consumeWord(s, k);
    // A following ない is consumed too, as in あり得ない. w037Not is appended to whatever the modal slot
    // holds, while w037 replaces it.
    if (isLiveBaseForm(s, k + 1, "ない")) {
      appendSlot(s, p, Slot::kModal, w037Not, k);
      consumeWord(s, k + 1);
    } else {
      setSlot(s, p, Slot::kModal, w037, k);
    }
  }
}

void patternRule038(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    // The base form お陰 is searched first. The two surface spellings are searched only when no お陰
    // is found from i on.
    int k = findLiveBaseForm(s, i, "お陰");
    if (!k) k = findFirstSurface(s, i, {"おかげ", "御陰"});
    if (!k) return;
    i = k + 1;
    // After a た-form verb, the slot goes on the verb's parent and nothing before おかげ is consumed.
    if (liveIs(s, k - 1, isVerbTaForm)) {
      setSlot(s, parentOf(s, k - 1), Slot::kAfterSubject, w038Ta, k);
    } else if (isLiveSurface(s, k - 1, "の") && liveIs(s, k - 2, isNominal)) {
      const int m = maximalProjection(s, k - 1);
      consumeWord(s, k - 1);
      setSlot(s, m, Slot::kConcession, w038No, k);
      setKind(s, m, 'z');
      setKind(s, parentOf(s, k - 1), 'z');
      setKind(s, k - 2, 'z');
    } else {
      continue;
    }
    // de holds the index of the で that ends the phrase, or 0 when there is none.
    int de = 0;
    if (isLiveSurface(s, k + 1, "で")) {
      de = k + 1;
    } else if (liveSurfaceIn(s, k + 1, {"さま", "様"}) && isLiveSurface(s, k + 2, "で")) {
      consumeWord(s, k + 1);
      de = k + 2;
    }
    if (de) {
      consumeWord(s, de);
      // The template mark is released on the parent of the word after で.
      releaseTemplateMark(s, parentOf(s, de + 1));
      // w038De is written only when おかげ's target has no previous sibling. On this path おかげ itself
      // stays live.
      if (const JcTargetNode* t = ruleTarget(s, k); t && t->prevSibling == 0) setOwnRendering(s, k, w038De);
    } else {
      // Without で, おかげ is consumed and only the slot written above remains.
      consumeWord(s, k);
    }
  }
}

void patternRule039(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstBase(s, i, {"置き", "おき"});
    if (!k) return;
    i = k + 1;
    // The word before おき must be a live numeral, and に must follow.
    if (!liveIs(s, k - 1, isNumeral) || !isLiveSurface(s, k + 1, "に")) continue;
    // The slot goes on the numeral's parent; おき and に are consumed.
    setSlot(s, parentOf(s, k - 1), Slot::kCopula, w039, k);
    consumeWord(s, k);
    consumeWord(s, k + 1);
  }
}

void patternRule040(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findLiveBaseForm(s, i, "恐れ");
    if (!k) return;
    i = k + 1;
    // Requires が then ある. 恐れ gets its own rendering, が is consumed, and ある stays live.
    if (!isLiveSurface(s, k + 1, "が") || !isLiveBaseForm(s, k + 2, "ある")) continue;
    setOwnRendering(s, k, w040);
    consumeWord(s, k + 1);
  }
}

void patternRule041(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findLiveBaseForm(s, i, "覚え");
    if (!k) return;
    i = k + 1;
    // The words after 覚え are tested before the verb in front of it; all must hold, as in 言った覚えがない.
    if (!liveSurfaceIn(s, k + 1, {"が", "は"}) || !isLiveBaseForm(s, k + 2, "ない") || !liveIs(s, k - 1, isVerbTaForm)) continue;
    const int p = parentOf(s, k - 1);
    setSlot(s, p, Slot::kAfterSubject, w041, k);
    setKind(s, p, 'z');
    // Consumes 覚え, the particle and ない; the verb's parent keeps the slot.
    for (int w = k; w <= k + 2; ++w) consumeWord(s, w);
  }
}

void patternRule042(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstBase(s, i, {"おろか", "疎か"});
    if (!k) return;
    i = k + 1;
    // おろか must follow は or が, as in 漢字はおろか.
    if (!liveSurfaceIn(s, k - 1, {"は", "が"})) continue;
    int q = 0;
    // Scans forward for the first も, さえ, すら or まで whose predecessor is a live nominal or particle.
    // Candidates that fail are passed over, and the loop ends at a match or when none is left.
    for (int from = k + 1; !q;) {
      const int c = findFirstBase(s, from, {"も", "さえ", "すら", "まで"});
      if (!c) break;
      // Example: in 漢字はおろか平仮名も, the も after the nominal 平仮名 becomes q.
      if (live(s, c - 1) && (isNominal(s, c - 1) || isParticle(s, c - 1))) q = c;
      from = c + 1;
    }
    if (!q) continue;
    // The trigger slot goes on the root of the word before は/が, and the particle slot on the root
    // of the word before q.
    setSlot(s, rootOf(s, k - 2), Slot::kConcession, w042Trigger, k);
    setSlot(s, rootOf(s, q - 1), Slot::kConcession, w042Particle, q);
    consumeWord(s, k);
    consumeWord(s, k - 1);
    consumeWord(s, q);
    // A particle before the closing word is taken along, such as the に of 子供にも; a nominal there
    // stays.
    if (isParticle(s, q - 1)) consumeWord(s, q - 1);
  }
}

void patternRule043(JcSentence* s) {
  const std::string& trigger = wBannerTrigger.text();
  // Only word 1 is tested. An empty trigger text means the rule writes nothing.
  if (trigger.empty() || !isLiveSurface(s, 1, trigger)) return;
  setOwnRendering(s, 1, wBanner);
}

void patternRule044(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    // Both a first and a second か after i must exist; a sentence with a single remaining か ends
    // the rule.
    const int k1 = findLiveSurface(s, i, "か");
    if (!k1) return;
    const int k2 = findLiveSurface(s, k1 + 1, "か");
    if (!k2) return;
    // Set before the checks, so a failed pair moves on and pairs the second か with the next one.
    i = k1 + 1;
    // Read before anything is consumed, and used only after both か are gone.
    const bool da1 = isLiveBaseForm(s, k1 - 1, "だ"), da2 = isLiveBaseForm(s, k2 - 1, "だ");
    if (!sameAlternative(s, k1 - 1, k2 - 1)) continue;
    const int m1 = maximalProjection(s, k1), m2 = maximalProjection(s, k2);
    // Both か need a maximal projection, and the second one must be the head phrase of the first.
    if (!m1 || !m2 || headPhraseOf(s, m1) != m2) continue;
    setSlot(s, m1, Slot::kConcession, w044First, k1);
    setSlot(s, m2, Slot::kConcession, w044Second, k2);
    consumeWord(s, k1);
    consumeWord(s, k2);
    // それとも is consumed only when it lies between the two か, as in AかそれともBか.
    if (const int t = findLiveSurface(s, k1 + 1, "それとも"); t && t < k2) consumeWord(s, t);
    if (da1) consumeWord(s, k1 - 1);
    if (da2) consumeWord(s, k2 - 1);
    // After a match the search resumes past the second か, so neither か is paired again.
    i = k2 + 1;
  }
}

void patternRule045(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstSurface(s, i, {"限り", "かぎり"});
    if (!k) return;
    i = k + 1;
    // 限り must follow a live adnominal predicate.
    if (!liveIs(s, k - 1, isAdnominalPredicate)) continue;
    if (isLiveSurface(s, k + 1, "で") && isLiveSurface(s, k + 2, "は")) continue;  // 限りでは: rule 047
    const int p = parentOf(s, k - 1);
    setKind(s, p, 'z');
    // The clause gets a clause-opener slot, and the final head phrase from 限り gets the closing
    // concession piece. 限り is consumed, and the predicate stays.
    setSlot(s, p, Slot::kClauseOpener, w045, k);
    setSlot(s, finalHeadPhrase(s, k), Slot::kConcession, w045Final, k);
    consumeWord(s, k);
  }
}

void patternRule046(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstSurface(s, i, {"限り", "かぎり"});
    if (!k) return;
    i = k + 1;
    // i-adjective + 限り + だ, as in 嬉しい限りだ. The rendering replaces the head text of the adjective's
    // parent, and both 限り and だ are consumed.
    if (!liveIs(s, k - 1, isIAdjective) || !isLiveBaseForm(s, k + 1, "だ")) continue;
    setHeadText(s, parentOf(s, k - 1), w046);
    consumeWord(s, k);
    consumeWord(s, k + 1);
  }
}

void patternRule047(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstSurface(s, i, {"限り", "かぎり"});
    if (!k) return;
    i = k + 1;
    // This is the 限りでは shape that rule 045 skips. All three words are consumed, and only a
    // clause-opener slot is written.
    if (!liveIs(s, k - 1, isAdnominalPredicate) || !isLiveSurface(s, k + 1, "で") || !isLiveSurface(s, k + 2, "は")) continue;
    setSlot(s, parentOf(s, k - 1), Slot::kClauseOpener, w047, k);
    for (int w = k; w <= k + 2; ++w) consumeWord(s, w);
  }
}

void patternRule048(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstSurface(s, i, {"難い", "がたい"});
    if (!k) return;
    i = k + 1;
    // Continuative verb + 難い/がたい, as in 信じがたい.
    if (!liveIs(s, k - 1, isVerbContinuative)) continue;
    setSlot(s, parentOf(s, k - 1), Slot::kNearAdverbial, w048, k);
    consumeWord(s, k);
  }
}

void patternRule049(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstSurface(s, i, {"傍ら", "かたわら"});
    if (!k) return;
    i = k + 1;
    // Two shapes are accepted: an adnominal predicate before 傍ら, or a sahen noun + の. Anything
    // else is skipped.
    if (liveIs(s, k - 1, isAdnominalPredicate)) {
      const int p = parentOf(s, k - 1);
      setSlot(s, p, Slot::kAfterSubject, w049Clause, k);
      setKind(s, p, 'z');
    } else if (isLiveSurface(s, k - 1, "の") && liveIs(s, k - 2, isSahenNoun)) {
      setSlot(s, maximalProjection(s, k - 1), Slot::kConcession, w049Sahen, k);
      consumeWord(s, k - 1);
    } else {
      continue;
    }
    // Both shapes also put w049Final on the final head phrase, and 傍ら is consumed.
    setSlot(s, finalHeadPhrase(s, k), Slot::kAfterSubject, w049Final, k);
    consumeWord(s, k);
  }
}

void patternRule050(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findLiveSurface(s, i, "がち");
    if (!k) return;
    i = k + 1;
    // After a continuative verb the slot goes on its parent; after a nominal, it goes on the
    // nominal's root.
    if (liveIs(s, k - 1, isVerbContinuative)) {
      setSlot(s, parentOf(s, k - 1), Slot::kRestriction, w050);
    } else if (liveIs(s, k - 1, isNominal)) {
      setSlot(s, rootOf(s, k - 1), Slot::kRestriction, w050);
    } else {
      continue;
    }
    consumeWord(s, k);
    // A だ right after がち is consumed too.
    if (isLiveBaseForm(s, k + 1, "だ")) consumeWord(s, k + 1);
  }
}

void patternRule051(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstSurface(s, i, {"言う", "いう", "言えば", "言ったら", "いえば", "いったら"});
    if (!k) return;
    i = k + 1;
    // The shape is alternative + か + と + verb, as in 行くかというと.
    if (!isLiveSurface(s, k - 1, "と") || !isLiveSurface(s, k - 2, "か") || !isAlternative(s, k - 3)) continue;
    setKind(s, parentOf(s, k), 'z');
    setSlot(s, maximalProjection(s, k - 2), Slot::kClauseOpener, w051, k - 1);
    // Read before the words are consumed. Only the plain いう/言う forms take a following と along.
    const bool iu = surfaceIn(s, k, {"いう", "言う"});
    // Consumes か, と and the verb; the alternative stays live.
    for (int w = k - 2; w <= k; ++w) consumeWord(s, w);
    if (iu && isLiveSurface(s, k + 1, "と")) consumeWord(s, k + 1);
  }
}

void patternRule052(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findLiveSurface(s, i, "どうか");
    if (!k) return;
    i = k + 1;
    // かどうか must follow an alternative or a base-form だ.
    if (!isLiveSurface(s, k - 1, "か") || !(isAlternative(s, k - 2) || isLiveBaseForm(s, k - 2, "だ"))) continue;
    // A following について selects the longer rendering but is not consumed.
    const bool nitsuite = isLiveSurface(s, k + 1, "について");
    setSlot(s, maximalProjection(s, k - 2), Slot::kAfterSubject, nitsuite ? w052Nitsuite : w052, k);
    consumeWord(s, k);
    // どうか and か are consumed; the slot records どうか as its source.
    consumeWord(s, k - 1);
  }
}

void patternRule053(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findLiveBaseForm(s, i, "かかる");
    if (!k) return;
    i = k + 1;
    if (!isLiveSurface(s, k - 1, "に")) continue;
    int ka = 0;
    // Accepts both かどうかにかかる and かにかかる; ka is the index of か.
    if (isLiveSurface(s, k - 2, "どうか") && isLiveSurface(s, k - 3, "か")) {
      ka = k - 3;
    } else if (isLiveSurface(s, k - 2, "か")) {
      ka = k - 2;
    }
    // The word before か must be a live verb in base or past form.
    if (!ka || !liveIs(s, ka - 1, isVerbBaseOrPast)) continue;
    setSlot(s, parentOf(s, ka - 1), Slot::kConcession, w053Clause, ka);
    setOwnRendering(s, k, w053);
    // Consumes from か up to に. かかる stays live with its own rendering.
    for (int w = ka; w < k; ++w) consumeWord(s, w);
  }
}

void patternRule054(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstBase(s, i, {"できる", "出来る"});
    if (!k) return;
    i = k + 1;
    // こと/事 + が/は + できる after an adnominal predicate.
    if (!liveSurfaceIn(s, k - 1, {"が", "は"}) || !liveSurfaceIn(s, k - 2, {"こと", "事"}) ||
        !liveIs(s, k - 3, isAdnominalPredicate)) {
      continue;
    }
    // Taken while こと is still live; m then carries every negation slot below.
    const int m = maximalProjection(s, k - 2);
    // Consumes こと, the particle and できる; the predicate's parent gets kind 'z'.
    for (int w = k - 2; w <= k; ++w) consumeWord(s, w);
    setKind(s, parentOf(s, k - 3), 'z');
    const int next = k + 1;
    // ませ + ぬ is matched by base form, which covers できません.
    if (isLiveSurface(s, next, "ませ") && isLiveBaseForm(s, next + 1, "ぬ")) {
      writeTargetSlot(s, m, Slot::kNegation, w054Not1);
      appendSlot(s, m, Slot::kNegation, w054Not2, next);
      consumeWord(s, next + 1);
    } else if (isLiveSurface(s, next, "なく") && isLiveBaseForm(s, next + 1, "なる")) {
      // Before the plain negation: なく is a form of ない.
      setSlot(s, m, Slot::kNegation, w054Become, next);
      // The past is seen either from a た-form of なる or from ました after it; either case replaces m's
      // head text.
      if (isVerbTaForm(s, next + 1) || isLiveSurface(s, next + 2, "ました")) setHeadText(s, m, w054Became);
      consumeWord(s, next + 1);
    } else if (liveBaseIn(s, next, {"ない", "ぬ", "ず"})) {
      writeTargetSlot(s, m, Slot::kNegation, w054Not1);
      appendSlot(s, m, Slot::kNegation, w054Not2, next);
    } else {
      // Positive できる gets w054Can, and continue skips the consumption below, since no negation
      // word is there.
      setSlot(s, m, Slot::kNegation, w054Can, k);
      continue;
    }
    // The negation word after できる is consumed in each of the three negative branches.
    consumeWord(s, next);
  }
}

void patternRule055(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstBase(s, i, {"毎", "ごと"});
    if (!k) return;
    i = k + 1;
    // After a nominal, the slot goes on its maximal projection. After an adnominal predicate, it
    // goes on the predicate's parent, which gets kind 'y' rather than 'z'.
    if (liveIs(s, k - 1, isNominal)) {
      setSlot(s, maximalProjection(s, k - 1), Slot::kDistributive, w055Nominal);
    } else if (liveIs(s, k - 1, isAdnominalPredicate)) {
      const int p = parentOf(s, k - 1);
      setSlot(s, p, Slot::kDistributive, w055Predicate);
      setKind(s, p, 'y');
    } else {
      continue;
    }
    consumeWord(s, k);
    // A に after 毎/ごと is consumed too.
    if (isLiveSurface(s, k + 1, "に")) consumeWord(s, k + 1);
  }
}

void patternRule056(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findLiveBaseForm(s, i, "する");
    if (!k) return;
    i = k + 1;
    // こと/事 + に/と + する after an adnominal predicate; こと, the particle and する are consumed.
    if (!liveSurfaceIn(s, k - 1, {"に", "と"}) || !liveSurfaceIn(s, k - 2, {"こと", "事"}) ||
        !liveIs(s, k - 3, isAdnominalPredicate)) {
      continue;
    }
    const int p = parentOf(s, k - 3);
    setKind(s, p, 'z');
    setSlot(s, p, Slot::kAfterSubject, w056, k - 2);
    for (int w = k - 2; w <= k; ++w) consumeWord(s, w);
  }
}

void patternRule057(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findLiveBaseForm(s, i, "そうだ");
    if (!k) return;
    i = k + 1;
    // Only an i- or na-adjective stem qualifies. Rules 058 and 059 search the same そうだ, and a そうだ
    // consumed here is no longer live for them.
    if (!liveIs(s, k - 1, isIAdjectiveStem) && !liveIs(s, k - 1, isNaAdjectiveStem)) continue;
    setSlot(s, parentOf(s, k - 1), Slot::kSeeming, w057);
    consumeWord(s, k);
  }
}

void patternRule058(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findLiveBaseForm(s, i, "そうだ");
    if (!k) return;
    i = k + 1;
    // A vowel verb's or 来る's irrealis is spelled as its continuative (食べそう, 来そう).
    const std::string_view type = inNodeRange(s, k - 1) ? s->nodes[k - 1].conjType.view() : "";
    const bool sameSpelling = liveIs(s, k - 1, isVerbIrrealis) && (type == "1" || type == "15");
    // Accepts a continuative verb, or an irrealis verb of one of the two listed conjugation types.
    if (!liveIs(s, k - 1, isVerbContinuative) && !sameSpelling) continue;
    const int p = parentOf(s, k - 1);
    setSlot(s, p, Slot::kSeeming, w058);
    // A second head text is written in addition to the seeming slot.
    setHeadText2(s, p, w058Head);
    consumeWord(s, k);
    // A なる after そうだ is consumed too.
    if (isLiveBaseForm(s, k + 1, "なる")) consumeWord(s, k + 1);
  }
}

void patternRule059(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findLiveBaseForm(s, i, "そうだ");
    if (!k) return;
    i = k + 1;
    // A base or past form before そうだ gets the hearsay reading. The slot goes on the maximal
    // projection, not the parent.
    if (!liveIs(s, k - 1, isBaseOrPastForm)) continue;
    setSlot(s, maximalProjection(s, k - 1), Slot::kClauseOpener, w059);
    consumeWord(s, k);
  }
}

void patternRule060(JcSentence* s) {
  for (int i = 1; i <= lastWord(s);) {
    const int k = findFirstBase(s, i, {"見る", "みる"});
    if (!k) return;
    i = k + 1;
    // て-form + みる: the slot goes on the て-form's parent, and みる is consumed.
    if (!liveIs(s, k - 1, isVerbTeForm)) continue;
    setSlot(s, parentOf(s, k - 1), Slot::kCopula, w060, k);
    consumeWord(s, k);
  }
}

}  // namespace jc
