/*
 * Chooses the Japanese particle after a predicate's argument or after a subject, and adjusts a few
 * sentence-wide particles and endings. particleForArgument runs a fixed cascade: predicateOf finds
 * the verbal word, a translation is chosen if missing, then listed verbs, the verb-ending rules, a
 * fixed-verb lookup, candidate codes, the first candidate's frame letter and finally byClass each
 * get a turn, and the first that answers wins. Several steps narrow the predicate's candidates or
 * set vforms on the way, so a call changes c.targets as well as returning a particle.
 * subjectParticle keeps its own order of tests, while askQuestionSubjects and suggestAfterWe
 * rewrite attachments across every target node.
 */
#include "engine/cj/transfer/particles.h"
#include "engine/cj/transfer/rule_watch.h"

#include <initializer_list>
#include <string_view>

#include "engine/cj/analysis/node_build.h"
#include "engine/common/word_table.h"
#include "engine/cj/transfer/candidate_narrowing.h"
#include "engine/cj/transfer/case_frames.h"
#include "engine/cj/transfer/category_codes.h"
#include "engine/cj/transfer/dictionary_lookup.h"
#include "engine/cj/transfer/entity_tests.h"
#include "engine/cj/transfer/fixed_verb_particles.h"
#include "engine/cj/transfer/jp_text.h"
#include "engine/cj/transfer/role_link_queries.h"

namespace cj {

namespace {
// Keys read here, held so that each is looked up once.
constinit ListedKey kParticlesUnitEndCharsKey{"particles.unitEndChars"};
constinit ListedKey kParticlesUntilEndingKey{"particles.untilEnding"};
constinit ListedKey kParticlesUntilExceptionsKey{"particles.untilExceptions"};
constinit ListedKey kParticlesSubjectEndingKey{"particles.subjectEnding"};
constinit ListedKey kParticlesSubjectEndingVerbsKey{"particles.subjectEndingVerbs"};
constinit ListedKey kParticlesUnitEndingsKey{"particles.unitEndings"};
constinit ListedKey kParticlesCopulaNiVerbsKey{"particles.copulaNiVerbs"};
constinit ListedKey kParticlesNiVerbsKey{"particles.niVerbs"};
constinit ListedKey kParticlesObjectOrNiVerbKey{"particles.objectOrNiVerb"};
constinit ListedKey kParticlesExistenceNiVerbsKey{"particles.existenceNiVerbs"};
constinit ListedKey kParticlesLocativeVerbsKey{"particles.locativeVerbs"};
constinit ListedKey kParticlesSubjectVerbKey{"particles.subjectVerb"};
constinit ListedKey kParticlesLocativeHeadKey{"particles.locativeHead"};
constinit ListedKey kParticlesQuestionSubjectsKey{"particles.questionSubjects"};
constinit ListedKey kParticlesSuggestionEndKey{"particles.suggestionEnd"};
constinit ListedKey kParticlesSuggestingSubjectsKey{"particles.suggestingSubjects"};
}  // namespace
namespace {

// All sixteen keys declared above appear here once each, and the table goes to a registrar object
// at namespace scope.
const WordKeySpec kWordKeys[] = {
    {"particles.locativeVerbs", 15, 1, 0},      // "に" for a person, organisation or place
    {"particles.subjectVerb", 1, 2, 2},          // "が"
    {"particles.untilEnding", 1, 1, 1},          // "まで"
    {"particles.untilExceptions", 5, 1, 0},
    {"particles.subjectEnding", 1, 1, 1},        // "が"
    {"particles.subjectEndingVerbs", 6, 1, 0},
    {"particles.unitEndings", 5, 1, 1},
    {"particles.unitEndChars", 2, 1, 1},         // unit words that take no particle
    {"particles.copulaNiVerbs", 10, 1, 0},
    {"particles.niVerbs", 8, 1, 0},
    {"particles.objectOrNiVerb", 1, 1, 0},
    {"particles.existenceNiVerbs", 5, 1, 0},
    {"particles.locativeHead", 1, 1, 1},         // subject "に" for a place
    {"particles.questionSubjects", 3, 1, 0},     // subject "が" (誰が来た)
    {"particles.suggestionEnd", 1, 1, 1},        // "ましょう" after "we"
    {"particles.suggestingSubjects", 2, 2, 2},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// False when no sentence is set or the index is 0 or below, so callers can pass a head index that
// may be missing.
bool isWord(CjTransferContext& c, int i) { return c.sentence && i > 0 && isWordNode(*c.sentence, i); }

bool verbal(const CjNode& n) { return n.CAT[0] == 'V' || n.CAT[0] == 'A'; }

// True when the code character appears anywhere in M_SEM, not only as its first letter.
bool hasSem(const CjNode& n, char code) { return n.features.M_SEM.view().find(code) != std::string_view::npos; }

bool oneOf(std::string_view text, std::initializer_list<std::string_view> list) {
  for (std::string_view s : list) {
    if (text == s) return true;
  }
  return false;
}

// A dead node stands for its substitute or a neighbour.
int standIn(CjTransferContext& c, int i) {
  // Preference is substitute, then next sibling, then previous sibling; it is a single step, so
  // the node returned may itself be dead, and a dead node with none of these gives itself back.
  const CjTargetNode& t = c.targets[i];
  if (t.alive) return i;
  if (t.substitute) return t.substitute;
  if (t.nextSibling) return t.nextSibling;
  if (t.prevSibling) return t.prevSibling;
  return i;
}

// The word of a unit phrase ends in one of the two unit characters.
bool unitWordEndsInUnitChar(CjTransferContext& c, int a) {
  const CjNode& n = node(c, a);
  // A word node has no word below it and gives false; for a phrase only the last child's CHI is
  // tested against each listed character.
  const int word = isWord(c, a) ? 0 : n.lastChild;
  if (word == 0) return false;
  for (const std::string& ch : listedWords(kParticlesUnitEndCharsKey)) {
    if (textEndsWith(node(c, word).CHI.view(), ch)) return true;
  }
  return false;
}

bool isUnitPhrase(const CjNode& n) { return n.CAT == "UP" || n.CAT == "C"; }

// Time or place noun: its lexical word is "Ntp" or "Ntl", or "N" with an I code.
bool isTimeOrPlaceNoun(CjTransferContext& c, int a) {
  // With no sentence or no lexical head, a itself is tested.
  const int w = c.sentence ? lexicalHead(*c.sentence, a) : 0;
  const CjNode& n = node(c, w ? w : a);
  return n.CAT == "Ntp" || n.CAT == "Ntl" || (n.CAT == "N" && hasSem(n, 'I'));
}

// The ending rules of step 8; found is false when they give no answer.
std::string byVerbEnding(CjTransferContext& c, int a, int live, int p, bool& found) {
  // Three tests run in order: the until ending, then the subject ending, then the unit endings;
  // the first whose ending matches settles the answer, even when it leaves found false.
  found = true;
  const CjNode& arg = node(c, a);
  std::string_view chi = node(c, p).CHI.view();
  std::string_view cat = arg.CAT.view();
  // The emptiness check matters because every text ends with an empty string; without it an unset
  // key would claim every predicate.
  if (textEndsWith(chi, listedWord(kParticlesUntilEndingKey)) && !listedWord(kParticlesUntilEndingKey).empty()) {
    if (!isListedWord(kParticlesUntilExceptionsKey, chi)) {
      if (cat == "Ntp" || cat == "Ntl") return "まで";
      const CjNode& l = node(c, live);
      if (l.CAT == "N" && hasSem(l, 'I')) return "まで";
      if (cat == "UG" || cat == "U") return "まで";
      // A unit phrase whose word ends in a unit character gives an empty particle with found still
      // true, so the caller returns no particle instead of going on.
      if (isUnitPhrase(arg)) return unitWordEndsInUnitChar(c, a) ? "" : "まで";
    }
    // Listed exceptions and argument categories not named above leave found false and let the
    // later steps choose.
    found = false;
    return "";
  }
  if (textEndsWith(chi, listedWord(kParticlesSubjectEndingKey)) && !listedWord(kParticlesSubjectEndingKey).empty()) {
    if (isListedWord(kParticlesSubjectEndingVerbsKey, chi)) {
      if (cat == "Ntl" || cat == "UG" || cat == "U") return "が";
      if (isUnitPhrase(arg)) return unitWordEndsInUnitChar(c, a) ? "" : "が";
    } else if (isUnitPhrase(arg) && unitWordEndsInUnitChar(c, a)) {
      return "";
    }
    found = false;
    return "";
  }
  for (const std::string& ending : listedWords(kParticlesUnitEndingsKey)) {
    // Only the first listed unit ending that matches is looked at; the loop breaks either way.
    if (textEndsWith(chi, ending)) {
      if (isUnitPhrase(arg) && unitWordEndsInUnitChar(c, a)) return "";
      break;
    }
  }
  found = false;
  return "";
}

bool isExistenceText(std::string_view text) {
  return oneOf(text, {"ある", "いる", "現れる", "存在する", "ない", "なかった", "あった"});
}

// Step 14: the particle by the class of the first candidate, narrowing the list on the way.
std::string byClass(CjTransferContext& c, int a, int p) {
  std::string_view chi = node(c, p).CHI.view();
  // front() needs a non-empty list, and particleForArgument returns before calling this when the
  // candidates are empty; q is a copy, so the tests below still read the first candidate as it was
  // before any narrowing.
  const CjCandidate q = c.targets[p].candidates.front();
  // A copula class gives に for listed verbs and が otherwise, narrowing the candidates to class '2'
  // or '3' to suit.
  if (isCopulaClassCode(q.code.view())) {
    if (tallied(isListedWord(kParticlesCopulaNiVerbsKey, chi), "particles.byClass")) {
      narrowCandidates(c, p, 0, '2');
      return "に";
    }
    narrowCandidates(c, p, 0, '3');
    return "が";
  }
  if (tallied(isListedWord(kParticlesNiVerbsKey, chi), "particles.byClass")) {
    narrowCandidates(c, p, 0, '2');
    return "に";
  }
  if (tallied(isListedWord(kParticlesObjectOrNiVerbKey, chi), "particles.byClass")) {
    if (node(c, a).CAT[0] == 'U') {
      narrowCandidates(c, p, 0, '1');
      return "を";
    }
    narrowCandidates(c, p, 0, '2');
    return "に";
  }
  // A first candidate that is no existence verb decides without narrowing: class 1 or frame 3
  // gives を, class 2 gives に, だ and ではない give none, and anything else falls back to を.
  if (!isExistenceText(q.text.view())) {
    if (candidateHasClass(&q, '1') || q.frame == '3') return "を";
    if (candidateHasClass(&q, '2')) return "に";
    if (q.text == "だ" || q.text == "ではない") return "";
    return "を";
  }
  // Existence verbs give が, narrowed to class '1', unless the verb is listed, when they give に.
  if (!tallied(isListedWord(kParticlesExistenceNiVerbsKey, chi), "particles.byClass")) {
    narrowCandidates(c, p, 0, '1');
    return "が";
  }
  narrowCandidates(c, p, 0, '2');
  return "に";
}

// A phrase whose first word is a question word (谁, 什么东西, 哪个人).
bool opensWithQuestionWord(CjTransferContext& c, int a) {
  // Descends through first children and tests each level's CHI, so a match counts whether it is on
  // the phrase or on its first word; the walk stops at 0 or after kMaxNodes steps.
  for (int k = a, steps = 0; k > 0 && k < kMaxNodes && steps < kMaxNodes; k = node(c, k).firstChild, ++steps) {
    if (isListedWord(kParticlesQuestionSubjectsKey, node(c, k).CHI.view())) return true;
  }
  return false;
}

}  // namespace

void askQuestionSubjects(CjTransferContext& c) {
  for (int i = 1; i <= c.nodeCount && i < kMaxNodes; ++i) {
    CjTargetNode& t = c.targets[i];
    // Only an attachment of は changes, to が; every other node stays as it is.
    if (t.att == "は" && opensWithQuestionWord(c, i)) t.att = "が";
  }
}

void suggestAfterWe(CjTransferContext& c) {
  if (!c.sentence) return;
  // A suggestion the phrase grammar made of a done or negated verb (我们到了吧, 我们不去吧) is a
  // supposition: 着いたでしょう, 行かないでしょう.
  for (int i = 1; i <= c.nodeCount && i < kMaxNodes; ++i) {
    CjTargetNode& t = c.targets[i];
    if (t.att != "ましょう" || t.vform != 'y') continue;
    int h = i;
    // Descends through head children to the word that heads the node; a 0 head, or no word within
    // kMaxNodes steps, skips the node.
    for (int steps = 0; !isWord(c, h) && h > 0 && steps < kMaxNodes; ++steps) h = c.targets[h].headChild;
    if (h < 1 || h >= kMaxNodes) continue;
    CjTargetNode& ht = c.targets[h];
    // Only a negation, tense 'B' or aspect 'C' on either the node or its head word makes the
    // change; a plain verb keeps ましょう.
    if (!ht.neg && !t.neg && ht.ten != 'B' && ht.asp != 'C' && t.ten != 'B' && t.asp != 'C') continue;
    t.vform = 'z';
    if (ht.vform == 'y') ht.vform = 'z';
    t.att = "でしょう";
  }
  if (c.govNode < 1 || c.govNode >= kMaxNodes) return;
  const int last = c.sentence->lastTop;
  // e is the word before one closing punctuation word, or the last top node itself; it must be a
  // listed suggestion ending of category E, and the governor's subject a listed suggesting
  // subject.
  int e = isWord(c, last) && node(c, last).CAT == "P" ? node(c, last).prev : last;
  if (e < 1 || !isWord(c, e) || node(c, e).CAT != "E" || !isListedWord(kParticlesSuggestionEndKey, node(c, e).CHI.view()))
    return;
  const int sub = findSub(c, c.govNode);
  if (sub < 1 || !isWord(c, sub) || !isListedWord(kParticlesSuggestingSubjectsKey, node(c, sub).CHI.view())) return;
  const int v = c.govNode;
  int h = v;
  for (int steps = 0; h > 0 && h < kMaxNodes && !isWord(c, h) && steps < kMaxNodes; ++steps) h = c.targets[h].headChild;
  if (h < 1 || h >= kMaxNodes) return;
  CjTargetNode& vt = c.targets[v];
  // Only a plain verb word: a past, a negation or an adjective keeps its supposition (でしょう).
  auto plain = [](const CjTargetNode& t) {
    return !t.neg && (t.ten == 0 || t.ten == 'A') && (t.asp == 0 || t.asp == 'A');
  };
  // h differs from v when the governor is a phrase rather than a word, and nothing changes then;
  // the verb must also be alive and carry no attachment, so an existing ましょう is never rewritten.
  if (h != v || node(c, h).CAT != "V" || !plain(vt) || !vt.att.empty() || !vt.alive) return;
  vt.vform = 'y';
  vt.att = "ましょう";
  // The ending word is made dead because the verb now carries ましょう.
  c.targets[e].alive = 0;
}

int predicateOf(CjTransferContext& c, int verb) {
  // Gives 0 for an index below 1 or with no source node. A non-verbal node or a word comes back as
  // it is; a verbal phrase is followed down through first children, each through standIn, to a
  // word, then along next siblings to the first verbal node, or 0 if none.
  if (verb < 1 || !sourceNode(c, verb)) return 0;
  int n = standIn(c, verb);
  if (!verbal(node(c, n)) || isWord(c, n)) return n;
  for (int steps = 0; steps < kMaxNodes && !isWord(c, n); ++steps) {
    int child = c.targets[n].firstChild;
    if (child == 0 || child == n) break;
    child = standIn(c, child);
    if (child == n) break;
    n = child;
  }
  for (int steps = 0; n != 0 && steps < kMaxNodes; ++steps) {
    if (verbal(node(c, n))) return n;
    n = c.targets[n].nextSibling;
  }
  return 0;
}

std::string particleForArgument(CjTransferContext& c, int a, int verb) {
  CjTargetNode* at = targetNode(c, a);
  if (!at || a < 1) return "";
  // No particle when the argument has no target or its case is closed; a predicate that cannot be
  // found gives を.
  if (at->caseOpen == 0) return "";
  const int p = predicateOf(c, verb);
  if (p == 0) return "を";
  // live is the argument's head word, or the argument itself when it has none; the person, place
  // and meaning tests read live, the category tests mostly read a.
  const int live = targetHead(c, a) ? targetHead(c, a) : a;
  CjTargetNode& pt = c.targets[p];
  // A translation is chosen by the category letter of the verb node passed in, not of p.
  if (pt.japanese.empty() && pt.candidates.empty()) chooseTranslation(c, p, node(c, verb).CAT[0]);
  // A translation or first candidate holding … at a boundary takes no particle.
  if (containsAtBoundary(pt.japanese.view(), "…") ||
      (!pt.candidates.empty() && containsAtBoundary(pt.candidates.front().text.view(), "…"))) {
    return "";
  }
  // The case frame is matched against the argument only while the choice is still open among
  // candidates.
  if (pt.japanese.empty() && !pt.candidates.empty()) matchCaseFrame(c, p, live, &pt.candidates);
  std::string_view chi = node(c, p).CHI.view();
  if (isListedWord(kParticlesLocativeVerbsKey, chi) &&
      (node(c, live).CAT[0] == 'R' || isPersonName(c, live) || isPlaceName(c, live) ||
       isPersonOrOrganisationWord(c, live) || isPlaceWord(c, live))) {
    return tallied(true, "particles.particleForArgument") ? "に" : "";
  }
  // From here the first answer wins: listed locative verbs with a person, organisation or place
  // argument, the subject verb, the ending rules, then the fixed-verb lookup once a translation is
  // chosen.
  if (tallied(isListedWord(kParticlesSubjectVerbKey, chi), "particles.particleForArgument")) return "が";
  bool found = false;
  std::string byEnding = byVerbEnding(c, a, live, p, found);
  if (tallied(found, "particles.byVerbEnding")) return byEnding;
  if (!pt.japanese.empty()) return particleForFixedVerb(c, a, p);
  if (pt.candidates.empty()) return "";
  const CjCandidate& q = pt.candidates.front();
  if (q.code == "DOKU0") return "を";
  if (q.code == "DOKU1") return "に";
  if (q.code == "DOKU2") return "が";
  const CjNode& arg = node(c, a);
  // A clause-like argument on a frame-4 candidate takes と; the candidates are narrowed to class
  // '4', and both the argument and its head word get vform 'z'.
  if (oneOf(arg.CAT.view(), {"IP", "DP", "LP", "A", "AP", "VP", "V"}) && q.frame == '4') {
    narrowCandidates(c, p, 0, '4');
    at->vform = 'z';
    c.targets[live].vform = 'z';
    return "と";
  }
  const bool person = isPersonOrOrganisationWord(c, live) != 0;
  // Frame letters map straight to particles; '9' answers only for a person or a time or place noun
  // and 'K' only for a person, otherwise they break to byClass like unlisted letters. For example
  // frame 'k' gives から for a person word and が for anything else.
  switch (q.frame) {
    case '2': return "が";
    case '3': return "を";
    case '5': return "で";
    case '6': return "に";
    case '8': return "と";
    case '9':
      if (person || isTimeOrPlaceNoun(c, a)) return "まで";
      break;
    case 'A': return "と";
    case 'h': return "は";
    case 'K':
      if (person) return "から";
      break;
    case 'k': return person ? "から" : "が";
    case 'J': return person ? "から" : "を";
    case 'j': return "から";
    case 'N':
      return person || isPersonName(c, live) || isPlaceWord(c, live) || hasSem(node(c, live), 'A') ? "に" : "を";
    default: break;
  }
  return byClass(c, a, p);
}

std::string subjectParticle(CjTransferContext& c, int a, int h) {
  CjTargetNode* at = targetNode(c, a);
  if (!at || a < 1) return "";
  // Like particleForArgument, a missing target or closed case gives no particle.
  if (at->caseOpen == 0) return "";
  if (findAdvn(c, a) || findLog(c, a)) return "が";
  // A clause a conjunction opens (即使, 如果, 虽然) is subordinate: its subject takes が, a time word
  // no particle (たとえ明日雨が降っても).
  if (findLog(c, h)) return hasSem(node(c, a), 'T') ? "" : "が";
  // A question word asks for the subject: が, never は.
  if (tallied(opensWithQuestionWord(c, a), "particles.subjectParticle")) return "が";
  const CjNode& arg = node(c, a);
  const std::string& locativeHead = listedWord(kParticlesLocativeHeadKey);
  // With the listed locative head as h, a localiser argument or a noun whose first sense has M_SEM
  // L takes に; otherwise the tests go on.
  if (!locativeHead.empty() && node(c, h).CHI.view() == locativeHead) {
    if (tallied(arg.CAT == "L" || (arg.CAT == "N" && !arg.senses.empty() && arg.senses.front().M_SEM == "L"),
                "particles.subjectParticle"))
      return "に";
  }
  // Any governor of h, or any parent of the argument, gives が, so only a top-level argument can
  // still reach は.
  if (findGovernor(c, h) || arg.parent != 0) return "が";
  auto isAnimateMarker = [&](int i) {
    const CjNode& n = node(c, i);
    return isWord(c, i) && n.CAT[0] == 'R' && hasSem(n, 'B');
  };
  if (isAnimateMarker(a)) return "が";
  // A word whose category starts with R and whose M_SEM holds B, as the argument or as one of its
  // direct children, gives が; otherwise the default is は.
  for (int k = arg.firstChild, steps = 0; k != 0 && steps < kMaxNodes; k = node(c, k).next, ++steps) {
    if (isAnimateMarker(k)) return "が";
  }
  return "は";
}

}  // namespace cj
