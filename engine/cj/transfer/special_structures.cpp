/*
 * Rewrites phrases the analysis marked with a structure class: names with titles (class '1'), name
 * compounds (class '2') and numbered fixed patterns (class '3'). applySpecialStructure reads the
 * source node's class and rule number and captures the phrase's children in a Span before anything
 * is unlinked. It then hands that Span to one of three appliers. For class '3', kFixedPatterns
 * gives each pattern its function and the number of siblings that must exist. The appliers edit
 * the shared CjTransferContext in place: they unlink words, set Japanese text, prefixes,
 * particles, forms and flags, and move the phrase's head child.
 */
#include "engine/cj/transfer/special_structures.h"

#include <array>
#include <vector>

#include "engine/common/code_convert.h"
#include "engine/cj/analysis/node_text.h"
#include "engine/common/word_table.h"
#include "engine/cj/transfer/arabic_numerals.h"
#include "engine/cj/transfer/candidate_narrowing.h"
#include "engine/cj/transfer/category_codes.h"
#include "engine/cj/transfer/dependent_patterns.h"
#include "engine/cj/transfer/dictionary_lookup.h"
#include "engine/cj/transfer/frame_rule_support.h"
#include "engine/cj/transfer/particles.h"
#include "engine/cj/transfer/rule_actions.h"
#include "engine/cj/transfer/rule_watch.h"

namespace cj {
namespace {

using namespace frames;

// The analysis's negation of its A-not-A and 不A不B patterns: 不A不B negates both words.
constinit ListedKey kPatternNegation{"reduplication.B"};

// The listed keys this file reads, with their counts, handed to kRegistrar so the word table loads
// them.
const WordKeySpec kWordKeys[] = {
    {kSpecialHonorifics, 3, 1, 1},   {kSpecialPersonWord, 1, 1, 1},    {kSpecialHostWord, 1, 2, 2},
    {kSpecialMemberWords, 2, 1, 1},  {kSpecialSuffixWords, 4, 1, 1},   {kSpecialEachWord, 1, 1, 1},
    {kSpecialOneWord, 1, 1, 1},      {kSpecialQuestionWord, 1, 1, 2},  {kSpecialLittleWord, 1, 1, 2},
    {kSpecialPastWord, 1, 1, 2},     {kSpecialEachDropWords, 2, 1, 1}, {kSpecialNowWord, 1, 1, 2},
    {kSpecialSymbolWord, 1, 1, 1},   {kSpecialQuoteFollower, 1, 1, 2}, {kSpecialRedupChar, 1, 1, 1},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// The phrase's first child F, the siblings after it (s[1] = S1 ...) and its last child E, taken
// before any word is dropped.
struct Span {
  int phrase = 0, f = 0, e = 0;
  // s[0] is F and each later slot follows nextSibling; 0 ends the chain, so six slots reach at
  // most S5.
  std::array<int, 6> s{};
  // Node indices are positive, so 0 in a slot means the phrase has no such sibling.
  bool has(int k) const { return s[k] > 0; }
};

// For a phrase with children 5, 6 and 7, the result is f = 5, e = 7 and s = {5, 6, 7, 0, 0, 0}.
// When the phrase has no target node, every field but phrase stays 0, and the caller stops on f or
// e below 1.
Span spanOf(CjTransferContext& c, int phrase) {
  Span sp;
  sp.phrase = phrase;
  CjTargetNode* t = at(c, phrase);
  if (!t) return sp;
  sp.f = t->firstChild;
  sp.e = t->lastChild;
  sp.s[0] = sp.f;
  for (std::size_t k = 1; k < sp.s.size() && sp.s[k - 1] > 0; ++k) sp.s[k] = c.targets[sp.s[k - 1]].nextSibling;
  return sp;
}

// Ignores 0, so callers can pass absent Span slots without checking them.
void drop(CjTransferContext& c, int i) {
  if (i > 0) unlinkTargetNode(c, i);
}

// Ignores a non-positive index, which leaves the old head when a pattern's node is missing.
void setHead(CjTransferContext& c, int phrase, int i) {
  if (i > 0) c.targets[phrase].headChild = static_cast<std::int16_t>(i);
}

// True when the phrase heads the main predicate of a question (你去不去？) or closes it
// (我们去看电影好不好？): the question form asks it.
bool asksMainQuestion(const CjTransferContext& c, int phrase) {
  // Only question sentences qualify. A top-level phrase qualifies when its next sibling is the
  // last one and has category P. Otherwise the phrase must lie on the head chain that runs down
  // from govNode.
  if (c.sentenceType != "?" || !c.sentence) return false;
  const int mark = c.targets[phrase].nextSibling;
  if (c.sentence->nodes[phrase].parent == 0 && mark > 0 && mark < kMaxNodes && c.targets[mark].nextSibling == 0 &&
      c.sentence->nodes[mark].CAT == "P")
    return true;
  // The head-chain walk is bounded by kMaxNodes steps and stops on a missing head or a node that
  // heads itself.
  for (int k = c.govNode, steps = 0; k > 0 && k < kMaxNodes && steps < kMaxNodes; ++steps) {
    if (k == phrase) return true;
    const int h = c.sentence->nodes[k].headChild;
    if (h == k || h <= 0) break;
    k = h;
  }
  return false;
}

// Gives the node Japanese converted by copyCwToJp from its Chinese text; used where a name takes
// no dictionary translation.
void nameOf(CjTransferContext& c, int i) {
  std::string jp;
  copyCwToJp(chiOf(c, i), jp);
  setJapanese(c, i, jp);
}

// The code of a node's Japanese, or of its first candidate when it has no Japanese yet.
std::string_view codeOf(CjTransferContext& c, int i) {
  const CjTargetNode& t = c.targets[i];
  // An empty candidate list also falls back to jcat, even when that is empty.
  if (!t.japanese.empty() || t.candidates.empty()) return t.jcat.view();
  return t.candidates.front().code.view();
}

// Looks a compound up; true with the entry in list.
bool lookUp(CjTransferContext& c, const std::string& key, std::vector<CjCandidate>& list) {
  // True only when readWholeEntry returns 1 and the entry yields at least one candidate.
  return readWholeEntry(c, key, &list) == 1 && !list.empty();
}

void giveCandidates(CjTransferContext& c, int i, std::vector<CjCandidate>& list) {
  // The node's old lists are freed first, and list is moved from, so a caller that still needs its
  // first candidate must copy it beforehand.
  freeCandidateLists(c, i);
  c.targets[i].candidates = std::move(list);
}

// S1 takes the first candidate of F's list and becomes the phrase's head.
void measureToS1(CjTransferContext& c, const Span& sp, const CjCandidate& first) {
  // Needs S1; every pattern that calls this requires at least one sibling in kFixedPatterns.
  CjTargetNode& s1 = c.targets[sp.s[1]];
  s1.japanese = first.text.view();
  s1.jcat = first.code.view();
  c.targets[sp.f].ruleFlag1 = 0;
  s1.ruleFlag1 = 0;
  setHead(c, sp.phrase, sp.s[1]);
  mergeModalities(c, sp.phrase, sp.s[1]);
  s1.vform = 'y';
}

void applyNameWithTitle(CjTransferContext& c, const Span& sp, int pattern) {
  // Patterns 1 and 2 retire F and give E (さん); only pattern 1 makes E the head. Pattern 3 converts
  // both ends as names. Patterns 4 and 5 convert F as a name and translate E as a noun. Other
  // numbers change nothing.
  switch (pattern) {
    case 1:
    case 2:
      retire(c, sp.f);
      setAtt(c, sp.e, "(さん)");
      chooseTranslation(c, sp.e, 'M');
      if (pattern == 1) setHead(c, sp.phrase, sp.e);
      break;
    case 3:
      nameOf(c, sp.f);
      nameOf(c, sp.e);
      break;
    case 4:
    case 5:
      nameOf(c, sp.f);
      chooseTranslation(c, sp.e, 'N');
      break;
    default:
      break;
  }
}

// Falls back to the converted Chinese with code N0000 when no M translation exists.
void personName(CjTransferContext& c, int f) {
  chooseTranslation(c, f, 'M');
  if (c.targets[f].candidates.empty()) {
    nameOf(c, f);
    c.targets[f].jcat = "N0000";
  }
}

void applyNameCompound(CjTransferContext& c, const Span& sp, int pattern) {
  RuleWatch watch(c, "specialStructures.applyNameCompound");
  switch (pattern) {
    case 1:
      personName(c, sp.f);
      // Any other E keeps whatever it had.
      if (listed(kSpecialHonorifics, chiOf(c, sp.e))) {
        setJapanese(c, sp.e, "さん", "N0000");
      } else if (listed(kSpecialPersonWord, chiOf(c, sp.e))) {
        setJapanese(c, sp.e, "という人", "N0000");
      }
      break;
    case 2:
      personName(c, sp.f);
      chooseTranslation(c, sp.e, 'N');
      break;
    case 3:
      // This loop edits the source nodes, not the targets. A node whose first sense is a noun with
      // Z in its M_SEM becomes category N with M_SEM Z; every other node is converted as a name.
      for (int k = sp.f, steps = 0; k > 0 && steps < kMaxNodes; k = c.targets[k].nextSibling, ++steps) {
        CjNode& n = c.sentence->nodes[k];
        if (!n.senses.empty() && n.senses.front().catLetter == 'N' && n.senses.front().M_SEM.contains("Z")) {
          n.CAT = "N";
          n.features.M_SEM = "Z";
        } else {
          nameOf(c, k);
        }
      }
      break;
    case 4:
      nameOf(c, sp.f);
      retire(c, sp.e);
      break;
    case 5: {
      // Indexed by the word's position in kSpecialSuffixWords, which registers four words.
      static const char* const kSuffixes[] = {"性", "達", "者", "度(度合)"};
      if (sp.f > 0) {
        // When F's translated code is a verb, adjective or na-adjective code, F takes form 't' and
        // ruleFlag2 1; otherwise ruleFlag2 is cleared.
        if (!listed(kSpecialHostWord, chiOf(c, sp.f))) {
          chooseTranslation(c, sp.f, 'N');
          CjTargetNode& ft = c.targets[sp.f];
          ft.ruleFlag2 = 0;
          const std::string_view code = codeOf(c, sp.f);
          if (isVerbClassCode(code) || isAdjectiveCode(code) || isNaAdjectiveCode(code)) {
            ft.vform = 't';
            ft.ruleFlag2 = 1;
          }
        } else {
          setJapanese(c, sp.f, "主催");
        }
      }
      const std::string_view e = chiOf(c, sp.e);
      if (listed(kSpecialMemberWords, e)) {
        setJapanese(c, sp.e, "員");
      } else if (const int k = listedIndex(kSpecialSuffixWords, e); k >= 0 && k < 4) {
        setJapanese(c, sp.e, kSuffixes[k]);
      }
      break;
    }
    case 6:
      // Every sibling from F to the end is translated as a noun.
      for (int k = sp.f, steps = 0; k > 0 && steps < kMaxNodes; k = c.targets[k].nextSibling, ++steps) {
        chooseTranslation(c, k, 'N');
      }
      break;
    default:
      break;
  }
}


// True when needle occurs in text starting at a character boundary of the engine code.
bool containsAtBoundaryEngine(std::string_view text, std::string_view needle) {
  // An empty needle never matches. Stepping by charSizeAt tries only character starts, so a needle
  // cannot match from inside a multibyte character.
  if (needle.empty()) return false;
  for (std::size_t i = 0; i < text.size(); i += charSizeAt(text, i)) {
    if (text.compare(i, needle.size(), needle) == 0) return true;
  }
  return false;
}

bool isCountCategory(CjTransferContext& c, int i) { return catIsOneOf(c, i, {"C", "N", "U", "S"}); }

// ずつ after a count with an each word, else "a little" (すこし) before a verb.
void fixedEachOrALittle(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, e = sp.e;
  // E's word is read before E is dropped; E is dropped in every branch.
  const bool each = listed(kSpecialEachWord, chiOf(c, e));
  drop(c, e);
  if (!each) {
    if (catLetterOf(c, f) == 'V') {
      c.targets[f].prefixText = "すこし";
      chooseTranslation(c, f, 'V');
    }
  } else if (isCountCategory(c, f)) {
    // ずつ goes on the node whose index follows F, bounded by nodeCount.
    if (f + 1 <= c.nodeCount) setJapanese(c, f + 1, "ずつ");
  } else {
    // A non-count F with an each word takes form 'r' and the word after it form 'd'.
    setForm(c, f, 'r');
    setForm(c, c.targets[f].nextSibling, 'd');
  }
}

// "a little" before a verb, "very" before an adjective.
void fixedALittleOrVery(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, e = sp.e;
  const int phrase = sp.phrase;
  drop(c, f);
  // E becomes the head even when it is neither a verb nor an adjective.
  if (catLetterOf(c, e) == 'V') {
    c.targets[e].prefixText = "すこし";
    chooseTranslation(c, e, 'V');
  } else if (catLetterOf(c, e) == 'A') {
    c.targets[e].prefixText = "とても";
    chooseTranslation(c, e, 'A');
  }
  setHead(c, phrase, e);
}

// ちょっと before the first word.
void fixedAMomentBefore(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, e = sp.e, s1 = sp.s[1];
  const int phrase = sp.phrase;
  drop(c, s1);
  // E is skipped when it is F or S1, so no node is unlinked twice.
  if (e != f && e != s1) drop(c, e);
  c.targets[f].prefixText = "ちょっと";
  setHead(c, phrase, f);
}

// The word of the first and last characters.
void fixedWordOfFirstAndLastCharacters(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, e = sp.e, s1 = sp.s[1], s2 = sp.s[2], s3 = sp.s[3], s4 = sp.s[4];
  const int phrase = sp.phrase;
  std::vector<CjCandidate> list;
  // The key joins F's first character and E's last character. With no entry, nothing changes.
  // Because E is usually one of S1 to S4, it is dropped with them.
  if (!lookUp(c, std::string(firstCharOf(chiOf(c, f))) + std::string(lastCharOf(chiOf(c, e))), list)) return;
  giveCandidates(c, f, list);
  copyModalities(c, phrase, f);
  c.targets[f].ruleFlag1 = 0;
  for (int k : {s1, s2, s3, s4}) drop(c, k);
  setHead(c, phrase, f);
}

// A measure word after the numeral one.
void fixedOneMeasure(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, s1 = sp.s[1];
  // Read before anything is dropped. This node goes in every branch, even when no lookup succeeds.
  const int after = c.targets[s1].nextSibling;
  if (!listed(kSpecialOneWord, chiOf(c, f))) {
    chooseTranslation(c, f, 'C');
    // When F is not the one word, it is translated as a classifier and S1 takes its first
    // candidate.
    if (!c.targets[f].candidates.empty()) measureToS1(c, sp, c.targets[f].candidates.front());
  } else {
    std::vector<CjCandidate> list;
    const std::string s1First(firstCharOf(chiOf(c, s1)));
    // When F is the one word, F plus S1's first character is tried as a compound first. Failing
    // that, S1's first character alone is tried, and F becomes 一 joined to that entry's text, with
    // code N0000.
    if (lookUp(c, std::string(chiOf(c, f)) + s1First, list)) {
      giveCandidates(c, f, list);
      narrowCandidatesByKind(c, f, 0, 'C');
      if (!c.targets[f].candidates.empty()) measureToS1(c, sp, c.targets[f].candidates.front());
    } else if (lookUp(c, s1First, list)) {
      std::string jp = "一";
      jp += list.front().text.view();
      setJapanese(c, f, jp, "N0000");
      // Copied before giveCandidates moves the list away.
      const CjCandidate first = list.front();
      giveCandidates(c, s1, list);
      measureToS1(c, sp, first);
    }
  }
  drop(c, after);
}

// A question or "a little" word between the verb's two halves.
void fixedQuestionOrLittleBetween(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, e = sp.e, s1 = sp.s[1];
  // Needs a middle word that is not E itself.
  if (e == s1) return;
  // The middle word is read before S1 is dropped.
  const std::string_view middle = chiOf(c, s1);
  drop(c, f);
  drop(c, s1);
  chooseTranslation(c, e, 'V');
  CjTargetNode& et = c.targets[e];
  et.ruleFlag1 = 0;
  et.ruleFlag2 = 0;
  // A question word gives E か. A little word gives E すこし, tense B and ruleFlag2 1.
  if (listed(kSpecialQuestionWord, middle)) {
    et.att = "か";
  } else if (listed(kSpecialLittleWord, middle)) {
    et.prefixText = "すこし";
    et.ten = 'B';
    et.ruleFlag2 = 1;
  }
}

// か, or かどうか inside a sentence.
void fixedWhetherOrNot(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, e = sp.e, s1 = sp.s[1];
  const int phrase = sp.phrase;
  drop(c, s1);
  if (e != f && e != s1) drop(c, e);
  chooseTranslation(c, f, catLetterOf(c, f));
  c.targets[f].ruleFlag1 = 0;
  c.targets[f].ruleFlag2 = 0;
  // Before a verb phrase of its own (想不想去, 能不能来) the question closes after that phrase, where
  // the first verb may stand only as an ending (行きたいか).
  const int next = c.targets[phrase].nextSibling, parent = c.targets[phrase].parent;
  const char nextLetter = next > 0 ? catLetterOf(c, next) : 0;
  // Applies only when the phrase opens its parent, a verb follows it, and the parent has no
  // particle yet. Otherwise F takes the particle.
  if (nextLetter == 'V' && parent > 0 && c.targets[phrase].prevSibling == 0 && c.targets[parent].att.empty()) {
    c.targets[parent].att = asksMainQuestion(c, parent) ? "か" : "かどうか";
    return;
  }
  // For 你去不去？ the phrase heads the main question, so F takes か; inside a sentence it takes かどうか.
  c.targets[f].att = asksMainQuestion(c, phrase) ? "か" : "かどうか";
}

// 何回も before the verb.
void fixedTimesOver(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, s1 = sp.s[1], s2 = sp.s[2], s3 = sp.s[3];
  const int phrase = sp.phrase;
  // Absent slots are 0 and drop ignores them.
  for (int k : {s1, s2, s3}) drop(c, k);
  chooseTranslation(c, f, 'V');
  c.targets[f].prefixText = "何回も";
  c.targets[f].ruleFlag1 = 0;
  c.targets[f].ruleFlag2 = 1;
  setHead(c, phrase, f);
}

// あっちもこっちも before the verb.
void fixedHereAndThere(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, s1 = sp.s[1], s2 = sp.s[2], s3 = sp.s[3];
  const int phrase = sp.phrase;
  // F, S2 and S3 go, and S1 stays as the verb; patterns 9 and 10 share this.
  for (int k : {f, s2, s3}) drop(c, k);
  chooseTranslation(c, s1, 'V');
  c.targets[s1].ruleFlag1 = 0;
  c.targets[s1].ruleFlag2 = 0;
  c.targets[s1].prefixText = "あっちもこっちも";
  setHead(c, phrase, s1);
}

// あちこち before the verb.
void fixedHereAndThereBefore(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, s1 = sp.s[1], s2 = sp.s[2], s3 = sp.s[3];
  const int phrase = sp.phrase;
  c.targets[f].prefixText = "あちこち";
  chooseTranslation(c, f, 'V');
  c.targets[f].ruleFlag1 = 0;
  c.targets[f].ruleFlag2 = 0;
  // Only S1 is required, so S2 and S3 may be 0 here.
  for (int k : {s1, s2, s3}) drop(c, k);
  setHead(c, phrase, f);
}

// The verb with はじめる.
void fixedBeginTo(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, e = sp.e, s1 = sp.s[1], s2 = sp.s[2];
  const int phrase = sp.phrase;
  // Needs E to lie beyond S2.
  if (e == s1 || e == s2) return;
  std::vector<CjCandidate> list;
  // When F plus S2 is one dictionary entry, F takes it as a verb. Otherwise F and S2 swap places,
  // and S2 takes the particle F gives to its argument.
  if (lookUp(c, std::string(chiOf(c, f)) + std::string(chiOf(c, s2)), list)) {
    giveCandidates(c, f, list);
    narrowCandidates(c, f, 0, 'V');
    copyModalities(c, phrase, f);
    c.targets[f].ruleFlag1 = 0;
    drop(c, s1);
    drop(c, s2);
  } else {
    swapTargetNodes(c, f, s2);
    drop(c, s1);
    chooseTranslation(c, f, 'V');
    chooseTranslation(c, s2, catLetterOf(c, s2));
    c.targets[f].ruleFlag1 = 0;
    c.targets[s2].ruleFlag1 = 0;
    c.targets[s2].att = particleForArgument(c, s2, f);
    c.targets[s2].caseOpen = 0;
  }
  c.targets[f].vform = 'y';
  // はじめる takes TI000 when F's code is transitive, ZI000 otherwise.
  setJapanese(c, e, "はじめる", isTransitiveCode(codeOf(c, f)) ? "TI000" : "ZI000");
  c.targets[e].ruleFlag1 = 0;
  setHead(c, phrase, e);
  mergeModalities(c, phrase, e);
}

// The word of the first and last words.
void fixedWordOfFirstAndLast(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, e = sp.e, s1 = sp.s[1], s2 = sp.s[2], s3 = sp.s[3], s4 = sp.s[4];
  const int phrase = sp.phrase;
  std::vector<CjCandidate> list;
  if (!lookUp(c, std::string(chiOf(c, f)) + std::string(chiOf(c, e)), list)) return;
  giveCandidates(c, f, list);
  copyModalities(c, phrase, f);
  // A past word in S1 gives F tense B.
  if (listed(kSpecialPastWord, chiOf(c, s1))) c.targets[f].ten = 'B';
  c.targets[f].ruleFlag1 = 0;
  for (int k : {s1, s2, s3, s4}) drop(c, k);
  setHead(c, phrase, f);
}

// ずつ after a count, else repeated forms.
void fixedEachInTurn(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, e = sp.e, s1 = sp.s[1], s2 = sp.s[2];
  const int phrase = sp.phrase;
  // E is dropped only when listed and distinct from F.
  if (listed(kSpecialEachDropWords, chiOf(c, e)) && e != f) drop(c, e);
  // Outside category F the words take forms r, r, d. In category F a count takes ずつ and loses S1
  // and S2. Any other F stays as it is.
  if (catOf(c, phrase) != "F") {
    setForm(c, f, 'r');
    setForm(c, s1, 'r');
    setForm(c, s2, 'd');
  } else if (isCountCategory(c, f)) {
    c.targets[f].att = "ずつ";
    drop(c, s1);
    drop(c, s2);
  }
}

// ながら after the first verb.
void fixedWhileDoing(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, s1 = sp.s[1], s2 = sp.s[2], s3 = sp.s[3];
  const int phrase = sp.phrase;
  // F goes; S1 takes ながら, S2 becomes a comma, and S3 becomes the head verb.
  drop(c, f);
  chooseTranslation(c, s1, 'V');
  c.targets[s1].vform = 'y';
  c.targets[s1].att = "ながら";
  setJapanese(c, s2, ",");
  chooseTranslation(c, s3, 'V');
  mergeModalities(c, phrase, s3);
  setHead(c, phrase, s3);
}

// たり…たり, or repeated adjectives.
void fixedThisAndThat(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, s1 = sp.s[1], s2 = sp.s[2], s3 = sp.s[3];
  const int phrase = sp.phrase;
  // The now word or the 不A不B negation negates both S1 and S3. S1 takes form 'd' and S3 becomes the
  // head.
  if (listed(kSpecialNowWord, chiOf(c, f)) || listed(kPatternNegation, chiOf(c, f))) {
    drop(c, f);
    drop(c, s2);
    mergeModalities(c, phrase, s3);
    c.targets[s1].vform = 'd';
    c.targets[s1].neg = 1;
    c.targets[s3].neg = 1;
    setHead(c, phrase, s3);
    return;
  }
  const char letter = catLetterOf(c, phrase);
  if (letter == 'V') {
    drop(c, f);
    drop(c, s2);
    chooseTranslation(c, s1, 'V');
    chooseTranslation(c, s3, 'V');
    applyBttItem(c, s1, "たり,");
    applyBttItem(c, s3, "たり");
    const char form = c.targets[phrase].vform;
    // When the phrase's form is 'y' or 'd', S3 heads it. Otherwise a new する node is inserted after
    // S3 and heads the phrase; if addTargetNode yields no node, the head stays as it was.
    if (form == 'y' || form == 'd') {
      setHead(c, phrase, s3);
      c.targets[s3].ruleFlag2 = 0;
    } else if (const int n = addTargetNode(c); n > 0) {
      insertTargetNode(c, n, s3, c.targets[s3].nextSibling);
      setJapanese(c, n, "する", "SHT00");
      setHead(c, phrase, n);
    }
  } else if (letter == 'A' || letter == 'F') {
    drop(c, f);
    drop(c, s2);
    c.targets[s1].vform = 'd';
    chooseTranslation(c, s1, letter);
    chooseTranslation(c, s3, letter);
    setHead(c, phrase, s3);
  } else {
    return;
  }
  // Modalities go to whichever node now heads the phrase.
  mergeModalities(c, phrase, c.targets[phrase].headChild);
}

// か…か勝手にしろ.
void fixedWhetherOrNotAsYouLike(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, e = sp.e, s1 = sp.s[1], s2 = sp.s[2];
  const int phrase = sp.phrase;
  // Needs a word after S2. Both verbs take か, and the last one also takes 勝手にしろ and negation.
  const int last = e != s2 ? e : 0;
  if (last == 0) return;
  drop(c, f);
  drop(c, s2);
  c.targets[s1].att = "か";
  chooseTranslation(c, s1, 'V');
  c.targets[last].att = "か";
  chooseTranslation(c, last, 'V');
  c.targets[last].att.append("勝手にしろ");
  mergeModalities(c, phrase, last);
  c.targets[last].neg = 1;
  setHead(c, phrase, last);
}

// A symbol word as a classifier, と before a quote.
void fixedSymbolAndQuote(CjTransferContext& c, const Span& sp) {
  const int e = sp.e, s1 = sp.s[1];
  // The quote check reads the node whose index follows E.
  if (listed(kSpecialSymbolWord, chiOf(c, s1))) c.sentence->nodes[s1].CAT = "S";
  if (listed(kSpecialQuoteFollower, chiOf(c, e + 1))) c.targets[e].att = "と";
}

// A repeated word takes the first one's translation.
void fixedRepeatedWord(CjTransferContext& c, const Span& sp) {
  const int e = sp.e;
  const int before = c.targets[e].prevSibling;
  const int twoBefore = before > 0 ? c.targets[before].prevSibling : 0;
  const std::string_view ew = chiOf(c, e);
  const std::string& mark = listedWord(kSpecialRedupChar);
  // Needs a node two before E, and a non-empty repetition mark found in E at a character boundary.
  if (twoBefore < 1 || mark.empty() || !containsAtBoundaryEngine(ew, mark)) return;
  const std::string_view tw = chiOf(c, twoBefore);
  if (!containsAtBoundaryEngine(ew, tw)) return;
  // E copies that node's Japanese and code when it has them. Otherwise E shares its dictionary
  // reference and category, so it is translated the same way later.
  if (!c.targets[twoBefore].japanese.empty()) {
    setJapanese(c, e, c.targets[twoBefore].japanese.view(), c.targets[twoBefore].jcat.view());
  } else {
    c.sentence->nodes[e].dictionaryRef = c.sentence->nodes[twoBefore].dictionaryRef;
    c.sentence->nodes[e].CAT = c.sentence->nodes[twoBefore].CAT;
  }
  c.targets[e].ruleFlag1 = 1;
}

// ほど…となる.
void fixedTheMoreTheMore(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, s1 = sp.s[1], s2 = sp.s[2], s3 = sp.s[3];
  const int phrase = sp.phrase;
  // S1 takes form 'j'. S2 takes S1's Japanese, code and a copy of its candidates, then adds ほど. S3
  // takes the となる item and becomes the head.
  chooseTranslation(c, s1, catLetterOf(c, s1));
  CjTargetNode& a = c.targets[s1];
  CjTargetNode& b = c.targets[s2];
  a.vform = 'j';
  b.japanese = a.japanese.view();
  b.jcat = a.jcat.view();
  b.candidates.insert(b.candidates.end(), a.candidates.begin(), a.candidates.end());
  retire(c, f);
  b.att = "ほど";
  b.ruleFlag2 = 0;
  applyTonaruItem(c, s3, "0");
  mergeModalities(c, phrase, s3);
  setHead(c, phrase, s3);
}

// Digits as Arabic numerals.
void fixedArabicDigits(CjTransferContext& c, const Span& sp) {
  const int phrase = sp.phrase;
  // Converts the whole phrase.
  convertToArabic(c, phrase);
}

// かどうか on the last word.
void fixedWhetherAfter(CjTransferContext& c, const Span& sp) {
  const int e = sp.e;
  const int before = c.targets[e].prevSibling;
  // E takes かどうか, and the two words before it are retired.
  c.targets[e].att = "かどうか";
  retire(c, before);
  if (before > 0) retire(c, c.targets[before].prevSibling);
}

// ちょっと before the last word.
void fixedAMomentAfter(CjTransferContext& c, const Span& sp) {
  const int f = sp.f, e = sp.e;
  const int phrase = sp.phrase;
  const int before = c.targets[e].prevSibling;
  drop(c, before);
  // The word before E goes, and F too unless it is E or that word.
  if (f != e && f != before) drop(c, f);
  c.targets[e].prefixText = "ちょっと";
  setHead(c, phrase, e);
}

// The fixed patterns of class '3': the pattern's number, the nodes it needs (S1 = 1 ...; it stops
// when one is missing) and its function. Patterns 4, 11, 13 and 14 drop what exists of their later
// words: the analysis builds their phrases over two to four words.
struct FixedPattern {
  int number;
  // The number of siblings, S1 onward, that must exist before apply runs.
  int siblings;
  void (*apply)(CjTransferContext&, const Span&);
};
// A number absent from this table, such as 15 or 20, changes nothing.
constexpr FixedPattern kFixedPatterns[] = {
    {1, 0, fixedEachOrALittle},
    {2, 0, fixedALittleOrVery},
    {3, 1, fixedAMomentBefore},
    {4, 1, fixedWordOfFirstAndLastCharacters},
    {5, 1, fixedOneMeasure},
    {6, 1, fixedQuestionOrLittleBetween},
    {7, 1, fixedWhetherOrNot},
    {8, 3, fixedTimesOver},
    {9, 3, fixedHereAndThere},
    {10, 3, fixedHereAndThere},
    {11, 1, fixedHereAndThereBefore},
    {12, 2, fixedBeginTo},
    {13, 1, fixedWordOfFirstAndLast},
    {14, 1, fixedEachInTurn},
    {16, 3, fixedWhileDoing},
    {17, 3, fixedThisAndThat},
    {18, 2, fixedWhetherOrNotAsYouLike},
    {19, 1, fixedSymbolAndQuote},
    {21, 0, fixedRepeatedWord},
    {23, 3, fixedTheMoreTheMore},
    {32, 0, fixedArabicDigits},
    {33, 0, fixedWhetherAfter},
    {34, 0, fixedAMomentAfter},
};

void applyFixedPattern(CjTransferContext& c, const Span& sp, int pattern) {
  RuleWatch watch(c, "specialStructures.applyFixedPattern");
  for (const FixedPattern& p : kFixedPatterns) {
    if (p.number != pattern) continue;
    for (int k = 1; k <= p.siblings; ++k) {
      // A required sibling is missing, so the pattern is skipped entirely.
      if (!sp.has(k)) return;
    }
    p.apply(c, sp);
    return;
  }
}

}  // namespace

void applySpecialStructure(CjTransferContext& c, int phrase) {
  const CjNode* n = phrase > 0 ? sourceNode(c, phrase) : nullptr;
  if (!n || !c.sentence) return;
  const Span sp = spanOf(c, phrase);
  // Every applier reads F and E, so a phrase with no children stops here.
  if (sp.f < 1 || sp.e < 1) return;
  const int pattern = n->ruleNumber;
  // Class characters other than '1', '2' and '3' leave the phrase untouched.
  switch (n->structureClass) {
    case '1':
      applyNameWithTitle(c, sp, pattern);
      break;
    case '2':
      applyNameCompound(c, sp, pattern);
      break;
    case '3':
      applyFixedPattern(c, sp, pattern);
      break;
    default:
      break;
  }
}

}  // namespace cj
