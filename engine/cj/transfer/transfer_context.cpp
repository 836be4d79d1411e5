/*
 * Sets up, edits and releases the per-sentence transfer context, whose target nodes sit at the
 * same index as the sentence nodes they mirror. makeTransferContext allocates a context and runs
 * initTargetNodes, which copies the tree links from the sentence and derives modality flags from
 * its features. A kept context calls noteTargetsInUse after each sentence so that the next
 * initTargetNodes resets only the slots used so far. Rules then add, insert, unlink and swap
 * target nodes by index, with slot 0 as a "no node" anchor whose links are cleared after each
 * edit. The result text is built by appending att and prefix texts, and the free functions swap
 * vectors with empty ones to release their storage.
 */
#include "engine/cj/transfer/transfer_context.h"

#include <new>
#include <utility>

#include "platform/core/notify.h"

namespace cj {
namespace {

// Slot 0 is a real array entry, but links use it to mean "no node".
bool inSlots(int i) { return i >= 0 && i < kMaxNodes; }

// A sentence link outside the slots becomes 0, so a target link never indexes past the array.
std::int16_t link(std::int32_t v) { return inSlots(v) ? static_cast<std::int16_t>(v) : 0; }

// An edit that writes to the parent or neighbour 0 lands on slot 0; this undoes such writes so
// slot 0 carries no links.
void clearSlotZeroLinks(CjTransferContext& c) {
  CjTargetNode& z = c.targets[0];
  z.parent = z.firstChild = z.lastChild = z.prevSibling = z.nextSibling = z.headChild = 0;
}

// The swap frees the candidates' storage before the assignment restores every field to its
// default.
void defaultNode(CjTargetNode& t) {
  std::vector<CjCandidate> none;
  t.candidates.swap(none);
  t = CjTargetNode{};
}

}  // namespace

void showTransferOutOfMemory() {
  plat::messageBox(u"メモリ不足!", u"", plat::kMbOk | plat::kMbIconExclamation);
}

const CjNode* sourceNode(const CjTransferContext& c, int i) {
  if (!c.sentence || !inSlots(i)) return nullptr;
  return &c.sentence->nodes[i];
}

CjTargetNode* targetNode(CjTransferContext& c, int i) { return inSlots(i) ? &c.targets[i] : nullptr; }

// The shared empty node stands in for any index without a sentence node, so readers need no null
// checks.
const CjNode& slotNode(const CjTransferContext& c, int i) {
  static const CjNode none;
  const CjNode* n = sourceNode(c, i);
  return n ? *n : none;
}

// -1 lies outside the slots.
const CjNode& node(const CjTransferContext& c, int i) { return slotNode(c, i > 0 ? i : -1); }

CjTargetNode* writable(CjTransferContext& c, int i) { return i > 0 ? targetNode(c, i) : nullptr; }

std::unique_ptr<CjTransferContext> makeTransferContext(CjSentence& sentence, std::vector<CjRoleLink>& links,
                                                       CjSentenceSummary& summary) {
  // With nothrow new, a failed allocation gives null instead of throwing.
  std::unique_ptr<CjTransferContext> c(new (std::nothrow) CjTransferContext);
  if (!c) {
    showTransferOutOfMemory();
    return nullptr;
  }
  c->sentence = &sentence;
  c->roleLinks = &links;
  c->summary = &summary;
  initTargetNodes(*c);
  return c;
}

void initTargetNodes(CjTransferContext& c) {
  if (c.summary) {
    static_cast<CjSentenceHeader&>(c) = *c.summary;
    c.govWork = c.govNode;
    // The cap keeps nodeCount + 1 a valid slot for addTargetNode.
    if (c.nodeCount >= kMaxNodes) c.nodeCount = kMaxNodes - 1;
  }
  // A new context's targets already hold the defaults.
  const bool reset = c.targetsSetUp;
  c.targetsSetUp = true;
  int last = kMaxNodes - 1;
  if (reset && c.sentence) {
    // Sentence slots past the one after its node count are unused, as are the kept targets past
    // those the last sentence used.
    const int used = c.sentence->nodeCount + 1 < kMaxNodes ? c.sentence->nodeCount + 1 : kMaxNodes - 1;
    last = c.targetsInUse > used ? c.targetsInUse : used;
  }
  for (int i = 0; i <= last; ++i) {
    CjTargetNode& t = c.targets[i];
    if (reset) defaultNode(t);
    if (!c.sentence) continue;
    const CjNode& n = c.sentence->nodes[i];
    t.parent = link(n.parent);
    t.firstChild = link(n.firstChild);
    t.lastChild = link(n.lastChild);
    t.prevSibling = link(n.prev);
    t.nextSibling = link(n.next);
    // A nonzero secondHead is used as the head in place of headChild.
    t.headChild = link(n.secondHead != 0 ? n.secondHead : n.headChild);
    const CjFeatures& f = n.features;
    t.neg = f.NEG == 'N' ? 1 : 0;
    t.neg1 = f.NEG2 == 'N' ? 1 : 0;
    t.voi = f.VOI == 'P' ? 1 : 0;
    t.ten = (f.TEN == 'B' || f.TEN == 'b') ? 'B' : 'A';
    t.asp = (f.ASP == 'C' || f.ASP == 'B') ? f.ASP : 'A';
  }
}

void noteTargetsInUse(CjTransferContext& c) {
  int used = c.nodeCount;
  if (c.sentence && c.sentence->nodeCount > used) used = c.sentence->nodeCount;
  // The next setup resets up to this slot, capped at the last index.
  c.targetsInUse = used + 1 < kMaxNodes ? used + 1 : kMaxNodes - 1;
}

void resetTargetNode(CjTransferContext& c, int i) {
  if (!inSlots(i)) return;
  defaultNode(c.targets[i]);
}

int addTargetNode(CjTransferContext& c) {
  int i = c.nodeCount + 1;
  if (i < 1 || i >= kMaxNodes) return 0;
  resetTargetNode(c, i);
  c.nodeCount = i;
  return i;
}

// A 0 on one side makes node the first or last child of the other side's parent; when both are 0
// nothing changes.
void insertTargetNode(CjTransferContext& c, int node, int before, int after) {
  if (!inSlots(node) || !inSlots(before) || !inSlots(after)) return;
  if (before == 0 && after == 0) return;
  CjTargetNode& n = c.targets[node];
  if (before != 0) c.targets[before].nextSibling = link(node);
  if (after != 0) c.targets[after].prevSibling = link(node);
  n.prevSibling = link(before);
  n.nextSibling = link(after);
  if (before != 0) {
    n.parent = c.targets[before].parent;
    if (after == 0) c.targets[n.parent].lastChild = link(node);
  } else {
    n.parent = c.targets[after].parent;
    c.targets[n.parent].firstChild = link(node);
  }
  clearSlotZeroLinks(c);
  // Where node extends the top-level chain, firstTop or lastTop moves to it.
  if (before == 0 && after == c.firstTop) c.firstTop = node;
  if (after == 0 && before == c.lastTop) c.lastTop = node;
}

void unlinkTargetNode(CjTransferContext& c, int node) {
  if (node < 1 || !inSlots(node)) return;
  CjTargetNode& n = c.targets[node];
  int prev = n.prevSibling;
  int next = n.nextSibling;
  CjTargetNode& p = c.targets[n.parent];
  if (p.lastChild == node) p.lastChild = link(prev);
  if (p.firstChild == node) p.firstChild = link(next);
  // The head passes to the next sibling, or to the previous one when node was last.
  if (p.headChild == node) p.headChild = link(next != 0 ? next : prev);
  if (prev != 0) c.targets[prev].nextSibling = link(next);
  if (next != 0) c.targets[next].prevSibling = link(prev);
  n.parent = n.prevSibling = n.nextSibling = 0;
  clearSlotZeroLinks(c);
  if (c.firstTop == node) c.firstTop = next;
  if (c.lastTop == node) c.lastTop = prev;
}

void swapTargetNodes(CjTransferContext& c, int a, int b) {
  if (a < 1 || b < 1 || !inSlots(a) || !inSlots(b) || a == b) return;
  CjTargetNode& ta = c.targets[a];
  CjTargetNode& tb = c.targets[b];
  // When b directly follows a, the general exchange would make each node its own neighbour, so the
  // four links are rebuilt around the pair.
  if (ta.nextSibling == b) {
    int before = ta.prevSibling;
    int after = tb.nextSibling;
    tb.prevSibling = link(before);
    tb.nextSibling = link(a);
    ta.prevSibling = link(b);
    ta.nextSibling = link(after);
    if (before != 0) c.targets[before].nextSibling = link(b);
    if (after != 0) c.targets[after].prevSibling = link(a);
  } else {
    int ap = ta.prevSibling, an = ta.nextSibling, bp = tb.prevSibling, bn = tb.nextSibling;
    if (ap != 0) c.targets[ap].nextSibling = link(b);
    if (an != 0) c.targets[an].prevSibling = link(b);
    if (bp != 0) c.targets[bp].nextSibling = link(a);
    if (bn != 0) c.targets[bn].prevSibling = link(a);
    std::swap(ta.prevSibling, tb.prevSibling);
    std::swap(ta.nextSibling, tb.nextSibling);
  }
  // The parent's first and last child are set again only when both nodes share a nonzero parent.
  if (ta.parent == tb.parent && ta.parent != 0) {
    CjTargetNode& p = c.targets[ta.parent];
    if (tb.prevSibling == 0) p.firstChild = link(b);
    if (ta.nextSibling == 0) p.lastChild = link(a);
  }
  clearSlotZeroLinks(c);
}

bool isTargetWord(const CjTransferContext& c, int i) {
  // Index 0 and indices past the node count count as words, which stops downward walks; a word is
  // judged by its sentence links, not its target links.
  if (i == 0 || i > c.nodeCount || !inSlots(i) || !c.sentence) return true;
  const CjNode& n = c.sentence->nodes[i];
  return n.firstChild == 0 && n.lastChild == 0;
}

int targetHead(const CjTransferContext& c, int i) {
  if (i < 1 || !inSlots(i)) return 0;
  if (!c.targets[i].alive) return i;
  int steps = 0;
  while (!isTargetWord(c, i)) {
    const CjTargetNode& t = c.targets[i];
    int next = t.lastChild;
    // A phrase with a structure class, or whose last child was dropped, follows headChild; the
    // step count ends a walk that goes round a cycle.
    bool special = c.sentence && c.sentence->nodes[i].structureClass != 0;
    // A plain phrase without a last child has no head.
    if (next == 0 && !special) return 0;
    if (!c.targets[next].alive || special) next = t.headChild;
    if (next == 0 || !inSlots(next) || ++steps > kMaxNodes) return 0;
    i = next;
  }
  return i;
}

void freeCandidateLists(CjTransferContext& c, int i) {
  if (!inSlots(i)) return;
  std::vector<CjCandidate> none;
  c.targets[i].candidates.swap(none);
}

void freeOrderList(CjTransferContext& c) {
  std::vector<CjOrderItem> none;
  c.orderList.swap(none);
}

void freeFrameStack(CjTransferContext& c) {
  std::vector<CjTransferFrame> none;
  c.frameStack.swap(none);
}

void freeTransferContext(CjTransferContext& c) {
  c.savedHeader.reset();
  freeFrameStack(c);
  freeOrderList(c);
  for (int i = 0; i < kMaxNodes; ++i) freeCandidateLists(c, i);
  std::vector<CjRoleLink*> none;
  c.linkCopy.swap(none);
  std::string empty;
  c.result.swap(empty);
}

void freeTransferContext(std::unique_ptr<CjTransferContext>& c, int flags) {
  if (!c) return;
  freeTransferContext(*c);
  if (flags & 1) c.reset();
}

void appendAttToResult(CjTransferContext& c, int i) {
  if (!inSlots(i) || c.targets[i].att.empty()) return;
  // A question's か and a supposition's でしょう take the place of a plain だ (好きか, 学生かどうか,
  // きれいでしょう; never 好きだか, きれいだでしょう).
  const std::string_view att = c.targets[i].att.view();
  constexpr std::string_view kKa = "か", kDa = "だ", kDeshou = "でしょう";
  // Only a だ that ends the result is trimmed, and only when the att begins with か or でしょう.
  if ((att.substr(0, kKa.size()) == kKa || att.substr(0, kDeshou.size()) == kDeshou) && c.result.size() >= kDa.size() &&
      std::string_view(c.result).substr(c.result.size() - kDa.size()) == kDa)
    c.result.resize(c.result.size() - kDa.size());
  c.result += att;
}

void appendPrefixToResult(CjTransferContext& c, int i) {
  if (inSlots(i) && !c.targets[i].prefixText.empty()) c.result += c.targets[i].prefixText.view();
}

}  // namespace cj
