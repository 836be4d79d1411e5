/*
 * Inflects a node's Japanese text, or each of its candidate texts, for the node's form letter
 * (vform) and modality flags. generatePredicate first lets a の-joined word take a RETAI rendering,
 * gives a few listed words a set rendering, and may re-choose candidates for adverbial adjectives.
 * It then passes each text and code to conjugate. conjugate picks a conjugator by category code
 * (verb class, adjective, na-adjective, noun, or any other code), and each of these branches again
 * on the form letter. Text and code are edited in place, so later tests see the code an earlier
 * step wrote, and the modality block passed in is the target node itself.
 */
#include "engine/cj/transfer/predicate_generation.h"

#include "engine/common/word_table.h"
#include "engine/cj/transfer/adjective_conjugation.h"
#include "engine/cj/transfer/attributive_particle.h"
#include "engine/cj/transfer/category_codes.h"
#include "engine/cj/transfer/dictionary_lookup.h"
#include "engine/cj/transfer/jp_text.h"
#include "engine/cj/transfer/kanji_tests.h"
#include "engine/cj/transfer/rule_entry_points.h"
#include "engine/cj/transfer/verb_conjugation.h"
#include "engine/cj/transfer/rule_watch.h"

namespace cj {

namespace {
// Keys read here, held so that each is looked up once.
constinit ListedKey kPredicateGenerationNumeralLinkWordsKey{"predicateGeneration.numeralLinkWords"};
constinit ListedKey kPredicateGenerationLetterLinkWordsKey{"predicateGeneration.letterLinkWords"};
constinit ListedKey kPredicateGenerationMuchWordsKey{"predicateGeneration.muchWords"};
constinit ListedKey kPredicateGenerationLittleWordsKey{"predicateGeneration.littleWords"};
constinit ListedKey kPredicateGenerationManyWordsKey{"predicateGeneration.manyWords"};
constinit ListedKey kPredicateGenerationFewWordsKey{"predicateGeneration.fewWords"};
constinit ListedKey kPredicateGenerationSomeWordKey{"predicateGeneration.someWord"};
constinit ListedKey kPredicateGenerationWhatKindWordKey{"predicateGeneration.whatKindWord"};
constinit ListedKey kPredicateGenerationHonorificWordsKey{"predicateGeneration.honorificWords"};
}  // namespace
namespace {

// Each key declared above is registered here once; the trailing comments give the Japanese that a
// listed word yields in this file.
const WordKeySpec kWordKeys[] = {
    {"predicateGeneration.manyWords", 4, 1, 0},       // "多くの"
    {"predicateGeneration.fewWords", 3, 1, 0},        // "少しの"
    {"predicateGeneration.someWord", 1, 1, 0},        // "ある"
    {"predicateGeneration.whatKindWord", 1, 1, 0},    // "どんな"
    {"predicateGeneration.honorificWords", 4, 1, 0},  // "さん" after a person name
    {"predicateGeneration.muchWords", 4, 1, 0},       // "多い"
    {"predicateGeneration.littleWords", 2, 1, 0},     // "少ない"
    {"predicateGeneration.numeralLinkWords", 2, 1, 1},
    {"predicateGeneration.letterLinkWords", 2, 1, 1},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// Only an adjective-code test: na-adjective and noun codes are not copula-like here.
bool isCopulaLike(std::string_view code) { return isAdjectiveCode(code); }

// False when the context has no role-link list; otherwise true if node is the head or the
// dependent of any link.
bool hasAnyRoleLink(CjTransferContext& c, int node) {
  if (!c.roleLinks) return false;
  for (const CjRoleLink& l : *c.roleLinks) {
    if (l.head == node || l.dependent == node) return true;
  }
  return false;
}

// The te/ta forms end in "た" or "だ".
bool endsInPast(std::string_view text) { return textEndsWith(text, "た") || textEndsWith(text, "だ"); }

// Only m.neg counts here, not neg1. Switching the code to KYOSI makes later noun tests on the code
// fail, e.g. 学生 becomes 学生でない and is no longer treated as a noun.
void nominalNeg(std::string& text, std::string& code, const CjModalities& m) {
  if (m.neg && isNounCode(code)) {
    text += "でない";
    code = "KYOSI";
  }
}

// A node that already has Japanese text only gets the plain noun negation. Otherwise a noun may
// become a する verb with a voice step, then be negated and run through the z form steps.
void conjugateNominal(CjTransferContext& c, int node, std::string& text, std::string& code, CjModalities& m) {
  CjTargetNode& t = c.targets[node];
  if (!t.japanese.empty()) {
    nominalNeg(text, code, m);
    return;
  }
  // The order sets priority: causative, then passive, potential and desiderative. The break means
  // that only the first flag that is set applies, after the noun has become a する verb coded SHT00.
  const char* flags[] = {&m.shiyi, &m.voi, &m.neng, &m.yuanyi};
  void (*steps[])(std::string&, std::string&) = {appendCausative, appendPassive, appendPotential,
                                                  appendDesiderative};
  for (int k = 0; k < 4; ++k) {
    if (!*flags[k]) continue;
    text += "をする";
    code = "SHT00";
    steps[k](text, code);
    break;
  }
  // The negation follows the code as it now stands. A noun takes でない. A verb takes negateVerb for
  // neg, or appendNotYet when only neg1 is set. Na-adjectives and adjectives respond to neg alone.
  if (m.neg || m.neg1) {
    if (isNounCode(code)) {
      text += "でない";
      code = "KYOSI";
    } else if (isVerbClassCode(code)) {
      if (m.neg) negateVerb(text, code);
      else appendNotYet(text, code);
    } else if (m.neg && isNaAdjectiveCode(code)) {
      conjugateCopula('y', text, '2');
      text += "はない";
      code = "KYOSI";
    } else if (m.neg && isAdjectiveCode(code)) {
      conjugateIAdjective('y', text, '1');
      text += "ない";
    }
  }
  // A source of category A or V that is still coded as a noun, in form z, takes だ and code KYODO
  // before the form steps, so those steps work on a copula. This path returns without
  // translateDeterminer.
  char cat = slotNode(c, node).CAT[0];
  if ((cat == 'A' || cat == 'V') && isNounCode(code) && t.vform == 'z') {
    text += "だ";
    code = "KYODO";
    applyFormSteps('z', text, code, m);
    return;
  }
  applyFormSteps('z', text, code, m);
  // translateDeterminer runs only if the code is still a noun after the form steps.
  if (isNounCode(code)) translateDeterminer(c, node);
}

// Continuing form. A noun from an A or V source links with で; an adjective code goes through
// predicateTeForm; any other code keeps its text.
void conjugateNominalContinuing(CjTransferContext& c, int node, std::string& text, std::string& code,
                                CjModalities& m) {
  nominalNeg(text, code, m);
  char cat = slotNode(c, node).CAT[0];
  if ((cat == 'A' || cat == 'V') && isNounCode(code)) text += "で";
  else if (isCopulaLike(code)) predicateTeForm(text, code);
}

// Attributive form. Adjective codes take the t form steps. A noun gets a joining particle unless
// it already has one: a U node joins only before a listed numeral link word, and a W node only
// before a listed letter link word.
void conjugateNominalAttributive(CjTransferContext& c, int node, std::string& text, std::string& code,
                                 CjModalities& m) {
  nominalNeg(text, code, m);
  if (isCopulaLike(code)) {
    applyFormSteps('t', text, code, m);
    return;
  }
  if (!isNounCode(code)) return;
  CjTargetNode& t = c.targets[node];
  char cat = slotNode(c, node).CAT[0];
  int next = t.nextSibling;
  std::string_view nextChi = next ? slotNode(c, next).CHI.view() : std::string_view{};
  if (cat == 'U' && !tallied(next && isListedWord(kPredicateGenerationNumeralLinkWordsKey, nextChi),
                             "predicateGeneration.conjugateNominalAttributive"))
    return;
  if (cat == 'W' && !tallied(next && isListedWord(kPredicateGenerationLetterLinkWordsKey, nextChi),
                             "predicateGeneration.conjugateNominalAttributive"))
    return;
  const CjTargetNode* n = next ? &c.targets[next] : nullptr;
  // No second の is added when att is already の, or when the next node opens with の or is itself a
  // bare の. An N node then lets chooseAttributiveParticle decide, and any other node takes の
  // directly.
  if (t.att == "の") return;
  if (t.att.empty() && n && n->prefixText == "の") return;
  if (t.att.empty() && n && n->prefixText.empty() && n->japanese == "の") return;
  if (cat == 'N') chooseAttributiveParticle(c, node);
  else text += "の";
}

// Adverbial form. Adjective codes take the y form steps. Among nouns only code NJN00 gets に; other
// codes keep their text.
void conjugateNominalAdverbial(std::string& text, std::string& code, CjModalities& m) {
  nominalNeg(text, code, m);
  if (isCopulaLike(code)) applyFormSteps('y', text, code, m);
  else if (code == "NJN00") text += "に";
}

// Form letters of the verb, adjective and na-adjective members.
bool isMemberLetter(char f) {
  switch (f) {
    case 'r': case 'z': case 'j': case 'l': case 'd': case 'm': case 't': case 'y': case 'Y': case 'i': case '?':
      return true;
    default: return false;
  }
}

// W and w build the stem with variant 1 or 2. N, n and E turn the verb into a noun coded N0000. A
// suru verb that is the root and takes part in no role link has a set number of bytes cut from its
// end, or has を turned into の first. Any other verb takes the t form plus こと. All other letters go
// to verbFormConjugator.
void conjugateVerbCode(CjTransferContext& c, int node, char f, std::string& text, std::string& code,
                       CjModalities& m) {
  if (f == 'W' || f == 'w') {
    conjugateStem('w', f == 'W' ? '1' : '2', text, verbClassOf(code));
    return;
  }
  if (f == 'N' || f == 'n' || f == 'E') {
    const CjTargetNode& t = c.targets[node];
    if (verbClassOf(code) == 's' && t.parent == 0 && !hasAnyRoleLink(c, node)) {
      if (isKanjiSuru(text)) {
        text.resize(text.size() - 4);
      } else if (isKanjiWoSuru(text)) {
        text.resize(text.size() - 6);
      } else if (!isObjectKanjiSuru(text)) {
        verbFormConjugator('t', text, code, m);
        text += "こと";
      } else {
        replaceFirst(text, "を", "の");
        text.resize(text.size() - 4);
      }
    } else {
      verbFormConjugator('t', text, code, m);
      text += "こと";
    }
    code = "N0000";
    return;
  }
  verbFormConjugator(f, text, code, m);
}

// W and w drop the last character and add くなる, coded TG000, before the stem is built (高い gives
// 高くなる). N, n and E take the t form plus こと. For z and ?, the listed much and little words are
// replaced outright by 多い or 少ない. Letters outside isMemberLetter leave the text as it is.
void conjugateCopulaLike(CjTransferContext& c, int node, char f, std::string& text, std::string& code,
                         CjModalities& m) {
  if (f == 'W' || f == 'w') {
    dropLastChar(text);
    text += "くなる";
    code = "TG000";
    conjugateStem('w', f == 'W' ? '1' : '2', text, verbClassOf(code));
    return;
  }
  if (f == 'N' || f == 'E' || f == 'n') {
    adjectiveFormConjugator('t', text, code, m);
    text += "こと";
    code = "N0000";
    return;
  }
  if (f == 'z' || f == '?') {
    std::string_view chi = slotNode(c, node).CHI.view();
    if (tallied(isListedWord(kPredicateGenerationMuchWordsKey, chi), "predicateGeneration.conjugateCopulaLike")) {
      text = "多い";
      code = "KYOSI";
    } else if (tallied(isListedWord(kPredicateGenerationLittleWordsKey, chi), "predicateGeneration.conjugateCopulaLike")) {
      text = "少ない";
      code = "KYOSI";
    }
  }
  if (isMemberLetter(f)) adjectiveFormConjugator(f, text, code, m);
}

// Na-adjective forms. W and w give …になる, as for adjectives. E gives the z form plus であること. N and n
// give the t form plus こと. ? turns a final だ into です with code DOKU0.
void conjugateKyodo(char f, std::string& text, std::string& code, CjModalities& m) {
  if (f == 'W' || f == 'w') {
    dropLastChar(text);
    text += "になる";
    code = "TG000";
    conjugateStem('w', f == 'W' ? '1' : '2', text, verbClassOf(code));
    return;
  }
  if (f == 'E') {
    naAdjectiveFormConjugator('z', text, code, m);
    // The empty branch is intended: replaceSuffix has already made 静かだ into 静かであること, and こと is
    // appended only when no だ was replaced.
    if (code == "KYODO" && replaceSuffix(text, "だ", "であること")) {
    } else {
      text += "こと";
    }
    code = "N0000";
    return;
  }
  if (f == 'N' || f == 'n') {
    naAdjectiveFormConjugator('t', text, code, m);
    text += "こと";
    code = "N0000";
    return;
  }
  if (f == '?') {
    naAdjectiveFormConjugator('z', text, code, m);
    if (replaceSuffix(text, "だ", "です")) code = "DOKU0";
    return;
  }
  if (isMemberLetter(f)) naAdjectiveFormConjugator(f, text, code, m);
}

// S replaces the whole text with だ. In E, a KYODO result ending in だ has that だ replaced, so 学生だ
// becomes 学生であること and not 学生だであること.
void conjugateNominalCode(CjTransferContext& c, int node, char f, std::string& text, std::string& code,
                          CjModalities& m) {
  switch (f) {
    case 'S':
      text = "だ";
      code = "KYODO";
      break;
    case 'N': case 'n': case 'z':
      conjugateNominal(c, node, text, code, m);
      break;
    case 'E':
      conjugateNominal(c, node, text, code, m);
      if (code == "KYODO" && replaceSuffix(text, "だ", "であること")) {
      } else {
        text += "であること";
      }
      code = "N0000";
      break;
    case 'd': conjugateNominalContinuing(c, node, text, code, m); break;
    case 't': conjugateNominalAttributive(c, node, text, code, m); break;
    case 'y': case 'Y': conjugateNominalAdverbial(text, code, m); break;
    default: break;
  }
}

// RETAI texts are never changed. GION0 and GITAI take という音, という or と by form letter. The DOKU
// codes may be negated first, then joined by letter. SEIGO takes の only in t. Any other code is
// handed to generateAdverbial in y, or takes の in t.
void conjugateOtherCode(CjTransferContext& c, int node, char f, std::string& text, std::string& code,
                        CjModalities& m) {
  if (code == "RETAI") return;
  if (code == "GION0" || code == "GITAI") {
    if (f == 'N' || f == 'n' || f == 'E') text += "という音";
    else if (f == 'z' || f == 'm' || f == 't' || f == '?') text += "という";
    else if (f == 'd' || f == 'y' || f == 'Y') text += "と";
    return;
  }
  if (code == "DOKU0" || code == "DOKU1" || code == "DOKU2") {
    // A past ending takes のではない (行った gives 行ったのではない) and any other ending takes ではない, coded KYOSI.
    // よくなった is the one text replaced by its opposite, and it keeps its code.
    if (m.neg) {
      if (text == "よくなった") {
        text = "悪くなった";
      } else {
        text += endsInPast(text) ? "のではない" : "ではない";
        code = "KYOSI";
      }
    }
    if (f == 't') {
      if (!isCopulaLike(code) && !endsInPast(text)) text += "の";
    } else if (f == 'd' || f == 'y') {
      if (isCopulaLike(code)) {
        predicateTeForm(text, code);
      } else if (!replaceSuffix(text, "た", "て")) {
        replaceSuffix(text, "だ", "で");
      }
    } else if (f == 'n') {
      if (endsInPast(text)) text += "の";
    }
    return;
  }
  if (code == "SEIGO") {
    if (f == 't') text += "の";
    return;
  }
  if (f == 'y') generateAdverbial(c, node, findGovernor(c, node));
  else if (f == 't') text += "の";
}

}  // namespace

// Returns at once when the node has no target. For t, N or n on adjective or na-adjective codes,
// or on texts ending in ている, できる, はずだ and similar, ten is set to A before dispatch. Because
// generatePredicate passes the node as m, this writes the node's own ten.
void conjugate(CjTransferContext& c, int node, char f, std::string& text, std::string& code, CjModalities& m) {
  if (!targetNode(c, node)) return;
  if ((f == 't' || f == 'N' || f == 'n') &&
      (isCopulaLike(code) || isNaAdjectiveCode(code) || textEndsWith(text, "ている") ||
       textEndsWith(text, "でいる") || textEndsWith(text, "できる") || textEndsWith(text, "べきた") ||
       textEndsWith(text, "はずだ") || textEndsWith(text, "なければならない"))) {
    m.ten = 'A';
  }
  if (isVerbClassCode(code)) conjugateVerbCode(c, node, f, text, code, m);
  else if (isCopulaLike(code)) conjugateCopulaLike(c, node, f, text, code, m);
  else if (isNaAdjectiveCode(code)) conjugateKyodo(f, text, code, m);
  else if (isNounCode(code)) conjugateNominalCode(c, node, f, text, code, m);
  else conjugateOtherCode(c, node, f, text, code, m);
}

// Only an att that starts with の counts. A node without Japanese takes the first RETAI candidate
// that has text. The の is cut from att only when the final code is RETAI: の becomes empty, and のは
// becomes は.
void takeAdnominalForm(CjTargetNode& t) {
  constexpr std::string_view kNo = "の";
  const std::string_view att = t.att.view();
  if (att.substr(0, kNo.size()) != kNo) return;
  if (t.japanese.empty()) {
    for (const CjCandidate& cand : t.candidates) {
      if (cand.code == "RETAI" && !cand.text.empty()) {
        t.japanese = cand.text.view();
        t.jcat = cand.code.view();
        break;
      }
    }
  }
  if (t.japanese.empty() || t.jcat != "RETAI") return;
  t.att = att.substr(kNo.size());
}

void generatePredicate(CjTransferContext& c, int n) {
  CjTargetNode* tp = targetNode(c, n);
  if (!tp || n < 1) return;
  CjTargetNode& t = *tp;
  takeAdnominalForm(t);
  const CjNode& src = slotNode(c, n);
  char cat = src.CAT[0];
  // Source categories P and W are inflected only in form t. A node whose ruleFlag2 is zero is left
  // untouched.
  if ((cat == 'P' || cat == 'W') && t.vform != 't') return;
  if (t.ruleFlag2 == 0) return;

  // An attributive node that is not negated, not past (ten B) and has no text yet gets a set
  // rendering from the word lists. The honorific word after a person name becomes さん. Otherwise
  // the node takes the first RETAI candidate. Each hit returns before any conjugation.
  if (t.vform == 't' && t.neg == 0 && t.ten != 'B' && t.japanese.empty()) {
    std::string_view chi = src.CHI.view();
    auto fix = [&](const char* jp, const char* code) {
      t.japanese = jp;
      t.jcat = code;
    };
    if (tallied(isListedWord(kPredicateGenerationManyWordsKey, chi), "predicateGeneration.generatePredicate")) return fix("多くの", "RETAI");
    if (tallied(isListedWord(kPredicateGenerationFewWordsKey, chi), "predicateGeneration.generatePredicate")) return fix("少しの", "RETAI");
    if (tallied(isListedWord(kPredicateGenerationSomeWordKey, chi), "predicateGeneration.generatePredicate")) return fix("ある", "RETAI");
    if (tallied(isListedWord(kPredicateGenerationWhatKindWordKey, chi), "predicateGeneration.generatePredicate")) return fix("どんな", "RETAI");
    if (isListedWord(kPredicateGenerationHonorificWordsKey, chi) && src.prev > 0 &&
        tallied(isPersonName(c, src.prev) != 0, "predicateGeneration.generatePredicate")) {
      return fix("さん", "N0000");
    }
    for (const CjCandidate& cand : t.candidates) {
      if (cand.code == "RETAI") {
        t.japanese = cand.text.view();
        t.jcat = cand.code.view();
        return;
      }
    }
  }

  // An adverbial adjective whose first candidate ends in ている is translated again with category a.
  // If that gives nothing, the source category is tried once more.
  if ((t.vform == 'Y' || t.vform == 'y') && cat == 'A' && !t.candidates.empty() &&
      textEndsWith(t.candidates.front().text.view(), "ている")) {
    freeCandidateLists(c, n);
    chooseTranslation(c, n, 'a');
    if (t.candidates.empty() && t.japanese.empty()) chooseTranslation(c, n, cat);
  }

  // Without a fixed text, every candidate is conjugated on a copy and written back in place. A
  // candidate with frame2 G becomes a question, coded DOKU0, unless att already holds か at a
  // boundary. Na-adjectives lose だ first, so 静かだ gives 静かか.
  if (t.japanese.empty()) {
    for (CjCandidate& cand : t.candidates) {
      std::string text = cand.text.str(), code = cand.code.str();
      if (cand.frame2 == 'G' && !containsAtBoundary(t.att.view(), "か")) {
        if (isVerbClassCode(code) || isCopulaLike(code)) {
          text += "か";
          code = "DOKU0";
        } else if (isNaAdjectiveCode(code)) {
          replaceSuffix(text, "だ", "");
          text += "か";
          code = "DOKU0";
        }
      }
      conjugate(c, n, t.vform, text, code, t);
      // Before a か that opens att, a KYODO text loses its final だ. A lone だ with att exactly か
      // becomes です instead.
      if (t.att.view().substr(0, 2) == "か" && code == "KYODO" &&
          textEndsWith(text, "だ")) {
        if (text == "だ" && t.att == "か") text = "です";
        else replaceSuffix(text, "だ", "");
        code = "DOKU0";
      }
      cand.text = text;
      cand.code = code;
    }
    return;
  }

  // A bare だ is coded KYODO so that conjugate and the か test below treat it as a copula.
  if (t.japanese == "だ") t.jcat = "KYODO";
  conjugate(c, n, t.vform, t.japanese, t.jcat, t);
  // With a fixed text, a final だ before an att that opens with か becomes です, coded DOKU0. The
  // exception is から, so だから stays.
  if (t.att.view().substr(0, 2) == "か" && t.jcat == "KYODO" && textEndsWith(t.japanese.view(), "だ") &&
      !(t.att == "から")) {
    std::string j = t.japanese.str();
    replaceSuffix(j, "だ", "です");
    t.japanese = j;
    t.jcat = "DOKU0";
  }
}

}  // namespace cj
