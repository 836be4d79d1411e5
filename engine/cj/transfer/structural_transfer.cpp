#include "engine/cj/transfer/structural_transfer.h"

#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "engine/common/word_table.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/transfer/adverb_frames.h"
#include "engine/cj/transfer/news_frames.h"
#include "engine/cj/transfer/dependent_order.h"
#include "engine/cj/transfer/dependent_patterns.h"
#include "engine/cj/transfer/frame_phrases.h"
#include "engine/cj/transfer/localiser_phrases.h"
#include "engine/cj/transfer/particles.h"
#include "engine/cj/transfer/requests.h"
#include "engine/cj/transfer/preposition_rules.h"
#include "engine/cj/transfer/quoted_clauses.h"
#include "engine/cj/transfer/role_forms.h"
#include "engine/cj/transfer/rule_actions.h"
#include "engine/cj/transfer/special_structures.h"
#include "engine/cj/transfer/transfer_navigation.h"
#include "engine/cj/transfer/rule_watch.h"

namespace cj {
namespace {

// The units of a length of time or a number of times after a verb (二十分钟, 三次), and of the
// number of times alone.
constinit ListedKey kLengthUnits{"structuralTransfer.lengthUnits"};
constinit ListedKey kTimesUnits{"structuralTransfer.timesUnits"};
// The mark of an ordinal (第三本书), which counts nothing.
constinit ListedKey kOrdinalMark{"structuralTransfer.ordinalMark"};
// Classifiers of a kind or a name (一种新药 一種の新薬, 三路公交车 三番のバス, 五楼) and the money a sum counts
// (一万块钱): they stay before their noun.
constinit ListedKey kKindClassifiers{"structuralTransfer.uncountedClassifiers"};
constinit ListedKey kMoneyWord{"structuralTransfer.moneyWord"};

const WordKeySpec kWordKeys[] = {
    {kHandOverWord, 1, 1, 1},
    {kHandOverFollower, 1, 1, 1},
    {kPastMarkWord, 1, 1, 1},
    {kEvenAlsoWord, 1, 2, 2},
    {kLengthUnits, 10, 1, 2},
    {kTimesUnits, 3, 1, 1},
    {kOrdinalMark, 1, 1, 1},
    {kKindClassifiers, 6, 1, 1},
    {kMoneyWord, 1, 1, 1},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

constexpr int kFirstSpecialRule = 8888;

// The node's text equals the single word of a loaded key.
bool isWord(CjTransferContext& c, int i, const ListedKey& key) {
  const std::string& w = listedWord(key);
  return !w.empty() && i > 0 && node(c, i).CHI.view() == w;
}

bool isLabel(std::string_view label, std::initializer_list<std::string_view> any) {
  for (std::string_view l : any) {
    if (label == l) return true;
  }
  return false;
}

void setHeadForm(CjTransferContext& c, int n, char form) {
  const int h = targetHead(c, n);
  if (h > 0) c.targets[h].vform = form;
}

// Enters the top frame into orderList once; true when it did so now.
bool emitTopFrame(CjTransferContext& c) {
  if (c.frameStack.empty()) return false;
  CjTransferFrame& f = c.frameStack.back();
  if (f.done == '*') return false;
  appendClauseItem(c, f.node, f.label.view());
  f.done = '*';
  return true;
}

bool pushFrame(CjTransferContext& c, int n, std::string_view label) {
  CjTransferFrame f;
  f.node = n;
  f.label = label;
  try {
    c.frameStack.push_back(f);
  } catch (const std::bad_alloc&) {
    showTransferOutOfMemory();
    return false;
  }
  return true;
}

bool hasRoleCounted(CjTransferContext& c, int n) {
  for (std::int32_t count : node(c, n).roleCounts) {
    if (count != 0) return true;
  }
  return false;
}

void transferWord(CjTransferContext& c, int i) {
  CjTargetNode& t = c.targets[i];
  const CjNode& n = node(c, i);
  if (tallied(isWord(c, i, kHandOverWord) && isWord(c, i + 1, kHandOverFollower), "structuralTransfer.transferWord")) {
    t.japanese = "渡す";
    t.jcat = "TG003";
  } else if (tallied(isWord(c, i, kPastMarkWord) && t.parent == 0 && t.ten == 'A' && t.asp == 'A',
                     "structuralTransfer.transferWord")) {
    t.ten = 'B';
  } else {
    if (n.CAT == "N" && n.features.M_SEM == "JJJ") translateCountryAbbreviation(c, i);
    if (n.CAT == "F" && !listedWord(kEvenAlsoWord).empty() && chiIs(c, i, listedWord(kEvenAlsoWord))) {
      applyFWordRule(c, i);
    }
  }
}

// A verb's argument that is how long or how many times (迟到了二十分钟, 等了两个小时, 去过三次) takes no
// を, and a number of times no に either: Japanese says it before the verb as it is (二十分遅刻した,
// 三回行った).
void dropParticleOfLength(CjTransferContext& c, int i) {
  if (!c.sentence) return;
  if (node(c, i).CAT.view().substr(0, 1) != "V") return;
  for (int k = c.targets[i].firstChild, guard = 0; k > 0 && guard < kMaxNodes; k = c.targets[k].nextSibling, ++guard) {
    if (k == i || node(c, k).CAT.view().substr(0, 1) == "V") continue;
    const std::string_view att = c.targets[k].att.view();
    if (att != "を" && att != "に") continue;
    const int first = leftmostWord(*c.sentence, k), last = rightmostWord(*c.sentence, k);
    if (first < 1 || last < 1 || first == last || node(c, first).CAT.view() != "U") continue;
    const std::string_view unit = node(c, last).CHI.view();
    if (!(att == "を" ? isListedWord(kLengthUnits, unit) : isListedWord(kTimesUnits, unit))) continue;
    c.targets[k].att = "";
    c.targets[k].caseOpen = 0;
  }
}

// The text ends with one of the words of key (一种 with 种).
bool endsWithListedWord(const ListedKey& key, std::string_view text) {
  for (const std::string& w : listedWords(key)) {
    if (!w.empty() && text.size() >= w.size() && text.substr(text.size() - w.size()) == w) return true;
  }
  return false;
}

// The node or a node under it fills a role of its own (a later pass gives it its particle).
bool isRoleDependent(CjTransferContext& c, int n) {
  if (!c.roleLinks) return false;
  for (const CjRoleLink& l : *c.roleLinks) {
    for (int k = l.dependent, guard = 0; k > 0 && k < kMaxNodes && guard < kMaxNodes; k = c.targets[k].parent, ++guard) {
      if (k == n) return true;
    }
  }
  return false;
}

// A verb's object counted by a numeral and its classifier (买了三本书, 喝了两杯咖啡): the noun takes を and
// the count follows it before the verb, as Japanese counts (本を三冊買った).
void countAfterObject(CjTransferContext& c, int i) {
  if (!c.sentence) return;
  if (node(c, i).CAT.view().substr(0, 1) != "V") return;
  for (int k = c.targets[i].firstChild, guard = 0; k > 0 && guard < kMaxNodes; k = c.targets[k].nextSibling, ++guard) {
    if (k == i || isTargetWord(c, k) || c.targets[k].att.view() != "を") continue;
    CjTargetNode& object = c.targets[k];
    const int count = object.firstChild;
    const int noun = count > 0 ? c.targets[count].nextSibling : 0;
    if (count < 1 || noun < 1 || c.targets[noun].nextSibling != 0 || object.headChild == count) continue;
    if (node(c, count).CAT.view() != "UG" || node(c, noun).CAT.view().substr(0, 1) != "N") continue;
    if (c.targets[count].att.view() != "の") continue;
    // A numeral opens the count: 这本书 is no count.
    const int first = leftmostWord(*c.sentence, count);
    if (first < 1 || node(c, first).CAT.view() != "U") continue;
    const std::string& ordinal = listedWord(kOrdinalMark);
    if (ordinal.empty() || node(c, first).CHI.view().starts_with(ordinal)) continue;
    const int classifier = rightmostWord(*c.sentence, count);
    if (classifier < 1 || endsWithListedWord(kKindClassifiers, node(c, classifier).CHI.view())) continue;
    if (isRoleDependent(c, count)) continue;
    if (isWord(c, rightmostWord(*c.sentence, noun), kMoneyWord)) continue;
    // The count leaves the object and stands right after it.
    object.firstChild = static_cast<std::int16_t>(noun);
    c.targets[noun].prevSibling = 0;
    CjTargetNode& q = c.targets[count];
    q.parent = static_cast<std::int16_t>(i);
    q.att = "";
    q.prevSibling = static_cast<std::int16_t>(k);
    q.nextSibling = object.nextSibling;
    if (object.nextSibling > 0) {
      c.targets[object.nextSibling].prevSibling = static_cast<std::int16_t>(count);
    } else {
      c.targets[i].lastChild = static_cast<std::int16_t>(count);
    }
    object.nextSibling = static_cast<std::int16_t>(count);
    return;
  }
}

void transferPhraseNode(CjTransferContext& c, int i) {
  const CjNode& n = node(c, i);
  const std::string_view cat = n.CAT.view();
  if (cat == "IP") {
    dispatchPrepositionPhrase(c, i);
  } else if (cat == "DP") {
    dispatchFramePhrase(c, i);
  } else if (cat == "LP") {
    dispatchLocaliserPhrase(c, i);
  } else if (n.subtype == 'Z') {
    if (cat == "NP") applyPrepositionPattern(c, i);
    if (cat == "VP") applyZVerbPhrase(c, i);
  } else if (n.structureClass == 0) {
    if (n.ruleNumber < kFirstSpecialRule) {
      std::string action;
      fetchRuleAction(c, cat, n.subtype, n.ruleNumber, action);
      runRuleAction(c, i, action);
      markSubordinateSubject(c, i);
      dropParticleOfLength(c, i);
      countAfterObject(c, i);
    } else {
      runSpecialRule(c, i);
    }
  } else {
    applySpecialStructure(c, i);
  }
}

}  // namespace

void transferPhrase(CjTransferContext& c) {
  for (int i = 1; i <= c.nodeCount && i < kMaxNodes; ++i) {
    if (isTargetWord(c, i)) {
      transferWord(c, i);
    } else {
      transferPhraseNode(c, i);
    }
  }
}

void transferStructure(CjTransferContext& c) {
  transferPhrase(c);
  // The last node after the dispatch: a node a rule appended stands there instead of the root.
  const int root = c.nodeCount;
  const CjNode& r = node(c, root);
  if (root > 0 && r.CAT == "S" && r.prev == 0) {
    const int h = c.targets[root].headChild;
    if (h > 0 && c.targets[h].att.empty()) {
      const std::string& statement = listedWord(kStatementMark);
      // A reporting clause of one verb (他说：) is held as one governed by a verb phrase is.
      if (!statement.empty() && c.sentenceType.view() == statement && !holdReportingClause(c, h, r.next))
        c.targets[h].vform = 'd';
      if (c.sentenceType == "T") c.targets[h].vform = 'l';
      if (c.sentenceType == "?") c.targets[h].vform = '?';
    }
  } else {
    handleGovernor(c, 0);
  }
  reanalyseQuotedClauses(c);
  fixSpeechVerb(c);
  assignRoleForms(c);
  generateDependentCases(c);
  dropLocalisersBeforeDe(c);
  progressiveAfterAdverbs(c);
  askQuestionSubjects(c);
  suggestAfterWe(c);
  adverbsAsEndings(c);
  freeTimeAfterHaving(c);
  sourcesOfReports(c);
  passivesAfterAgents(c);
  figuresComparedWithBefore(c);
  aspectsBeforeAClause(c);
  readRequestsAndReplies(c);
}

void handleGovernor(CjTransferContext& c, int flag) {
  if (c.govNode < 1 || !hasRoleCounted(c, c.govNode)) return;
  orderGovernorClause(c, c.govNode, "GOV");
  rebuildTopChain(c);
  checkReportingVerb(c, flag);
}

bool hasNoRoleDependents(CjTransferContext& c, int n) {
  if (!c.roleLinks) return true;
  for (const CjRoleLink& l : *c.roleLinks) {
    if (l.head == n) return false;
  }
  return true;
}

void appendClauseItem(CjTransferContext& c, int n, std::string_view label) {
  CjOrderItem item;
  item.node = n;
  item.label = label;
  try {
    c.orderList.push_back(item);
  } catch (const std::bad_alloc&) {
    showTransferOutOfMemory();
  }
}

void orderGovernorClause(CjTransferContext& c, int start, std::string_view startLabel) {
  int n = start;
  std::string label(startLabel);
  // Walk steps are bounded: every step takes a link or pops a frame.
  for (int guard = 0; guard < 4 * kMaxNodes + 4096; ++guard) {
    if (!hasNoRoleDependents(c, n)) {
      if (label == "VAA" || label == "HT") {
        if (emitTopFrame(c) && label == "VAA") setHeadForm(c, c.frameStack.back().node, 'd');
      } else if (label == "VAB") {
        setHeadForm(c, n, 'd');
      }
      if (!pushFrame(c, n, label)) return;
      n = nextDependentInOrder(c, label);
      if (n == 0) break;
      continue;
    }
    if (isLabel(label, {"PUNC", "HT", "VAA"})) {
      if (emitTopFrame(c) && label == "VAA") setHeadForm(c, c.frameStack.back().node, 'd');
    }
    appendClauseItem(c, n, label);
    n = 0;
    while (c.frameStack.size() > 1) {
      n = nextDependentInOrder(c, label);
      if (n != 0) {
        if (isLabel(label, {"PUNC", "HT", "VAA"})) {
          emitTopFrame(c);
          if (label == "VAA") setHeadForm(c, c.frameStack.back().node, 'd');
        }
        break;
      }
      const CjTransferFrame& top = c.frameStack.back();
      if (top.done != '*') appendClauseItem(c, top.node, top.label.view());
      c.frameStack.pop_back();
    }
    if (n == 0) break;
  }
  cutFrameStack(c);
}

void rebuildTopChain(CjTransferContext& c) {
  if (c.orderList.empty()) return;
  // Nodes of the old chain that the walk did not order (no role link) keep their words and their
  // place: each goes before the ordered node that followed it in the old chain, or last.
  std::vector<char> ordered(kMaxNodes, 0);
  for (const CjOrderItem& item : c.orderList) {
    if (item.node > 0 && item.node < kMaxNodes) ordered[item.node] = 1;
  }
  std::vector<std::vector<int>> before(kMaxNodes);
  std::vector<int> pending;
  int steps = 0;
  for (int k = c.firstTop; k > 0 && k < kMaxNodes && steps < kMaxNodes; k = c.targets[k].nextSibling, ++steps) {
    if (!ordered[k]) {
      if (targetNode(c, k)) pending.push_back(k);
    } else if (!pending.empty()) {
      before[k].swap(pending);
    }
  }
  std::vector<int> chain;
  for (const CjOrderItem& item : c.orderList) {
    if (item.node < 1 || item.node >= kMaxNodes || !targetNode(c, item.node)) continue;
    chain.insert(chain.end(), before[item.node].begin(), before[item.node].end());
    before[item.node].clear();
    chain.push_back(item.node);
  }
  chain.insert(chain.end(), pending.begin(), pending.end());
  int prev = 0;
  for (int n : chain) {
    if (prev == 0) {
      c.firstTop = n;
    } else {
      c.targets[prev].nextSibling = static_cast<std::int16_t>(n);
    }
    c.targets[n].prevSibling = static_cast<std::int16_t>(prev);
    prev = n;
  }
  if (prev > 0) c.targets[prev].nextSibling = 0;
}

void generateDependentCases(CjTransferContext& c) {
  if (!c.roleLinks) return;
  for (const CjRoleLink& l : *c.roleLinks) {
    const std::string_view cat = node(c, l.dependent).CAT.view();
    const char first = cat.empty() ? 0 : cat[0];
    int done = 0;
    if (l.label == "OBJ1" && (first == 'V' || first == 'A' || cat == "IP" || cat == "LP" || cat == "DP")) {
      done = generateVerbalObject(c, l.dependent, l.head);
    } else if (l.label == "OBJ1" || l.label == "COMP" || first == 'U') {
      done = generateNominalObject(c, l.dependent, l.head);
    } else {
      continue;
    }
    if (done && l.dependent > 0 && l.dependent < kMaxNodes) c.targets[l.dependent].caseOpen = 0;
  }
  for (const CjRoleLink* l : c.linkCopy) {
    if (l && (l->label == "G" || l->label == "ADVN" || l->label == "COMP")) {
      generateAdverbialPattern(c, l->dependent, l->head);
    }
  }
  for (const CjRoleLink& l : *c.roleLinks) {
    if (l.label == "LOG") generateAdverbialPattern(c, l.dependent, l.head);
  }
}

}  // namespace cj
