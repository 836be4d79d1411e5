/*
 * Gives each dependent its Japanese particle and verb form by walking the role links, then applies
 * several single-word rules: speech verbs, country abbreviations, the F-word rule, Z verb phrases
 * and the G-sense test. assignRoleForms first chooses transitivity for all words, then visits the
 * role links in order, passing each open dependent to subjectForm, objectForm or an inline branch
 * by label. Each of these writes vform on the dependent and its target head, adds to att and
 * usually clears caseOpen, so later links no longer touch that dependent. The word tests read
 * listed keys from the word table, registered below.
 */
#include "engine/cj/transfer/role_forms.h"

#include <string>

#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/node_text.h"
#include "engine/common/word_table.h"
#include "engine/cj/transfer/attributive_particle.h"
#include "engine/cj/transfer/candidate_narrowing.h"
#include "engine/cj/transfer/dependent_patterns.h"
#include "engine/cj/transfer/dictionary_lookup.h"
#include "engine/cj/transfer/particles.h"
#include "engine/cj/transfer/role_link_queries.h"
#include "engine/cj/transfer/rule_actions.h"
#include "engine/cj/transfer/transfer_navigation.h"
#include "engine/cj/transfer/rule_watch.h"

namespace cj {

namespace {
// Keys read here, held so that each is looked up once.
constinit ListedKey kDictionaryLookupDroppingPreviousKey{"dictionaryLookup.droppingPrevious"};
}  // namespace

// Indexed by a word's position in the kCountryAbbreviations list, so the i-th abbreviation becomes
// the i-th name; both orders must stay matched.
const char* const kCountryNames[kCountryCount] = {"中国",   "米国", "日本",   "英国",     "フランス", "ドイツ",
                                                  "ロシア", "韓国", "北朝鮮", "イタリア", "カナダ",   "オーストラリア"};

namespace {

// The listed keys this file reads by name, registered with the word table through kRegistrar when
// the program starts.
const WordKeySpec kWordKeys[] = {
    {kSymbolChars, 0, 1, 1},      {kSubjectAlsoWords, 2, 1, 1},  {kSubjectAlsoLong, 1, 2, 2},
    {kCopulaWords, 2, 2, 2},      {kCopulaSoMarks, 5, 1, 1},     {kCopulaDropMarks, 7, 1, 1},
    {kCopulaLikeWords, 5, 1, 2},  {kCopulaLikeSoMarks, 6, 1, 1}, {kNegativeCopulas, 3, 2, 3},
    {kObjectHeadWords, 11, 1, 3}, {kSpeechVerb, 1, 1, 1},        {kCountryAbbreviations, kCountryCount, 1, 0},
    {kFWordNeighbours, 2, 2, 2},  {kFWordChar, 1, 1, 1},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

std::string_view chi(CjTransferContext& c, int i) { return node(c, i).CHI.view(); }

// The words of a key joined into one plain string, for the "occurs in" tests: a plain substring
// search, which finds an empty text anywhere.
bool occursIn(const char* key, std::string_view word) {
  if (word.empty()) return true;
  std::string joined;
  for (const std::string& w : listedWords(key)) joined += w;
  return containsText(joined, word);
}

// The first position whose word equals word, so a duplicate in the list answers with its earlier
// index; -1 when absent or when word is empty.
int listedIndex(const char* key, std::string_view word) {
  const auto& words = listedWords(key);
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (!word.empty() && words[k] == word) return static_cast<int>(k);
  }
  return -1;
}

// Writes to each of a and b only where writable yields a node, so one bad index does not stop the
// other.
void setForm(CjTransferContext& c, int a, int b, char form) {
  if (CjTargetNode* t = writable(c, a)) t->vform = form;
  if (CjTargetNode* t = writable(c, b)) t->vform = form;
}

void appendAtt(CjTransferContext& c, int i, std::string_view text) {
  if (CjTargetNode* t = writable(c, i)) t->att.append(text);
}

// The leftmost word of node i: i, then down the first-child links.
int leftmostWord(CjTransferContext& c, int i) { return firstWordOf(c, i); }

// d is the subject, h its head and t d's target head. The symbol and lone-character cases return
// with caseOpen still set.
void subjectForm(CjTransferContext& c, int h, int d, int t) {
  RuleWatch watch(c, "roleForms.subjectForm");
  CjTargetNode& dt = c.targets[d];
  if (node(c, d).CAT == "W" && occursIn(kSymbolChars, chi(c, d))) return;
  // A lone character no word holds (甭, a piece of a word cut apart) is no subject to mark.
  const std::string_view lone = chi(c, d);
  // Exactly two bytes with a high first byte: one double-byte character standing as its own word.
  if (node(c, d).CAT == "W" && lone.size() == 2 && static_cast<unsigned char>(lone[0]) >= 0x80) return;
  // When another SUB link of h follows, this subject takes 't' and returns without a particle,
  // leaving caseOpen at 1.
  if (hasLaterSameRole(c, h, d, "SUB")) {
    setForm(c, d, t, 't');
    return;
  }
  setForm(c, d, t, 'n');
  // The particle is chosen while the subject's case is still open; a subject that has its particle
  // from the phrase grammar keeps it.
  const std::string particle = dt.att.empty() ? subjectParticle(c, d, h) : std::string();
  // The case closes only after subjectParticle has run, because the particle is chosen while it is
  // still open.
  dt.caseOpen = 0;
  const int m = leftmostWord(c, node(c, d).next);
  if (m > 0 && (isListedWord(kSubjectAlsoWords, chi(c, m)) || isListedText(*c.sentence, m, kSubjectAlsoLong))) {
    dt.att.append("も");
    // Only the short also-word is dropped from the output; a long one stays alive and is still
    // read.
    if (!isListedText(*c.sentence, m, kSubjectAlsoLong)) c.targets[m].alive = 0;
    return;
  }
  const int w = node(c, h).headChild;
  CjTargetNode* wt = writable(c, w);
  // x is the text of the node numbered just after w, the word following the copula; when w is 0,
  // node 0 is read.
  const std::string_view x = chi(c, w > 0 ? w + 1 : 0);
  auto dropW = [&] {
    wt->alive = 0;
    wt->japanese.clear();
    wt->jcat.clear();
  };
  // A copula gives the subject も, and the following word decides the copula's output. With an
  // empty x the first occursIn test succeeds, so the result is そうだ.
  if (wt && isListedWord(kCopulaWords, chi(c, w))) {
    dt.att.append("も");
    if (occursIn(kCopulaSoMarks, x)) {
      wt->japanese = "そうだ";
      wt->jcat = "KYODO";
    } else if (occursIn(kCopulaDropMarks, x)) {
      dropW();
    } else {
      wt->japanese = "だ";
      wt->jcat = "KYODO";
    }
  } else if (wt && isListedWord(kCopulaLikeWords, chi(c, w))) {
    // が replaces the chosen particle only when h has a governor and a particle was chosen;
    // otherwise the particle goes in as it is, possibly empty.
    dt.att.append(findGovernor(c, h) != 0 && !particle.empty() ? std::string("が") : particle);
    if (occursIn(kCopulaLikeSoMarks, x)) {
      wt->japanese = "そうだ";
      wt->jcat = "KYODO";
    } else if (occursIn(kCopulaDropMarks, x)) {
      dropW();
    }
  } else if (wt && node(c, h).roleCounts[kCountObj1] == 0 && isListedWord(kNegativeCopulas, chi(c, w))) {
    dt.att.append(particle);
    wt->japanese = "そうではない";
    wt->jcat = "KYOSI";
  } else {
    dt.att.append(particle);
  }
}

// o is d after any VAA chain, and O is o's target head; forms and particles go on o, not d.
void objectForm(CjTransferContext& c, int h, int d) {
  RuleWatch watch(c, "roleForms.objectForm");
  const int o = followVaaChain(c, d);
  const int O = targetHead(c, o);
  CjTargetNode* ot = writable(c, o);
  CjTargetNode* ht = writable(c, h);
  if (!ot || !ht) return;
  // An earlier object among several gets の, and it is d's case that closes, not o's.
  if (hasLaterSameRole(c, h, d, "OBJ1")) {
    setForm(c, o, O, 'N');
    ot->att.append("の");
    c.targets[d].caseOpen = 0;
    return;
  }
  // The object is asked (か, form 'z') when its span holds a G sense, it tops a governed clause,
  // the head's form is not '?', and the head word is absent from the dropping-previous bar list.
  const bool question = hasGSenseInSpan(c, o) && isGovernedClauseTop(c, o) && ht->vform != '?' &&
                        !isInWordList(listedBarList(kDictionaryLookupDroppingPreviousKey), chi(c, h));
  if (question) {
    ot->att.append("か");
    setForm(c, o, O, 'z');
  }
  // Looked up by h's head word; the later lookup at own uses h's own text.
  const int listed = listedIndex(kObjectHeadWords, chi(c, headWordOf(c, h)));
  const std::string_view oCat = node(c, o).CAT.view();
  if (listed < 0) {
    if (!question) setForm(c, o, O, oCat[0] == 'V' || oCat[0] == 'A' ? 'E' : 'N');
    const std::string p = hasObj2(c, h) ? std::string("に") : particleForArgument(c, o, h);
    ot->att.append(p);
    ot->caseOpen = 0;
    // A dead object passes its particle to its substitute, else to its socDependent, so the
    // particle still appears.
    if (!ot->alive) {
      int s = ot->substitute != 0 ? ot->substitute : socDependent(c, o);
      if (CjTargetNode* st = writable(c, s)) {
        st->att.append(p);
        st->caseOpen = 0;
      }
    }
    return;
  }
  // Under a listed head, an object that is no adjective takes only a form; it gets no particle,
  // and its caseOpen stays as it was.
  if (oCat != "A" && oCat != "AP") {
    if (!question) setForm(c, o, O, oCat == "V" || oCat == "VP" ? 'n' : 'N');
    return;
  }
  // An adjective object of a copula-like head takes the head's negation and past.
  if (CjTargetNode* Ot = writable(c, O)) {
    const int own = listedIndex(kObjectHeadWords, chi(c, h));
    // The flips add up: a negated head whose own index is 1, 4 or 5 flips Ot->neg twice and leaves
    // it unchanged.
    if (ht->neg) Ot->neg = !Ot->neg;
    if (own == 1 || own == 4 || own == 5) Ot->neg = !Ot->neg;
    if (ht->ten == 'B') Ot->ten = 'B';
  }
  // The head drops out and d stands in for it; when the head's case was already closed, d's att is
  // replaced by the head's.
  ht->alive = 0;
  ht->substitute = static_cast<std::int16_t>(d);
  if (ht->caseOpen == 0) c.targets[d].att = ht->att.view();
  setForm(c, o, O, 'z');
}

}  // namespace

// Each link is copied by value, and only a dependent whose caseOpen is still 1 is handled. The
// first link that closes a dependent settles it, and a later link with the same dependent is
// skipped.
void assignRoleForms(CjTransferContext& c) {
  chooseTransitivityForAll(c);
  if (!c.roleLinks) return;
  for (std::size_t k = 0; k < c.roleLinks->size(); ++k) {
    const CjRoleLink link = (*c.roleLinks)[k];
    const int h = link.head, d = link.dependent;
    CjTargetNode* dt = writable(c, d);
    if (!dt || h < 1 || dt->caseOpen != 1) continue;
    const int t = targetHead(c, d);
    const std::string_view label = link.label.view();
    if (label == "SUB") {
      subjectForm(c, h, d, t);
    } else if (label == "TOP") {
      if (node(c, d).CAT == "W" && occursIn(kSymbolChars, chi(c, d))) continue;
      setForm(c, d, t, 'n');
      dt->att.append("は");
      dt->caseOpen = 0;
    } else if (label == "OBJ1") {
      objectForm(c, h, d);
    } else if (label == "OBJ2") {
      setForm(c, d, t, 'N');
      dt->att = "を";
      dt->caseOpen = 0;
    } else if (label.substr(0, 3) == "ADV") {
      const std::string_view cat = node(c, d).CAT.view();
      if (cat != "IP" && cat != "DP") {
        if (CjTargetNode* tt = writable(c, t)) {
          if (tt->japanese.empty() && tt->candidates.empty()) chooseTranslation(c, t, node(c, t).CAT[0]);
          std::string_view code = !tt->japanese.empty()     ? tt->jcat.view()
                                  : !tt->candidates.empty() ? tt->candidates.front().code.view()
                                                            : std::string_view();
          if (code == "NJN00" || code == "NJX00") dt->att = node(c, h).CAT[0] == 'A' ? "は" : "に";
        }
      }
      dt->caseOpen = 0;
    } else if (label == "COMP") {
      dt->caseOpen = 0;
    } else if (label == "PIVT") {
      setForm(c, d, t, 'N');
      dt->att.append("に");
      dt->caseOpen = 0;
    } else if (label == "VA") {
      setForm(c, h, targetHead(c, h), 'y');
      appendAtt(c, h, "、");
      dt->caseOpen = 0;
    } else if (label == "G") {
      const std::string_view cat = node(c, h).CAT.view();
      if (cat == "AP" || cat == "A") applyTonaruItem(c, h, "");
    }
  }
}

// Goes only through top-level siblings, bounded by kMaxNodes steps. It handles a V speech verb
// whose first sense carries 'H' in C_VAL and has no translation yet; chooseTranslation runs first,
// and its first candidate is then overwritten.
void fixSpeechVerb(CjTransferContext& c) {
  RuleWatch watch(c, "roleForms.fixSpeechVerb");
  int steps = 0;
  for (int k = c.firstTop; k > 0 && k < kMaxNodes && steps < kMaxNodes; k = c.targets[k].nextSibling, ++steps) {
    const int w = headWordOf(c, k);
    if (w < 1 || !isListedText(*c.sentence, w, kSpeechVerb) || node(c, w).CAT != "V") continue;
    const auto& senses = node(c, w).senses;
    CjTargetNode& wt = c.targets[w];
    if (senses.empty() || senses.front().C_VAL.view().find('H') == std::string_view::npos) continue;
    if (!wt.japanese.empty() || !wt.candidates.empty()) continue;
    chooseTranslation(c, w, 'V');
    if (wt.candidates.empty()) continue;
    CjCandidate& first = wt.candidates.front();
    first.text = "語る";
    first.code = "TG001";
    first.frame = '4';
  }
}

// Leaves the node as it is when the text is not listed or its index lies past kCountryNames.
void translateCountryAbbreviation(CjTransferContext& c, int i) {
  RuleWatch watch(c, "roleForms.translateCountryAbbreviation");
  CjTargetNode* t = writable(c, i);
  const int k = listedIndex(kCountryAbbreviations, chi(c, i));
  if (!t || k < 0 || k >= kCountryCount) return;
  t->japanese = kCountryNames[k];
  t->jcat = "N0000";
}

// Scans forward from start and gives up with 0 at the first node that is no target word, so a
// match must lie in the unbroken run of words from start.
int findSemanticWord(CjTransferContext& c, int start) {
  for (int k = start; k >= 1 && k <= c.nodeCount && k < kMaxNodes; ++k) {
    if (!isTargetWord(c, k)) return 0;
    const CjNode& n = node(c, k);
    if (n.features.S_SEM.contains("q") || (n.CAT == "F" && n.features.M_SEM.contains("L")) ||
        (n.CAT == "R" && n.features.M_SEM.contains("B")))
      return k;
  }
  return 0;
}

int findListedNeighbour(CjTransferContext& c, int i, std::string_view barList) {
  if (i < 1 || i > c.nodeCount) return 0;
  int steps = 0;
  // The words before i, not i itself.
  for (int k = node(c, i).prev; k > 0 && k < kMaxNodes && steps < kMaxNodes; k = node(c, k).prev, ++steps) {
    if (isInWordList(barList, chi(c, k))) return k;
  }
  return 0;
}

// When a listed neighbour comes earlier in the sentence, the F word is dropped with nothing added.
void applyFWordRule(CjTransferContext& c, int i) {
  RuleWatch watch(c, "roleForms.applyFWordRule");
  CjTargetNode* it = writable(c, i);
  if (!it) return;
  int s = findSemanticWord(c, 1);
  if (findListedNeighbour(c, i, listedBarList(kFWordNeighbours)) != 0) {
    it->alive = 0;
    return;
  }
  // With no semantic word, or one containing the F character, the previous sibling takes でも once
  // and the F word goes. If that sibling is not writable, the F word stays.
  if (s == 0 || containsText(chi(c, s), listedWord(kFWordChar))) {
    CjTargetNode* v = writable(c, it->prevSibling);
    if (!v) return;
    if (!v->att.contains("でも")) {
      v->att.append("でも");
      v->caseOpen = 0;
    }
    it->alive = 0;
    return;
  }
  // Climbs s to the top of its tree before the governors of s and i are compared.
  for (int steps = 0; node(c, s).parent != 0 && steps < kMaxNodes; ++steps) s = node(c, s).parent;
  const int g1 = findGovernor(c, s), g2 = findGovernor(c, i);
  if (g1 == 0 || g2 == 0) return;
  std::string label;
  int on = s;
  // A shared governor labels s. An ungoverned g1 must govern g2 as VAA. Otherwise g1's label under
  // g2 is used, and in both later cases the particle goes on g1.
  if (g1 == g2) {
    if (!roleLabelOf(c, g1, s, label)) return;
  } else if (findGovernor(c, g1) == 0) {
    if (!roleLabelOf(c, g1, g2, label) || label != "VAA") return;
    on = g1;
  } else {
    if (!roleLabelOf(c, g2, g1, label)) return;
    on = g1;
  }
  CjTargetNode* ot = writable(c, on);
  if (!ot) return;
  if (label == "SUB" || label == "OBJ1" || label == "OBJ2" || label == "ADVF" || label == "ADVN") {
    if (!ot->att.contains("でも")) {
      ot->att.append("でも");
      ot->caseOpen = 0;
    }
  } else if (label == "VAA" || label == "VAB") {
    ot->att.append("も");
    ot->caseOpen = 0;
  } else {
    return;
  }
  it->alive = 0;
}

// Acts by the source rule number. Cases 1 and 6 add a new last child carrying the verb and make it
// the head. Cases 2 and 3 turn the first child's next sibling into なる and move the phrase's tense
// to it. Other numbers do nothing.
void applyZVerbPhrase(CjTransferContext& c, int p) {
  CjTargetNode* pt = writable(c, p);
  if (!pt) return;
  const int f = pt->firstChild, l = pt->lastChild;
  if (f < 1 || l < 1) return;
  CjTargetNode& ft = c.targets[f];
  auto newLastChild = [&](std::string_view japanese, std::string_view jcat) {
    const int n = addTargetNode(c);
    // When no target node can be added, the phrase keeps its head and gains no verb, but the first
    // child's を and form are already set.
    if (n == 0) return;
    insertTargetNode(c, n, l, c.targets[l].nextSibling);
    c.targets[n].japanese = japanese;
    c.targets[n].jcat = jcat;
    pt->headChild = static_cast<std::int16_t>(n);
    mergeModalities(c, p, n);
  };
  switch (node(c, p).ruleNumber) {
    case 1:
      ft.att = "を";
      setForm(c, f, targetHead(c, f), 'N');
      newLastChild("とする", "SHZ00");
      break;
    case 2: {
      const int e = ft.nextSibling;
      const int g = e > 0 ? c.targets[e].nextSibling : 0;
      if (e < 1 || g < 1) return;
      setForm(c, f, targetHead(c, f), 'd');
      c.targets[e].japanese = "なる";
      c.targets[e].jcat = "ZG001";
      c.targets[e].caseOpen = 0;
      c.targets[g].att = "に";
      c.targets[g].caseOpen = 0;
      // The tense and head are set on e after the swap, and the first child's tense is reset to
      // 'A'.
      swapTargetNodes(c, e, g);
      c.targets[e].ten = pt->ten;
      ft.ten = 'A';
      pt->headChild = static_cast<std::int16_t>(e);
      mergeModalities(c, p, e);
      break;
    }
    case 3: {
      const int e = ft.nextSibling;
      if (e < 1) return;
      setForm(c, f, targetHead(c, f), 'd');
      c.targets[e].japanese = "次のようになる";
      c.targets[e].jcat = "ZG001";
      c.targets[e].caseOpen = 0;
      ft.caseOpen = 0;
      c.targets[e].ten = pt->ten;
      ft.ten = 'A';
      pt->headChild = static_cast<std::int16_t>(e);
      mergeModalities(c, p, e);
      break;
    }
    case 5:
      runRuleAction(c, p, "->(2)+(1)");
      break;
    case 6:
      ft.att = "を";
      setForm(c, f, targetHead(c, f), 'N');
      newLastChild("と呼ぶ", "ZG002");
      break;
    case 7:
      setForm(c, f, targetHead(c, f), 'd');
      break;
    default:
      break;
  }
}

// Checks i and its ADVF, ADVN, OBJ1, SUB and G dependents word by word, translating any
// untranslated word on demand. Calling it can therefore fill candidates as a side effect, even
// when it answers false.
bool hasGSenseInSpan(CjTransferContext& c, int i) {
  if (i < 1) return false;
  for (int n : {i, findAdvf(c, i), findAdvn(c, i), findObj1(c, i), findSub(c, i), findG(c, i)}) {
    if (n < 1) continue;
    const int first = firstWordOf(c, n), last = lastWordOf(c, n);
    for (int k = first; k >= 1 && k <= last && k < kMaxNodes; ++k) {
      CjTargetNode& t = c.targets[k];
      if (t.japanese.empty() && t.candidates.empty()) chooseTranslation(c, k, node(c, k).CAT[0]);
      if (!t.candidates.empty() && t.candidates.front().frame2 == 'G') return true;
    }
  }
  return false;
}

}  // namespace cj
