/*
 * Groups spans of top-level nodes in a CjSentence into single phrase nodes: noun lists after a
 * verb, runs split by separator words, enumerations closed by an end word, noun compounds and
 * runs, and nominals joined by conjunctions. Each rule walks the top level from s.firstTop with
 * nextNode, capped at kMaxNodes steps. It builds a node over a span with builtnewnode or
 * buildWrappedNode, stamps CAT, spanMark, headChild and ruleNumber, and resumes after the built
 * node. The word lists behind wordIs and isListedWord come from the keys registered here.
 * ruleNounRuns runs ruleNounCompounds first, so compounds already stand as one node when runs are
 * gathered.
 */
#include "engine/cj/analysis/coordination.h"

#include <vector>

#include "engine/cj/analysis/node_build.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/node_text.h"
#include "engine/cj/analysis/phrase_repair.h"
#include "engine/cj/analysis/phrase_rules.h"
#include "engine/cj/analysis/phrase_words.h"
#include "engine/cj/analysis/predicate_marks.h"
#include "engine/common/word_table.h"

namespace cj {
namespace {

using phrase_words::catOf;
using phrase_words::wordIs;

constinit ListedKey kS1{"coordination.S1"};
constinit ListedKey kB1{"coordination.B1"};
constinit ListedKey kEndList{"coordination.endWords"};
constinit ListedKey kN2{"coordination.N2"};
constinit ListedKey kConjunctions{"coordination.conjunctionWords"};
constinit ListedKey kAndWords{"coordination.andWords"};

const WordKeySpec kWordKeys[] = {
    {kS1, 1, 1, 1}, {kB1, 1, 1, 1}, {kEndList, 16, 1, 1}, {kN2, 1, 2, 2}, {kConjunctions, 6, 1, 2},
    {kAndWords, 5, 1, 2},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// Looks only at the node's own M_SEM set; an index that isn't a node gives false before the set is
// touched.
bool ownMSemHas(const CjSentence& s, int i, std::string_view v) {
  return isNodeIndex(s, i) && s.nodes[i].features.M_SEM.contains(v);
}

// These are the words that split items in ruleCoordination and ruleObjectLists. isSeparator
// differs from it: it also takes a space and does not take the kS1 word.
bool coordinationSeparator(const CjSentence& s, int i) {
  return wordIs(s, i, kS1) || wordIs(s, i, kB1) || wordIs(s, i, predicate_words::kC1);
}

// Only a J-category node can qualify; after that, three shared keys or the local conjunction list
// decide.
bool isConjunctionWord(const CjSentence& s, int i) {
  if (!hasCat(s, i, "J")) return false;
  std::string_view w = nodeText(s, i);
  return wordIs(s, i, predicate_words::kR3) || wordIs(s, i, repair_words::kJ1) || wordIs(s, i, repair_words::kJ3) ||
         (!w.empty() && isListedWord(kConjunctions, w));
}

// Categories must match exactly. The marked-noun test also demands a bare "N" whose structureClass
// is '2' or whose own M_SEM holds "Z".
bool passes(const CjSentence& s, int i, ItemTest test) {
  std::string_view c = catOf(s, i);
  switch (test) {
    case kItemMarkedNoun: return c == "N" && (s.nodes[i].structureClass == '2' || ownMSemHas(s, i, "Z"));
    case kItemNominal: return c == "N" || c == "NP";
    case kItemAdjectival: return c == "A" || c == "AP";
    case kItemAdverbial: return c == "F" || c == "FP";
    case kItemVerbal: return c == "V" || c == "VP";
  }
  return false;
}

// Passes a 0 from a failed build straight through untouched, so callers can hand it a build result
// without checking.
int phrase(CjSentence& s, int p, const char* cat, char span, int rule) {
  if (!p) return 0;
  s.nodes[p].CAT = cat;
  s.nodes[p].spanMark = span;
  s.nodes[p].ruleNumber = rule;
  return p;
}

// A clause of a cut enumeration: first..last wrapped as "S" between its markers.
void clause(CjSentence& s, int first, int last) {
  int p = phrase(s, buildWrappedNode(s, first, last), "S", 'y', 8893);
  if (!p) return;
  // The wrapped node's first and last children carry the clause's edge marks, 'l' and 'r'.
  s.nodes[s.nodes[p].firstChild].spanMark = 'l';
  s.nodes[s.nodes[p].lastChild].spanMark = 'r';
}

// A compound part counts as a start only when nextVerbInContext finds no verb after it.
bool nominalStart(CjSentence& s, int i) {
  return isNominalNode(s, i) || (isCompoundPart(s, i) && nextVerbInContext(s, i) == 0);
}

// The rightmost member heads the noun phrase. Rule 6 is used for compounds and rule 7 for runs and
// joined nominals.
int noun(CjSentence& s, int first, int last, int rule) {
  int p = builtnewnode(s, first, last);
  if (!p) return 0;
  s.nodes[p].CAT = "NP";
  s.nodes[p].headChild = last;
  s.nodes[p].subtype = 'Z';
  s.nodes[p].ruleNumber = rule;
  return p;
}

}  // namespace

// Not a pure query: a kN2 word next to an Ntp, or next to an N-initial node with own M_SEM "I", is
// retyped to "N". A kN2 word counts as a part whether or not it is retyped.
bool isCompoundPart(CjSentence& s, int i) {
  if (!isNodeIndex(s, i)) return false;
  std::string_view c = catOf(s, i);
  if (c == "Ntp") return true;
  if ((c == "N" || c == "NP") && ownMSemHas(s, i, "I")) return true;
  if (!wordIs(s, i, kN2)) return false;
  auto nounBeside = [&](int k) {
    return isNodeIndex(s, k) && (catOf(s, k) == "Ntp" || (s.nodes[k].CAT[0] == 'N' && ownMSemHas(s, k, "I")));
  };
  if (nounBeside(prevNode(s, i)) || nounBeside(nextNode(s, i))) s.nodes[i].CAT = "N";
  return true;
}

bool isSeparator(const CjSentence& s, int i) {
  return wordIs(s, i, predicate_words::kC1) || wordIs(s, i, kB1) || nodeText(s, i) == " ";
}

bool isEnumerationEnd(const CjSentence& s, int i) {
  std::string_view w = nodeText(s, i);
  return !w.empty() && isListedWord(kEndList, w);
}

// For a word this is the size of its text; for a phrase it is the sum over its children, walked
// recursively.
int textLength(const CjSentence& s, int i) {
  if (!isNodeIndex(s, i)) return 0;
  if (isWordNode(s, i)) return static_cast<int>(nodeText(s, i).size());
  int sum = 0;
  for (int k = firstChild(s, i), steps = 0; k != 0 && steps < kMaxNodes; k = nextNode(s, k), ++steps)
    sum += textLength(s, k);
  return sum;
}

// True when any item, meaning a stretch between separators, is exactly one node and passes the
// test; it does not need every item to pass. Empty items (two separators side by side) are
// skipped. For "A , B C", A alone passes, while "B C" is never tested.
bool hasOneNodeItem(const CjSentence& s, int first, int last, ItemTest test) {
  int size = 0, only = 0;
  for (int k = first, steps = 0; k != 0 && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    if (isSeparator(s, k)) {
      if (size == 1 && passes(s, only, test)) return true;
      size = 0;
    } else {
      if (++size == 1) only = k;
    }
    if (k == last) break;
  }
  return size == 1 && passes(s, only, test);
}

namespace {

bool isListItem(const CjSentence& s, int i) {
  std::string_view c = catOf(s, i);
  return isWordNode(s, i) && (c == "N" || c == "NP");
}

bool isAndWord(const CjSentence& s, int i) {
  std::string_view w = nodeText(s, i);
  return isWordNode(s, i) && !w.empty() && isListedWord(kAndWords, w);
}

// The node after the list closes it: the end, a clause mark or a sentence mark.
bool closesList(const CjSentence& s, int i) {
  // A node index of 0 (the sentence's end) closes the list. So does a P-category mark, unless it
  // is one of the separators that join list items.
  return i == 0 || (hasCat(s, i, "P") && !isSeparator(s, i) && !wordIs(s, i, kS1));
}

}  // namespace

// Nouns joined by 和, 与, 跟, 及 or 以及 (and by 、 or commas before the last) as the object closing a
// clause: one noun phrase, so a list after a verb is not read as a partner of the verb.
void ruleObjectLists(CjSentence& s) {
  // Looks for noun, and-word, noun, then a closing mark.
  for (int k = s.firstTop, steps = 0; isNodeIndex(s, k) && steps < kMaxNodes; ++steps) {
    if (!isAndWord(s, k) || !isListItem(s, prevNode(s, k)) || !isListItem(s, nextNode(s, k)) ||
        !closesList(s, nextNode(s, nextNode(s, k)))) {
      k = nextNode(s, k);
      continue;
    }
    // The list extends left over pairs of noun and separator. For 苹果、香蕉和梨, k is 和 and first moves
    // from 香蕉 to 苹果.
    int first = prevNode(s, k);
    while (coordinationSeparator(s, prevNode(s, first)) && isListItem(s, prevNode(s, prevNode(s, first))))
      first = prevNode(s, prevNode(s, first));
    int before = prevNode(s, first);
    // One D-category word between the verb and the list is stepped over to find the verb.
    if (hasCat(s, before, "D") && hasCat(s, prevNode(s, before), "V")) before = prevNode(s, before);
    const int last = nextNode(s, k);
    // With no verb before it, the list is left alone and the walk jumps past its last noun.
    if (!hasCat(s, before, "V")) {
      k = nextNode(s, last);
      continue;
    }
    int p = builtnewnode(s, first, last);
    if (!p) return;
    s.nodes[p].CAT = "NP";
    s.nodes[p].spanMark = 'n';
    s.nodes[p].headChild = last;
    s.nodes[p].ruleNumber = 9888;
    k = nextNode(s, p);
  }
}

void ruleCoordination(CjSentence& s) {
  int from = s.firstTop;
  for (int pass = 0; isNodeIndex(s, from) && pass < kMaxNodes; ++pass) {
    // Each pass starts at the next separator after from; with no separator left, the rule ends.
    int x = from;
    while (x != 0 && !coordinationSeparator(s, x)) x = nextNode(s, x);
    if (x == 0) return;
    int start = prevNode(s, x);
    if (wordIs(s, start, phrase_words::kL1) || wordIs(s, start, predicate_words::kR1)) start = prevNode(s, start);
    // When the separator is the first node, the span starts at the separator itself.
    if (start == 0) start = x;
    // The first letter of the first item's category chooses the phrase category below.
    const char k = s.nodes[start].CAT[0];
    // A localiser before a comma closes a phrase of time or place (吃饭的时候，…): no list item.
    if (k == 'L') {
      from = nextNode(s, x);
      continue;
    }
    int e = nextNode(s, x);
    // e steps over each separator-and-item pair. For A，B，C, e goes from B to C. A separator at the
    // sentence's end becomes e itself.
    while (e != 0 && coordinationSeparator(s, nextNode(s, e))) {
      int sep = nextNode(s, e);
      int after = nextNode(s, sep);
      e = after ? after : sep;
      if (!after) break;
    }
    if (e == 0 || start == e) return;
    int p = builtnewnode(s, start, e);
    if (!p) return;
    CjNode& n = s.nodes[p];
    n.spanMark = 'n';
    n.headChild = e;
    n.ruleNumber = 9893;
    // For U, C, K and any other letter the rule number stays 9893, and the default case leaves CAT
    // as the build gave it.
    switch (k) {
      case 'N': case 'R': n.CAT = "NP"; n.ruleNumber = 9888; break;
      case 'V': n.CAT = "VP"; n.ruleNumber = 9892; break;
      case 'A': n.CAT = "AP"; n.ruleNumber = 9890; break;
      case 'F': n.CAT = "FP"; n.ruleNumber = 9891; break;
      case 'U': case 'C': n.CAT = "UP"; break;
      case 'K': n.CAT = "KP"; break;
      default: break;
    }
    from = nextNode(s, p);
  }
}

void ruleEnumerations(CjSentence& s) {
  bool active = false;
  int first = 0, last = 0, count = 0, lastLength = 0, sum = 0, average = 0;
  int regionStart = s.firstTop;
  for (int k = s.firstTop, steps = 0; isNodeIndex(s, k) && steps < kMaxNodes; ++steps) {
    // The next node is taken before any build, so wrapping nodes up to and including k does not
    // derail the walk.
    int after = nextNode(s, k);
    if (!active) {
      if (isSeparator(s, k)) {
        first = last = k;
        count = lastLength = sum = average = 0;
        active = true;
      }
    } else if (isSeparator(s, k)) {
      // The node before the first separator is never counted, and only the last node of each item
      // adds to the length. For X、A、B、C都: at 都, count is 2, f..l is A、B, and C is the tail.
      ++count;
      last = k;
      sum += lastLength;
      average = sum / count;
    } else if (isEnumerationEnd(s, k)) {
      // The next region starts after the last separator, and it is read before the build changes
      // the links.
      int nextRegion = nextNode(s, last);
      buildEnumeration(s, average, count, first, last, regionStart, k);
      regionStart = nextRegion;
      active = false;
    } else {
      lastLength = textLength(s, k);
    }
    k = after;
  }
}

void buildEnumeration(CjSentence& s, int average, int count, int firstSep, int lastSep, int regionStart, int endWord) {
  if (!isNodeIndex(s, firstSep) || !isNodeIndex(s, lastSep) || firstSep == lastSep) return;
  const int f = nextNode(s, firstSep), l = prevNode(s, lastSep);
  if (count < 2 || f == 0 || l == 0) return;
  // The item tests are tried in this order, and the first one that some single-node item passes
  // picks the category. The adjectival pick and the last fallback use buildWrappedNode.
  if (hasOneNodeItem(s, f, l, kItemMarkedNoun)) {
    phrase(s, builtnewnode(s, f, l), "NP", 'n', 8888);
  } else if (hasOneNodeItem(s, f, l, kItemNominal)) {
    phrase(s, builtnewnode(s, f, l), "NP", 'n', 8889);
  } else if (hasOneNodeItem(s, f, l, kItemAdjectival)) {
    phrase(s, buildWrappedNode(s, f, l), "AP", 'n', 8890);
  } else if (hasOneNodeItem(s, f, l, kItemAdverbial)) {
    phrase(s, builtnewnode(s, f, l), "FP", 'n', 8891);
  } else if (hasOneNodeItem(s, f, l, kItemVerbal)) {
    phrase(s, builtnewnode(s, f, l), "VP", 'n', 8892);
  } else if (average >= 2) {
    // The clause bounds are read before anything is wrapped.
    std::vector<std::pair<int, int>> spans;
    if (isNodeIndex(s, regionStart)) spans.emplace_back(regionStart, firstSep);
    int itemStart = f;
    for (int k = f, steps = 0; k != 0 && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
      if (isSeparator(s, k)) {
        spans.emplace_back(itemStart, k);
        itemStart = nextNode(s, k);
      }
      if (k == lastSep) break;
    }
    int tail = nextNode(s, lastSep);
    if (tail != 0 && isNodeIndex(s, endWord)) spans.emplace_back(tail, endWord);
    for (auto [a, b] : spans) clause(s, a, b);
  } else {
    // Short, untyped items are still wrapped as one noun phrase.
    phrase(s, buildWrappedNode(s, f, l), "NP", 'n', 8888);
  }
}

void ruleNounCompounds(CjSentence& s) {
  for (int u = s.firstTop, steps = 0; isNodeIndex(s, u) && steps < kMaxNodes; ++steps) {
    if (!isCompoundPart(s, u)) {
      u = nextNode(s, u);
      continue;
    }
    // Takes the longest run of compound parts. A lone part is left as it is and the walk moves
    // past it.
    int e = u;
    while (nextNode(s, e) != 0 && isCompoundPart(s, nextNode(s, e))) e = nextNode(s, e);
    int p = e != u ? noun(s, u, e, 6) : 0;
    u = nextNode(s, p ? p : e);
  }
}

void ruleNounRuns(CjSentence& s) {
  ruleNounCompounds(s);
  for (int u = s.firstTop, steps = 0; isNodeIndex(s, u) && steps < kMaxNodes; ++steps) {
    if (!nominalStart(s, u)) {
      u = nextNode(s, u);
      continue;
    }
    int first = u;
    // Adjectives and adjective phrases before the nominal join the run. For 红苹果, first is 红, last
    // is 苹果, and rule 7 builds a noun phrase headed by 苹果.
    while (prevNode(s, first) != 0 && (hasCat(s, prevNode(s, first), "A") || hasCat(s, prevNode(s, first), "AP")))
      first = prevNode(s, first);
    int last = u;
    for (int k = nextNode(s, u); k != 0; k = nextNode(s, k)) {
      bool joins = (isNominalNode(s, k) && !hasCat(s, k, "R") && !hasCat(s, k, "Ntl")) ||
                   (isCompoundPart(s, k) && nextPredicateOrPhrase(s, k) == 0);
      // A time word after a person (我每天, 老师明天), or closing the run after another noun (公司今天),
      // is the clause's time: nobody's or nothing's.
      if (joins && hasCat(s, k, "N") && hasMSem(s, k, "T") && !hasMSem(s, last, "T")) {
        const int after = nextNode(s, k);
        const bool nounAfter = after != 0 && isNominalNode(s, after) && !hasCat(s, after, "R") &&
                               !hasCat(s, after, "Ntl") && !hasMSem(s, after, "T");
        // The time word is not taken when the run so far ends in an R or H-marked node, or when no
        // plain nominal follows it.
        if (hasCat(s, last, "R") || hasMSem(s, last, "H") || !nounAfter) break;
      }
      if (!joins) break;
      last = k;
    }
    // A run that ends on a P-category node drops that node.
    if (last != first && hasCat(s, last, "P")) last = prevNode(s, last);
    int built = 0;
    if (last != first) {
      int before = prevNode(s, first);
      // No run is built right after a verb or verb phrase whose C value is "2".
      bool blocked = hasVerbCVal(s, before, "2") && (catOf(s, before) == "VP" || catOf(s, before) == "V");
      if (!blocked) built = noun(s, first, last, 7);
    }
    u = nextNode(s, built ? built : last);
  }
}

void ruleCoordinatedNominals(CjSentence& s) {
  // A nominal, then a conjunction, then a nominal joins them. Each further conjunction and nominal
  // moves last on, and the next other node builds first..last.
  enum { kWaiting, kJoined, kConjunction } state = kWaiting;
  int first = 0, last = 0;
  for (int k = s.firstTop, steps = 0; isNodeIndex(s, k) && steps < kMaxNodes; ++steps) {
    int after = nextNode(s, k);
    switch (state) {
      case kWaiting:
        if (nominalStart(s, k)) {
          first = k;
          state = kJoined;
        }
        break;
      case kJoined:
        if (isConjunctionWord(s, k)) {
          state = kConjunction;
        } else if (first && last) {
          noun(s, first, last, 7);
          first = last = 0;
        } else {
          first = last = 0;
          state = kWaiting;
        }
        break;
      case kConjunction:
        if (nominalStart(s, k)) {
          last = k;
          state = kJoined;
        } else {
          first = last = 0;
          state = kWaiting;
        }
        break;
    }
    k = after;
  }
  // A joined list that reaches the sentence's end is built here, after the walk.
  if (first && last) noun(s, first, last, 7);
}

}  // namespace cj
