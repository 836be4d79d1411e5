/*
 * Carries out the action of a phrase's transfer rule on the target nodes, which share their
 * indices with the source nodes. fetchRuleAction picks the action text by category, subtype and
 * rule number. runRuleAction either hands the phrase to a named special process or parses the text
 * as an element list; that list re-chains the phrase's target children and gives each element its
 * items. applyActionItem is where an item changes a node, often on the node and its target head at
 * once. runSpecialRule handles coordination and serial-modifier rules by number, and
 * checkReportingVerb sets the governing predicate's ending from the sentence type, marking a verb
 * of saying whose clause the line driver holds.
 */
#include "engine/cj/transfer/rule_actions.h"

#include <algorithm>

#include "engine/cj/analysis/grammar.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/node_text.h"
#include "engine/common/word_table.h"
#include "engine/cj/transfer/adjective_conjugation.h"
#include "engine/cj/transfer/category_codes.h"
#include "engine/cj/transfer/classifiers.h"
#include "engine/cj/transfer/dependent_patterns.h"
#include "engine/cj/transfer/news_frames.h"
#include "engine/cj/transfer/dictionary_lookup.h"
#include "engine/cj/transfer/predicate_generation.h"
#include "engine/cj/transfer/rule_entry_points.h"
#include "engine/cj/transfer/transfer_navigation.h"
#include "engine/cj/transfer/rule_watch.h"

namespace cj {

namespace {

// Word lists this file reads by key; kRegistrar is built from this table during static
// initialisation.
const WordKeySpec kWordKeys[] = {
    {kHyxLastWord, 1, 1, 1},     {kFgNegativeWords, 2, 1, 2}, {kNominalKeepWords, 2, 1, 1}, {kSerialWordA, 1, 1, 0},
    {kSerialWordF, 1, 1, 0},     {kSerialLastA, 1, 1, 0},     {kSerialLastF, 1, 1, 0},      {kSerialFollower, 1, 1, 0},
    {kReportingVerbs, 56, 1, 0}, {kReportedMark, 1, 1, 1},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// An empty word is never listed, and the list is not consulted for it.
bool listed(const ListedKey& key, std::string_view word) { return !word.empty() && isListedWord(key, word); }

// Applies a write to n and to its target head.
template <typename F>
void onNodeAndHead(CjTransferContext& c, int n, F write) {
  // writable yields null for a node that may not be written, and that side is skipped; when the
  // head is n itself the write happens only once.
  if (CjTargetNode* t = writable(c, n)) write(*t);
  int h = targetHead(c, n);
  if (h != n) {
    if (CjTargetNode* t = writable(c, h)) write(*t);
  }
}

// Byte length of the character at i of an action text.
std::size_t stepAt(std::string_view t, std::size_t i) {
  // A byte of 0x80 or above opens a two-byte character, except as the text's last byte, which
  // counts alone so the step never passes the end: in a three-byte text the byte at 2 always steps
  // 1.
  return static_cast<unsigned char>(t[i]) >= 0x80 && i + 1 < t.size() ? 2 : 1;
}

// First position at or after i of one of the stop bytes, whole characters skipped; npos when none.
std::size_t findStop(std::string_view t, std::size_t i, std::string_view stops) {
  while (i < t.size()) {
    // Only single-byte characters are compared, so a second byte inside a two-byte character that
    // equals a stop byte never stops the search.
    if (static_cast<unsigned char>(t[i]) < 0x80 && stops.find(t[i]) != std::string_view::npos) return i;
    i += stepAt(t, i);
  }
  return std::string_view::npos;
}

// The child of the phrase (along the sentence links) carrying the role label; 0 when none.
int childLabelled(CjTransferContext& c, int phrase, std::string_view label) {
  // Both an empty label and the label 0 mean no child.
  if (label.empty() || label == "0") return 0;
  int steps = 0;
  // Walks the source child chain, stopping after kMaxNodes steps so a cyclic chain cannot loop
  // forever; the first child with the label wins.
  for (int k = node(c, phrase).firstChild; k > 0 && k < kMaxNodes && steps < kMaxNodes; k = node(c, k).next, ++steps) {
    if (node(c, k).roleLabel.view() == label) return k;
  }
  return 0;
}

// Clears the modality marks and puts tense and aspect back to A; neg1 and vform are left as they
// are.
void resetBttMarks(CjTargetNode& t) {
  t.neg = 0;
  t.voi = 0;
  t.neng = 0;
  t.shiyi = 0;
  t.yuanyi = 0;
  t.buding = 0;
  t.chuanwen = 0;
  t.yangtai = 0;
  t.yinggai = 0;
  t.ten = 'A';
  t.asp = 'A';
}

// Sets n's vform to b and passes it to one inner node: for a DP its last target child when that
// child is alive, otherwise n's target head. Nothing happens when n already has b.
void applyHyx(CjTransferContext& c, int n, char b) {
  CjTargetNode* nt = writable(c, n);
  if (!nt || nt->vform == b) return;
  int t = 0;
  if (node(c, n).CAT.view() == "DP") {
    int last = nt->lastChild;
    if (last > 0 && c.targets[last].alive) t = last;
  } else {
    t = targetHead(c, n);
  }
  nt->vform = b;
  CjTargetNode* tt = writable(c, t);
  if (!tt) return;
  // An inner node that already has an attachment keeps its vform, and for b = t gets の appended to
  // that attachment instead; any other b leaves it alone.
  if (tt->att.empty()) {
    tt->vform = b;
  } else if (b == 't') {
    tt->att.append("の");
  }
}

// Every child before the last is given vform t; a last word from kHyxLastWord right after a noun
// turns the noun's form to z and its own translation to 法.
void keepOrderHyx(CjTransferContext& c, int phrase) {
  RuleWatch watch(c, "ruleActions.keepOrderHyx");
  const int last = node(c, phrase).lastChild;
  int steps = 0;
  for (int k = node(c, phrase).firstChild; k > 0 && k < kMaxNodes && k != last && steps < kMaxNodes;
       k = node(c, k).next, ++steps) {
    c.targets[k].vform = 't';
  }
  if (last < 1 || !isListedText(*c.sentence, last, kHyxLastWord)) return;
  const int before = node(c, last).prev;
  if (before > 0 && node(c, before).CAT.view() == "N") {
    c.targets[before].vform = 'z';
    c.targets[last].japanese = "法";
  }
}

// Moves the first child's tense, aspect, negation and voice onto the target head of the last
// child; each negation or voice case also keeps the first child itself out of the output.
void fgProcess(CjTransferContext& c, int phrase) {
  RuleWatch watch(c, "ruleActions.fgProcess");
  const int f = node(c, phrase).firstChild, l = node(c, phrase).lastChild;
  const int h = targetHead(c, l);
  CjTargetNode* ht = writable(c, h);
  CjTargetNode* ft = writable(c, f);
  if (!ht || !ft) return;
  const CjFeatures& ff = node(c, f).features;
  // Lower case letters count as upper: a TEN of c sets the head's tense to C, while A or any other
  // letter leaves it as it was.
  auto upper = [](char b) { return static_cast<char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b); };
  if (upper(ff.TEN) == 'B' || upper(ff.TEN) == 'C') ht->ten = upper(ff.TEN);
  if (upper(ff.ASP) == 'B' || upper(ff.ASP) == 'C') ht->asp = upper(ff.ASP);
  if (listed(kFgNegativeWords, node(c, f).CHI.view()) || ff.NEG == 'M' || ff.NEG == 'm') {
    ht->neg1 = 1;
    ft->alive = 0;
  }
  if (ff.NEG == 'N' || ff.NEG == 'n') {
    ht->neg = 1;
    ft->alive = 0;
  }
  if (ff.VOI == 'P') {
    ht->voi = 1;
    ft->alive = 0;
  }
  // Runs even when the first child was killed above.
  generateAdverbialPattern(c, f, h);
}

// "CLAS(" X "," Y ")" at the start of a child's text.
void renderPlaceholders(CjTransferContext& c, int phrase) {
  // Walks the target sibling chain, which runElementList may just have rebuilt, not the source
  // links.
  int steps = 0;
  for (int k = c.targets[phrase].firstChild; k > 0 && k < kMaxNodes && steps < kMaxNodes;
       k = c.targets[k].nextSibling, ++steps) {
    std::string_view text = c.targets[k].japanese.view();
    if (!c.targets[k].japanese.contains("CLAS(") || text.substr(0, 5) != "CLAS(") continue;
    std::string_view rest = text.substr(5);
    std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) continue;
    std::size_t close = rest.find(')', comma);
    if (close == std::string_view::npos) continue;
    // For CLAS(S,O) x is S and y is O; a label that names no child reaches the renderer as 0.
    std::string_view x = rest.substr(0, comma), y = rest.substr(comma + 1, close - comma - 1);
    // A label over two bytes means the text is no placeholder.
    if (x.size() > 2 || y.size() > 2) continue;
    renderClassifierPlaceholder(c, childLabelled(c, phrase, x), childLabelled(c, phrase, y), k);
  }
}

// Parses elements joined by +, each a designator in parentheses followed by items, e.g.
// (S)ATT[の]&NOMI+(a)JP[は]: the child labelled S gets ATT and NOMI, then a new node gets JP. Placed
// nodes are chained in order as the phrase's target children, so once one is placed, children the
// list never names fall out of the chain. Text before the first ( is ignored.
void runElementList(CjTransferContext& c, int phrase, std::string_view text) {
  CjTargetNode& p = c.targets[phrase];
  int previous = 0;
  std::vector<int> placed;
  std::size_t i = 0;
  while (true) {
    std::size_t open = findStop(text, i, "(");
    if (open == std::string_view::npos) break;
    std::size_t close = findStop(text, open + 1, ")");
    if (close == std::string_view::npos) break;  // a designator without its end ends the list
    std::string_view designator = text.substr(open + 1, close - open - 1);
    std::size_t end = findStop(text, close + 1, "+");
    std::string_view items =
        text.substr(close + 1, end == std::string_view::npos ? std::string_view::npos : end - close - 1);
    // i moves past this element before the designator is resolved, so an element whose node cannot
    // be found is skipped without stalling the loop.
    i = end == std::string_view::npos ? text.size() : end + 1;

    int n = 0;
    // A single letter a to e asks for a new target node; anything else is a role label among the
    // source children.
    if (designator.size() == 1 && designator[0] >= 'a' && designator[0] <= 'e') {
      n = addTargetNode(c);
    } else {
      n = childLabelled(c, phrase, designator);
    }
    // An element that yields node 0 is dropped together with its items.
    if (n == 0) continue;
    // A child named again keeps its first place (relinking it would cut the chain) but takes
    // the items of every element that names it.
    if (std::find(placed.begin(), placed.end(), n) == placed.end()) {
      placed.push_back(n);
      CjTargetNode& t = c.targets[n];
      t.prevSibling = static_cast<std::int16_t>(previous);
      if (previous == 0) {
        p.firstChild = static_cast<std::int16_t>(n);
      } else {
        c.targets[previous].nextSibling = static_cast<std::int16_t>(n);
      }
      p.lastChild = static_cast<std::int16_t>(n);
      t.nextSibling = 0;
      previous = n;
    }

    // Items are names separated by &, each with an optional bracketed value; a name without
    // brackets is applied with an empty value.
    std::size_t k = 0;
    while (k < items.size()) {
      if (items[k] == '&') {
        ++k;
        continue;
      }
      std::size_t stop = findStop(items, k, "[&");
      std::string_view name = items.substr(k, stop == std::string_view::npos ? std::string_view::npos : stop - k);
      std::string_view value;
      if (stop != std::string_view::npos && items[stop] == '[') {
        std::size_t shut = findStop(items, stop + 1, "]");
        if (shut == std::string_view::npos) break;  // an unclosed value is not applied
        value = items.substr(stop + 1, shut - stop - 1);
        k = shut + 1;
      } else {
        // Leaves k on the & so the next pass skips it.
        k = stop == std::string_view::npos ? items.size() : stop;
      }
      applyActionItem(c, n, name, value);
    }
  }
}

}  // namespace

// Fills out with the action text for a category, subtype digit and rule number. out stays empty
// for an unknown category, for a subtype outside the group's range (VP with 6, since VP goes up to
// 5), or for a rule with no action.
void fetchRuleAction(CjTransferContext& c, std::string_view category, char subtype, int ruleNumber, std::string& out) {
  out.clear();
  struct Group {
    const char* name;
    char lowest, highest;
  };
  static const Group kGroups[] = {{"S", 0, 0},  {"NP", '1', '6'}, {"VP", '1', '5'},  {"AP", '1', '3'}, {"FP", '1', '1'},
                                  {"UP", 0, 0}, {"UG", '1', '3'}, {"Ntp", '1', '3'}, {"Ntl", '1', '4'}};
  for (const Group& g : kGroups) {
    if (category != g.name) continue;
    char digit = subtype;
    if (g.lowest == 0) {
      digit = '1';  // "S" and "UP" are one group each
    } else if (subtype < g.lowest || subtype > g.highest) {
      return;
    }
    const CjRuleAction* action = ruleAction(engineOf(c), category, digit, ruleNumber);
    // The copy is cut to at most kActionTextSize - 1 bytes at a character boundary, so a two-byte
    // character is never split.
    if (action) out.assign(*action, 0, fitAtCharBoundary(*action, kActionTextSize - 1));
    return;
  }
}

// Chooses by a keyword found anywhere in the text, so order matters: KEEPORDER_HYX[t] is tested
// before KEEPORDER, which it contains, and plain KEEPORDER leaves the phrase untouched. Only text
// matching no keyword is parsed as an element list, after which placeholders are rendered on the
// new child order.
void runRuleAction(CjTransferContext& c, int phrase, std::string_view actionText) {
  if (phrase < 1 || phrase >= kMaxNodes) return;
  auto has = [&](std::string_view k) { return actionText.find(k) != std::string_view::npos; };
  if (has("KEEPORDER_HYX[t]")) return keepOrderHyx(c, phrase);
  if (has("KEEPORDER")) return;
  if (has("FG_Process")) return fgProcess(c, phrase);
  if (has("Process_Mei1")) return Process_Mei1(c, phrase);
  if (has("Process_Mei2")) return Process_Mei2(c, phrase);
  if (has("Process_Mei3")) return Process_Mei3(c, phrase);
  if (has("Process_Mei4")) return Process_Mei4(c, phrase);
  runElementList(c, phrase, actionText);
  renderPlaceholders(c, phrase);
}

// Kills n and then its source descendants depth first; a node that is not writable ends the walk
// for its whole subtree.
void dropSubtree(CjTransferContext& c, int n) {
  if (!writable(c, n)) return;
  c.targets[n].alive = 0;
  for (int k = node(c, n).firstChild, steps = 0; k > 0 && steps < kMaxNodes; k = node(c, k).next, ++steps) dropSubtree(c, k);
}

// Applies one named item to node n; b is the value's first byte, or 0 for an empty value, and
// unknown names do nothing.
void applyActionItem(CjTransferContext& c, int n, std::string_view name, std::string_view v) {
  CjTargetNode* t = writable(c, n);
  if (!t) return;
  const char b = v.empty() ? 0 : v[0];
  const int head = targetHead(c, n);
  if (name == "ATT") {
    t->att = v;
  } else if (name == "BTT") {
    applyBttItem(c, n, v);
  } else if (name == "JP") {
    // A JP value containing ATOV changes no text: it turns the first letter of the head's source
    // category to V, so A becomes V.
    if (v.find("ATOV") != std::string_view::npos) {
      if (head > 0 && c.sentence && !c.sentence->nodes[head].CAT.empty()) {
        std::string cat = c.sentence->nodes[head].CAT.str();
        cat[0] = 'V';
        c.sentence->nodes[head].CAT = cat;
      }
    } else {
      t->japanese = v;
    }
  } else if (name == "JCAT") {
    t->jcat = v;
  } else if (name == "VFORM") {
    onNodeAndHead(c, n, [b](CjTargetNode& x) { x.vform = b; });
  } else if (name == "TONARU()") {
    applyTonaruItem(c, n, v);
  } else if (name == "ASP") {
    onNodeAndHead(c, n, [b](CjTargetNode& x) { x.asp = b; });
  } else if (name == "TEN") {
    // A value of B is taken only when isUnmarkedPast holds for the head; any other tense value is
    // always written.
    if (b != 'B' || isUnmarkedPast(c, head)) onNodeAndHead(c, n, [b](CjTargetNode& x) { x.ten = b; });
  } else if (name == "NEG" || name == "NEG1" || name == "VOI") {
    // These flags are only ever set, by the value T; any other value leaves them as they were.
    if (b != 'T') return;
    if (name == "NEG") onNodeAndHead(c, n, [](CjTargetNode& x) { x.neg = 1; });
    if (name == "NEG1") onNodeAndHead(c, n, [](CjTargetNode& x) { x.neg1 = 1; });
    if (name == "VOI") onNodeAndHead(c, n, [](CjTargetNode& x) { x.voi = 1; });
  } else if (name == "HYX") {
    applyHyx(c, n, b);
  } else if (name == "SHIYI") {
    onNodeAndHead(c, n, [b](CjTargetNode& x) { x.shiyi = b; });
  } else if (name == "NENG" || name == "YUANYI" || name == "BUDING" || name == "CHUANWEN" || name == "YANGTAI" ||
             name == "YINGGAI") {
    // Any non-empty value sets the flag and an empty one clears it.
    const char on = v.empty() ? 0 : 1;
    onNodeAndHead(c, n, [on, name](CjTargetNode& x) {
      if (name == "NENG") x.neng = on;
      if (name == "YUANYI") x.yuanyi = on;
      if (name == "BUDING") x.buding = on;
      if (name == "CHUANWEN") x.chuanwen = on;
      if (name == "YANGTAI") x.yangtai = on;
      if (name == "YINGGAI") x.yinggai = on;
    });
  } else if (name == "HJP") {
    if (CjTargetNode* h = writable(c, head)) h->japanese = v;
  } else if (name == "NOMI") {
    t->att.append("の");
  } else if (name == "DELS") {
    const CjNode& nn = node(c, n);
    // Drops the last child only when it is an S and the phrase has more than one child.
    if (nn.firstChild > 0 && nn.lastChild > 0 && nn.firstChild != nn.lastChild &&
        node(c, nn.lastChild).CAT.view() == "S")
      c.targets[nn.lastChild].alive = 0;
  } else if (name == "DELF") {
    // The phrase's first word says no more than the rule's own ending (一边 before ながら).
    const CjNode& nn = node(c, n);
    if (nn.firstChild > 0 && nn.firstChild != nn.lastChild) c.targets[nn.firstChild].alive = 0;
  } else if (name == "DEL") {
    // The phrase says nothing of its own: its words are kept out of the output (不要 of 请不要大声说话).
    dropSubtree(c, n);
  } else if (name == "INTOARB()") {
    convertToArabic(c, n);
  }
}

// Puts n into vform z and tense A. For a value opening with か, て or た, it conjugates the head's
// translation, or each candidate when there is none, and adds the value's ending: with BTT[てから]
// the head takes its te form and から is appended, while with か the whole value, か included, is
// appended.
void applyBttItem(CjTransferContext& c, int n, std::string_view v) {
  CjTargetNode* nt = writable(c, n);
  if (!nt) return;
  nt->vform = 'z';
  nt->ten = 'A';
  const int h = targetHead(c, n);
  CjTargetNode* ht = writable(c, h);
  if (!ht) return;
  // A head with no translation yet gets one chosen from n's category letter first, so there is
  // something to conjugate.
  if (ht->japanese.empty() && ht->candidates.empty()) chooseTranslation(c, h, node(c, n).CAT[0]);
  const std::string_view code = v.substr(0, 2);
  const std::string_view rest = v.size() > 2 ? v.substr(2) : std::string_view();
  const bool ka = code == "か", te = code == "て", ta = code == "た";
  auto convert = [&](std::string& text, std::string& jcat) {
    if (ka && isNaAdjectiveCode(jcat)) ht->vform = 'r';
    // conjugate gets a copy of the head's marks; the head's own marks are reset once every text is
    // converted.
    CjModalities marks = *ht;
    conjugate(c, h, ht->vform, text, jcat, marks);
    if (ka) {
      text += v;
    } else if (te) {
      predicateTeForm(text, jcat);
      text += rest;
    } else {
      predicatePast(text, jcat);
      text += rest;
    }
  };
  if (ka || te || ta) {
    if (!ht->japanese.empty()) {
      std::string text = ht->japanese.str(), jcat = ht->jcat.str();
      convert(text, jcat);
      ht->japanese = text;
      ht->jcat = jcat;
    } else {
      for (CjCandidate& cand : ht->candidates) {
        std::string text = cand.text.str(), jcat = cand.code.str();
        convert(text, jcat);
        cand.text = text;
        cand.code = jcat;
      }
    }
    if (ka) ht->ruleFlag1 = 0;
    resetBttMarks(*ht);
  } else {
    // Any other value only resets n's marks, and the head's text is not conjugated.
    resetBttMarks(*nt);
  }
}

// Appends naru through appendNaru to the head's translation, or to each candidate when there is no
// single translation; a value opening with 1 spares noun candidates.
void applyTonaruItem(CjTransferContext& c, int n, std::string_view v) {
  const int h = targetHead(c, n);
  CjTargetNode* ht = writable(c, h);
  if (!ht) return;
  if (ht->japanese.empty() && ht->candidates.empty()) chooseTranslation(c, h, node(c, h).CAT[0]);
  bool replaced = false;
  if (!ht->candidates.empty()) {
    std::string_view first = ht->candidates.front().text.view();
    // Candidates whose first ends in ている or でいる are thrown away and chosen again with a; those new
    // candidates get no naru, though a single translation chosen then does.
    if (hasSuffix(first, "ている") || hasSuffix(first, "でいる")) {
      freeCandidateLists(c, h);
      chooseTranslation(c, h, 'a');
      replaced = true;
    }
  }
  if (!ht->japanese.empty()) {
    std::string text = ht->japanese.str(), jcat = ht->jcat.str();
    appendNaru(text, jcat);
    ht->japanese = text;
    ht->jcat = jcat;
  } else if (!replaced) {
    const bool skipNouns = !v.empty() && v[0] == '1';
    for (CjCandidate& cand : ht->candidates) {
      if (skipNouns && isNounCode(cand.code.view())) continue;
      std::string text = cand.text.str(), jcat = cand.code.str();
      appendNaru(text, jcat);
      cand.text = text;
      cand.code = jcat;
    }
  }
}

// Carries out rule 9888 and rules 9890 to 9892 on phrase p; every other rule number does nothing.
void runSpecialRule(CjTransferContext& c, int p) {
  RuleWatch watch(c, "ruleActions.runSpecialRule");
  if (p < 1 || p >= kMaxNodes || !c.sentence) return;
  const int rule = node(c, p).ruleNumber;
  if (rule == 9888) {
    int steps = 0;
    for (int k = node(c, p).firstChild; k > 0 && k < kMaxNodes && steps < kMaxNodes; k = node(c, k).next, ++steps) {
      // A conjunction between two items (和, 与, 及): と after the item before it, in its place.
      const int before = node(c, k).prev;
      if (node(c, k).CAT.view() == "J") {
        if (before > 0 && c.targets[before].att.view().empty()) c.targets[before].att = "と";
        // Unlinking touches only the target chain; the loop walks source links, so it still
        // reaches the next item.
        unlinkTargetNode(c, k);
        continue;
      }
      // Any other verb, unless kNominalKeepWords lists it, is recast as a noun in the source and
      // given vform N.
      if (listed(kNominalKeepWords, node(c, k).CHI.view()) || node(c, k).CAT.view() != "V") continue;
      c.sentence->nodes[k].CAT = "N";
      c.targets[k].vform = 'N';
    }
    return;
  }
  if (rule < 9890 || rule > 9892) return;
  const int f = node(c, p).firstChild;
  int l = node(c, p).lastChild;
  if (f < 1 || l < 1) return;
  int steps = 0;
  // Every child before the last gets vform d; a listed word right after an A or F child loses its
  // translation and both rule flags and is stepped over.
  for (int k = f; k > 0 && k < kMaxNodes && k != l && steps < kMaxNodes; ++steps) {
    c.targets[k].vform = 'd';
    const int next = node(c, k).next;
    const char letter = node(c, k).CAT[0];
    const std::string_view nextChi = node(c, next).CHI.view();
    if (next > 0 &&
        ((letter == 'A' && listed(kSerialWordA, nextChi)) || (letter == 'F' && listed(kSerialWordF, nextChi)))) {
      c.targets[next].japanese.clear();
      c.targets[next].ruleFlag1 = 0;
      c.targets[next].ruleFlag2 = 0;
      // Stops when the skipped word is the last child, which the steps below handle.
      if (next == l) break;
      k = node(c, next).next;
    } else {
      k = next;
    }
  }
  const int before = node(c, l).prev;
  const std::string_view lastChi = node(c, l).CHI.view();
  // A listed last word after an A, or a listed last F in a phrase of more than one child, leaves
  // the target chain, and the word before it becomes the last.
  if ((before > 0 && node(c, before).CAT[0] == 'A' && listed(kSerialLastA, lastChi)) ||
      (f != l && node(c, l).CAT[0] == 'F' && listed(kSerialLastF, lastChi))) {
    unlinkTargetNode(c, l);
    l = before;
  }
  if (l < 1) return;
  const int follower = node(c, p).next;
  char& form = c.targets[l].vform;
  // The last word's form depends on what follows the phrase: z at the end, t before a listed
  // follower, otherwise by category, so an A before a V gets y and before a P gets z, while an F
  // before anything but V, A or P keeps its form.
  if (follower < 1) {
    form = 'z';
  } else if (listed(kSerialFollower, node(c, follower).CHI.view())) {
    form = 't';
  } else {
    const char mine = node(c, l).CAT[0], next = node(c, follower).CAT[0];
    if (mine == 'A') form = next == 'V' ? 'y' : next == 'P' ? 'z' : 't';
    if (mine == 'F' && (next == 'V' || next == 'A')) form = 'y';
    if (mine == 'F' && next == 'P') form = 'z';
  }
}

// Decides whether gov is a verb of saying whose clause is held while the quotation after it is
// translated: it needs no first object, a head listed in kReportingVerbs and punctuation right
// after. On success reportingVerbState becomes 1, which translateText reads to hold this clause's
// Japanese.
bool holdReportingClause(CjTransferContext& c, int gov, int after) {
  const int h = targetHead(c, gov);
  if (gov < 1 || gov >= kMaxNodes || node(c, gov).roleCounts[kCountObj1] != 0 || h < 1 ||
      !isInListedBarList(kReportingVerbs, node(c, h).CHI.view()) || node(c, after).CAT.view() != "P") {
    return false;
  }
  // Before a comma the verb reports only when it ends its clause (他说，); a verb with its own object
  // there (医生写汉字，, 他会说汉语，) states, and the next clause is no quotation. A colon always reports.
  const std::string_view mark = node(c, after).CHI.view();
  if (mark != listedWord(kReportedMark) && mark != ":" && lastWordOf(c, gov) != h) return false;
  // A source before a comma (据新华社报道，) reports nothing: it frames the next clause.
  if (opensWithSource(c)) return false;
  // A negated verb of saying reports nothing (什么也没说，).
  if (c.targets[h].neg != 0 || c.targets[h].neg1 != 0 || c.targets[gov].neg != 0 || c.targets[gov].neg1 != 0) return false;
  c.line.reportingVerbState = 1;
  c.sentenceType = listedWord(kReportedMark);
  return true;
}

// Finds the governing node and sets its ending form, and its head's when the head has no
// attachment, from the sentence type: d for a statement not held as reporting, l for T and ? for a
// question.
void checkReportingVerb(CjTransferContext& c, int flag) {
  RuleWatch watch(c, "ruleActions.checkReportingVerb");
  c.govWork = c.govNode;
  for (const CjOrderItem& item : c.orderList) {
    // The last GOV, VAB or VAA item in the order list wins over govNode.
    if (item.label == "GOV" || item.label == "VAB" || item.label == "VAA") c.govWork = item.node;
  }
  std::string_view cat = node(c, c.govWork).CAT.view();
  // Unless the low byte of flag is set or the node is an IP, DP or LP, a dead node hands over to
  // its substitute, until a live one, none, or one with an attachment is reached.
  if ((flag & 0xFF) == 0 && cat != "IP" && cat != "DP" && cat != "LP") {
    int steps = 0;
    while (c.govWork > 0 && c.govWork < kMaxNodes && !c.targets[c.govWork].alive && steps++ < kMaxNodes) {
      c.govWork = c.targets[c.govWork].substitute;
      if (c.govWork == 0 || !c.targets[c.govWork].att.empty()) break;
    }
  }
  CjTargetNode* g = writable(c, c.govWork);
  if (!g) return;
  const int h = targetHead(c, c.govWork);
  CjTargetNode* ht = writable(c, h);
  auto formOnBoth = [&](char form) {
    g->vform = form;
    if (ht && ht->att.empty()) ht->vform = form;
  };
  // An empty statement mark disables the statement branch.
  const std::string& statement = listedWord(kStatementMark);
  if (!statement.empty() && c.sentenceType.view() == statement) {
    // A verb held as reporting gets no form here.
    if (holdReportingClause(c, c.govWork, node(c, c.govWork).next)) return;
    formOnBoth('d');
  } else if (c.sentenceType == "T") {
    formOnBoth('l');
  } else if (c.sentenceType == "?") {
    formOnBoth('?');
  }
}

}  // namespace cj
