/*
 * Runs the fixed cascade of phrase building for one sentence and supplies the hand-written rules
 * it calls. parseSentence alternates table-driven rule groups, which group looks up in the engine
 * and hands to runRuleGroup, with named rules run through CJ_RULE. The sentence group then decides
 * whether the whole chain reduced; if it did not, repair rules follow. The delimited-phrase,
 * verb-particle, sentence-end and particle rules defined here work directly on the top-level node
 * chain. They read their trigger words from the word-table keys registered below and build phrases
 * with builtnewnode through phrase.
 */
#include "engine/cj/analysis/rule_probe.h"
#include "engine/cj/analysis/parse_cascade.h"

#include "engine/cj/analysis/coordination.h"
#include "engine/cj/analysis/dependent_features.h"
#include "engine/cj/analysis/fixed_expressions.h"
#include "engine/cj/analysis/grammar.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/node_text.h"
#include "engine/cj/analysis/parser.h"
#include "engine/cj/analysis/phrase_repair.h"
#include "engine/cj/analysis/phrase_rules.h"
#include "engine/cj/analysis/predicate_marks.h"
#include "engine/cj/analysis/role_assignment.h"
#include "engine/common/word_table.h"

namespace cj {
namespace {

constinit ListedKey kOpen1{"parseCascade.delimitedOpen"};
constinit ListedKey kClose1{"parseCascade.delimitedClose"};
constinit ListedKey kStopWords1{"parseCascade.delimitedStopWords"};
constinit ListedKey kVerbParticles{"parseCascade.verbParticles"};
constinit ListedKey kOpen2{"parseCascade.delimitedOpen2"};
constinit ListedKey kClose2{"parseCascade.delimitedClose2"};
constinit ListedKey kOpen3{"parseCascade.delimitedOpen3"};
constinit ListedKey kClose3{"parseCascade.delimitedClose3"};
constinit ListedKey kStopWords2{"parseCascade.delimitedStopWords2"};
constinit ListedKey kMarkA{"sentenceEnd.A"};  // the plain full stop
constinit ListedKey kMarkQ{"sentenceEnd.Q"};
constinit ListedKey kMarkX{"sentenceEnd.X"};
constinit ListedKey kMarkK{"sentenceEnd.K"};
constinit ListedKey kWordT{"sentenceEnd.T"};
constinit ListedKey kWordW{"sentenceEnd.W"};
constinit ListedKey kDropWords{"sentenceEnd.dropWords"};
constinit ListedKey kParticleA{"particleMarks.A"};
constinit ListedKey kParticleSuffixes{"particleMarks.suffixes"};
constinit ListedKey kParticleB{"particleMarks.B"};
constinit ListedKey kParticleBOthers{"particleMarks.BOthers"};
constinit ListedKey kParticleC{"particleMarks.C"};

// Each entry pairs a key with the number of words it lists, followed by two more figures of
// WordKeySpec.
const WordKeySpec kWordKeys[] = {
    {kOpen1, 1, 1, 1},       {kClose1, 1, 1, 1},       {kStopWords1, 2, 1, 0},     {kVerbParticles, 3, 1, 2},
    {kOpen2, 1, 1, 1},       {kClose2, 1, 1, 1},       {kOpen3, 1, 1, 1},          {kClose3, 1, 1, 1},
    {kStopWords2, 2, 1, 0},  {kMarkA, 1, 1, 1},        {kMarkQ, 1, 1, 1},          {kMarkX, 1, 1, 1},
    {kMarkK, 1, 1, 1},       {kWordT, 1, 1, 1},        {kWordW, 1, 1, 1},          {kDropWords, 7, 1, 1},
    {kParticleA, 1, 1, 1},   {kParticleSuffixes, 4, 1, 1}, {kParticleB, 1, 1, 1},  {kParticleBOthers, 3, 2, 3},
    {kParticleC, 1, 1, 1},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

bool among(const CjSentence& s, int i, const char* key) { return isAmongListed(s, i, key); }

void group(CjSentence& s, int id, char subtype, int countMode) {
  const CjRuleGroup& g = ruleGroup(*s.engine, id);
  runRuleGroup(s, subtype, g.rules, g.gotos, countMode);
}

// Returns 0 and sets nothing when builtnewnode cannot make the node; every caller stops on 0.
int phrase(CjSentence& s, int first, int last, const char* cat) {
  int p = builtnewnode(s, first, last);
  if (p) s.nodes[p].CAT = cat;
  return p;
}

// A verb phrase with C_VAL "0" and subtype 'Z'.
int zeroVerbPhrase(CjSentence& s, int first, int last, int head, int rule) {
  int p = phrase(s, first, last, "VP");
  if (!p) return 0;
  CjNode& n = s.nodes[p];
  n.features.C_VAL = "0";
  n.subtype = 'Z';
  // The head is passed in: the delimited phrase when a DP is wrapped, or the verb for a
  // verb-particle phrase.
  n.headChild = head;
  n.ruleNumber = rule;
  return p;
}

// The delimited phrase over open..close and, when a node follows, the verb phrase over both.
void delimitedPhrase(CjSentence& s, int open, int close, int rule, const char* stopWords) {
  // The DP node is marked 'y' and its two ends 'l' and 'r'. Only when another top node follows
  // does the DP head a zero-valued VP over itself and that node. The VP's predicate mark is 'N'
  // when the node after it is one of the stop words, and 'C' otherwise.
  int dp = phrase(s, open, close, "DP");
  if (!dp) return;
  s.nodes[dp].spanMark = 'y';
  s.nodes[open].spanMark = 'l';
  s.nodes[close].spanMark = 'r';
  int n = nextNode(s, dp);
  if (n == 0) return;
  int vp = zeroVerbPhrase(s, dp, n, dp, rule);
  if (!vp) return;
  s.nodes[vp].predicateMark = among(s, nextNode(s, vp), stopWords) ? 'N' : 'C';
}

void ifListedPair(CjSentence& s, const char* openKey, const char* closeKey, int rule, const char* stopWords,
                  bool* found = nullptr) {
  int o = 0, c = 0;
  const std::string& open = listedWord(openKey);
  const std::string& close = listedWord(closeKey);
  // A pair is tried only when both words are listed. found reports whether the pair was located,
  // not whether the phrase could be built.
  bool ok = !open.empty() && !close.empty() && findDelimitedPair(s, open, close, o, c);
  if (found) *found = ok;
  if (ok) delimitedPhrase(s, o, c, rule, stopWords);
}

}  // namespace

bool findDelimitedPair(const CjSentence& s, std::string_view open, std::string_view close, int& first, int& last) {
  // Only the first opening word in the top chain is used, and the closing word is searched for
  // from the node after it. A close before the open, or a second pair, is therefore never seen.
  // Both walks are capped at kMaxNodes steps, and zeroing first and last here leaves them 0 on
  // failure.
  first = last = 0;
  int o = s.firstTop;
  for (int steps = 0; isNodeIndex(s, o) && nodeText(s, o) != open && steps < kMaxNodes; ++steps) o = nextNode(s, o);
  if (!isNodeIndex(s, o)) return false;
  int c = nextNode(s, o);
  for (int steps = 0; c != 0 && nodeText(s, c) != close && steps < kMaxNodes; ++steps) c = nextNode(s, c);
  if (c == 0) return false;
  first = o;
  last = c;
  return true;
}

void ruleDelimitedPhrase(CjSentence& s) { ifListedPair(s, kOpen1, kClose1, 1, kStopWords1); }

void ruleVerbParticleVP(CjSentence& s) {
  // Each V or VP followed by a listed verb particle gets a VP. When a node that is not punctuation
  // follows the particle, the VP runs from the verb to that node (rule 2); otherwise it stops at
  // the particle (rule 3). The walk resumes after the new VP and stops entirely if no node can be
  // built.
  for (int u = s.firstTop, steps = 0; isNodeIndex(s, u) && steps < kMaxNodes; ++steps) {
    int w = nextNode(s, u);
    if (!(hasCat(s, u, "V") || hasCat(s, u, "VP")) || !among(s, w, kVerbParticles)) {
      u = nextNode(s, u);
      continue;
    }
    int n = nextNode(s, w);
    int p = n != 0 && !hasCat(s, n, "P") ? zeroVerbPhrase(s, u, n, u, 2) : zeroVerbPhrase(s, u, w, u, 3);
    if (!p) return;
    u = nextNode(s, p);
  }
}

void ruleDelimitedPhrase2(CjSentence& s) {
  bool found = false;
  ifListedPair(s, kOpen2, kClose2, 6, kStopWords2, &found);
  // The third pair is a fallback, tried only when the second pair's words were not found at all.
  if (!found) ifListedPair(s, kOpen3, kClose3, 6, kStopWords2);
}

void repairDelimitedPhrases(CjSentence& s) {
  // The first delimited rule runs before the verb-particle rule, so a VP it builds can itself head
  // a verb-particle VP.
  ruleDelimitedPhrase(s);
  ruleVerbParticleVP(s);
  ruleDelimitedPhrase2(s);
}

void markSentenceEnd(CjSentence& s) {
  // With no final punctuation, the mark is the plain full stop and before is the last node itself.
  // The tests run in order: question, exclamation, then the C1 group (which includes a comma that
  // ends the chain). After those come the T and W words before the end, and finally the full stop.
  if (!isNodeIndex(s, s.firstTop)) return;
  s.sentenceType.clear();
  const int last = lastTopNode(s);
  const bool punctuated = hasCat(s, last, "P") != 0;
  const int before = punctuated ? prevNode(s, last) : last;
  const std::string_view mark = punctuated ? nodeText(s, last) : std::string_view(listedWord(kMarkA));
  auto is = [&](const char* key) { return !listedWord(key).empty() && mark == listedWord(key); };
  const std::string& c1 = listedWord(predicate_words::kC1);
  if (is(kMarkQ) || mark == "?") {
    s.sentenceType = "?";
  } else if (is(kMarkX) || mark == "!") {
    s.sentenceType = "!";
  } else if (is(kMarkK) || is(predicate_words::kC1) || (mark == "," && punctuated)) {
    s.sentenceType = c1;
  } else if (hasCat(s, before, "E") && isListedText(s, before, kWordT)) {
    s.sentenceType = "T";
  } else if (hasCat(s, before, "E") && isListedText(s, before, kWordW)) {
    s.sentenceType = "?";
  } else {
    s.sentenceType = listedWord(kMarkA);
  }
  // Reached with a match only when there is no final punctuation, since a punctuated chain ends in
  // a P node. The W word, which has already set the type to '?', becomes the punctuation itself
  // with CHI "ma", and nothing is dropped.
  if (hasCat(s, last, "E") && isListedText(s, last, kWordW)) {
    s.nodes[last].CAT = "P";
    s.nodes[last].CHI = "ma";
    return;
  }
  // unlinkNode keeps the header's first and last nodes in step.
  if (hasChars(s, before, 1) && among(s, before, kDropWords)) unlinkNode(s, before);
}

void markParticleWords(CjSentence& s) {
  // Walks node slots from 1 while they are word nodes, so it stops at the first slot that is not a
  // word rather than following the chain. A particle-A word checks the next verb in context: if
  // that verb exists and its lexical head ends with any listed suffix, it gets '1' and C_VAL "3",
  // else '2' and "1". B words get '2' when tagged P, and C words always get '2'.
  const auto& suffixes = listedWords(kParticleSuffixes);
  for (int i = 1; isNodeIndex(s, i) && isWordNode(s, i); ++i) {
    CjNode& n = s.nodes[i];
    if (isListedText(s, i, kParticleA)) {
      int verb = nextVerbInContext(s, i);
      std::string_view head = nodeText(s, lexicalHead(s, verb));
      bool suffix = false;
      for (const std::string& x : suffixes) suffix = suffix || (verb != 0 && hasSuffix(head, x));
      n.secondMark = suffix ? '1' : '2';
      n.features.C_VAL = suffix ? "3" : "1";
    } else if (isListedText(s, i, kParticleB) || among(s, i, kParticleBOthers)) {
      n.secondMark = n.CAT == "P" ? '2' : '1';
    } else if (isListedText(s, i, kParticleC)) {
      n.secondMark = '2';
    }
  }
}

void parseSentence(CjSentence& s) {
  // The order is load-bearing, since later groups see the phrases built by earlier ones. countMode
  // 1 (Ntp3, AP1, NP2) lets a reduction cover as many nodes as its pass consumed, rather than the
  // rule's element count.
  s.govNode = 0;
  s.argCount = 0;
  CJ_RULE(coordination, ruleObjectLists, s);
  CJ_RULE(coordination, ruleCoordination, s);
  CJ_RULE(coordination, ruleEnumerations, s);
  CJ_RULE(phraseRepair, ruleClauseClosingLocalizers, s);
  group(s, kGroupUG1, '1', 0);
  group(s, kGroupUG2, '2', 0);
  group(s, kGroupUG3, '3', 0);
  group(s, kGroupNtp1, '1', 0);
  group(s, kGroupNtp2, '2', 0);
  group(s, kGroupNtp3, '3', 1);
  group(s, kGroupNtl1, '1', 0);
  group(s, kGroupNtl2, '2', 0);
  group(s, kGroupNtl3, '3', 0);
  group(s, kGroupNtl4, '4', 0);
  group(s, kGroupUP1, '1', 0);
  group(s, kGroupAP1, '1', 1);
  group(s, kGroupAP2, '2', 0);
  group(s, kGroupAP3, '3', 0);
  group(s, kGroupFP1, '1', 0);
  group(s, kGroupNP1, '1', 0);
  CJ_RULE(phraseRepair, ruleVerbLinkerInsert, s);
  // Adjective + 的 + noun first, so that a count before it (一本新的书) and a verb after it take the
  // whole noun phrase.
  group(s, kGroupNP4, '4', 0);
  group(s, kGroupNP2, '2', 1);
  group(s, kGroupNP3, '3', 0);
  group(s, kGroupVP1, '1', 0);
  group(s, kGroupVP2, '2', 0);
  group(s, kGroupVP3, '3', 0);
  group(s, kGroupVP4, '4', 0);
  CJ_RULE(phraseRules, ruleZeroValVerbPairVP, s);
  CJ_RULE(phraseRepair, ruleAdverbialVP, s);

  CJ_RULE(phraseRules, ruleWNounNP, s);
  CJ_RULE(phraseRules, ruleVerbObjectNP, s);
  // NP4, and NP2 below, run a second time so that their rules also apply to the nodes built by the
  // named rules in between.
  group(s, kGroupNP4, '4', 0);
  CJ_RULE(phraseRules, ruleZeroValNounNP, s);
  CJ_RULE(phraseRules, ruleRelativeClauseNP, s);
  CJ_RULE(phraseRepair, removeInsertedLinkers, s);
  group(s, kGroupNP2, '2', 1);
  CJ_RULE(phraseRules, rulePairedNominalNP, s);
  CJ_RULE(phraseRules, ruleConjoinedNominalNP, s);
  CJ_RULE(phraseRules, ruleVerbIntroducedIP, s);
  CJ_RULE(phraseRepair, ruleIntroducerNP, s);
  CJ_RULE(phraseRepair, ruleIntroducerClauseNP, s);
  CJ_RULE(phraseRepair, ruleIntroducerClauseNP2, s);
  CJ_RULE(phraseRules, ruleIntroducedNominalNP, s);
  group(s, kGroupNP5, '5', 0);
  // The introducer rules run again after NP5, over the noun phrases it has just formed.
  CJ_RULE(phraseRepair, ruleIntroducerNP, s);
  CJ_RULE(phraseRepair, ruleIntroducerClauseNP, s);
  CJ_RULE(phraseRepair, ruleIntroducerClauseNP2, s);
  group(s, kGroupNP6, '6', 0);
  CJ_RULE(phraseRules, ruleEmbeddedClauseObjectNP, s);
  CJ_RULE(phraseRules, ruleNominalisedVerbNP, s);

  group(s, kGroupVP5, '5', 0);
  CJ_RULE(phraseRepair, ruleLocalizerPhrases, s);
  // Predicates are marked and the main predicate set before the sentence group reads the chain.
  CJ_RULE(predicateMarks, markPredicates, s);
  CJ_RULE(predicateMarks, setMainPredicate, s);

  const CjRuleGroup& sentence = ruleGroup(*s.engine, kGroupS);
  // When the sentence group reduces the whole chain, the repairs below are skipped and only the
  // past tense from time words is still applied.
  if (runSentenceGroup(s, sentence.rules, sentence.gotos)) {
    pastFromTimeWords(s);
    return;
  }

  // Otherwise the chain is repaired step by step, with predicates marked again after each repair
  // that can build verb phrases.
  CJ_RULE(parseCascade, repairDelimitedPhrases, s);
  CJ_RULE(predicateMarks, markPredicates, s);
  CJ_RULE(predicateMarks, setMainPredicate, s);
  CJ_RULE(phraseRepair, ruleClauseIntroducers, s);
  CJ_RULE(predicateMarks, markPredicates, s);
  CJ_RULE(predicateMarks, setMainPredicate, s);
  CJ_RULE(phraseRepair, applyLinkerFallback, s);
  CJ_RULE(parseCascade, markParticleWords, s);
  CJ_RULE(coordination, ruleNounRuns, s);
  CJ_RULE(coordination, ruleCoordinatedNominals, s);
  CJ_RULE(phraseRepair, ruleSenseFromWord, s);
  CJ_RULE(roleAssignment, assignRoles, s);
  pastFromTimeWords(s);
}

}  // namespace cj
