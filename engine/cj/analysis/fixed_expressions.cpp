/*
 * Splits and rewrites fixed word sequences in a sentence's node list, then runs them in a fixed
 * order alongside the expression-frame rules. splitWordTail cuts a word's last bytes into a new
 * node after it, and readWordInto refills both nodes from the dictionary. unlinkNode detaches one
 * node from its siblings, its parent and the sentence's top ends. rewriteFinalWordPair and
 * splitListedWords use these helpers on words named in the word table. Each rule in
 * applyFixedExpressions sees the nodes that earlier rules split, built or removed.
 */
#include "engine/cj/analysis/rule_probe.h"
#include "engine/cj/analysis/fixed_expressions.h"

#include <memory>
#include <new>
#include <string>

#include "engine/cj/analysis/dic_lookup.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/node_text.h"
#include "engine/common/word_table.h"

namespace cj {
namespace {

constinit ListedKey kSplitWord{"fixedExpressions.splitWord"};
constinit ListedKey kSplitFollowers{"fixedExpressions.splitFollowers"};
constinit ListedKey kFinalWord{"fixedExpressions.finalWord"};
constinit ListedKey kFinalBefore{"fixedExpressions.finalBefore"};
constinit ListedKey kFinalDropAfter{"fixedExpressions.finalDropAfter"};
constinit ListedKey kFinalKeepAfter{"fixedExpressions.finalKeepAfter"};
constinit ListedKey kFinalReplacement{"fixedExpressions.finalReplacement"};

const WordKeySpec kWordKeys[] = {
    {kSplitWord, 1, 2, 2},     {kSplitFollowers, 2, 1, 2},  {kFinalWord, 1, 1, 1},        {kFinalBefore, 1, 1, 1},
    {kFinalDropAfter, 0, 1, 0}, {kFinalKeepAfter, 6, 1, 0}, {kFinalReplacement, 1, 2, 2},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

}  // namespace

// Replaces the node's word and rereads its dictionary record into a scratch node, then copies the
// category, features, senses and syllables over. If the scratch node cannot be allocated, the node
// keeps the new text with its senses freed and its other fields unchanged.
void readWordInto(CjSentence& s, int i, std::string_view text) {
  CjNode& node = s.nodes[i];
  freeSenseList(node.senses);
  node.CHI = text;
  std::unique_ptr<CjNode> record(new (std::nothrow) CjNode);
  if (!record) return;
  loadWordRecord(*s.engine, text, record.get());
  node.dictionaryRef = record->dictionaryRef;
  node.CAT = record->CAT.view();
  node.features = record->features;
  node.senses = std::move(record->senses);
  node.SYLA = record->SYLA.view();
}

namespace {

// True when one of the words of key occurs before node i.
bool anyPrecedes(const CjSentence& s, int i, const char* key) {
  // An empty list gives false.
  for (const std::string& w : listedWords(key)) {
    if (isPrecededByWord(s, i, w)) return true;
  }
  return false;
}

}  // namespace

void splitWordTail(CjSentence& s, int node, int nBytes) {
  if (nBytes <= 0 || !isNodeIndex(s, node)) return;
  std::string whole(nodeText(s, node));
  // At least one byte must stay in front of the cut. For example, a 6-byte word with nBytes 2 is
  // cut at 4, and the tail takes the last 2 bytes.
  if (whole.size() <= static_cast<std::size_t>(nBytes)) return;
  std::size_t cut = whole.size() - static_cast<std::size_t>(nBytes);
  // Cut only between characters.
  if (fitAtCharBoundary(whole, cut) != cut) return;
  // The tail slot is made before either node is reread, so if no slot is free the word stays
  // whole.
  int tail = insertEmptyNode(s, node, nextNode(s, node));
  if (!tail) return;
  readWordInto(s, tail, std::string_view(whole).substr(cut));
  readWordInto(s, node, std::string_view(whole).substr(0, cut));
}

void unlinkNode(CjSentence& s, int node) {
  if (!isNodeIndex(s, node)) return;
  CjNode& x = s.nodes[node];
  const int p = x.prev, n = x.next, parent = x.parent;
  if (isNodeIndex(s, parent)) {
    CjNode& up = s.nodes[parent];
    // When the node is an end or head child, the parent's link moves to a neighbour, so the parent
    // never points at the detached node.
    if (up.lastChild == node) up.lastChild = n ? n : p;
    if (up.firstChild == node) up.firstChild = p ? p : n;
    if (up.headChild == node) up.headChild = n ? n : p;
  }
  if (isNodeIndex(s, p)) s.nodes[p].next = n;
  if (isNodeIndex(s, n)) s.nodes[n].prev = p;
  // The node is only detached, not freed. It keeps its index with all its links set to zero.
  x.prev = x.next = x.parent = 0;
  if (s.lastTop == node) s.lastTop = p;
  if (s.firstTop == node) s.firstTop = n;
}

void rewriteFinalWordPair(CjSentence& s) {
  int e = s.lastTop;
  // A trailing clause mark is stepped over, so the pair is the two words before it.
  if (hasCat(s, e, "P")) e = prevNode(s, e);
  int d = prevNode(s, e);
  if (!isListedText(s, e, kFinalWord) || !isListedText(s, d, kFinalBefore)) return;
  if (anyPrecedes(s, d, kFinalDropAfter)) {
    unlinkNode(s, d);
    unlinkNode(s, e);
    return;
  }
  if (anyPrecedes(s, d, kFinalKeepAfter)) return;
  const std::string& replacement = listedWord(kFinalReplacement);
  if (replacement.empty()) return;
  // The new word goes in first: without a slot for it the pair stays.
  int front = insertEmptyNode(s, 0, s.firstTop);
  if (!front) return;
  readWordInto(s, front, replacement);
  unlinkNode(s, d);
  unlinkNode(s, e);
}

void splitListedWords(CjSentence& s) {
  const std::string& word = listedWord(kSplitWord);
  if (word.empty()) return;
  int k = s.firstTop;
  // The step cap bounds the walk even though splits add nodes.
  for (int steps = 0; k != 0 && steps < 2 * kMaxNodes; ++steps) {
    if (nodeText(s, k) == word) {
      bool followed = false;
      // If none of the followers comes after this occurrence, the scan ends here and later
      // occurrences are left whole.
      for (const std::string& f : listedWords(kSplitFollowers)) followed = followed || findFollowingWord(s, k, f) != 0;
      if (!followed) return;
      splitWordTail(s, k, 2);
    }
    k = nextNode(s, k);
  }
}

void applyFixedExpressions(CjSentence& s) {
  CJ_RULE(fixedExpressions, splitListedWords, s);
  CJ_RULE(fixedExpressions, wrapBracketsAndQuotes, s);
  CJ_RULE(expressionFrames, applyFrameRule1, s);
  CJ_RULE(expressionFrames, applyFrameRule2, s);
  CJ_RULE(expressionFrames, applyFrameRule3, s);
  CJ_RULE(expressionFrames, applyFrameRule4, s);
  CJ_RULE(expressionFrames, applyFrameRule5, s);
  CJ_RULE(expressionFrames, wrapRepeatedWordFrame, s);
  CJ_RULE(fixedExpressions, rewriteFinalWordPair, s);
  CJ_RULE(fixedExpressions, wrapListedWordPairs, s);
}

}  // namespace cj
