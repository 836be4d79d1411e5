// Preposition patterns of special structures: the Japanese postpositions and fixed phrases that
// replace a Chinese preposition or frame.
#include <string>

#include "engine/cj/analysis/node_build.h"
#include "engine/common/word_table.h"
#include "engine/cj/transfer/category_codes.h"
#include "engine/cj/transfer/dependent_patterns.h"
#include "engine/cj/transfer/dictionary_lookup.h"
#include "engine/cj/transfer/particles.h"
#include "engine/cj/transfer/rule_watch.h"

namespace cj {

namespace {
// Keys read here, held so that each is looked up once.
constinit ListedKey kPrepositionPatternsTimeWordsKey{"prepositionPatterns.timeWords"};
constinit ListedKey kPrepositionPatternsPerWordKey{"prepositionPatterns.perWord"};
constinit ListedKey kPrepositionPatternsAroundWordsKey{"prepositionPatterns.aroundWords"};
constinit ListedKey kPrepositionPatternsUnlinkedFirstWordKey{"prepositionPatterns.unlinkedFirstWord"};
}  // namespace
namespace {

const WordKeySpec kWordKeys[] = {
    {"prepositionPatterns.perWord", 1, 1, 0},          // its own text is dropped
    {"prepositionPatterns.aroundWords", 2, 1, 0},      // "あたりの" instead of "ごとに"
    {"prepositionPatterns.unlinkedFirstWord", 1, 1, 0},
    {"prepositionPatterns.timeWords", 27, 1, 0},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// Writes aimed at node 0 or outside the slots go to a scratch node.
CjTargetNode& at(CjTransferContext& c, int i) {
  // The scratch node is reset on every such call, so anything written through it is lost and never
  // reaches a real node.
  if (i < 1 || i >= kMaxNodes) {
    c.scratch = CjTargetNode{};
    return c.scratch;
  }
  return c.targets[i];
}

// Indices of 0 or below map to 0, which at() then sends to scratch.
int live(CjTransferContext& c, int i) { return i > 0 ? targetHead(c, i) : 0; }

// Writes the letter to both the node and its targetHead, which may be the same node.
void setForm(CjTransferContext& c, int i, char form) {
  if (i < 1) return;
  at(c, i).vform = form;
  at(c, live(c, i)).vform = form;
}

void drop(CjTransferContext& c, int i) { at(c, i).alive = 0; }

void setJapanese(CjTransferContext& c, int i, std::string_view text) { at(c, i).japanese = text; }

// A verb first child that reads as past when nothing before it marks the time.
void pastRule(CjTransferContext& c, int c1) {
  const int v = live(c, c1);
  if (node(c, c1).CAT[0] == 'V' && v > 0 && isUnmarkedPast(c, v) && !isAttributiveOnly(c, v)) at(c, v).ten = 'B';
}

void appendParticle(CjTransferContext& c, int argument, int verb) {
  if (argument < 1) return;
  at(c, argument).att.append(particleForArgument(c, argument, verb));
}

}  // namespace

// Scans from v-1 back to node 1. The result is 0 as soon as a node has tense feature C or is a
// listed time word. For v=3 with node 1 a time word, the result is 0; node 1 always gives 1.
int isUnmarkedPast(CjTransferContext& c, int v) {
  if (v == 1) return 1;
  for (int k = v - 1; k >= 1; --k) {
    const CjNode& n = node(c, k);
    if (n.features.TEN == 'C') return 0;
    if (tallied(isListedWord(kPrepositionPatternsTimeWordsKey, n.CHI.view()), "prepositionPatterns.isUnmarkedPast")) return 0;
  }
  return 1;
}

// May call chooseTranslation on an untranslated node, which fills its candidates as a side effect.
// The code tested is jcat, or else the first candidate's code, or empty. The result is 1 only for
// adjective and na-adjective codes.
int isAttributiveOnly(CjTransferContext& c, int v) {
  if (v < 1 || !sourceNode(c, v)) return 0;
  CjTargetNode& t = c.targets[v];
  if (t.japanese.empty() && t.candidates.empty()) chooseTranslation(c, v, node(c, v).CAT[0]);
  std::string code = !t.japanese.empty() ? t.jcat.str() : t.candidates.empty() ? "" : t.candidates.front().code.str();
  return isAdjectiveCode(code) || isNaAdjectiveCode(code) ? 1 : 0;
}

// Rewrites the children of p by the source rule number. At most four leading children are read;
// missing ones are 0, and writes to them land in scratch. headChild starts as the last child, and
// some cases move it.
void applyPrepositionPattern(CjTransferContext& c, int p) {
  RuleWatch watch(c, "prepositionPatterns.applyPrepositionPattern");
  if (p < 1 || !sourceNode(c, p)) return;
  CjTargetNode& pt = c.targets[p];
  int child[4] = {0, 0, 0, 0};
  int k = pt.firstChild;
  for (int n = 0; n < 4 && k != 0; ++n) {
    child[n] = k;
    k = c.targets[k].nextSibling;
  }
  const int c1 = child[0], c2 = child[1], c3 = child[2], c4 = child[3];
  const int cl = pt.lastChild;
  pt.headChild = static_cast<std::int16_t>(cl);
  switch (node(c, p).ruleNumber) {
    // The first child becomes attributive. A third child that is not already attributive becomes
    // nominal (N) and takes over as head. The second child is dropped.
    case 1:
    case 2:
    case 4:
      setForm(c, c1, 't');
      if (c3 > 0 && at(c, c3).vform != 't') {
        setForm(c, c3, 'N');
        pt.headChild = static_cast<std::int16_t>(c3);
      }
      pastRule(c, c1);
      drop(c, c2);
      break;
    case 3:
      // A verb or adjective first child takes form n and heads the phrase, and the second child is
      // dropped. Otherwise the second child is rendered as the noun の and becomes head.
      if (node(c, c1).CAT[0] == 'V' || node(c, c1).CAT[0] == 'A') {
        at(c, live(c, c1)).vform = 'n';
        drop(c, c2);
        pt.headChild = static_cast<std::int16_t>(c1);
        pastRule(c, c1);
      } else {
        at(c, live(c, c1)).vform = 'z';
        setJapanese(c, c2, "の");
        at(c, c2).jcat = "N0000";
        at(c, c2).vform = 'N';
        pt.headChild = static_cast<std::int16_t>(c2);
      }
      break;
    case 5:
      // After the swap, c2 gets the particle for an argument of verb c1, c1 becomes attributive,
      // and c2 is recorded as the first child. c3 is dropped.
      swapTargetNodes(c, c1, c2);
      appendParticle(c, c2, c1);
      setForm(c, c1, 't');
      if (c2 > 0) pt.firstChild = static_cast<std::int16_t>(c2);
      drop(c, c3);
      break;
    case 7: {
      // A run of nouns is a per phrase only when it starts with the per word: other runs ("2000年",
      // "北京大学") take no "ごとに".
      if (c1 > 0 && isListedWord(kPrepositionPatternsPerWordKey, node(c, c1).CHI.view())) {
        at(c, c1).japanese.clear();
        at(c, c1).ruleFlag1 = 0;
        at(c, c1).ruleFlag2 = 0;
        const int after = c.targets[c1].nextSibling;
        // A following around word gives あたりの on the last child, in form z. Otherwise the last
        // child gets ごとに and the phrase's caseOpen is cleared.
        if (after > 0 && isListedWord(kPrepositionPatternsAroundWordsKey, node(c, after).CHI.view())) {
          at(c, cl).vform = 'z';
          at(c, cl).att = "あたりの";
        } else {
          pt.caseOpen = 0;
          at(c, cl).att = "ごとに";
        }
      }
      // Each child becomes attributive except one followed by a KP node, one whose leftmost word
      // is the unlinked first word, and one next to a J node. The last child is then set to z. The
      // step count keeps a cyclic sibling chain from looping forever.
      const std::string& unlinked = listedWord(kPrepositionPatternsUnlinkedFirstWordKey);
      int steps = 0;
      for (int x = c1; x > 0 && steps < kMaxNodes; x = c.targets[x].nextSibling, ++steps) {
        const int next = c.targets[x].nextSibling;
        const int first = c.sentence ? leftmostWord(*c.sentence, x) : 0;
        if (node(c, next).CAT == "KP") continue;
        if (!unlinked.empty() && node(c, first).CHI.view() == unlinked) continue;
        if (node(c, x).CAT == "J" || node(c, next).CAT == "J") continue;
        setForm(c, x, 't');
      }
      setForm(c, cl, 'z');
      break;
    }
    case 8:
      // c2 and c3 swap; c3 closes its case and c2 reads に対する. c4 is dropped and its rule flags are
      // cleared.
      setForm(c, c1, 't');
      swapTargetNodes(c, c2, c3);
      at(c, c3).caseOpen = 0;
      setJapanese(c, c2, "に対する");
      drop(c, c4);
      at(c, c4).ruleFlag1 = 0;
      at(c, c4).ruleFlag2 = 0;
      break;
    case 9:
      // c2 is dropped, c3 is set to form z, and c4 reads での.
      setForm(c, c1, 't');
      drop(c, c2);
      at(c, c3).vform = 'z';
      setJapanese(c, c4, "での");
      break;
    case 10:
      setForm(c, c1, 't');
      break;
    case 11: {
      drop(c, c1);
      at(c, c2).vform = 'z';
      // The semantic class of the last child's head chooses c3's text: A, B or Z give にいる, C gives
      // にある, and any other class gives での.
      std::string_view sem = node(c, live(c, cl)).features.M_SEM.view();
      if (sem == "A" || sem == "B" || sem == "Z") {
        setJapanese(c, c3, "にいる");
      } else if (sem == "C") {
        setJapanese(c, c3, "にある");
      } else {
        setJapanese(c, c3, "での");
      }
      break;
    }
    case 12:
      // As in case 5, except that c1's head takes form E and no child is dropped.
      swapTargetNodes(c, c1, c2);
      appendParticle(c, c2, c1);
      at(c, live(c, c1)).vform = 'E';
      break;
    case 13: {
      // Walks alternate children from c1. Each one kept becomes attributive, and the sibling after
      // it is dropped. The last child then becomes nominal and head, unless it is already
      // attributive.
      int steps = 0;
      for (int x = c1; x > 0 && steps < kMaxNodes; ++steps) {
        setForm(c, x, 't');
        const int sibling = c.targets[x].nextSibling;
        if (sibling == 0) break;
        drop(c, sibling);
        x = c.targets[sibling].nextSibling;
      }
      if (cl > 0 && at(c, cl).vform != 't') {
        setForm(c, cl, 'N');
        pt.headChild = static_cast<std::int16_t>(cl);
      }
      break;
    }
    case 14:
      // c1 is dropped and c3 reads に対する.
      drop(c, c1);
      setJapanese(c, c3, "に対する");
      break;
    // Any other rule number leaves the children unchanged, apart from headChild, which stays at
    // the last child.
    default:
      break;
  }
}

}  // namespace cj
