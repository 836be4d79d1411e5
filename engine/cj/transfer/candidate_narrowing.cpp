/*
 * Narrows a verb's translation candidates to one transitivity class or kind. narrow cuts the list
 * at a start index and keeps the new front plus the later candidates that pass a test.
 * chooseTransitivity fixes a verb in stages. It translates the verb if needed and tries a case
 * frame that names the verb's object. Failing that, it picks the intransitive candidate when
 * neither the verb nor its verb-phrase top has an object and the tree reads as a clause without
 * one, and otherwise the transitive candidate. chooseTransitivityForAll applies it to the "V" word
 * nodes from the sentence start.
 */
#include "engine/cj/transfer/candidate_narrowing.h"

#include <vector>

#include "engine/cj/analysis/node_build.h"
#include "engine/cj/transfer/case_frames.h"
#include "engine/cj/transfer/category_codes.h"
#include "engine/cj/transfer/dictionary_lookup.h"
#include "engine/cj/transfer/role_link_queries.h"

namespace cj {
namespace {

// Returns 1 when the front of the result passes keep, or when a passing candidate remains after a
// failing front is dropped. Returns 0 for an invalid node or start index, and when the front fails
// with nothing else left. Example: [A,B,C,D], first=1, only D passes: [B,C,D] becomes [B,D], then
// B is dropped and [D] gives 1.
template <typename Keep>
int narrow(CjTransferContext& c, int node, int first, Keep keep) {
  CjTargetNode* t = targetNode(c, node);
  if (!t || first < 0 || first >= static_cast<int>(t->candidates.size())) return 0;
  std::vector<CjCandidate>& list = t->candidates;
  list.erase(list.begin(), list.begin() + first);
  std::vector<CjCandidate> kept;
  // The front is kept untested, so the list never empties here; whether it stays is settled after
  // the swap.
  kept.push_back(list.front());
  for (std::size_t k = 1; k < list.size(); ++k) {
    if (keep(list[k])) kept.push_back(list[k]);
  }
  list.swap(kept);
  if (keep(list.front())) return 1;
  if (list.size() > 1) {
    list.erase(list.begin());
    return 1;
  }
  return 0;
}

bool isWord(CjTransferContext& c, int i) { return c.sentence && i > 0 && isWordNode(*c.sentence, i); }

// Index 0 or below gives null, so link fields that hold 0 for "none" can be passed straight in.
const CjNode* nodeAt(CjTransferContext& c, int i) { return i > 0 ? sourceNode(c, i) : nullptr; }

// A code marked both transitive and intransitive does not count, so the transitive pick differs
// from the intransitive one.
bool strictlyTransitive(std::string_view code) { return isTransitiveCode(code) && !isIntransitiveCode(code); }

// A nominal anywhere under node i (a parsed object: 关门).
bool holdsNominal(CjTransferContext& c, int i, int depth = 0) {
  const CjNode* n = nodeAt(c, i);
  if (!n || depth > 32) return false;
  // Only the first letter of the category is tested, so any N…, R… or U… category counts as a
  // nominal.
  if (n->CAT[0] == 'N' || n->CAT[0] == 'R' || n->CAT[0] == 'U') return true;
  // Walks the children through next links and stops after lastChild, so siblings beyond the phrase
  // are not searched; depth and step caps bound the walk.
  for (int k = n->firstChild, steps = 0; k > 0 && steps < kMaxNodes; k = nodeAt(c, k)->next, ++steps) {
    if (holdsNominal(c, k, depth + 1)) return true;
    if (k == n->lastChild) break;
  }
  return false;
}

// The tree over v reads as a clause without an object: its root is a verb or a word, followed
// by nothing or a "P" word and preceded by a noun. When the sentence group has wrapped the clause,
// the verb phrase under the sentence node stands for the root when it holds no nominal
// (门开着。: 门 | 开着 | 。), for the sentence road links no objects.
bool rootAllowsIntransitive(CjTransferContext& c, int top) {
  int root = top;
  for (int steps = 0; steps < kMaxNodes; ++steps) {
    const CjNode* n = nodeAt(c, root);
    if (!n || n->parent == 0) break;
    // If top's own parent is the sentence node "S", top is taken as the root itself, and any
    // nominal under it rules the intransitive reading out.
    if (const CjNode* p = nodeAt(c, n->parent); root == top && p && p->CAT == "S") {
      if (holdsNominal(c, top)) return false;
      break;
    }
    root = n->parent;
  }
  const CjNode* r = nodeAt(c, root);
  if (!r) return false;
  // The root must be a word node or a category starting with V.
  if (!isWord(c, root) && r->CAT[0] != 'V') return false;
  // A following sibling is allowed only when its category is exactly "P"; any other follower (an
  // object, say) rejects the reading.
  if (const CjNode* next = nodeAt(c, r->next); next && !(next->CAT == "P")) return false;
  const CjNode* prev = nodeAt(c, r->prev);
  // The preceding sibling must be nominal, read as the subject (门 in 门开着).
  return prev && prev->CAT[0] == 'N';
}

}  // namespace

// '1' transitive, '2' intransitive, '3' copula class, '4' frame letter 4, 'V' either verb code;
// any other letter or a null candidate gives false.
bool candidateHasClass(const CjCandidate* candidate, char k) {
  if (!candidate) return false;
  std::string_view code = candidate->code.view();
  switch (k) {
    case '1': return isTransitiveCode(code);
    case '2': return isIntransitiveCode(code);
    case '3': return isCopulaClassCode(code);
    case '4': return candidate->frame == '4';
    case 'V': return isTransitiveCode(code) || isIntransitiveCode(code);
    default: return false;
  }
}

int narrowCandidates(CjTransferContext& c, int node, int first, char k) {
  return narrow(c, node, first, [k](const CjCandidate& cand) { return candidateHasClass(&cand, k); });
}

int narrowCandidatesByKind(CjTransferContext& c, int node, int first, char kind) {
  return narrow(c, node, first, [kind](const CjCandidate& cand) { return kindMatches(kind, cand.kind); });
}

namespace {

// The phrase beside verb v that the grammar gave を: the verb's object where no link names it.
int objectBeside(CjTransferContext& c, int v) {
  // Scans the siblings of v under its target parent, skipping v itself, and returns the first one
  // whose particle is を.
  const int parent = c.targets[v].parent;
  if (parent < 1) return 0;
  int k = c.targets[parent].firstChild;
  for (int steps = 0; k > 0 && steps < kMaxNodes; ++steps) {
    if (k != v && c.targets[k].att.view() == "を") return k;
    k = c.targets[k].nextSibling;
  }
  return 0;
}

}  // namespace

void chooseTransitivity(CjTransferContext& c, int v) {
  CjTargetNode* t = targetNode(c, v);
  const CjNode* n = nodeAt(c, v);
  if (!t || !n) return;
  // A verb with neither a text nor candidates is translated first, so the candidate list below
  // exists.
  if (t->japanese.empty() && t->candidates.empty()) chooseTranslation(c, v, n->CAT[0]);
  // A text already chosen, or a set ruleFlag3, leaves the verb as it is.
  if (!t->japanese.empty() || t->ruleFlag3 != 0) return;
  // The linked object is tried before the を sibling; a frame that names the object ends the
  // choice.
  if (renderByNamedObject(c, v, findObj1(c, v)) || renderByNamedObject(c, v, objectBeside(c, v))) return;
  int firstIntransitive = -1, firstTransitive = -1;
  for (std::size_t k = 0; k < t->candidates.size(); ++k) {
    std::string_view code = t->candidates[k].code.view();
    if (firstIntransitive < 0 && isIntransitiveCode(code)) firstIntransitive = static_cast<int>(k);
    if (firstTransitive < 0 && strictlyTransitive(code)) firstTransitive = static_cast<int>(k);
  }
  // Both an intransitive and a strictly transitive candidate must exist, or there is nothing to
  // choose.
  if (firstIntransitive < 0 || firstTransitive < 0) return;
  if (findObj1(c, v) == 0) {
    int top = v;
    // Climbs through parents whose category starts with V to the top of the verb phrase, so an
    // object linked higher up still counts.
    for (int steps = 0; steps < kMaxNodes; ++steps) {
      const CjNode* parent = nodeAt(c, nodeAt(c, top)->parent);
      if (!parent || parent->CAT[0] != 'V') break;
      top = nodeAt(c, top)->parent;
    }
    if (findObj1(c, top) == 0 && rootAllowsIntransitive(c, top)) {
      narrowCandidates(c, v, firstIntransitive, '2');
      return;
    }
  }
  // A frame-'6' candidate at or before the first transitive one leaves the list untouched.
  for (std::size_t k = 0; k < t->candidates.size(); ++k) {
    if (t->candidates[k].frame == '6') return;
    if (static_cast<int>(k) == firstTransitive) break;
  }
  narrowCandidates(c, v, firstTransitive, '1');
}

void chooseTransitivityForAll(CjTransferContext& c) {
  for (int i = 1; i <= c.nodeCount && i < kMaxNodes; ++i) {
    // Stops at the first node that is not a word, so only the leading run of word nodes is
    // visited.
    if (!isWord(c, i)) break;
    if (c.sentence->nodes[i].CAT == "V") chooseTransitivity(c, i);
  }
}

}  // namespace cj
