/*
 * Provides the table-driven shift-reduce matcher that turns runs of top-level nodes into phrase
 * nodes, together with the agenda and reduction helpers other rule code shares. A GroupPass walks
 * the chain with a goto table, testing each entry's symbol on the current node and shifting to a
 * target state. It pushes every shift onto the sentence's agenda so that a failed path can back up
 * to the next alternative, and on a reduce entry it builds the phrase once the NP or VP check
 * allows it. runSentenceGroup is a simpler forward sweep with no back-up that reduces the whole
 * sentence into one node, linking a temporary punctuation end when the chain has none. Consumed
 * nodes are labelled with their position, and rule features later find children by that label.
 */
#include "engine/cj/analysis/parser.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/cj/analysis/dic_lookup.h"
#include "engine/cj/analysis/engine_data.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/predicate_marks.h"
#include "engine/cj/analysis/rule_conditions.h"
#include "engine/common/word_table.h"
#include "platform/core/notify.h"

namespace cj {

namespace {

constinit ListedKey kNpCheck1Key{"parserChecks.npBefore1"};    // 15 words
constinit ListedKey kNpPairKey{"parserChecks.npLastPair"};      // 5 two-character words
constinit ListedKey kNpCheck4Key{"parserChecks.npBefore4"};    // 1 word
constinit ListedKey kNpCheck5Key{"parserChecks.npBefore5"};    // 2 words
constinit ListedKey kVpEndingsKey{"parserChecks.vpEndings"};   // checks 10 to 15, in order
// The 149-word list of the predicate finder.
const ListedKey& kPredicateListKey = predicate_words::kList149;

const WordKeySpec kWordKeys[] = {
    {kNpCheck1Key, 15, 1, 2}, {kNpPairKey, 5, 2, 2},     {kNpCheck4Key, 1, 1, 1},
    {kNpCheck5Key, 2, 1, 1},  {kVpEndingsKey, 6, 1, 1},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// Parser blocks of the sentence: block 0 heads the list, the items follow, newest last.
CjParserBlock toBlock(const CjAgendaItem& item) {
  // The stateKey bytes start in slot 3 and the next field goes into slot 5, so the key takes slots
  // 3 and 4. fromBlock reads the same layout back, so the two must change together.
  CjParserBlock b{};
  b[0] = item.entry;
  b[1] = item.start;
  b[2] = item.current;
  std::memcpy(&b[3], &item.stateKey, sizeof item.stateKey);
  b[5] = item.consumed;
  b[6] = item.position;
  b[7] = item.stateNumber;
  return b;
}

CjAgendaItem fromBlock(const CjParserBlock& b) {
  CjAgendaItem item;
  item.entry = b[0];
  item.start = b[1];
  item.current = b[2];
  std::memcpy(&item.stateKey, &b[3], sizeof item.stateKey);
  item.consumed = b[5];
  item.position = b[6];
  item.stateNumber = b[7];
  return item;
}

// An index outside the node array reads as empty text, category or syllable value, or as no
// features. This lets the checks below look at 0 or past the chain end without a guard.
std::string_view textOf(const CjSentence& s, int i) { return isNodeIndex(s, i) ? s.nodes[i].CHI.view() : ""; }
std::string_view catOf(const CjSentence& s, int i) { return isNodeIndex(s, i) ? s.nodes[i].CAT.view() : ""; }
const CjFeatures* featuresOf(const CjSentence& s, int i) { return isNodeIndex(s, i) ? &s.nodes[i].features : nullptr; }
std::string_view sylaOf(const CjSentence& s, int i) { return isNodeIndex(s, i) ? s.nodes[i].SYLA.view() : ""; }

bool isVerbCatExactly(const CjSentence& s, int i) { return catOf(s, i) == "VP" || catOf(s, i) == "V"; }
bool cValHas(const CjSentence& s, int i, std::string_view code) {
  const CjFeatures* f = featuresOf(s, i);
  return f && f->C_VAL.contains(code);
}
bool isVOrVP(const CjSentence& s, int i) { return hasCat(s, i, "V") || hasCat(s, i, "VP"); }

// The syllable tests of NP checks 2, 3, 4 and 9 with node a as the span's leading node.
bool syllablePatternForbids(const CjSentence& s, int a, int last) {
  // Forbids the span when the lead is "2" and last is "1", or when last's text is one of the
  // listed pair words. It also forbids it when the lead is "1" and last is anything but "1". For
  // example, lead "1" with last "2" is forbidden, while lead "2" with last "2" and an unlisted
  // text is allowed.
  std::string_view sa = sylaOf(s, a), sl = sylaOf(s, last);
  if (sa == "2" && sl == "1") return true;
  if (sa == "2" && isListedWord(kNpPairKey, textOf(s, last))) return true;
  return sa == "1" && sl != "1";
}

bool npCheck3Forbids(const CjSentence& s, int before, int first, int last) {
  std::string_view sf = sylaOf(s, first);
  // The syllable test applies only after a V or VP node, and only when the first node's SYLA is
  // "1" or "2"; otherwise the NP is allowed.
  if (!isVOrVP(s, before) || (sf != "1" && sf != "2")) return false;
  return syllablePatternForbids(s, first, last);
}

bool npForbids(const CjSentence& s, int check, int start, int length) {
  // Returns true to block the NP reduction; before and before2 are the two top nodes preceding the
  // span. Checks 2 and 3 are the same test, and 4 adds a listed head word before the span. Check 5
  // also blocks a listed word preceded by a verb node carrying "2" in C_VAL. Check 6 blocks a
  // first node with M_SEM F after a verb, 7 blocks a last node whose PROP is A, B, C or E, and
  // unknown checks never block.
  const int before = prevNode(s, start), before2 = prevNode(s, before);
  const int first = start, second = nthNode(s, start, 2), last = nthNode(s, start, length);
  const bool beforeVerbWithObject = isVerbCatExactly(s, before) && cValHas(s, before, "2");
  switch (check) {
    case 1:
      return isListedWord(kNpCheck1Key, textOf(s, lexicalHead(s, before))) || beforeVerbWithObject;
    case 2:
    case 3:
      return npCheck3Forbids(s, before, first, last);
    case 4:
      if (isListedWord(kNpCheck4Key, textOf(s, lexicalHead(s, before)))) return true;
      return npCheck3Forbids(s, before, first, last);
    case 5:
      if (beforeVerbWithObject) return true;
      return isListedWord(kNpCheck5Key, textOf(s, before)) && isVerbCatExactly(s, before2) && cValHas(s, before2, "2");
    case 6: {
      const CjFeatures* f = featuresOf(s, first);
      return isVerbCatExactly(s, before) && f && f->M_SEM == "F";
    }
    case 7: {
      const CjFeatures* f = featuresOf(s, last);
      if (!f) return false;
      return f->PROP == 'A' || f->PROP == 'B' || f->PROP == 'C' || f->PROP == 'E';
    }
    case 8:
      return isVerbCatExactly(s, before);
    case 9:
      return syllablePatternForbids(s, second, last);
    default:
      return false;
  }
}

// The three tests of VP checks 6 and 7: a plain verb that takes no clause.
bool isPlainVerb(const CjSentence& s, int i) {
  if (isInListedBarList(kPredicateListKey, textOf(s, i))) return false;
  if (hasVerbCVal(s, i, "H") || hasVerbCVal(s, i, "E") || hasVerbCVal(s, i, "3")) return false;
  return !hasCat(s, i, "G");
}

bool vpAllows(const CjSentence& s, int check, int start, int length) {
  // Returns true to let the VP reduction go ahead, the opposite sense of npForbids; checkReduction
  // turns both into 1 for allowed. Checks 1, 2, 4 and 5 need the first and last nodes to carry the
  // same text, and check 3 needs the second and last to match. Numbers with no case allow.
  const int first = start, second = nthNode(s, start, 2), last = nthNode(s, start, length);
  switch (check) {
    case 1:
    case 2:
    case 4:
    case 5:
      return textOf(s, first) == textOf(s, last);
    case 3:
      return textOf(s, second) == textOf(s, last);
    case 6:
      return isPlainVerb(s, first);
    case 7:
      // The node after first by index; past the node count there is none and the tests pass.
      return isPlainVerb(s, first + 1);
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: {
      // The k-th listed ending belongs to check 10 + k, so check 12 tests the third ending; a
      // check past the listed endings fails.
      const auto& endings = listedWords(kVpEndingsKey);
      std::size_t k = static_cast<std::size_t>(check - 10);
      return k < endings.size() && hasSuffix(textOf(s, first), endings[k]);
    }
    default:
      return true;
  }
}

// Bound on the steps of one pass; a grammar that needs more is taken to loop.
constexpr long kStepLimit = 2000000;

// The parse position of one pass; the state as its key and its number.
struct Position {
  std::uint64_t state = kGotoStartKey;
  int stateNumber = 0;
  int start = 0;
  int current = 0;
  int entry = 0;
  int consumed = 0;
  // position counts the state changes so far and is written into each consumed node's role label.
  // endFlag asks the loop to run once more at the chain end.
  int position = 0;
  bool endFlag = false;
};

inline bool isEndMark(const std::vector<CjGotoEntry>& gotos, int i) {
  // Any index outside the table counts as the end mark, so a search that runs off the table stops
  // there just as it would at the mark.
  return i < 0 || static_cast<std::size_t>(i) >= gotos.size() || gotos[i].stateKey == kGotoEndKey;
}

inline bool hasNextAlternative(const std::vector<CjGotoEntry>& gotos, int i) {
  // The alternatives of a state are consecutive entries with the same key.
  return !isEndMark(gotos, i) && !isEndMark(gotos, i + 1) && gotos[i + 1].stateKey == gotos[i].stateKey;
}

// The first entry from i on whose state is the key, or the end mark; runs of another state are
// skipped whole.
inline int findState(const std::vector<CjGotoEntry>& gotos, int i, std::uint64_t key) {
  while (!isEndMark(gotos, i) && gotos[i].stateKey != key) i = gotos[i].runEnd;
  return i;
}

// findState from entry i for the state of i's target, as the table resolved it where it could.
inline int findTargetState(const std::vector<CjGotoEntry>& gotos, int i, std::uint64_t key) {
  // The entry's cached target is used only when the state sought is that entry's own target, as
  // after a shift from it; otherwise the search runs forward from i.
  if (!isEndMark(gotos, i) && gotos[i].targetEntry >= 0 && gotos[i].targetKey == key) return gotos[i].targetEntry;
  return findState(gotos, i, key);
}

// True when the entry's symbol holds on the node; consumes tells whether a shift on it moves on.
// catHeld: the symbol's first term is known to hold on the node (its quick CAT test decided it).
[[gnu::always_inline]] inline bool symbolHolds(CjSentence& s, int node, const CjGotoEntry& e, bool& consumes,
                                               bool catHeld = false) {
  // For an always entry, a symbol starting with Z does not consume. For other entries, a symbol
  // whose evaluation ends on the term SYS=SB (endsWithSentenceStart when compiled) does not
  // consume, so the next step tests the same node. With catHeld, the first compiled term is not
  // tested again.
  const CjCompiledSymbol& c = e.compiled;
  if (c.ready) {
    // Read from the compiled symbol, which sits with the entry's other hot fields.
    if (e.always) {
      consumes = !c.startsWithZ;
      return true;
    }
    consumes = !c.endsWithSentenceStart;
    return catHeld ? evaluateCompiledAfterFirst(s, node, c) : evaluateCompiled(s, node, c);
  }
  const std::string& symbol = e.symbol;
  consumes = symbol[0] != 'Z';
  if (e.always) return true;
  CjLastTerm last;
  const bool holds = evaluateSymbol(s, node, symbol, &last);
  consumes = !(last.name == "SYS" && last.value == "SB");
  return holds;
}

// A shift's consumption: the node gets its position label and the walk moves on.
// Past the end of the chain a consuming symbol still counts.
void consume(CjSentence& s, Position& p) {
  // With no current node the count still rises, so the reduction length includes a symbol matched
  // at the chain end. A node is labelled with the decimal position, for example position 2 gives
  // "2", which findChildByLabel later matches against a rule's percent tag.
  if (p.current == 0) {
    ++p.consumed;
    return;
  }
  if (inArray(p.current)) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, p.position).ptr;
    s.nodes[p.current].roleLabel = std::string_view(digits, static_cast<std::size_t>(end - digits));
  }
  p.current = slotNext(s, p.current);
  ++p.consumed;
}

// endFlag is left unchanged; the callers clear it where needed.
void resetPosition(Position& p, int node) {
  p.start = p.current = node;
  p.state = kGotoStartKey;
  p.stateNumber = 0;
  p.entry = 0;
  p.consumed = 0;
  p.position = 0;
}

void restore(Position& p, const CjAgendaItem& item) {
  p.entry = item.entry;
  p.start = item.start;
  p.current = item.current;
  p.state = item.stateKey;
  p.stateNumber = item.stateNumber;
  p.consumed = item.consumed;
  p.position = item.position;
}

// One pass of runRuleGroup, with its tables.
class GroupPass {
 public:
  GroupPass(CjSentence& s, char subtype, const std::vector<CjRuleDescriptor>& rules,
            const std::vector<CjGotoEntry>& gotos, int countMode)
      : s_(s),
        subtype_(subtype),
        rules_(rules),
        gotos_(gotos),
        g_(gotos.data()),
        n_(static_cast<int>(gotos.size())),
        countMode_(countMode) {}

  void run() {
    // The agenda is emptied at both ends of a pass and the ? and # bindings are released at its
    // start, so no back-up point carries from one group to the next.
    clearAgenda(s_);
    resetPosition(p_, s_.firstTop);
    unbindQuestion(s_, true);
    unbindHash(s_, true);
    // Searches only go forward, so a run of shifts that consume nothing, between two back-ups, can
    // visit each entry once; more than that is a shift to its own state that never ends.
    const int idleLimit = static_cast<int>(gotos_.size()) + 1;
    long steps = 0;
    // The loop runs while there is a node to read, or once more at the chain end when
    // endOfChainScan has found a starred reduce.
    while (!ended_ && (p_.current != 0 || p_.endFlag)) {
      if (++steps > kStepLimit) {
        failScan();
        return;
      }
      // No entry for the current state means the table cannot go on, and the pass ends as a scan
      // failure.
      int i = targetState(p_.entry, p_.state);
      if (endMark(i)) {
        failScan();
        return;
      }
      bool catHeld = false;
      // A stretch whose bits lack this node's CAT is skipped in one jump, and a single rejected
      // alternative is skipped while another follows. The last alternative is always evaluated, so
      // its failure takes the normal path below.
      if (!gotos_[i].always && gotos_[i].compiled.catKeyCount != 0) {
        // Alternatives that the node's CAT rules out fail with no effect; each still counts a step.
        const std::uint32_t cat = catKey(p_.current);
        const std::uint64_t bit = catKeyBit(cat);
        for (;;) {
          const CjGotoEntry& g = g_[i];
          if (g.catStretchEnd > i && !(g.catStretchBits & bit)) {
            // The whole stretch fails: one step each, as if read one by one.
            steps += g.catStretchEnd - i;
            if (steps > kStepLimit) {
              failScan();
              return;
            }
            i = g.catStretchEnd;
            continue;
          }
          if (g.always || !catKeyRejects(g.compiled, cat) || !hasAlternativeAfter(i)) break;
          if (++steps > kStepLimit) {
            failScan();
            return;
          }
          ++i;
        }
        const CjCompiledSymbol& c = gotos_[i].compiled;
        // catHeld lets symbolHolds skip the first term when the CAT test has already decided it.
        catHeld = !gotos_[i].always && c.catDecides && !catKeyRejects(c, cat);
      }
      p_.entry = i;
      const CjGotoEntry& e = gotos_[i];
      bool consumes = true;
      if (!symbolHolds(s_, p_.current, e, consumes, catHeld)) {
        // A failing symbol moves on to the state's next alternative. With none left, matching
        // restarts in the start state from the node after the current span's start.
        if (hasAlternativeAfter(i)) {
          ++p_.entry;
        } else {
          resetPosition(p_, slotNext(s_, p_.start));
          unbindQuestion(s_, false);
          unbindHash(s_, false);
          idleShifts_ = 0;
        }
        continue;
      }
      if (e.action == kGotoReduce) {
        reduce(e.ruleNumber);
        idleShifts_ = 0;
        continue;
      }
      if (e.action == kGotoFail) {
        backUp();
        continue;
      }
      if (!consumes && ++idleShifts_ > idleLimit) {
        failScan();
        return;
      }
      shift(e, consumes);
      if (consumes) idleShifts_ = 0;
      // Reaching the chain end triggers a search for an end reduction instead of further reading.
      if (p_.current == 0) endOfChainScan();
    }
    clearAgenda(s_);
  }

 private:
  // The table tests of the free functions above, on the table's size read once.
  bool endMark(int i) const { return i < 0 || i >= n_ || g_[i].stateKey == kGotoEndKey; }
  bool hasAlternativeAfter(int i) const { return !endMark(i) && !endMark(i + 1) && g_[i + 1].stateKey == g_[i].stateKey; }
  int targetState(int i, std::uint64_t key) const {
    if (!endMark(i) && g_[i].targetEntry >= 0 && g_[i].targetKey == key) return g_[i].targetEntry;
    while (!endMark(i) && g_[i].stateKey != key) i = g_[i].runEnd;
    return i;
  }

  // The node's CAT key, kept while the node is the one looked at; a reduction forgets it.
  std::uint32_t catKey(int node) {
    if (node != catNode_) {
      catNode_ = node;
      catKey_ = nodeCatKey(s_, node);
    }
    return catKey_;
  }

  void failScan() {
    plat::consolePrint("ERR in SCAN");
    s_.engine->engineStatus = kStatusScanFailed;
    ended_ = true;
  }

  void shift(const CjGotoEntry& e, bool consumes) {
    // The pre-shift position, including the entry taken, is pushed so that backUp can resume at
    // that entry's next alternative. position rises only when the state changes, so nodes consumed
    // by a shift back into the same state share one label.
    CjAgendaItem item;
    item.entry = p_.entry;
    item.start = p_.start;
    item.current = p_.current;
    item.stateKey = p_.state;
    item.stateNumber = p_.stateNumber;
    item.consumed = p_.consumed;
    item.position = p_.position;
    pushAgenda(s_, item);
    if (e.targetKey != p_.state) ++p_.position;
    p_.state = e.targetKey;
    p_.stateNumber = e.targetNumber;
    if (consumes) consume(s_, p_);
  }

  void endOfChainScan() {
    // Looks forward from the current entry, counting only the starred entries of the current
    // state. The first starred reduce sets endFlag so the loop runs that reduction on node 0, and
    // a starred fail backs up. An entry of another state with a higher state number gives up this
    // start through unwind. If nothing matches, endFlag stays false and the pass ends because no
    // node is left.
    p_.endFlag = false;
    for (int i = p_.entry; !endMark(i); ++i) {
      const CjGotoEntry& e = gotos_[i];
      if (e.stateKey == p_.state) {
        if (!e.star) continue;
        if (e.action == kGotoReduce) {
          p_.endFlag = true;
          p_.entry = i;
          return;
        }
        if (e.action == kGotoFail) {
          backUp();
          return;
        }
      } else if (e.stateNumber > p_.stateNumber) {
        unwind();
        return;
      }
    }
  }

  void unwind() {
    // Pops every item to reach the oldest one, the first shift of the current attempt. It then
    // clears the agenda and tries that shift's next alternative, or restarts one node after its
    // start. With an empty agenda the pass simply ends.
    idleShifts_ = 0;
    if (agendaIsEmpty(s_)) {
      ended_ = true;
      return;
    }
    CjAgendaItem item;
    while (popAgenda(s_, item)) {
    }
    restore(p_, item);
    clearAgenda(s_);
    if (hasAlternativeAfter(p_.entry)) {
      ++p_.entry;
    } else {
      resetPosition(p_, slotNext(s_, item.start));
      unbindQuestion(s_, false);
      unbindHash(s_, false);
    }
  }

  void backUp() {
    // Pops back-up points, discarding those whose entry has no further alternative, and resumes at
    // the first one that has; bindings made at or after the restored node are released. If the
    // agenda runs out, matching restarts from the node after the start.
    p_.endFlag = false;
    idleShifts_ = 0;
    for (;;) {
      CjAgendaItem item;
      if (!popAgenda(s_, item)) {
        resetPosition(p_, slotNext(s_, p_.start));
        return;
      }
      restore(p_, item);
      if (!hasAlternativeAfter(p_.entry)) continue;
      ++p_.entry;
      if (s_.matchQuestionNode != 0 && s_.matchQuestionNode >= p_.current) unbindQuestion(s_, false);
      if (s_.matchHashNode != 0 && s_.matchHashNode >= p_.current) unbindHash(s_, false);
      return;
    }
  }

  void reduce(int k) {
    // atEnd is read first because a reduce reached at the chain end ends the pass. The CAT cache
    // is dropped since the new phrase changes the chain.
    const bool atEnd = p_.endFlag;
    catNode_ = -1;
    if (k < 0 || static_cast<std::size_t>(k) >= rules_.size()) {
      backUp();
      return;
    }
    const CjRuleDescriptor& d = rules_[k];
    // With countMode 0 the span has the rule's element count; otherwise it covers every node
    // consumed, so a looping state over four nouns reduces all four.
    const int length = countMode_ == 0 ? d.elementCount : p_.consumed;
    // atoi gives 0 for an empty or non-numeric tag, and check 0 always allows the reduction.
    const int check = std::atoi(d.atTag.c_str());
    if (length < 1 || !checkReduction(s_, d.lhs, check, p_.start, length)) {
      backUp();
      return;
    }
    const int node = length == 1 ? wrapSingle(d, k) : reduceSpan(s_, p_.start, d, subtype_, k, d.numberTag, length);
    if (node == 0) {
      backUp();
      return;
    }
    const int first = s_.nodes[node].firstChild;
    // nthNode stops at the last child, so a head element beyond the span's length picks the last
    // child.
    s_.nodes[node].headChild = nthNode(s_, first, d.headElement);
    if (!d.percentTag.empty()) applyRuleFeatures(s_, node, k, rules_);
    copyNodeFeature(s_, node, s_.nodes[node].headChild, "ALL");
    if (d.secondElement != 0) s_.nodes[node].secondHead = nthNode(s_, first, d.secondElement);
    // Scanning restarts in the start state from the node after the new phrase with the agenda
    // cleared, since the old back-up points describe the chain before the reduction.
    resetPosition(p_, s_.nodes[node].next);
    unbindQuestion(s_, false);
    unbindHash(s_, false);
    clearAgenda(s_);
    p_.endFlag = false;
    if (atEnd) ended_ = true;
  }

  // A phrase node over the start node alone, in its place; 0 when no slot is free.
  int wrapSingle(const CjRuleDescriptor& d, int k) {
    // The new node takes the next slot, which must stay below kMaxNodes, and the start node's
    // place in the chain, including the first and last top pointers. The start node becomes its
    // only child, with its own sibling links cleared.
    const int start = p_.start;
    if (!isNodeIndex(s_, start) || s_.nodeCount + 1 >= kMaxNodes) return 0;
    const int p = ++s_.nodeCount;
    CjNode& node = s_.nodes[p];
    CjNode& child = s_.nodes[start];
    node.prev = child.prev;
    node.next = child.next;
    node.parent = child.parent;
    if (child.prev) s_.nodes[child.prev].next = p;
    if (child.next) s_.nodes[child.next].prev = p;
    if (s_.firstTop == start) s_.firstTop = p;
    if (s_.lastTop == start) s_.lastTop = p;
    node.firstChild = node.lastChild = start;
    node.headChild = start;
    node.secondHead = 0;
    child.parent = p;
    child.prev = child.next = 0;
    node.CAT = d.lhs;
    node.CATYNUM = d.numberTag;
    node.subtype = subtype_;
    node.ruleNumber = k;
    return p;
  }

  CjSentence& s_;
  char subtype_;
  const std::vector<CjRuleDescriptor>& rules_;
  const std::vector<CjGotoEntry>& gotos_;
  const CjGotoEntry* g_;
  int n_;
  int countMode_;
  // -1 marks the CAT cache as empty.
  int catNode_ = -1;
  std::uint32_t catKey_ = 0;
  Position p_;
  bool ended_ = false;
  // Counts non-consuming shifts since the last consuming shift, reduce, restart or back-up.
  int idleShifts_ = 0;
};

// Links a temporary punctuation node after the chain's last node; 0 when none is needed or no
// slot is free.
int linkTemporaryEnd(CjSentence& s) {
  // Returns 0 when the last top node is already punctuation, and -1 when slot nodeCount + 1 is not
  // below kMaxNodes, which runSentenceGroup treats as failure. The node sits in that slot without
  // raising nodeCount or moving lastTop; only the last node's next link reaches it.
  const int last = s.lastTop;
  if (hasCat(s, last, "P")) return 0;
  const int t = s.nodeCount + 1;
  if (t >= kMaxNodes) return -1;
  initNode(s, t);
  s.nodes[t].CAT = "P";
  s.nodes[t].prev = last;
  if (inArray(last)) s.nodes[last].next = t;
  return t;
}

void unlinkTemporaryEnd(CjSentence& s, int& t) {
  // t is set to 0, so a later call with the same t does nothing.
  if (t <= 0) return;
  const int before = s.nodes[t].prev;
  if (inArray(before) && s.nodes[before].next == t) s.nodes[before].next = 0;
  initNode(s, t);
  t = 0;
}

}  // namespace

// Block 0 is the list's head, so one block or none means no items.
bool agendaIsEmpty(const CjSentence& s) { return s.parserBlocks.size() <= 1; }

bool pushAgenda(CjSentence& s, const CjAgendaItem& item) {
  // The head block is added on first use; a failed allocation is reported on the console and
  // returns false.
  try {
    if (s.parserBlocks.empty()) s.parserBlocks.push_back(CjParserBlock{});
    s.parserBlocks.push_back(toBlock(item));
  } catch (const std::bad_alloc&) {
    plat::consolePrint("NO Memory in allocating agenda!");
    return false;
  }
  return true;
}

bool popAgenda(CjSentence& s, CjAgendaItem& item) {
  if (agendaIsEmpty(s)) return false;
  item = fromBlock(s.parserBlocks.back());
  s.parserBlocks.pop_back();
  return true;
}

void clearAgenda(CjSentence& s) {
  // Erase, not resize: only a shrink, and no path that could append for the optimiser to warn about.
  if (s.parserBlocks.size() > 1) s.parserBlocks.erase(s.parserBlocks.begin() + 1, s.parserBlocks.end());
}

int nthNode(const CjSentence& s, int i, int n) {
  // Counts i as the first node, so n of 1 or less returns i. A chain that ends early returns the
  // last node reached: nthNode(s, a, 3) over a, b and then the end gives b.
  for (int k = 1; k < n && k < kMaxNodes; ++k) {
    int next = slotNext(s, i);
    if (next == 0) break;
    i = next;
  }
  return i;
}

int findChildByLabel(const CjSentence& s, int node, std::string_view label) {
  // Role labels come from consume, so a label names a position number; "0" never matches.
  if (label == "0" || !inArray(node)) return 0;
  int k = s.nodes[node].firstChild;
  for (int steps = 0; k != 0 && inArray(k) && steps < kMaxNodes; ++steps, k = s.nodes[k].next) {
    if (s.nodes[k].roleLabel.view() == label) return k;
  }
  return 0;
}

void applyRuleFeatures(CjSentence& s, int node, int rule, const std::vector<CjRuleDescriptor>& descriptors) {
  if (rule < 0 || static_cast<std::size_t>(rule) >= descriptors.size()) return;
  const CjRuleDescriptor& d = descriptors[rule];
  const int child = findChildByLabel(s, node, d.percentTag);
  if (isNodeIndex(s, child)) setSenseFromItems(s.nodes[child], d.percentText);
}

int checkReduction(const CjSentence& s, std::string_view lhs, int check, int start, int length) {
  // The check number comes from the rule's at-tag. NP checks forbid and VP checks allow, and both
  // come out as 1 for allowed; other categories ignore the check.
  if (check == 0) return 1;
  if (lhs == "NP") return npForbids(s, check, start, length) ? 0 : 1;
  if (lhs == "VP") return vpAllows(s, check, start, length) ? 1 : 0;
  return 1;
}

int reduceSpan(CjSentence& s, int start, const CjRuleDescriptor& d, char subtype, int ruleNumber,
               std::string_view numberTag, int length) {
  // last is the length-th node from start, or the chain's last node if the chain ends sooner. The
  // new node takes the rule's category, number tag, subtype and rule number, and 0 is returned
  // when builtnewnode cannot make it.
  int last = start;
  for (int k = 1; k < length; ++k) {
    last = slotNext(s, last);
    if (last == 0) break;
  }
  const int p = builtnewnode(s, start, last);
  if (p == 0) return 0;
  CjNode& node = s.nodes[p];
  node.CAT = d.lhs;
  node.CATYNUM = numberTag;
  node.subtype = subtype;
  node.ruleNumber = ruleNumber;
  return p;
}

void runRuleGroup(CjSentence& s, char subtype, const std::vector<CjRuleDescriptor>& descriptors,
                  const std::vector<CjGotoEntry>& gotos, int countMode) {
  GroupPass(s, subtype, descriptors, gotos, countMode).run();
}

int runSentenceGroup(CjSentence& s, const std::vector<CjRuleDescriptor>& descriptors,
                     const std::vector<CjGotoEntry>& gotos) {
  // A single forward sweep with no agenda. It returns 1 after reducing the chain, minus its final
  // consumed element, into one node, and 0 otherwise. When the chain has no final punctuation, a
  // temporary P node is linked so the table can read an end.
  if (s.firstTop == 0) return 0;
  int temp = linkTemporaryEnd(s);
  if (temp < 0) return 0;
  Position p;
  resetPosition(p, s.firstTop);
  unbindQuestion(s, true);
  unbindHash(s, true);
  // Every step moves the entry index on or starts a block again, which needs a later entry.
  for (std::size_t steps = 0; steps <= gotos.size() * 2 + 2; ++steps) {
    while (!isEndMark(gotos, p.entry) && gotos[p.entry].stateKey != p.state) {
      // Entries of other states are stepped over while their state number is not above the current
      // one. A higher number jumps to the next block of start-state entries and reads from the
      // first node again.
      if (gotos[p.entry].stateNumber <= p.stateNumber) {
        ++p.entry;
        continue;
      }
      p.entry = findState(gotos, p.entry, kGotoStartKey);
      if (isEndMark(gotos, p.entry)) break;
      p.current = s.firstTop;
      p.state = kGotoStartKey;
      p.stateNumber = 0;
      p.consumed = 0;
      p.position = 0;
      unbindQuestion(s, false);
      unbindHash(s, false);
    }
    if (isEndMark(gotos, p.entry)) break;
    if (!gotos[p.entry].always && gotos[p.entry].compiled.catKeyCount != 0) {
      // As in a group pass: alternatives the node's CAT rules out, each a step of the bound.
      const std::uint32_t cat = nodeCatKey(s, p.current);
      while (steps + 1 <= gotos.size() * 2 + 2 && hasNextAlternative(gotos, p.entry) &&
             !gotos[p.entry].always && catKeyRejects(gotos[p.entry].compiled, cat)) {
        ++steps;
        ++p.entry;
      }
    }
    const CjGotoEntry& e = gotos[p.entry];
    bool consumes = true;
    if (!symbolHolds(s, p.current, e, consumes)) {
      ++p.entry;
      continue;
    }
    // A fail returns the walk to the start state but keeps the current node, and moves to the next
    // entry.
    if (e.action == kGotoFail) {
      p.state = kGotoStartKey;
      p.stateNumber = 0;
      ++p.entry;
      continue;
    }
    if (e.action == kGotoReduce) {
      const int k = e.ruleNumber;
      // The final consumed element is left out of the span, so with consumed 4 the phrase covers
      // the first three nodes from start; at least two must have been consumed.
      if (k >= 0 && static_cast<std::size_t>(k) < descriptors.size() && p.consumed > 1) {
        const CjRuleDescriptor& d = descriptors[k];
        if (checkReduction(s, d.lhs, std::atoi(d.atTag.c_str()), p.start, p.consumed)) {
          // The temporary end is removed and its slot cleared before the phrase is built.
          unlinkTemporaryEnd(s, temp);
          const int node = reduceSpan(s, p.start, d, '1', k, d.numberTag, p.consumed - 1);
          if (node == 0) return 0;
          // wordCount is set to the new node's index.
          s.wordCount = node;
          s.nodes[node].headChild = nthNode(s, s.nodes[node].firstChild, d.headElement);
          copyNodeFeature(s, node, s.nodes[node].headChild, "ALL");
          return 1;
        }
      }
      // A reduce that cannot be applied restarts from the first node in the start state, at the
      // next entry.
      p.state = kGotoStartKey;
      p.stateNumber = 0;
      p.current = s.firstTop;
      ++p.entry;
      continue;
    }
    // A shift updates the state and position as in a group pass, but with no back-up the entry
    // simply moves on, and the target state's entries are found by the search at the top of the
    // loop.
    if (e.targetKey != p.state) ++p.position;
    p.state = e.targetKey;
    p.stateNumber = e.targetNumber;
    if (consumes) consume(s, p);
    ++p.entry;
  }
  // The temporary end is removed on every path that ends without a reduction.
  unlinkTemporaryEnd(s, temp);
  return 0;
}

}  // namespace cj
