/*
 * Rewrites the top-level node chain of a CjSentence: it groups nodes into introducer phrases
 * ("IP"), localizer phrases ("LP"), linker-based NPs and adverbial VPs, relabels localizer nouns
 * as "L", sets tense and predicate marks, and inserts or unlinks empty linker nodes. Rules test
 * nodes against word lists that are named by ListedKey and registered through kWordKeys. Most
 * rules walk the chain from firstTop along next links, capped at kMaxNodes steps, and resume after
 * any node they build. ruleVerbLinkerInsert adds kind 'D' linker nodes of the kind that
 * removeInsertedLinkers later unlinks.
 */
#include "engine/cj/analysis/phrase_repair.h"

#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/cj/analysis/dic_lookup.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/node_text.h"
#include "engine/cj/analysis/phrase_rules.h"
#include "engine/cj/analysis/phrase_words.h"
#include "engine/cj/analysis/predicate_marks.h"
#include "engine/cj/analysis/role_assignment.h"
#include "engine/cj/analysis/verb_continuation.h"
#include "engine/common/word_table.h"

namespace cj {
namespace {

using namespace phrase_words;
using namespace repair_words;

// Keys that name the word lists of this file; rules test a node's word against them with wordIs,
// wordIn or among.
constinit ListedKey kL3{"phraseRepair.L3"};
constinit ListedKey kD2{"phraseRepair.D2"};
constinit ListedKey kD3{"phraseRepair.D3"};
constinit ListedKey kD4{"phraseRepair.D4"};
constinit ListedKey kU1{"phraseRepair.U1"};
constinit ListedKey kU2{"phraseRepair.U2"};
constinit ListedKey kU3{"phraseRepair.U3"};
constinit ListedKey kV1{"phraseRepair.V1"};
constinit ListedKey kV2{"phraseRepair.V2"};
constinit ListedKey kV3{"phraseRepair.V3"};
constinit ListedKey kV4{"phraseRepair.V4"};
constinit ListedKey kY1{"phraseRepair.Y1"};
constinit ListedKey kY2{"phraseRepair.Y2"};
constinit ListedKey kY3{"phraseRepair.Y3"};
constinit ListedKey kZ1{"phraseRepair.Z1"};
constinit ListedKey kZ2{"phraseRepair.Z2"};
constinit ListedKey kZ3{"phraseRepair.Z3"};
constinit ListedKey kSpanGroupA{"phraseRepair.spanGroupA"};
constinit ListedKey kSpanGroupD{"phraseRepair.spanGroupD"};  // with U1
constinit ListedKey kSpanGroupE{"phraseRepair.spanGroupE"};  // with V2, V3, V4 and U3
constinit ListedKey kW1{"phraseRepair.W1"};
constinit ListedKey kW3{"phraseRepair.W3"};
constinit ListedKey kT1{"phraseRepair.T1"};
constinit ListedKey kT2{"phraseRepair.T2"};
constinit ListedKey kLocalizers{"phraseRepair.localizers"};
constinit ListedKey kLocalizerStarts{"phraseRepair.localizerStarts"};

const WordKeySpec kWordKeys[] = {
    {kL3, 1, 1, 1},         {kD2, 1, 1, 1},          {kD3, 1, 1, 1},          {kD4, 1, 1, 1},
    {kU1, 1, 2, 2},         {kU2, 1, 1, 1},          {kU3, 1, 2, 2},          {kJ1, 1, 1, 1},
    {kJ2, 1, 1, 1},         {kJ3, 1, 1, 1},          {kV1, 1, 1, 1},          {kV2, 1, 2, 2},
    {kV3, 1, 2, 2},         {kV4, 1, 1, 1},          {kY1, 1, 1, 1},          {kY2, 1, 1, 1},
    {kY3, 1, 2, 2},         {kZ1, 1, 1, 1},          {kZ2, 1, 2, 2},          {kZ3, 1, 2, 2},
    {kSpanGroupA, 4, 1, 2}, {kSpanGroupD, 1, 2, 2},  {kSpanGroupE, 8, 1, 2},  {kW1, 1, 1, 1},
    {kW3, 1, 1, 1},         {kT1, 1, 1, 1},          {kT2, 1, 1, 1},          {kLocalizers, 15, 1, 2},
    {kLocalizerStarts, 21, 1, 3},
};
// A namespace-scope object, so registration of the table runs during static initialization of this
// translation unit.
const WordKeyRegistrar kRegistrar(kWordKeys);

// True when node i's word matches any of the keys; an empty key list gives false.
bool wordIn(const CjSentence& s, int i, std::initializer_list<std::reference_wrapper<const ListedKey>> keys) {
  for (const ListedKey& k : keys) {
    if (wordIs(s, i, k)) return true;
  }
  return false;
}

// Unlike wordIs, this tests the node's text against the list through isListedWord, and a node with
// no text never matches.
bool among(const CjSentence& s, int i, const ListedKey& key) {
  std::string_view w = wordOf(s, i);
  return !w.empty() && isListedWord(key, w);
}

// Uses hasCat, so any category the node carries counts; catIn below compares catOf exactly and is
// false for an index that is not a node.
bool anyCat(const CjSentence& s, int i, std::initializer_list<std::string_view> cats) {
  for (std::string_view c : cats) {
    if (hasCat(s, i, c)) return true;
  }
  return false;
}

bool catIn(const CjSentence& s, int i, std::initializer_list<std::string_view> cats) {
  if (!isNodeIndex(s, i)) return false;
  for (std::string_view c : cats) {
    if (catOf(s, i) == c) return true;
  }
  return false;
}

// Predicate nodes carry the mark 'P' or 'C'; an index that is not a node reads as mark 0.
char markOf(const CjSentence& s, int i) { return isNodeIndex(s, i) ? s.nodes[i].predicateMark : 0; }
bool isPredicate(const CjSentence& s, int i) { return markOf(s, i) == 'P' || markOf(s, i) == 'C'; }

// Steps back one node when i is punctuation, so a span can end before a closing "P".
int backOverP(const CjSentence& s, int i) { return hasCat(s, i, "P") ? prevNode(s, i) : i; }

// From i backwards over the modifier phrases; the first other node, 0 when none.
int backOverModifiers(const CjSentence& s, int i) {
  // The step cap stops the walk on a broken chain; reaching the chain's start gives 0.
  for (int k = i, steps = 0; k != 0 && steps < kMaxNodes; k = prevNode(s, k), ++steps) {
    if (!catIn(s, k, {"F", "FP", "G", "IP", "LP", "DP"})) return k;
  }
  return 0;
}

bool isNounI(const CjSentence& s, int i) { return hasCat(s, i, "N") && hasMSem(s, i, "I"); }
bool hasNoun(const CjSentence& s, int i) { return hasNounCat(s, i); }

// A phrase over first..last with category and head; 0 when refused.
int build(CjSentence& s, int first, int last, const char* cat, int head, char subtype = 0, int rule = 0) {
  // builtnewnode can refuse with 0, and then no fields are set; callers treat 0 as "nothing
  // built".
  int p = builtnewnode(s, first, last);
  if (!p) return 0;
  CjNode& n = s.nodes[p];
  n.CAT = cat;
  n.headChild = head;
  n.subtype = subtype;
  n.ruleNumber = rule;
  return p;
}

// The introducer clause pattern after u: an "IP" over u..u1 when it matches; the new node or 0.
int introducerClause(CjSentence& s, int u) {
  // The pattern is u, a noun u1, a run of F/G/V/VP nodes, then a linker w with no following verb
  // in context; only u..u1 becomes the IP, headed by u1, and the run stays outside it.
  int u1 = nextNode(s, u), u2 = nextNode(s, u1);
  if (!hasNoun(s, u1) || !anyCat(s, u2, {"F", "G", "V", "VP"})) return 0;
  int w = nextNode(s, u2);
  while (w != 0 && anyCat(s, w, {"F", "G", "V", "VP"})) w = nextNode(s, w);
  if (!isLinker(s, w) || nextVerbInContext(s, w) != 0) return 0;
  return build(s, u, u1, "IP", u1);
}

template <typename Rule>
void walkChain(CjSentence& s, Rule rule) {
  // The rule returns the node it built or 0; the walk continues after the built node, so nodes it
  // covers are not visited again.
  for (int u = s.firstTop, steps = 0; isNodeIndex(s, u) && steps < kMaxNodes; ++steps) {
    int built = rule(u);
    u = nextNode(s, built ? built : u);
  }
}

// The walk of the Y and D introducers up to the next punctuation or predicate.
template <typename Answer>
int walkToPredicate(const CjSentence& s, int u, Answer answer) {
  // The search starts after u: at punctuation or a predicate the span ends on the last
  // non-modifier before it, a node the answer accepts ends it, and with neither the span runs to
  // the last top node, short of final punctuation.
  for (int k = nextNode(s, u), steps = 0; k != 0 && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    if (hasCat(s, k, "P") || isPredicate(s, k)) return backOverModifiers(s, prevNode(s, k));
    if (answer(k)) return k;
  }
  return backOverP(s, lastTopNode(s));
}

}  // namespace

int findIntroducerSpanEndByPredicate(const CjSentence& s, int u) {
  // The search skips u and the node after it; an "IP" or "I" ends the span just before it, a
  // predicate ends it before the modifiers that precede it.
  for (int k = nextNode(s, nextNode(s, u)), steps = 0; k != 0 && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    if (!catIn(s, k, {"IP", "I"}) && !isPredicate(s, k)) continue;
    if (!isPredicate(s, k)) return prevNode(s, k);
    return backOverModifiers(s, prevNode(s, k));
  }
  return backOverP(s, lastTopNode(s));
}

int findIntroducerSpanEnd(const CjSentence& s, int u) {
  int r = 0;
  // Overwrites r only when the predicate search finds an end, so the earlier value stays as the
  // fallback.
  auto byPredicate = [&] {
    if (int e = findIntroducerSpanEndByPredicate(s, u)) r = e;
  };
  if (among(s, u, kSpanGroupA)) {
    r = backOverP(s, lastTopNode(s));
  } else if (wordIn(s, u, {kV4, kU2, kU3})) {
    // The span runs to the first following W1 word, kept inside the span unless it is punctuation,
    // then the predicate search may shorten it.
    int w = findFollowingWord(s, u, listedWord(kW1));
    r = backOverP(s, w ? w : lastTopNode(s));
    byPredicate();
  } else if (wordIn(s, u, {kV2, kV3})) {
    int w = findFollowingWord(s, u, listedWord(kW1));
    r = backOverP(s, w ? w : lastTopNode(s));
  } else if (wordIs(s, u, kU1) || among(s, u, kSpanGroupD) || among(s, u, kSpanGroupE)) {
    r = backOverP(s, lastTopNode(s));
    const std::string& c1 = listedWord(predicate_words::kC1);
    // The predicate search is skipped when the sentence type is the C1 word, leaving the span to
    // the end of the sentence.
    if (s.sentenceType.view() != c1) byPredicate();
  } else if (wordIn(s, u, {kY1, kY3})) {
    r = walkToPredicate(s, u, [&](int k) { return hasCat(s, k, "Ntp") || isNounI(s, k); });
  } else if (wordIn(s, u, {kD, kD2})) {
    r = walkToPredicate(s, u, [&](int k) {
      int n = nextNode(s, k);
      // Either condition answers k; the second is tried when the first does not hold.
      if (hasNoun(s, k) && (hasMSem(s, k, "L") || hasMSem(s, k, "H") || hasMSem(s, k, "J")) &&
          (!hasNoun(s, n) || (!hasMSem(s, n, "L") && !hasMSem(s, n, "H"))))
        return true;
      if (hasCat(s, k, "Ntp") || isNounI(s, k)) return !hasCat(s, n, "Ntp") && !isNounI(s, n);
      return false;
    });
  } else if (wordIn(s, u, {kJ1, kJ2, kJ3})) {
    r = nextNode(s, u);
  } else {
    r = findIntroducerSpanEndByPredicate(s, u);
  }
  // When the end found is u itself, the span takes one more node, unless that node is punctuation;
  // then u is returned and callers build nothing.
  if (r != u) return r;
  int n = nextNode(s, u);
  return hasCat(s, n, "P") ? u : n;
}

int findLocalizerStart(const CjSentence& s, int x) {
  int p = prevNode(s, x);
  int b = 0;
  // b is the nearest node before p (p itself not tested) that can bound a localizer phrase: a G,
  // F, V, I, D or L node, or a J node with sense B.
  for (int k = prevNode(s, p), steps = 0; k != 0 && steps < kMaxNodes; k = prevNode(s, k), ++steps) {
    if (anyCat(s, k, {"G", "F", "V", "I", "D", "L"}) || (hasCat(s, k, "J") && hasMSem(s, k, "B"))) {
      b = k;
      break;
    }
  }
  // m is the nearest J node with sense B, searching from p itself.
  int m = 0;
  for (int k = p, steps = 0; k != 0 && steps < kMaxNodes; k = prevNode(s, k), ++steps) {
    if (hasCat(s, k, "J") && hasMSem(s, k, "B")) {
      m = k;
      break;
    }
  }
  int afterM = nextNode(s, m);
  // With no node after m, a sentence that opens with the F1 or E2 word starts the localizer phrase
  // after that word.
  if (afterM == 0 && (wordIs(s, s.firstTop, kF1) || wordIs(s, s.firstTop, predicate_words::kE2)))
    afterM = nextNode(s, s.firstTop);
  // Words in the localizer-start list begin after m; all others begin after b; either falls back
  // to firstTop.
  if (among(s, x, kLocalizerStarts)) return afterM ? afterM : s.firstTop;
  int afterB = nextNode(s, b);
  return afterB ? afterB : s.firstTop;
}

void ruleIntroducerNP(CjSentence& s) {
  walkChain(s, [&](int u) {
    int u1 = nextNode(s, u), u2 = nextNode(s, u1);
    // A D-group word followed by a noun of sense I, H or J, not itself followed by an L1–L3 word,
    // becomes the IP u..u1.
    if (!wordIn(s, u, {kD, kD2, kD3, kD4})) return 0;
    if (!hasNoun(s, u1) || !(hasMSem(s, u1, "I") || hasMSem(s, u1, "H") || hasMSem(s, u1, "J"))) return 0;
    if (wordIn(s, u2, {kL1, kL2, kL3})) return 0;
    return build(s, u, u1, "IP", u1);
  });
}

void ruleIntroducerClauseNP(CjSentence& s) {
  walkChain(s, [&](int u) { return wordIn(s, u, {kP1, kP2, kU1, kU2, kU3}) ? introducerClause(s, u) : 0; });
  // The second pass matches P1, noun, linker, noun at the end of the chain or before punctuation,
  // and builds NP rule 14 over all four nodes.
  walkChain(s, [&](int u) {
    int u1 = nextNode(s, u), u2 = nextNode(s, u1), u3 = nextNode(s, u2);
    if (!wordIs(s, u, kP1) || !hasNoun(s, u1) || !isLinker(s, u2) || !hasNoun(s, u3)) return 0;
    int after = nextNode(s, u3);
    if (after != 0 && !hasCat(s, after, "P")) return 0;
    return build(s, u, u3, "NP", u3, 'Z', 14);
  });
}

void ruleIntroducerClauseNP2(CjSentence& s) {
  walkChain(s, [&](int u) { return wordIn(s, u, {kJ1, kJ2, kJ3}) ? introducerClause(s, u) : 0; });
}

void ruleClauseIntroducers(CjSentence& s) {
  walkChain(s, [&](int u) {
    if (!wordIn(s, u, {kD3, kD4})) return 0;
    // D3/D4 noun followed by Y1/Y2 noun gives two IPs; with a Z word pair in between, three. The
    // last one built is returned so the walk resumes after it.
    int u1 = nextNode(s, u), u2 = nextNode(s, u1), u3 = nextNode(s, u2), u4 = nextNode(s, u3), u5 = nextNode(s, u4);
    if (wordIn(s, u2, {kY1, kY2})) {
      if (!build(s, u, u1, "IP", u1)) return 0;
      return build(s, u2, u3, "IP", u3);
    }
    if (wordIn(s, u2, {kZ1, kZ2, kZ3}) && wordIn(s, u4, {kY1, kY2})) {
      if (!build(s, u, u1, "IP", u1) || !build(s, u2, u3, "IP", u3)) return 0;
      return build(s, u4, u5, "IP", u5);
    }
    return 0;
  });
  walkChain(s, [&](int u) {
    // Each "I" node or V-group word starts an IP reaching to findIntroducerSpanEnd; an end of 0 or
    // u builds nothing.
    if (catOf(s, u) != "I" && !wordIn(s, u, {kV1, kV2, kV3, kV4})) return 0;
    int e = findIntroducerSpanEnd(s, u);
    if (e == 0 || e == u) return 0;
    int p = buildNodeWithEmptyBack(s, u, e);
    if (!p) return 0;
    CjNode& n = s.nodes[p];
    n.CAT = "IP";
    // Span marks: 'y' on the new phrase, 'l' on its first child and 'r' on its last.
    n.headChild = e;
    n.spanMark = 'y';
    s.nodes[u].spanMark = 'l';
    s.nodes[n.lastChild].spanMark = 'r';
    return p;
  });
}

void ruleClauseClosingLocalizers(CjSentence& s) {
  for (int x = s.firstTop, steps = 0; isNodeIndex(s, x) && steps < kMaxNodes; x = nextNode(s, x), ++steps) {
    // After the predicate, or after the object right after a verb (吃饭以后).
    const int p = prevNode(s, x);
    // A noun after a verb or adjective, or after an object that follows a verb, is retagged "L"
    // when it is a localizer or a one-character localizer start.
    const bool afterPredicate = anyCat(s, p, {"V", "A"}) || (hasCat(s, p, "N") && hasCat(s, prevNode(s, p), "V"));
    if (catOf(s, x) != "N" || !afterPredicate) continue;
    if (among(s, x, kLocalizers) || (hasChars(s, x, 1) && among(s, x, kLocalizerStarts))) s.nodes[x].CAT = "L";
  }
}

void ruleLocalizerPhrases(CjSentence& s) {
  // The walk runs backwards from the last top node, and after a build it resumes before the new
  // LP, so a phrase never covers one built later in the walk.
  for (int x = lastTopNode(s), steps = 0; isNodeIndex(s, x) && steps < kMaxNodes; ++steps) {
    const std::string_view cat = catOf(s, x);
    bool qualifies = cat != "F" && (cat == "L" || among(s, x, kLocalizers));
    // x - 1 is taken by index, not by prev link: a one-character "L" whose index neighbour is the
    // L1 word does not start a phrase.
    if (qualifies && cat == "L" && hasChars(s, x, 1) && wordIs(s, x - 1, kL1)) qualifies = false;
    // A time noun that starts a localizer phrase, right after a predicate, closes its clause (他来时).
    if (!qualifies && cat == "N" && among(s, x, kLocalizerStarts) && anyCat(s, prevNode(s, x), {"V", "VP", "A", "AP"}))
      qualifies = true;
    int start = qualifies ? findLocalizerStart(s, x) : 0;
    int p = start ? buildNodeWithEmptyFront(s, start, x) : 0;
    if (!p) {
      x = prevNode(s, x);
      continue;
    }
    CjNode& n = s.nodes[p];
    n.CAT = "LP";
    n.headChild = start;
    n.spanMark = 'y';
    s.nodes[n.firstChild].spanMark = 'l';
    s.nodes[x].spanMark = 'r';
    x = prevNode(s, p);
  }
}

int ruleLinkerWord(CjSentence& s, int k) {
  // Returns the node the caller resumes after: the new NP, or k when nothing was built; with no
  // node before k nothing is done.
  int p = prevNode(s, k), n = nextNode(s, k);
  int hn = lexicalHead(s, n), z = nextNode(s, n);
  if (p == 0) return k;
  auto nominalHead = [&] { return hasNounSense(s, hn) && !(hasVerbCat(s, n) && hasMSem(s, n, "K")); };
  if (n != 0) {
    // A noun phrase or a pronoun of sense A or C after the linker gives NP rule 1 over p..n, head
    // n.
    if (anyCat(s, n, {"Ntp", "Ntl", "N", "NP"}) || (hasCat(s, n, "R") && (hasMSem(s, n, "A") || hasMSem(s, n, "C"))))
      return build(s, p, n, "NP", n, 'Z', 1);
    // A verb before and a predicate after that closes at punctuation: the predicate is marked 'C'
    // and only p..k becomes NP rule 3.
    if (hasVerbCat(s, p) && anyCat(s, n, {"A", "AP", "V", "VP"}) && hasCat(s, z, "P")) {
      s.nodes[n].predicateMark = 'C';
      return build(s, p, k, "NP", k, 'Z', 3);
    }
    if (nominalHead() && hasCat(s, z, "P")) {
      if (isWordNode(s, n)) s.nodes[n].CAT = "N";
      return build(s, p, n, "NP", n, 'Z', 2);
    }
    if (!hasCat(s, n, "P")) {
      if (nominalHead()) return build(s, p, n, "NP", n, 'Z', 4);
      if ((hasCat(s, p, "V") || hasCat(s, p, "A")) && wordIs(s, n, kF1)) return k;
      return build(s, p, k, "NP", k, 'Z', 3);
    }
  }
  const bool pPredicative = anyCat(s, p, {"AP", "A", "VP", "V"});
  int t = findMarkedWord(s, 1);
  // With a marked word present and k being the L1 word, the marked word's topmost ancestor is
  // found; unless it is k, the last predicate after it gets tense 'B' unless a T1 or T2 word
  // follows that ancestor.
  if (t != 0 && wordIs(s, k, kL1)) {
    int top = t;
    for (int steps = 0; isNodeIndex(s, top) && s.nodes[top].parent != 0 && steps < kMaxNodes; ++steps)
      top = s.nodes[top].parent;
    if (top == k) return k;
    int predicate = 0;
    bool tWord = false;
    for (int m = nextNode(s, top), steps = 0; m != 0 && steps < kMaxNodes; m = nextNode(s, m), ++steps) {
      if (anyCat(s, m, {"V", "VP", "A", "AP"})) predicate = m;
      if (wordIn(s, m, {kT1, kT2})) tWord = true;
    }
    if (predicate != 0 && !tWord) s.nodes[predicate].features.TEN = 'B';
    return k;
  }
  int g = findMainPredicate(s, 0, 0);
  // When the main predicate has a listed head and at least one predicate counts, no NP is built
  // and only a predicative p gets tense 'b'.
  if (g != 0 && isListedHeadWord(s, g) && countPredicates(s, g, 0) > 0) {
    if (pPredicative) s.nodes[p].features.TEN = 'b';
    return k;
  }
  if (!pPredicative) return build(s, p, k, "NP", k, 'Z', 3);
  s.nodes[p].features.TEN = 'b';
  return k;
}

void applyLinkerFallback(CjSentence& s) {
  for (int k = s.firstTop, steps = 0; isNodeIndex(s, k) && steps < kMaxNodes; ++steps) {
    if (!isLinker(s, k)) {
      k = nextNode(s, k);
      continue;
    }
    int from = ruleLinkerWord(s, k);
    // A 0 from ruleLinkerWord ends the whole pass.
    if (from == 0) return;
    k = nextNode(s, from);
  }
}

void ruleVerbLinkerInsert(CjSentence& s) {
  for (int u = s.firstTop, steps = 0; isNodeIndex(s, u) && steps < kMaxNodes; ++steps) {
    int u1 = nextNode(s, u), u2 = nextNode(s, u1);
    // Needs a verb whose C value is not "0" followed by at least two nouns; e then becomes the
    // last node of the noun run.
    if (!hasCat(s, u, "V") || hasVerbCVal(s, u, "0") || !hasNoun(s, u1) || !hasNoun(s, u2)) {
      u = nextNode(s, u);
      continue;
    }
    int e = u2;
    while (hasNoun(s, nextNode(s, e))) e = nextNode(s, e);
    if (!isLinker(s, nextNode(s, e))) {
      const int verb = lexicalHead(s, u);
      int x = e, match = matchVerbContinuation(s, verb, lexicalHead(s, x));
      // Steps back from e toward u1 until the verb continuation match is 1. Example: V N1 N2 N3
      // matching 1 at N1 gives V N1 [L1] N2 N3, an empty kind 'D' linker after N1.
      while (match != 1 && x != u1) {
        x = prevNode(s, x);
        match = matchVerbContinuation(s, verb, lexicalHead(s, x));
      }
      if (x != e && match != 2) {
        int linker = insertEmptyNode(s, x, nextNode(s, x));
        if (linker) {
          CjNode& n = s.nodes[linker];
          n.kind = 'D';
          n.CAT = "E";
          n.CHI = listedWord(kL1);
        }
      }
    }
    // The walk resumes after the noun run, so its nouns are not tested as verbs.
    u = nextNode(s, e);
  }
}

void removeInsertedLinkers(CjSentence& s) {
  for (int k = s.firstTop, steps = 0; isNodeIndex(s, k) && steps < kMaxNodes; ++steps) {
    int p = prevNode(s, k), n = nextNode(s, k);
    // Nodes at either end of the chain are never unlinked; n is read before k's links are cleared
    // so the walk can go on.
    if (isWordNode(s, k) && s.nodes[k].kind == 'D' && p != 0 && n != 0) {
      s.nodes[p].next = n;
      s.nodes[n].prev = p;
      s.nodes[k].prev = 0;
      s.nodes[k].next = 0;
    }
    k = n;
  }
}

void ruleAdverbialVP(CjSentence& s) {
  for (int u = s.firstTop, steps = 0; isNodeIndex(s, u) && steps < kMaxNodes; ++steps) {
    if (!hasVerbCat(s, u) || !isLinker(s, nextNode(s, u))) {
      u = nextNode(s, u);
      continue;
    }
    int stop = 0;
    // Goes back over the modifier phrases before the verb; stop is the first other node, or 0 when
    // they reach the chain's start.
    for (int k = prevNode(s, u), n = 0; k != 0 && n < kMaxNodes; k = prevNode(s, k), ++n) {
      if (!anyCat(s, k, {"FP", "F", "G", "IP", "LP", "DP"})) {
        stop = k;
        break;
      }
    }
    assignLeftAdverbials(s, u, stop);
    int first = stop ? nextNode(s, stop) : s.firstTop;
    // A VP from the first modifier to the verb, headed by the verb, is built only when at least
    // one modifier precedes it.
    int p = first != u ? build(s, first, u, "VP", u) : 0;
    u = nextNode(s, p ? p : u);
  }
}

void ruleSenseFromWord(CjSentence& s) {
  const std::string& w3 = listedWord(kW3);
  for (int k = s.firstTop, steps = 0; isNodeIndex(s, k) && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    int h = lexicalHead(s, k);
    // A head whose text is the W3 word and that has a verb in context gets its sense from the item
    // string.
    if (!w3.empty() && nodeText(s, h) == w3 && nextVerbInContext(s, k) != 0) setSenseFromItems(s.nodes[h], "U[V]t[H]");
  }
}

}  // namespace cj
