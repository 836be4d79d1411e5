/*
 * Tests the fixed-expression rules of the sentence analysis: wrapping of quote, bracket and
 * listed-word pairs into phrases, the frame rules, the repeated-word frame, the final word pair,
 * splitting of words and removing of nodes from the chain. Each test builds a sentence from the
 * test notation, where "w" items give words with a category and "p" items give phrases over node
 * numbers. It then runs one rule and compares the top-level shape string, the span marks and node
 * fields. The first fixture only loads a word table. The dictionary fixture starts an engine with
 * its own words and lists, so that words a rule splits or rewrites are looked up again.
 */
#include "engine/cj/analysis/fixed_expressions.h"

#include <gtest/gtest.h>

#include "engine/cj/analysis/dependent_features.h"
#include "engine/cj/analysis/tests/cj_dictionary_fixture.h"
#include "engine/cj/analysis/tests/rule_test_support.h"

namespace cj {
namespace {

using cjtest::buildFromNotation;
using cjtest::engineText;
using cjtest::listed;
using cjtest::shape;

// SetUp asserts that the word table loads, so every test starts with one. TearDown clears it
// again, so no test sees words left by another.
class FixedExpressionsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(cjtest::loadWordsWith()); }
  void TearDown() override { clearWordTable(); }
};

// Span marks of the nodes 1..count and then of the given extra nodes, '.' for a blank mark.
std::string marks(const CjSentence& s, std::initializer_list<int> nodes) {
  std::string out;
  // Each node gives one character: a blank mark becomes '.', a zero mark '0', and any other mark
  // stands as it is. For example, marks y, l, r on nodes 12, 2 and 7 give "ylr".
  for (int i : nodes) out += s.nodes[i].spanMark == ' ' ? '.' : s.nodes[i].spanMark == 0 ? '0' : s.nodes[i].spanMark;
  return out;
}

// String literal joining builds the list keys at compile time. For example, FX("quoteOpeners#1")
// becomes "$fixedExpressions.quoteOpeners#1", where "#n" picks one entry of the list. COMMA is the
// stop-word entry of the nodePredicates lists.
#define FX(key) "$fixedExpressions." key
#define FR(key) "$expressionFrames." key
#define COMMA "$nodePredicates.stopWord"

// Both quote pairs become YP nodes, 12 and 13. Each new node is marked 'y', its first child 'l'
// and its last child 'r', while the brackets inside the first stretch keep blank marks. The head
// of a wrapped stretch is its opening quote.
TEST_F(FixedExpressionsTest, QuotedStretchesBecomeDelimitedPhrases) {
  // 鳌 "鳍 鳎" 鳏 "鳐" ; a bracket pair inside a wrapped stretch stays as it is.
  auto s = buildFromNotation(
      "w 鳌 N;w \\x22 P;w 鳍 N;w ( P;w 鳎 V;w ) P;w \\x22 P;w 鳏 N;w \\x22 P;w 鳐 N;w \\x22 P");
  wrapBracketsAndQuotes(*s);
  EXPECT_EQ(shape(*s), "1 [YP 2 3 4 5 6 7] 8 [YP 9 10 11]");
  EXPECT_EQ(marks(*s, {12, 2, 7, 4, 6, 13, 9, 11}), "ylr..ylr");
  EXPECT_EQ(s->nodes[12].headChild, 2);
  EXPECT_EQ(s->nodes[12].structureClass, 0);
}

// Quote rows build YP, bracket rows KP and the first-pair table DP. An opener with no closer
// builds nothing, yet a later pair in the same sentence is still wrapped. An opener and closer
// from different rows (#0 with #1) build nothing.
TEST_F(FixedExpressionsTest, BracketAndQuoteRowsOfTheTable) {
  struct Case {
    const char* notation;
    const char* shape;
  } cases[] = {
      {"w " FX("quoteOpeners#1") " P;w 鳌 N;w " FX("quoteClosers#1") " P", "[YP 1 2 3]"},
      {"w \\xA2 P;w 鳌 N;w \\xA3 P", "[YP 1 2 3]"},
      {"w ' P;w 鳌 N;w ' P", "[YP 1 2 3]"},
      {"w " FX("bracketOpeners#6") " P;w 鳌 N;w " FX("bracketClosers#6") " P", "[KP 1 2 3]"},
      {"w " FX("parenOpener") " P;w 鳌 N;w ) P", "[KP 1 2 3]"},
      {"w ( P;w 鳌 N;w " FX("parenCloser") " P", "[KP 1 2 3]"},
      {"w < P;w 鳌 N;w > P;w { P;w 鳍 N;w } P", "[KP 1 2 3] [KP 4 5 6]"},
      {"w " FX("firstPairOpeners#13") " F;w 鳌 N;w " FX("firstPairClosers#13") " X", "[DP 1 2 3]"},
      // No closer: this pattern leaves the chain; later patterns still run.
      {"w ( P;w 鳌 N;w [ P;w 鳍 N;w ] P", "1 2 [KP 3 4 5]"},
      {"w " FX("bracketOpeners#0") " P;w 鳌 N;w " FX("bracketClosers#1") " P", "1 2 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notation);
    auto s = buildFromNotation(c.notation);
    wrapBracketsAndQuotes(*s);
    EXPECT_EQ(shape(*s), c.shape);
  }
}

// Unlike the wrapped spans above, the doubled-bracket noun takes structure class '2' and rule 3.
// It leaves zero marks on the new node and on both brackets.
TEST_F(FixedExpressionsTest, DoubledBracketBecomesAClassTwoNoun) {
  auto s = buildFromNotation("w 鳌 V;w [[ P;w 鳍 N;w 鳎 N;w ]] P");
  applyFixedExpressions(*s);
  EXPECT_EQ(shape(*s), "1 [N 2 3 4 5]");
  const CjNode& n = s->nodes[6];
  EXPECT_EQ(n.structureClass, '2');
  EXPECT_EQ(n.ruleNumber, 3);
  EXPECT_EQ(marks(*s, {6, 2, 5}), "000");
}

// The builder letter decides which nodes the DP holds over the four words. 'N' holds opener to
// closer. 'R' adds a new node 5 after the closer, 'L' adds a new node 5 before the opener, and 'B'
// adds both, 5 in front and 6 behind. 'Q' builds nothing.
TEST_F(FixedExpressionsTest, BuilderVariants) {
  struct Case {
    char builder;
    const char* shape;
    const char* marks;  // new node, first child, last child
  } cases[] = {
      {'N', "1 [DP 2 3 4]", "ylr"},
      {'R', "1 [DP 2 3 4 5]", "ylr"},
      {'L', "1 [DP 5 2 3 4]", "ylr"},
      {'B', "1 [DP 5 2 3 4 6]", "ylr"},
      {'Q', "1 2 3 4", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.builder);
    auto s = buildFromNotation("w 鳌 V;w 鳍 F;w 鳎 N;w 鳏 X");
    wrapDelimitedSpansWithBuilder(*s, engineText("鳍"), engineText("鳏"), "DP", c.builder);
    EXPECT_EQ(shape(*s), c.shape);
    if (!*c.marks) continue;
    // When word 1 leads the chain, the phrase is the node after it. Marks are read only for
    // builders that build.
    int p = s->firstTop == 1 ? s->nodes[1].next : 0;
    EXPECT_EQ(marks(*s, {p, s->nodes[p].firstChild, s->nodes[p].lastChild}), c.marks);
  }
  // The table's third rows use the empty word at the back.
  auto s = buildFromNotation("w " FX("thirdPairOpeners#3") " F;w 鳎 N;w " FX("thirdPairClosers#3") " X");
  wrapListedWordPairs(*s);
  EXPECT_EQ(shape(*s), "[DP 1 2 3 4]");
  EXPECT_EQ(s->nodes[5].headChild, 1);
  EXPECT_TRUE(s->nodes[4].CHI.empty());
}

// The opener text spans words 2 and 3. With mode 'X' they are joined into node 2, and node 3 is
// taken off the chain with both links zeroed. The phrase ends at the first closer, 5, so the
// second 鳌 at node 6 stays outside.
TEST_F(FixedExpressionsTest, OpeningWordCutInTwoIsJoined) {
  auto s = buildFromNotation("w 鳐 V;w 鳌 F;w 鳍 F;w 鳎 N;w 鳏 X;w 鳌 F;w 鳔 N");
  wrapDelimitedSpans(*s, engineText("鳌鳍"), engineText("鳏"), "DP", 'X', 1);
  EXPECT_EQ(shape(*s), "1 [DP 2 4 5] 6 7");
  EXPECT_EQ(s->nodes[2].CHI, engineText("鳌鳍"));
  EXPECT_EQ(s->nodes[3].next, 0);
  EXPECT_EQ(s->nodes[3].prev, 0);
  EXPECT_EQ(marks(*s, {8, 2, 5}), "ylr");
  // Without the mode the cut word is not seen.
  auto plain = buildFromNotation("w 鳐 V;w 鳌 F;w 鳍 F;w 鳎 N;w 鳏 X");
  // With mode '*', the split opener is not matched and the chain is left as built.
  wrapDelimitedSpans(*plain, engineText("鳌鳍"), engineText("鳏"), "DP", '*', 1);
  EXPECT_EQ(shape(*plain), "1 2 3 4 5");
}

// A split closer is joined into its later word, node 4, which ends the phrase. Node 3 leaves the
// chain, so the shape skips it.
TEST_F(FixedExpressionsTest, ClosingWordCutInTwoIsJoined) {
  auto s = buildFromNotation("w 鳌 F;w 鳍 N;w 鳎 X;w 鳏 X;w 鳐 N");
  wrapDelimitedSpans(*s, engineText("鳌"), engineText("鳎鳏"), "DP", 'Y', 1);
  EXPECT_EQ(shape(*s), "[DP 1 2 4] 5");
  EXPECT_EQ(s->nodes[4].CHI, engineText("鳎鳏"));
  EXPECT_EQ(marks(*s, {6, 1, 4}), "ylr");
}

// With mode 'V' the closer is a verb. The adverb and the verb before the closer are first wrapped
// into VP node 6, and the DP, node 7, takes that VP as its last child, marked 'r'. When only one
// word stands between opener and verb, nothing is built.
TEST_F(FixedExpressionsTest, VerbClosedSpanEndsInAnAdverbialPhrase) {
  auto s = buildFromNotation("w 鳌 I;w 鳍 N;w 鳎 F;w 鳏 V;w 鳐 N");
  wrapDelimitedSpans(*s, engineText("鳌"), engineText("鳏"), "DP", 'V', 0);
  EXPECT_EQ(shape(*s), "[DP 1 2 [VP 3 4]] 5");
  EXPECT_EQ(marks(*s, {7, 1, 6}), "ylr");
  // One word between opener and verb: no closer, nothing built.
  auto t = buildFromNotation("w 鳌 I;w 鳎 F;w 鳏 V");
  wrapDelimitedSpans(*t, engineText("鳌"), engineText("鳏"), "DP", 'V', 0);
  EXPECT_EQ(shape(*t), "1 2 3");
}

// unlinkNode keeps firstTop, lastTop and the parent's head and last child pointing at nodes still
// in the chain. Node 0 changes nothing.
TEST_F(FixedExpressionsTest, UnlinkNode) {
  // Removing the first top node makes its next node the first.
  auto s = buildFromNotation("w 鳌 N;w 鳍 N;w 鳎 N");
  unlinkNode(*s, 1);
  EXPECT_EQ(shape(*s), "2 3");
  EXPECT_EQ(s->firstTop, 2);
  unlinkNode(*s, 3);
  EXPECT_EQ(s->lastTop, 2);
  EXPECT_EQ(s->nodes[2].next, 0);
  unlinkNode(*s, 0);
  EXPECT_EQ(shape(*s), "2");

  // A head child: the head moves to the next sibling, the last child stays.
  auto p = buildFromNotation("w 鳌 N;w 鳍 N;w 鳎 N;p 1 3 NP");
  // The phrase sentence replaces s, so the checks below read NP node 4 and its three children.
  s = std::move(p);
  s->nodes[4].headChild = 2;
  unlinkNode(*s, 2);
  EXPECT_EQ(shape(*s), "[NP 1 3]");
  EXPECT_EQ(s->nodes[4].headChild, 3);
  EXPECT_EQ(s->nodes[4].lastChild, 3);
  // The last child as head: head and last child move back.
  unlinkNode(*s, 3);
  EXPECT_EQ(s->nodes[4].headChild, 1);
  EXPECT_EQ(s->nodes[4].lastChild, 1);
  EXPECT_EQ(s->nodes[4].firstChild, 1);
  EXPECT_EQ(s->nodes[3].CHI, engineText("鳎"));  // the slot keeps its text
}

// Between opener 1 and verb 6, nodes 3 to 5 join the verb in VP node 7, headed by the verb, with
// C_VAL "0". The verb gets a role link to each joined word: the listed logic word as LOG, the
// adverb as ADVN and the G word as G. The adverb's NEG moves to the verb and is cleared on the
// adverb.
TEST_F(FixedExpressionsTest, AdverbialVerbPhrase) {
  // 1 opener, 2 noun, 3 logic word, 4 adverb, 5 G word, 6 verb
  auto s = buildFromNotation("w 鳌 I;w 鳍 N;w " FX("logicWords#2") " X;w 鳎 F;w 鳏 G;w 鳐 V");
  s->nodes[4].features.NEG = 'N';
  int p = buildAdverbialVerbPhrase(*s, 1, 6);
  EXPECT_EQ(shape(*s), "1 2 [VP 3 4 5 6]");
  ASSERT_EQ(p, 7);
  EXPECT_EQ(s->nodes[p].headChild, 6);
  EXPECT_EQ(s->nodes[p].features.C_VAL, "0");
  EXPECT_EQ(cjtest::dumpRoleLinks(*s), "6>3:LOG 6>4:ADVN 6>5:G");
  EXPECT_EQ(s->nodes[6].features.NEG, 'N');  // carried from the adverb
  EXPECT_EQ(s->nodes[4].features.NEG, 0);

  // A result of 0 means nothing is built, and -1 stands for the verb's own number. Nouns alone
  // give nothing to link, so the verb comes back unchanged. An F word with CONJ B or a J word with
  // M_SEM B is linked as LOG, giving VP node 5.
  struct Case {
    const char* notation;
    int result;  // 0: nothing, -1: the verb itself
    const char* shape;
  } cases[] = {
      {"w 鳌 I;w 鳎 F;w 鳐 V", 0, "1 2 3"},                       // one node between
      {"w 鳌 I;w 鳍 N;w 鳎 N;w 鳐 V", -1, "1 2 3 4"},             // nothing to link
      {"w 鳌 I;w 鳍 N;w 鳎 F +F:CONJ=B;w 鳐 V", 5, "1 2 [VP 3 4]"},  // F with CONJ B: LOG
      {"w 鳌 I;w 鳍 N;w 鳎 J +J:M_SEM=B;w 鳐 V", 5, "1 2 [VP 3 4]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notation);
    auto t = buildFromNotation(c.notation);
    // The verb is the last word, so its number is the node count before any node is built.
    int verb = t->nodeCount;
    int r = buildAdverbialVerbPhrase(*t, 1, verb);
    EXPECT_EQ(r, c.result == -1 ? verb : c.result);
    EXPECT_EQ(shape(*t), c.shape);
    if (c.result > 0) {
      EXPECT_EQ(cjtest::dumpRoleLinks(*t), "4>3:LOG");
    }
  }
  // A verb that opens the chain is its own result.
  auto t = buildFromNotation("w 鳐 V;w 鳌 I");
  // When the verb comes before the opener, the verb itself is returned.
  EXPECT_EQ(buildAdverbialVerbPhrase(*t, 2, 1), 1);
}

// One row per frame case. stop names the node whose CAT the rule rewrites to stopCat, and it is
// unused when rule_number is 0.
struct FrameCase {
  const char* name;
  void (*rule)(CjSentence&);
  const char* notation;
  const char* shape;
  int rule_number;  // 0: nothing built
  int stop;         // node that gets the new CAT
  const char* stopCat;
};

// Frame 1 ends at a listed stop word, a localizer (NL) or a place noun (M_SEM AL), and only the
// noun becomes N rather than L. An excluded second word or plain M_SEM A gives no frame. The time
// openers frame only at a clause head, stopping before the comma. Stop words of frame 3 do not end
// frame 2, and frame 3 does not fire on frame 2's opener.
const FrameCase kFrames[] = {
    {"frame 1 (a): listed stop word", applyFrameRule1, "w 鳌 N;w " FR("frame1Openers#2") " X;w 鳍 N;w " FR("frame1Stops#5") " X;w 鳎 V",
     "1 [DP 2 3 4] 5", 4, 4, "L"},
    {"frame 1 (b): a localizer", applyFrameRule1, "w " FR("frame1Openers") " X;w 鳍 N;w 鳎 NL", "[DP 1 2 3]", 5, 3, "L"},
    {"frame 1 (c): a place noun", applyFrameRule1, "w " FR("frame1Openers") " X;w 鳍 V;w 鳎 N +N:M_SEM=AL",
     "[DP 1 2 3]", 5, 3, "N"},
    {"frame 1 (c): excluded second word", applyFrameRule1,
     "w " FR("frame1Openers") " X;w 鳍 V;w " FR("frame1NotSecond#1") " N +N:M_SEM=AL", "1 2 3", 0, 0, ""},
    {"frame 1: no stop", applyFrameRule1, "w " FR("frame1Openers") " X;w 鳍 V;w 鳎 N +N:M_SEM=A", "1 2 3", 0, 0, ""},
    // 在 frames only at the head of a clause, up to a time word or a localiser before the comma.
    {"clause-head opener: listed stop", applyFrameRule1,
     "w " FR("frame1TimeOpeners") " X;w 鳍 V;w " FR("frame1Stops#2") " X;w " COMMA " P;w 鳎 V", "[DP 1 2 3] 4 5", 4, 3,
     "L"},
    {"clause-head opener after a comma", applyFrameRule1,
     "w 鳌 V;w " COMMA " P;w " FR("frame1TimeOpeners") " X;w 鳍 V;w " FR("frame1Stops#2") " X", "1 2 [DP 3 4 5]", 4, 5,
     "L"},
    {"clause-head opener: localiser before the comma", applyFrameRule1,
     "w " FR("frame1TimeOpeners") " X;w 鳍 N;w 鳎 NL;w " COMMA " P;w 鳐 V", "[DP 1 2 3] 4 5", 5, 3, "L"},
    {"clause-head opener inside a clause", applyFrameRule1,
     "w 鳌 R;w " FR("frame1TimeOpeners") " X;w 鳍 N;w " FR("frame1Stops#2") " X", "1 2 3 4", 0, 0, ""},
    {"clause-head opener: the clause ends before the stop", applyFrameRule1,
     "w " FR("frame1TimeOpeners") " X;w 鳍 N;w " COMMA " P;w " FR("frame1Stops#2") " X", "1 2 3 4", 0, 0, ""},
    {"clause-head opener: localiser with the clause going on", applyFrameRule1,
     "w " FR("frame1TimeOpeners") " X;w 鳍 N;w 鳎 NL;w 鳐 V", "1 2 3 4", 0, 0, ""},
    {"clause-head opener: a place noun is no stop", applyFrameRule1,
     "w " FR("frame1TimeOpeners") " X;w 鳍 N +N:M_SEM=AL;w " COMMA " P;w 鳐 V", "1 2 3 4", 0, 0, ""},
    {"frame 2: localizer", applyFrameRule2, "w " FR("frame2Opener") " X;w 鳍 N;w 鳎 L", "[DP 1 2 3]", 8, 3, "L"},
    {"frame 2: further stop word", applyFrameRule2, "w " FR("frame2Opener") " X;w 鳍 N;w " FR("frame2MoreStops#1") " N",
     "[DP 1 2 3]", 8, 3, "L"},
    {"frame 2: a stop word of frame 3 does not stop it", applyFrameRule2,
     "w " FR("frame2Opener") " X;w 鳍 N;w " FR("frame3Stops") " N", "1 2 3", 0, 0, ""},
    {"frame 3", applyFrameRule3, "w 鳌 V;w " FR("frame3Opener") " X;w " FR("frame3Stops#2") " N", "1 [DP 2 3]", 9, 3,
     "L"},
    {"frame 3: opener of frame 2", applyFrameRule3, "w " FR("frame2Opener") " X;w " FR("frame3Stops#2") " N", "1 2", 0,
     0, ""},
    {"frame 4", applyFrameRule4, "w " FR("frame4Openers#3") " X;w 鳍 N;w " FR("frame4Stops#1") " N", "[DP 1 2 3]", 2,
     3, "L"},
    {"frame 5 (b)", applyFrameRule5, "w " FR("frame5Openers#1") " X;w 鳍 N;w " FR("frame5Stops#4") " V", "[DP 1 2 3]",
     15, 3, "L"},
    {"frame 5 (c): the pair", applyFrameRule5,
     "w " FR("frame5Openers#2") " X;w 鳍 N;w " FR("frame5PairFirst") " X;w " FR("frame5PairSecond") " V",
     "[DP 1 2 3 4]", 11, 4, "L"},
    {"frame 5 (c): first word of the pair alone", applyFrameRule5,
     "w " FR("frame5Openers#2") " X;w 鳍 N;w " FR("frame5PairFirst") " X;w 鳎 V", "1 2 3 4", 0, 0, ""},
};

// A frame that fires adds exactly one node: a DP of structure class '4', headed by its opener,
// whose CAT becomes I. The new node is marked 'y' and the opener 'l'. A frame that does not fire
// must leave the node count as it was.
TEST_F(FixedExpressionsTest, FrameRulesFireOnTheirWords) {
  for (const FrameCase& c : kFrames) {
    SCOPED_TRACE(c.name);
    auto s = buildFromNotation(c.notation);
    const int before = s->nodeCount;
    c.rule(*s);
    EXPECT_EQ(shape(*s), c.shape);
    if (!c.rule_number) {
      EXPECT_EQ(s->nodeCount, before);
      continue;
    }
    ASSERT_EQ(s->nodeCount, before + 1);
    const CjNode& n = s->nodes[s->nodeCount];
    const int opener = n.firstChild;
    EXPECT_EQ(n.CAT, "DP");
    EXPECT_EQ(n.structureClass, '4');
    EXPECT_EQ(n.ruleNumber, c.rule_number);
    EXPECT_EQ(n.headChild, opener);
    EXPECT_EQ(s->nodes[opener].CAT, "I");
    EXPECT_EQ(s->nodes[c.stop].CAT, c.stopCat);
    EXPECT_EQ(marks(*s, {s->nodeCount, opener}), "yl");
  }
}

TEST_F(FixedExpressionsTest, FrameMarksOfThePair) {
  auto s = buildFromNotation(
      "w " FR("frame5Openers#2") " X;w 鳍 N;w " FR("frame5PairFirst") " X;w " FR("frame5PairSecond") " V");
  // The 'r' mark goes on the first word of the pair, node 3, while the second word, node 4 and the
  // last child, stays blank.
  applyFrameRule5(*s);
  EXPECT_EQ(marks(*s, {5, 1, 3, 4}), "ylr.");
}

TEST_F(FixedExpressionsTest, FrameEndingInAnAdverbialVerbPhrase) {
  auto s = buildFromNotation("w " FR("frame5Openers") " X;w 鳍 N;w 鳎 F;w " FR("frame5VerbStops#2") " V");
  // The verb stop and the adverb before it form VP node 5, which keeps its CAT but is marked 'r'
  // as the last child of DP node 6 (rule 11). The verb links the adverb as ADVN.
  applyFrameRule5(*s);
  EXPECT_EQ(shape(*s), "[DP 1 2 [VP 3 4]]");
  EXPECT_EQ(s->nodes[6].ruleNumber, 11);
  EXPECT_EQ(s->nodes[5].CAT, "VP");  // unchanged
  EXPECT_EQ(s->nodes[5].spanMark, 'r');
  EXPECT_EQ(cjtest::dumpRoleLinks(*s), "4>3:ADVN");
}

// The four words are X, Y, Z and W. X is a listed word, Y's text ends with X, and Z has CAT A.
// Such a run becomes [V X Y Z] with rule 16, or rule 23 for the rule-23 list, with class '3' and
// blank marks. When Z's own text is X, W joins too. Z of CAT AN, or Y starting with X, builds
// nothing.
TEST_F(FixedExpressionsTest, RepeatedWordFrame) {
  const std::string x = listed("expressionFrames.repeatedOtherWords", 1);
  const std::string x23 = listed("expressionFrames.repeatedRule23Words", 0);
  struct Case {
    std::string xText, yText;
    const char* zCat;
    bool zSame;
    const char* shape;
    int rule;
  } cases[] = {
      {x, engineText("鳌") + x, "A", false, "[V 1 2 3] 4", 16},
      {x23, engineText("鳌") + x23, "A", false, "[V 1 2 3] 4", 23},
      {x, engineText("鳌"), "A", true, "[V 1 2 3 4]", 16},
      {x, engineText("鳌") + x, "AN", false, "1 2 3 4", 0},
      {x, x + engineText("鳌"), "A", false, "1 2 3 4", 0},
  };
  for (const Case& c : cases) {
    auto s = buildFromNotation(std::string("w - X;w - N;w 鳍 ") + c.zCat + ";w 鳎 N");
    s->nodes[1].CHI = c.xText;
    s->nodes[2].CHI = c.yText;
    if (c.zSame) s->nodes[3].CHI = c.xText;
    wrapRepeatedWordFrame(*s);
    EXPECT_EQ(shape(*s), c.shape);
    if (c.rule) {
      EXPECT_EQ(s->nodes[5].ruleNumber, c.rule);
      EXPECT_EQ(s->nodes[5].structureClass, '3');
      EXPECT_EQ(marks(*s, {5, 1}), "..");
    }
  }
  // A last verb with its object after it (一边看书一边看电视) is left to the phrase grammar, which keeps the
  // object with its verb; before a mark the frame takes the four words.
  for (const auto& [after, want] : {std::pair<const char*, const char*>{"w - N", "1 2 3 4 5"}, {"w - R", "1 2 3 4 5"},
                                    {"w - P", "[V 1 2 3 4] 5"}}) {
    // X V X V: a following noun or R word leaves all five words for the phrase grammar, while a
    // following P word lets the frame take the first four.
    auto t = buildFromNotation(std::string("w - X;w - V;w - X;w - V;") + after);
    t->nodes[1].CHI = x;
    t->nodes[3].CHI = x;
    wrapRepeatedWordFrame(*t);
    EXPECT_EQ(shape(*t), want) << after;
  }
  // Y, Z and W must all exist.
  auto s = buildFromNotation("w - X;w 鳍 N;w - A");
  s->nodes[1].CHI = x;
  s->nodes[3].CHI = x;
  // With only three words there is no W, so nothing is built.
  wrapRepeatedWordFrame(*s);
  EXPECT_EQ(shape(*s), "1 2 3");
}

// After a drop-list verb, the finalBefore and finalWord pair is removed, leaving 1 2 5. After a
// keep-list verb the pair stays. In reverse order, finalWord then finalBefore, nothing changes.
TEST_F(FixedExpressionsTest, FinalWordPairDroppedOrKept) {
  struct Case {
    const char* notation;
    const char* shape;
  } cases[] = {
      {"w " FX("finalDropAfter#2") " V;w 鳍 N;w " FX("finalBefore") " X;w " FX("finalWord") " X;w 。 P", "1 2 5"},
      {"w " FX("finalKeepAfter#3") " V;w 鳍 N;w " FX("finalBefore") " X;w " FX("finalWord") " X", "1 2 3 4"},
      {"w " FX("finalDropAfter") " V;w " FX("finalWord") " X;w " FX("finalBefore") " X", "1 2 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notation);
    auto s = buildFromNotation(c.notation);
    rewriteFinalWordPair(*s);
    EXPECT_EQ(shape(*s), c.shape);
  }
}

TEST_F(FixedExpressionsTest, SplitWordTailNeverLeavesAnEmptyWord) {
  auto s = buildFromNotation("w 鳌 N;w 鳍 V");
  // Word 1 has one character. Tails of 2 and 4 and a zero tail all leave both words whole, and no
  // node is added.
  splitWordTail(*s, 1, 2);
  splitWordTail(*s, 2, 4);
  splitWordTail(*s, 2, 0);
  EXPECT_EQ(shape(*s), "1 2");
  EXPECT_EQ(s->nodeCount, 2);
  EXPECT_EQ(s->nodes[1].CHI, engineText("鳌"));
}

TEST_F(FixedExpressionsTest, FullWorkAreaLeavesTheChainWhole) {
  // The sentence fills the work area, so rules that need a new node must build nothing and keep
  // the chain intact. Anything they write to stderr is captured and discarded.
  auto s = cjtest::fullSentence(
      "w \\x22 P;w 鳌 N;w \\x22 P;w " FR("frame3Opener") " X;w " FR("frame3Stops") " N;w 鳍鳎 V");
  const int count = s->nodeCount;
  testing::internal::CaptureStderr();
  applyFixedExpressions(*s);
  splitWordTail(*s, 6, 2);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(s->nodeCount, count);
  int k = s->firstTop, n = 0;
  // The walk stops after kMaxNodes + 1 steps, so a looped chain ends the count instead of hanging
  // the test.
  for (; k != 0 && n <= kMaxNodes; k = s->nodes[k].next) ++n;
  EXPECT_EQ(n, count);
  EXPECT_EQ(s->nodes[6].CHI, engineText("鳍鳎"));
}

// Rules that read words from the dictionary after splitting or rewriting them.
class FixedExpressionsDictionaryTest : public cjtest::EngineFixture {
 protected:
  // Each dictionary word carries its category, so a word that is looked up again gets the CAT
  // shown here. start must succeed before any test runs.
  void startWith(std::map<std::string, std::vector<std::string>> lists) {
    cjtest::EngineSetup setup;
    setup.words = {{"的", "X\\U[X]"}, {"鳌鳍", "V\\U[V]"}, {"鳎", "N\\U[N]"}, {"鳍", "Q\\U[Q]"}, {"鳐鳔", "D\\U[D]"}};
    setup.lists = std::move(lists);
    ASSERT_TRUE(start(setup));
  }
};

TEST_F(FixedExpressionsDictionaryTest, SplitWordTailReadsBothWords) {
  startWith({});
  auto s = buildFromNotation("w 鳏 N;w 鳌鳍鳎 X;w 鳐 N");
  // A tail of 2 leaves 鳌鳍 in node 2 and puts 鳎 in new node 4 right after it. Both are looked up,
  // giving V with one V sense and N.
  splitWordTail(*s, 2, 2);
  EXPECT_EQ(shape(*s), "1 2 4 3");
  EXPECT_EQ(s->nodes[2].CHI, engineText("鳌鳍"));
  EXPECT_EQ(s->nodes[2].CAT, "V");
  ASSERT_EQ(s->nodes[2].senses.size(), 1u);
  EXPECT_EQ(s->nodes[2].senses[0].catLetter, 'V');
  EXPECT_EQ(s->nodes[4].CHI, engineText("鳎"));
  EXPECT_EQ(s->nodes[4].CAT, "N");
}

TEST_F(FixedExpressionsDictionaryTest, ClosingWordSplitOnlyAtTheFirstMatch) {
  startWith({});
  auto s = buildFromNotation("w 鳏 F;w 鳐 N;w 鳍鳎 X;w 鳏 F;w 鳓 N;w 鳍鳎 X");
  // Only the first 鳍鳎 is split: 鳍, looked up as Q, closes the first phrase, and 鳎 becomes node 7
  // after it. The second 鳍鳎 at node 6 stays whole and closes the second phrase.
  wrapDelimitedSpans(*s, engineText("鳏"), engineText("鳍鳎"), "DP", 'T', 1);
  EXPECT_EQ(shape(*s), "[DP 1 2 3] 7 [DP 4 5 6]");
  EXPECT_EQ(s->nodes[3].CHI, engineText("鳍"));
  EXPECT_EQ(s->nodes[3].CAT, "Q");
  EXPECT_EQ(s->nodes[6].CHI, engineText("鳍鳎"));
}

TEST_F(FixedExpressionsDictionaryTest, FramesSplitTheirListedWord) {
  startWith({{"expressionFrames.frame4SplitWord", {"鳌鳍鳎"}},
             {"expressionFrames.frame4Stops", {"鳌鳍", "鳕鳗", "鳘鳙"}},
             {"expressionFrames.frame5SplitWord", {"鳌鳍鳎"}},
             {"expressionFrames.frame5Stops", {"鳌鳍", "鳕鳗", "鳘鳙", "鳜鳝", "鳟鳢", "靼鞅"}}});
  // With 鳌鳍鳎 listed as a split word, each frame cuts it into the stop 鳌鳍 inside the DP and a new
  // node 4 after it.
  for (auto rule : {applyFrameRule4, applyFrameRule5}) {
    std::string opener = rule == applyFrameRule4 ? listed("expressionFrames.frame4Openers")
                                                 : listed("expressionFrames.frame5Openers");
    auto s = buildFromNotation("w - X;w 鳏 N;w 鳌鳍鳎 X");
    s->nodes[1].CHI = opener;
    rule(*s);
    EXPECT_EQ(shape(*s), "[DP 1 2 3] 4");
    EXPECT_EQ(s->nodes[3].CHI, engineText("鳌鳍"));
    EXPECT_EQ(s->nodes[5].ruleNumber, rule == applyFrameRule4 ? 2 : 15);
  }
}

TEST_F(FixedExpressionsDictionaryTest, FinalWordPairRewritten) {
  startWith({{"fixedExpressions.finalReplacement", {"鳐鳔"}}});
  auto s = buildFromNotation("w 鳏 N;w 鳍 V;w " FX("finalBefore") " X;w " FX("finalWord") " X;w 。 P");
  rewriteFinalWordPair(*s);
  // The replacement 鳐鳔 becomes new node 6 at the front of the chain with its dictionary CAT D, and
  // the pair's words 3 and 4 leave the chain.
  EXPECT_EQ(shape(*s), "6 1 2 5");
  EXPECT_EQ(s->firstTop, 6);
  EXPECT_EQ(s->nodes[6].CHI, engineText("鳐鳔"));
  EXPECT_EQ(s->nodes[6].CAT, "D");
}

TEST_F(FixedExpressionsDictionaryTest, ListedWordSplitWhenAFollowerComes) {
  startWith({{"fixedExpressions.splitWord", {"鳌鳍"}}, {"fixedExpressions.splitFollowers", {"鳘", "鳙鳜"}}});
  auto s = buildFromNotation("w 鳌鳍 V;w 鳏 N;w 鳙鳜 X;w 鳌鳍 V");
  splitListedWords(*s);
  // The first listed 鳌鳍 is split because a follower, 鳙鳜, comes after it: 鳍 goes to new node 5
  // after node 1. The later 鳌鳍 at node 4 stays whole.
  EXPECT_EQ(shape(*s), "1 5 2 3 4");
  EXPECT_EQ(s->nodes[5].CHI, engineText("鳍"));
  // No follower: the step ends at the first listed word.
  auto t = buildFromNotation("w 鳌鳍 V;w 鳏 N");
  splitListedWords(*t);
  EXPECT_EQ(shape(*t), "1 2");
}

#undef FX
#undef FR

}  // namespace
}  // namespace cj
