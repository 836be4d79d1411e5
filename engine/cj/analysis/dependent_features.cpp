/*
 * Moves tense, aspect, voice and negation marks within a parsed sentence.
 * propagateDependentFeatures carries an attached dependent's own marks, or marks implied by listed
 * words it is or begins with, onto the head and onto the head's lexical head, changing the second
 * only when it differs from the first. pastFromTimeWords sets past tense on leaf predicates from a
 * listed time word earlier in their clause. noEarlierTenseMark is the backward scan that lets a
 * listed past word set tense only when no earlier slot already marks one. Which words count is
 * decided by the lists behind the keys registered below.
 */
#include "engine/cj/analysis/dependent_features.h"

#include <cctype>
#include <string>

#include "engine/cj/analysis/node_build.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/node_text.h"
#include "engine/common/word_table.h"

namespace cj {
namespace {

constinit ListedKey kSkipWord{"dependentFeatures.skipWord"};
constinit ListedKey kSkipList{"dependentFeatures.skipList"};
constinit ListedKey kNegPrepChar{"dependentFeatures.negativePrepositionChar"};
constinit ListedKey kAspectPhraseWord{"dependentFeatures.aspectPhraseWord"};
constinit ListedKey kNegPhraseWord{"dependentFeatures.negativePhraseWord"};
constinit ListedKey kPastWord{"dependentFeatures.pastWord"};
constinit ListedKey kAspectBWords{"dependentFeatures.aspectBWords"};
constinit ListedKey kAspectCWords{"dependentFeatures.aspectCWords"};
constinit ListedKey kAspectNegWord{"dependentFeatures.aspectNegativeWord"};
constinit ListedKey kNegWord{"dependentFeatures.negativeWord"};
constinit ListedKey kTenseWords{"dependentFeatures.tenseWords"};
constinit ListedKey kPastTimeWords{"dependentFeatures.pastTimeWords"};

const WordKeySpec kWordKeys[] = {
    {kSkipWord, 1, 1, 1},        {kSkipList, 14, 1, 0},     {kNegPrepChar, 1, 1, 1},   {kAspectPhraseWord, 1, 2, 2},
    {kNegPhraseWord, 1, 2, 2},   {kPastWord, 1, 1, 1},      {kAspectBWords, 3, 1, 0},  {kAspectCWords, 3, 1, 0},
    {kAspectNegWord, 1, 2, 2},   {kNegWord, 1, 1, 1},       {kTenseWords, 24, 1, 0},
    {kPastTimeWords, 43, 1, 0},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// The cast to unsigned char keeps std::toupper defined for bytes above 0x7F, such as double-byte
// lead bytes.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool isBorC(char c) { return c == 'B' || c == 'C' || c == 'b' || c == 'c'; }

}  // namespace

bool noEarlierTenseMark(const CjSentence& s, int node) {
  // Walks slot indices downward from node-1 to 1, skipping ones isNodeIndex rejects; tree order
  // plays no part, so any earlier slot in the sentence counts.
  for (int k = node - 1; k >= 1; --k) {
    if (!isNodeIndex(s, k)) continue;
    if (s.nodes[k].features.TEN == 'C' || isAmongListed(s, k, kTenseWords)) return false;
  }
  return true;
}

void pastFromTimeWords(CjSentence& s) {
  auto predicate = [&](int k) {
    std::string_view cat = s.nodes[k].CAT.view();
    return cat == "V" || cat == "A";
  };
  // Only leaves (no first child) of category V or A are predicates; the kMaxNodes bound keeps v
  // inside the node array even when nodeCount is larger.
  for (int v = 1; v <= s.nodeCount && v < kMaxNodes; ++v) {
    if (s.nodes[v].firstChild != 0 || !predicate(v)) continue;
    CjFeatures& f = s.nodes[v].features;
    // A tense already set to anything but 'a' is left alone.
    if (f.TEN != 0 && f.TEN != 'a') continue;
    // The nearest time word before the predicate in its clause, with no other predicate between.
    for (int k = v - 1; k >= 1; --k) {
      if (s.nodes[k].firstChild != 0) continue;
      // A P node, another predicate or a TEN 'C' slot ends the clause, so no time word beyond it
      // is used.
      if (s.nodes[k].CAT.view() == "P" || predicate(k) || s.nodes[k].features.TEN == 'C') break;
      if (isAmongListed(s, k, kPastTimeWords)) {
        // Not the time of the clause: the object of a preposition or of a verb of comparison (比昨天,
        // 没有昨天高) or an attribute (昨天的).
        int before = k - 1, after = k + 1;
        std::string_view cat = before >= 1 ? s.nodes[before].CAT.view() : std::string_view();
        // A time word preceded by an I, V or F node, or followed before the predicate by a D node,
        // leaves the tense unset and also ends the search, so no earlier time word is tried.
        if (cat == "I" || cat == "V" || cat == "F" || (after < v && s.nodes[after].CAT.view() == "D")) break;
        // Past tense is 'B'; aspect 'A' is added only when none is set.
        f.TEN = 'B';
        if (f.ASP == 0) f.ASP = 'A';
        break;
      }
    }
  }
}

void propagateDependentFeatures(CjSentence& s, int head, int dependent) {
  if (!isNodeIndex(s, head) || !isNodeIndex(s, dependent)) return;
  if (isListedText(s, dependent, kSkipWord) || isAmongListed(s, dependent, kSkipList)) return;
  int lexical = lexicalHead(s, head);
  // When the lexical head is not a valid node both targets are head, and forBoth then changes it
  // once.
  int targets[2] = {head, isNodeIndex(s, lexical) ? lexical : head};
  auto forBoth = [&](auto change) {
    change(s.nodes[targets[0]].features);
    if (targets[1] != targets[0]) change(s.nodes[targets[1]].features);
  };
  CjFeatures& dep = s.nodes[dependent].features;
  std::string_view firstText = nodeText(s, firstChild(s, dependent));
  // These phrase tests run before the early return below, so they apply even when the dependent is
  // also the listed past word.
  if (hasCat(s, dependent, "IP") && beginsWith(firstText, listedWord(kNegPrepChar))) {
    forBoth([](CjFeatures& f) { f.NEG2 = 'N'; });
  } else if (hasCat(s, dependent, "DP")) {
    if (!firstText.empty() && firstText == listedWord(kAspectPhraseWord)) forBoth([](CjFeatures& f) { f.ASP = 'B'; });
    else if (!firstText.empty() && firstText == listedWord(kNegPhraseWord)) forBoth([](CjFeatures& f) { f.NEG2 = 'N'; });
  }
  if (isListedText(s, dependent, kPastWord)) {
    // The check looks before the lexical head, not before head; the return after it means a past
    // word passes on none of its own TEN, ASP, NEG or VOI marks.
    if (noEarlierTenseMark(s, targets[1])) forBoth([](CjFeatures& f) { f.TEN = 'B'; });
    return;
  }
  if (isBorC(dep.TEN)) {
    // Example: a dependent TEN 'b' becomes 'B'; a target with TEN 0, 'a', 'b' or 'c' takes 'B',
    // while a target already at 'B' or 'C' keeps its value.
    const char ten = upper(dep.TEN);
    forBoth([&](CjFeatures& f) {
      if (f.TEN == 0 || f.TEN == 'a' || f.TEN == 'b' || f.TEN == 'c') f.TEN = ten;
    });
  }
  if (isBorC(dep.ASP)) {
    const char asp = upper(dep.ASP);
    // Aspect, unlike tense, overwrites whatever the targets hold.
    forBoth([&](CjFeatures& f) { f.ASP = asp; });
  }
  if (dep.NEG == 'N' || dep.NEG == 'n') {
    forBoth([](CjFeatures& f) { f.NEG = 'N'; });
    // Clearing the dependent's mark after copying keeps it from being carried again should this
    // dependent be propagated once more.
    dep.NEG = 0;
  } else if (dep.NEG == 'm') {
    forBoth([](CjFeatures& f) { f.NEG2 = 'N'; });
    dep.NEG2 = 0;
  }
  if (dep.VOI == 'P') forBoth([](CjFeatures& f) { f.VOI = 'P'; });
  // Negation carried by a word goes to a following G word when there is one.
  auto moveNegation = [&] {
    // When the node after the dependent has category G the negation lands on it instead of on the
    // head.
    int after = nextNode(s, dependent);
    if (hasCat(s, after, "G")) s.nodes[after].features.NEG2 = 'N';
    else forBoth([](CjFeatures& f) { f.NEG2 = 'N'; });
    dep.NEG2 = 0;
  };
  if (isAmongListed(s, dependent, kAspectBWords)) {
    forBoth([](CjFeatures& f) { f.ASP = 'B'; });
  } else if (isAmongListed(s, dependent, kAspectCWords) ||
             (hasCat(s, dependent, "FP") && isAmongListed(s, s.nodes[dependent].lastChild, kAspectCWords))) {
    // 在 closing an adverb phrase (还在, 一直在) makes the verb progressive as 在 alone does.
    forBoth([](CjFeatures& f) { f.ASP = 'C'; });
  } else if (isListedText(s, dependent, kAspectNegWord)) {
    // The aspect is set before the negation moves, so both targets get ASP 'B' even when the
    // negation goes to a following G node.
    forBoth([](CjFeatures& f) { f.ASP = 'B'; });
    moveNegation();
  } else if (isListedText(s, dependent, kNegWord)) {
    moveNegation();
  }
}

}  // namespace cj
