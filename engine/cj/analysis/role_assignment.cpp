/*
 * Assigns grammatical roles by adding labelled links from a predicate node to the free nodes
 * around it. assignRoles is the entry point. It marks predicates, picks the main one and collects
 * the predicate-marked top nodes, attaches listed and conjunctive adverbs, and links a
 * sentence-final complement. It then assigns roles around s.govNode itself, or hands two to six
 * predicates to the predicate-linking rules. The left walk makes four passes and the right walk
 * one or two, and later labels depend on earlier links through the predicate's role counters: SUB
 * before TOP, OBJ1 before OBJ2. Every link added here goes through linkRole, which drops exact
 * repeats.
 */
#include "engine/cj/analysis/rule_probe.h"
#include "engine/cj/analysis/role_assignment.h"

#include <string>

#include "engine/cj/analysis/fixed_expressions.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/node_text.h"
#include "engine/cj/analysis/phrase_rules.h"
#include "engine/cj/analysis/predicate_linking.h"
#include "engine/cj/analysis/predicate_marks.h"
#include "engine/cj/analysis/role_words.h"
#include "engine/common/word_table.h"

namespace cj {
namespace {

using namespace role_words;

// kRegistrar registers these role-word keys with the word table when it is constructed; the
// numbers are passed on as they stand.
const WordKeySpec kWordKeys[] = {
    {kNominalAdverbs, 18, 1, 0},   {kLogicWords, 7, 1, 0},           {kFinalSkipWords, 6, 1, 1},
    {kFinalComplement, 1, 1, 1},   {kComplementWord, 1, 1, 1},       {kAdverbialAdjectiveHeads, 5, 1, 0},
    {kPlainPrepositions, 4, 1, 0}, {kPassivePrepositions, 4, 1, 0},  {kAdverbialPassives, 4, 1, 0},
    {kNumberSubjectHeads, 7, 1, 0},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// True when i has at least one of cats; an empty list gives false.
bool anyCat(const CjSentence& s, int i, std::initializer_list<std::string_view> cats) {
  for (std::string_view c : cats) {
    if (hasCat(s, i, c)) return true;
  }
  return false;
}

bool anyMSem(const CjSentence& s, int i, std::initializer_list<std::string_view> values) {
  for (std::string_view v : values) {
    if (hasMSem(s, i, v)) return true;
  }
  return false;
}

// 0 for an index that is not a node, so the counter tests below are false there.
int counter(const CjSentence& s, int i, RoleCounter c) { return isNodeIndex(s, i) ? s.nodes[i].roleCounts[c] : 0; }
bool hasSub(const CjSentence& s, int i) { return counter(s, i, kCountSub) > 0; }
bool hasObj1(const CjSentence& s, int i) { return counter(s, i, kCountObj1) > 0; }

bool catBeginsWith(const CjSentence& s, int i, char letter) {
  return isNodeIndex(s, i) && s.nodes[i].CAT[0] == letter;
}

std::string_view headText(const CjSentence& s, int i) { return nodeText(s, lexicalHead(s, i)); }

// Tests the text of i's lexical head, not i's own text; an empty head text is never listed.
bool headAmong(const CjSentence& s, int i, const char* key) {
  std::string_view t = headText(s, i);
  return !t.empty() && isListedWord(key, t);
}

std::string_view firstChildText(const CjSentence& s, int i) { return nodeText(s, firstChild(s, i)); }

// A logic word is an F conjunction of type B, a J with MSem B, or any word in the logic word list.
bool isLogicWord(const CjSentence& s, int i) {
  if (hasCat(s, i, "F") && isConj(s, i, "B")) return true;
  if (hasCat(s, i, "J") && hasMSem(s, i, "B")) return true;
  return isInWordList(logicWordList(), nodeText(s, i));
}

// A node with no head yet; 0 is never one.
bool isFree(const CjSentence& s, int i) { return isNodeIndex(s, i) && !s.nodes[i].attached; }

// The nodes after pred up to the bound (exclusive), in chain order.
template <typename Visit>
void walkRight(CjSentence& s, int pred, int bound, Visit visit) {
  // bound is excluded, and 0 as bound walks to the chain's end; attached nodes are passed over but
  // do not stop the walk.
  for (int k = nextNode(s, pred), steps = 0; k != 0 && k != bound && steps < kMaxNodes; ++steps) {
    // The successor is read before the visit, so the walk goes on the same way whatever the visit
    // does to k.
    int after = nextNode(s, k);
    if (isFree(s, k)) visit(k);
    k = after;
  }
}

// The nodes before pred down to the bound (exclusive), nearest first; visit answers false to stop.
template <typename Visit>
void walkLeft(CjSentence& s, int pred, int bound, Visit visit) {
  // With bound 0 the walk runs to the first node; the visit's false stops it, but only on a free
  // node.
  for (int k = prevNode(s, pred), steps = 0; k != 0 && k != bound && steps < kMaxNodes; ++steps) {
    int before = prevNode(s, k);
    if (isFree(s, k) && !visit(k)) return;
    k = before;
  }
}

// Lexical head of pred takes counts and measures as objects.
bool takesMeasure(const CjSentence& s, int pred) {
  // True when the head has verb C value L or its text has a listed ending; rightObjects then
  // treats counts and measures as objects instead of complements.
  int h = lexicalHead(s, pred);
  return hasVerbCVal(s, h, "L") || hasListedEnding(nodeText(s, h));
}

bool isComplementWord(const CjSentence& s, int i) { return isListedText(s, i, kComplementWord); }

// The punctuation rule shared by both right-role forms; true when the after-punctuation state is set.
bool punctuation(CjSentence& s, int k) {
  // A P that is the chain's last node goes to the governing node as PUNC, and the walk goes on
  // normally. Any other P returns true, so every later node becomes HT of pred, except a
  // chain-final one, which becomes PUNC of govNode.
  if (nextNode(s, k) == 0) {
    linkRole(s, s.govNode, k, "PUNC");
    return false;
  }
  return true;
}

// Right roles for a predicate whose head takes no object: each free node gets COMP, HT or nothing
// by category, tested in the order below.
void rightNoObject(CjSentence& s, int pred, int bound) {
  bool afterPunc = false;
  walkRight(s, pred, bound, [&](int k) {
    if (afterPunc) {
      if (nextNode(s, k) == 0) linkRole(s, s.govNode, k, "PUNC");
      else linkRole(s, pred, k, "HT");
    } else if (isComplementWord(s, k)) {
      linkRole(s, pred, k, "COMP");
      propagateDependentFeatures(s, pred, k);
    } else if (hasCat(s, k, "E")) {
    } else if (anyCat(s, k, {"Ntp", "Ntl", "UP", "UG", "U", "C"})) {
      linkRole(s, pred, k, "COMP");
    } else if (anyCat(s, k, {"YP", "KP"})) {
      linkRole(s, pred, k, "HT");
    } else if ((anyCat(s, k, {"N", "NP"}) && !hasMSem(s, k, "I")) ||
               (hasCat(s, k, "R") && anyMSem(s, k, {"A", "C", "B"}))) {
      linkRole(s, pred, k, "HT");
    } else if (anyCat(s, k, {"N", "NP"})) {
      linkRole(s, pred, k, "COMP");
    } else if (anyCat(s, k, {"LP", "IP", "DP", "F"})) {
      linkRole(s, pred, k, "COMP");
    } else if (anyCat(s, k, {"A", "AP"})) {
      // An adjective right after a verb with C value X is its complement; elsewhere it is HT.
      linkRole(s, pred, k, isNextNode(s, pred, k) && hasVerbCVal(s, pred, "X") ? "COMP" : "HT");
    } else if (hasCat(s, k, "P")) {
      afterPunc = punctuation(s, k);
    } else {
      linkRole(s, pred, k, "HT");
      propagateDependentFeatures(s, pred, k);
    }
  });
}

// Right roles for an object-taking predicate. The first walk hands out objects among nominal and
// adjectival nodes; the second walk gives complements, counts and the rest.
void rightObjects(CjSentence& s, int pred, int bound) {
  walkRight(s, pred, bound, [&](int k) {
    if (hasCat(s, k, "E") || !anyCat(s, k, {"W", "YP", "KP", "N", "NP", "R", "A", "AP"})) return;
    // Counted or measured phrases are complements, not objects.
    if (isCountedNounPhrase(s, k) || isMeasuredPhrase(s, k)) linkRole(s, pred, k, "COMP");
    else if (!hasObj1(s, pred)) linkRole(s, pred, k, "OBJ1");
    else if (headHasVerbCVal(s, pred, "2")) linkRole(s, pred, k, "OBJ2");
    else linkRole(s, pred, k, counter(s, pred, kCountObj1) == 100 ? "OBJ2" : "OBJ1");
  });
  bool afterPunc = false;
  walkRight(s, pred, bound, [&](int k) {
    if (afterPunc) {
      if (nextNode(s, k) == 0) linkRole(s, s.govNode, k, "PUNC");
      else linkRole(s, pred, k, "HT");
    } else if (isComplementWord(s, k)) {
      linkRole(s, pred, k, "COMP");
      propagateDependentFeatures(s, pred, k);
    } else if (hasCat(s, k, "E")) {
    } else if (anyCat(s, k, {"Ntl", "UP", "C"})) {
      // For a predicate that takes measures, the first such node is its object and any later one a
      // NUM; for other predicates it is a COMP.
      if (takesMeasure(s, pred)) linkRole(s, pred, k, hasObj1(s, pred) ? "NUM" : "OBJ1");
      else linkRole(s, pred, k, "COMP");
    } else if ((anyCat(s, k, {"N", "NP"}) && hasMSem(s, k, "I")) || hasCat(s, k, "Ntp")) {
      linkRole(s, pred, k, takesMeasure(s, pred) && !hasObj1(s, pred) ? "OBJ1" : "COMP");
    } else if (anyCat(s, k, {"LP", "IP", "DP", "F"})) {
      linkRole(s, pred, k, "COMP");
    } else if (anyCat(s, k, {"A", "AP"})) {
      // An adjective not right after an X verb gets no link here.
      if (isNextNode(s, pred, k) && hasVerbCVal(s, pred, "X")) linkRole(s, pred, k, "COMP");
    } else if (anyCat(s, k, {"U", "UP", "UG", "C"})) {
      linkRole(s, pred, k, takesMeasure(s, pred) && !hasObj1(s, pred) ? "OBJ1" : "NUM");
    } else if (hasCat(s, k, "P")) {
      afterPunc = punctuation(s, k);
    } else {
      // A verb-category predicate still lacking an object takes the node as OBJ1; otherwise HT.
      linkRole(s, pred, k, catBeginsWith(s, pred, 'V') && !hasObj1(s, pred) ? "OBJ1" : "HT");
    }
  });
}

// Negation of the node before a G word moves onto the G word.
void moveNegationToG(CjSentence& s, int g) {
  // Only the node directly before g is examined.
  int before = prevNode(s, g);
  if (!isNodeIndex(s, before) || !isNodeIndex(s, g)) return;
  CjFeatures& b = s.nodes[before].features;
  CjFeatures& f = s.nodes[g].features;
  // An 'm' negation becomes g's second negation, and 'N' or 'n' becomes g's 'N'; in every case the
  // node before loses its NEG.
  if (b.NEG == 'm') {
    f.NEG2 = 'N';
    b.NEG = 0;
  } else if (b.NEG == 'N' || b.NEG == 'n') {
    f.NEG = 'N';
    b.NEG = 0;
  } else if (b.NEG2 == 'N' || b.NEG2 == 'n') {
    f.NEG2 = 'N';
    b.NEG = 0;
  }
}

// Marks voice as passive ('P'); an invalid index is ignored.
void setPassive(CjSentence& s, int i) {
  if (isNodeIndex(s, i)) s.nodes[i].features.VOI = 'P';
}

// Nominal-like nodes that may be subjects of listed or adjectival predicates.
bool subjectOfListed(const CjSentence& s, int pred) { return isListedHeadWord(s, pred) || catBeginsWith(s, pred, 'A'); }

}  // namespace

// Invalid head or dependent indices add nothing.
void linkRole(CjSentence& s, int head, int dependent, std::string_view label) {
  if (!isNodeIndex(s, head) || !isNodeIndex(s, dependent)) return;
  // The same link twice would count the role twice and hand it to the transfer twice.
  for (const CjRoleLink& l : s.roleLinks) {
    if (l.head == head && l.dependent == dependent && l.label.view() == label) return;
  }
  addRoleLink(s, head, dependent, label);
}

// An empty word never matches, even when the head text is empty.
bool headIsWord(const CjSentence& s, int node, std::string_view word) {
  return !word.empty() && headText(s, node) == word;
}

bool headSecondMarkIs(const CjSentence& s, int node, char mark) {
  int h = lexicalHead(s, node);
  return isNodeIndex(s, h) && s.nodes[h].secondMark == mark;
}

bool headHasVerbCVal(const CjSentence& s, int node, std::string_view code) {
  return hasVerbCVal(s, lexicalHead(s, node), code) != 0;
}

// False for b of 0, even where a is the last node.
bool isNextNode(const CjSentence& s, int a, int b) { return b != 0 && nextNode(s, a) == b; }

// Walks forward from a, not counting a itself; true only when b lies strictly after a in the
// chain.
bool isAfter(const CjSentence& s, int a, int b) {
  if (a == 0 || b == 0) return false;
  for (int k = nextNode(s, a), steps = 0; k != 0 && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    if (k == b) return true;
  }
  return false;
}

bool isAttached(const CjSentence& s, int node) { return isNodeIndex(s, node) && s.nodes[node].attached; }

int findNominalBetween(const CjSentence& s, int a, int b) {
  // 0 when either end is 0 or b comes before a.
  if (a == 0 || b == 0 || isAfter(s, b, a)) return 0;
  for (int k = nextNode(s, a), steps = 0; k != 0 && k != b && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    // Returns the first node strictly between a and b that is a noun or noun phrase, or an R word
    // with MSem A or C, or MSem B together with SSem A.
    if (anyCat(s, k, {"N", "NP"})) return k;
    if (hasCat(s, k, "R") && (hasMSem(s, k, "A") || hasMSem(s, k, "C") || (hasMSem(s, k, "B") && hasSSem(s, k, "A"))))
      return k;
  }
  return 0;
}

// Skips F, FP and J nodes; the first other node is returned when it is nominal, else 0, so only
// adverb-like nodes may stand between.
int findFollowingNominal(const CjSentence& s, int node) {
  for (int k = nextNode(s, node), steps = 0; k != 0 && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    if (anyCat(s, k, {"FP", "F", "J"})) continue;
    return isNominalNode(s, k) ? k : 0;
  }
  return 0;
}

// Any V, VP, AP or A later in the chain is preferred; IP, LP or DP is returned only when none
// exists.
int findFollowingPredicateOrPhrase(const CjSentence& s, int node) {
  for (int k = nextNode(s, node), steps = 0; k != 0 && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    if (anyCat(s, k, {"V", "VP", "AP", "A"})) return k;
  }
  for (int k = nextNode(s, node), steps = 0; k != 0 && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    if (anyCat(s, k, {"IP", "LP", "DP"})) return k;
  }
  return 0;
}

// list must hold kMaxCollectedPredicates + 1 ints: it is ended with 0, and the count is also
// stored in s.argCount.
int collectPredicates(CjSentence& s, int* list) {
  int n = 0;
  for (int k = s.firstTop, steps = 0; isNodeIndex(s, k) && n < kMaxCollectedPredicates && steps < kMaxNodes;
       k = nextNode(s, k), ++steps) {
    char m = s.nodes[k].predicateMark;
    // Top nodes with predicate mark P or C count as predicates.
    if (m == 'P' || m == 'C') list[n++] = k;
  }
  list[n] = 0;
  s.argCount = n;
  return n;
}

// Each non-verb top node in kNominalAdverbs (ADVN) or kLogicWords (LOG) is linked under the
// nominal that follows it; nominal adverbs are tested first.
void attachListedAdverbs(CjSentence& s) {
  for (int k = s.firstTop, steps = 0; isNodeIndex(s, k) && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    if (hasCat(s, k, "V")) continue;
    const char* label = isAmongListed(s, k, kNominalAdverbs) ? "ADVN" : isAmongListed(s, k, kLogicWords) ? "LOG" : nullptr;
    if (!label) continue;
    int nominal = findFollowingNominal(s, k);
    if (nominal) linkRole(s, nominal, k, label);
  }
}

// An unattached J with MSem B (LOG) or F (ADVN) attaches to the very next node, but only when no
// predicate or phrase follows anywhere and that node is not punctuation.
void attachConjunctiveAdverbs(CjSentence& s) {
  for (int k = s.firstTop, steps = 0; isNodeIndex(s, k) && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    if (s.nodes[k].attached) continue;
    const char* label = hasCat(s, k, "J") && hasMSem(s, k, "B") ? "LOG" : hasCat(s, k, "F") ? "ADVN" : nullptr;
    if (!label) continue;
    int after = nextNode(s, k);
    if (findFollowingPredicateOrPhrase(s, k) == 0 && after != 0 && !hasCat(s, after, "P")) linkRole(s, after, k, label);
  }
}

// A head with verb C value 0 and none of 1, H or E takes no object, so its right side uses
// rightNoObject.
void assignRightRoles(CjSentence& s, int pred, int rightBound) {
  if (!isNodeIndex(s, pred)) return;
  bool noObject = headHasVerbCVal(s, pred, "0") && !headHasVerbCVal(s, pred, "1") && !headHasVerbCVal(s, pred, "H") &&
                  !headHasVerbCVal(s, pred, "E");
  if (noObject) rightNoObject(s, pred, rightBound);
  else rightObjects(s, pred, rightBound);
}

// A time word with a person, pronoun or noun before it in the clause (我每天, 公司今年): the
// clause's time, not its subject.
bool timeAfterNominal(CjSentence& s, int k, int leftBound) {
  if (!hasCat(s, k, "N") || !hasMSem(s, k, "T")) return false;
  for (int j = prevNode(s, k), steps = 0; j != 0 && j != leftBound && steps < kMaxNodes; j = prevNode(s, j), ++steps) {
    if (!isFree(s, j)) continue;
    if (anyCat(s, j, {"N", "NP", "R"}) && !hasMSem(s, j, "T") && !hasMSem(s, j, "I")) return true;
    if (!anyCat(s, j, {"F", "FP", "A", "AP", "N"})) return false;
  }
  return false;
}

// Left roles in four walks, each starting at the node nearest pred: subjects and topics, counts,
// adverbials, then time and place words.
void assignLeftRoles(CjSentence& s, int pred, int leftBound) {
  if (!isNodeIndex(s, pred)) return;
  walkLeft(s, pred, leftBound, [&](int k) {
    if (timeAfterNominal(s, k, leftBound)) {
      linkRole(s, pred, k, "ADVF");
      return true;
    }
    // The nearest nominal becomes SUB; once pred has a subject, nominals further left become TOP.
    if (anyCat(s, k, {"W", "YP", "KP"}) || (anyCat(s, k, {"N", "NP"}) && !hasMSem(s, k, "I")) ||
        (hasCat(s, k, "R") && anyMSem(s, k, {"A", "C", "B", "H"})))
      linkRole(s, pred, k, hasSub(s, pred) ? "TOP" : "SUB");
    return true;
  });
  // Counts and numbers become SUB only when pred has no subject yet and is a listed head word or
  // an adjective; otherwise ADVN.
  walkLeft(s, pred, leftBound, [&](int k) {
    if (anyCat(s, k, {"C", "S", "UP", "UG", "U"}))
      linkRole(s, pred, k, hasSub(s, pred) ? "ADVN" : subjectOfListed(s, pred) ? "SUB" : "ADVN");
    return true;
  });
  walkLeft(s, pred, leftBound, [&](int k) {
    bool propagate = true;
    if (isLogicWord(s, k)) {
      linkRole(s, pred, k, "LOG");
    } else if (anyCat(s, k, {"F", "FP", "H"})) {
      linkRole(s, pred, k, "ADVN");
    } else if (anyCat(s, k, {"A", "AP"})) {
      // Whether an adjective modifies or is the subject depends on pred's lexical head: outside
      // kAdverbialAdjectiveHeads and without MSem K, the adjective is recast as F and becomes
      // ADVN.
      int h = lexicalHead(s, pred);
      if (!isAmongListed(s, h, kAdverbialAdjectiveHeads) && !hasMSem(s, h, "K")) {
        int kh = lexicalHead(s, k);
        if (isNodeIndex(s, kh)) s.nodes[kh].CAT = "F";
        linkRole(s, pred, k, "ADVN");
      } else {
        linkRole(s, pred, k, "SUB");
        propagate = false;
      }
    } else if (anyCat(s, k, {"LP", "DP", "AS", "Y", "X"})) {
      linkRole(s, pred, k, "ADVF");
    } else if (hasCat(s, k, "IP")) {
      linkRole(s, pred, k, "ADVF");
      // A passive preposition phrase makes both pred and its lexical head passive, and its
      // features are not propagated.
      if (isListedWord(kPassivePrepositions, firstChildText(s, k))) {
        setPassive(s, pred);
        setPassive(s, lexicalHead(s, pred));
        propagate = false;
      }
    } else if (hasCat(s, k, "G")) {
      linkRole(s, pred, k, "G");
      propagateDependentFeatures(s, pred, k);
      // G dependents also take over the negation of the node just before them.
      moveNegationToG(s, k);
      return true;
    } else if (headAmong(s, pred, kNumberSubjectHeads) && anyCat(s, k, {"U", "UP", "UG", "C"})) {
      linkRole(s, pred, k, hasSub(s, pred) ? "NUM" : "SUB");
      return true;
    } else {
      // Any other category is left unlinked and the walk goes on.
      return true;
    }
    if (propagate) propagateDependentFeatures(s, pred, k);
    return true;
  });
  // Time and place nouns, and nouns with MSem I, become ADVF unless pred has no subject and is a
  // listed head word or adjective, in which case they are SUB.
  walkLeft(s, pred, leftBound, [&](int k) {
    if (anyCat(s, k, {"Ntl", "Ntp"}) || (anyCat(s, k, {"N", "NP"}) && hasMSem(s, k, "I"))) {
      linkRole(s, pred, k, hasSub(s, pred) ? "ADVF" : subjectOfListed(s, pred) ? "SUB" : "ADVF");
      propagateDependentFeatures(s, pred, k);
    }
    return true;
  });
}

// Only adverbial roles on the left of pred. Unlike assignLeftRoles, a free V or VP that matches
// none of the tests stops the walk, and any other unmatched node is skipped.
void assignLeftAdverbials(CjSentence& s, int pred, int leftBound) {
  if (!isNodeIndex(s, pred)) return;
  walkLeft(s, pred, leftBound, [&](int k) {
    if (isLogicWord(s, k)) {
      linkRole(s, pred, k, "LOG");
      return true;
    }
    if (hasCat(s, k, "G")) {
      linkRole(s, pred, k, "G");
      return true;
    }
    if (anyCat(s, k, {"F", "FP", "H"})) {
      linkRole(s, pred, k, "ADVN");
    } else if (anyCat(s, k, {"LP", "DP", "AS", "Y", "X"})) {
      linkRole(s, pred, k, "ADVF");
    } else if (hasCat(s, k, "IP")) {
      std::string_view prep = firstChildText(s, k);
      if (!prep.empty() && isListedWord(kPlainPrepositions, prep)) {
        // A plain preposition phrase counts as pred's second object; other preposition phrases are
        // adverbials, and adverbial passives make only pred passive, not its head.
        linkRole(s, pred, k, "OBJ2");
      } else {
        linkRole(s, pred, k, "ADVF");
        if (!prep.empty() && isListedWord(kAdverbialPassives, prep)) setPassive(s, pred);
      }
    } else {
      return !anyCat(s, k, {"V", "VP"});
    }
    propagateDependentFeatures(s, pred, k);
    return true;
  });
}

// Left roles are assigned before right roles; pred is returned unchanged.
int assignClauseRoles(CjSentence& s, int leftBound, int rightBound, int pred) {
  assignLeftRoles(s, pred, leftBound);
  assignRightRoles(s, pred, rightBound);
  return pred;
}

void assignRoles(CjSentence& s) {
  markPredicates(s);
  setMainPredicate(s);
  int list[kMaxCollectedPredicates + 1] = {};
  int n = collectPredicates(s, list);
  CJ_RULE(roleAssignment, attachListedAdverbs, s);
  CJ_RULE(roleAssignment, attachConjunctiveAdverbs, s);

  // The final complement is sought on the last top node, after stepping back past one final P and
  // one final skip word.
  int e = lastTopNode(s);
  if (hasCat(s, e, "P")) e = prevNode(s, e);
  if (isAmongListed(s, e, kFinalSkipWords)) e = prevNode(s, e);
  if (isListedText(s, e, kFinalComplement) && isNodeIndex(s, s.govNode)) {
    linkRole(s, s.govNode, e, "COMP");
    // The complement's features reach govNode only when govNode has no earlier tense mark.
    if (noEarlierTenseMark(s, s.govNode)) propagateDependentFeatures(s, s.govNode, e);
  }

  switch (n) {
    // With one predicate, the roles are assigned around s.govNode with no bound on either side,
    // not around list[0].
    case 1: CJ_RULE(roleAssignment, assignClauseRoles, s, 0, 0, s.govNode); break;
    case 2: CJ_RULE(predicateLinking, linkPredicates2, s, 0, 0, list[0], list[1]); break;
    case 3: CJ_RULE(predicateLinking, linkPredicates3, s, 0, 0, list[0], list[1], list[2]); break;
    case 4: CJ_RULE(predicateLinking, linkPredicates4, s, 0, 0, list[0], list[1], list[2], list[3]); break;
    case 5: CJ_RULE(predicateLinking, linkPredicates5, s, 0, 0, list[0], list[1], list[2], list[3], list[4]); break;
    case 6: CJ_RULE(predicateLinking, linkPredicates6, s, 0, 0, list[0], list[1], list[2], list[3], list[4], list[5]); break;
    // With no predicate, or more than six, no clause roles are assigned.
    default: break;
  }
}

}  // namespace cj
