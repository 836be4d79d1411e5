/*
 * Rewrites the target nodes of localiser phrases, and of a few shapes built around them, in place
 * through the shared CjTransferContext. dispatchLocaliserPhrase finds the first localiser group
 * that lists the phrase's last word, writes that word's Japanese, puts time marks on the head
 * child or on its governor, and passes the phrase to one of the shared closing steps. The other
 * three rules each scan on their own: one drops 在 after adverbs and makes the next verb
 * progressive, one drops a localiser before で, and one turns は into が in a clause under a time
 * localiser.
 */
#include "engine/cj/transfer/localiser_phrases.h"

#include "engine/common/word_table.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/transfer/dictionary_lookup.h"
#include "engine/cj/transfer/frame_phrases.h"
#include "engine/cj/transfer/frame_rule_support.h"
#include "engine/cj/transfer/role_link_queries.h"
#include "engine/cj/transfer/rule_actions.h"
#include "engine/cj/transfer/transfer_navigation.h"
#include "engine/cj/transfer/rule_watch.h"

namespace cj {
namespace {

using namespace frames;

// All seven keys declared in the header are registered here; the kLoc groups read below are not
// part of this table.
const WordKeySpec kWordKeys[] = {
    {kLpInside, 8, 1, 2}, {kLpOutside, 9, 1, 2},        {kLpInsideOutside, 2, 2, 2},
    {kLpSince, 2, 1, 2},  {kLpBackVerbForms, 3, 1, 2}, {kLpTimeWords, 9, 2, 3},
    {kLpDroppedBeforeDe, 6, 1, 2},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// 't' (or another form) on a node and on the word that heads it.
void marksOn(CjTransferContext& c, int h, char form) {
  setForm(c, h, form);
  setForm(c, targetHead(c, h), form);
}

bool isPredicateCat(std::string_view cat) { return cat == "VP" || cat == "V" || cat == "AP" || cat == "A"; }

bool isTimeWord(std::string_view word) {
  const auto& words = listedWords(kLpTimeWords);
  // An empty word never enters the loop, so it is never a time word; each listed word matches
  // exactly, and every one but the last also matches as a prefix of the word.
  for (std::size_t k = 0; k < words.size() && !word.empty(); ++k) {
    if (word == words[k]) return true;
    if (k + 1 < words.size() && word.substr(0, words[k].size()) == words[k]) return true;
  }
  return false;
}

}  // namespace

void dispatchLocaliserPhrase(CjTransferContext& c, int phrase) {
  RuleWatch watch(c, "localiserPhrases.dispatchLocaliserPhrase");
  CjTargetNode* ph = at(c, phrase);
  // A missing phrase, or one with no children, is left alone; a phrase of one child only has に(の)
  // appended to that child's attachment, before any group is tested.
  if (!ph || ph->firstChild < 1 || ph->lastChild < 1) return;
  const int l = ph->lastChild;
  if (ph->firstChild == l) {
    c.targets[l].att.append("に(の)");
    return;
  }
  const int hc = ph->headChild;
  // byGovernor is the governor found from the phrase's head child, or the head child itself when
  // there is none; the up, down, front and back groups mark the head child instead.
  const int governor = findGovernor(c, targetHeadChild(c, phrase));
  const int byGovernor = governor > 0 ? governor : hc;
  const std::string_view word = bareLocaliser(chiOf(c, l));
  CjTargetNode& lt = c.targets[l];
  auto in = [&](const char* key) { return listed(key, word); };
  // Localiser text and time marks on h; the phrase's closing step follows.
  auto member = [&](const char* key, int h) {
    lt.japanese = localiserText(key, word);
    marksOn(c, h, 't');
  };
  // Only the first group that lists the word acts; a word in no group leaves the phrase as it was.
  if (in(kLocUp) || in(kLocDown)) {
    member(in(kLocUp) ? kLocUp : kLocDown, hc);
    closePlacePhrase(c, phrase);
  } else if (in(kLocAbout)) {
    lt.japanese = "くらい";
    closePlacePhrase(c, phrase);
  } else if (in(kLocFront)) {
    member(kLocFront, hc);
    const int w = targetHead(c, hc);
    if (listed(kFrontPastForms, word) && at(c, w)) c.targets[w].ten = 'A';
    if (isPlaceTimeHead(c, phrase)) setForm(c, w, 'z');
    closeTimePhrase(c, phrase);
  } else if (in(kLocBack)) {
    const int form = listedIndex(kLocBack, word);
    member(kLocBack, hc);
    // Forms 3 and 4 of the back group replace the text localiserText gave with (以)後.
    if (form == 3 || form == 4) lt.japanese = "(以)後";
    if (isPlaceTimeHead(c, phrase)) marksOn(c, hc, 'z');
    if (listed(kLpBackVerbForms, word)) {
      int k = hc;
      // Walks back from the head child through its previous siblings, at most kMaxNodes steps;
      // each adjective or verb among them gets the tonaru item "0" and tense 'B' on its head word,
      // and the text becomes 後, so one such sibling overrides (以)後.
      for (int steps = 0; k > 0 && steps < kMaxNodes; ++steps, k = c.targets[k].prevSibling) {
        const char letter = catLetterOf(c, k);
        if (letter != 'A' && letter != 'V') continue;
        const int w = targetHead(c, k);
        applyTonaruItem(c, w, "0");
        if (at(c, w)) c.targets[w].ten = 'B';
        lt.japanese = "後";
      }
    }
    closeTimePhrase(c, phrase);
  } else if (in(kLocAround)) {
    lt.japanese = "前後";
    marksOn(c, byGovernor, 't');
    closeTimePhrase(c, phrase);
  } else if (in(kLocEast) || in(kLocWest) || in(kLocSouth) || in(kLocNorth)) {
    member(in(kLocEast) ? kLocEast : in(kLocWest) ? kLocWest : in(kLocSouth) ? kLocSouth : kLocNorth, hc);
    closePlacePhrase(c, phrase);
  } else if (in(kLocLeft) || in(kLocRight) || in(kLpInside) || in(kLpOutside) || in(kLocWithin)) {
    lt.japanese = in(kLocLeft) ? "左" : in(kLocRight) ? "右" : in(kLpInside) ? "中" : in(kLpOutside) ? "外" : "内";
    marksOn(c, byGovernor, 't');
    closePlacePhrase(c, phrase);
  } else if (in(kLocAmong)) {
    lt.japanese = "中";
    marksOn(c, frameHead(c, phrase), 't');
    closeAfterPhrase(c, phrase);
  } else if (in(kLocBetween)) {
    lt.japanese = "間";
    marksOn(c, byGovernor, 't');
    closePlacePhrase(c, phrase);
  } else if (in(kLocSide)) {
    lt.japanese = "側";
    marksOn(c, byGovernor, 't');
    closePlacePhrase(c, phrase);
  } else if (in(kLpInsideOutside)) {
    lt.japanese = "内外";
    marksOn(c, byGovernor, 't');
    closePlacePhrase(c, phrase);
  } else if (in(kLpSince)) {
    // Unlike every other group, no closing step follows; only the frame head's word, when there is
    // one, gets tonaru item "1" and form 'd'.
    lt.japanese = "から";
    const int w = targetHead(c, frameHead(c, phrase));
    if (w > 0) {
      applyTonaruItem(c, w, "1");
      setForm(c, w, 'd');
    }
  } else if (in(kLocWhen)) {
    lt.japanese = localiserText(kLocWhen, word);
    marksOn(c, byGovernor, 't');
    if (listedIndex(kLocWhen, word) == 3) setForm(c, targetHead(c, byGovernor), 'z');
    closeSpanPhrase(c, phrase);
    // と同時 after a clause needs its に as much as after a noun.
    if (listedIndex(kLocWhen, word) == 3 && c.targets[phrase].att.empty()) c.targets[phrase].att = "に";
  } else if (isTimeWord(word)) {
    marksOn(c, byGovernor, 't');
    if (lt.japanese.empty() && lt.candidates.empty()) chooseTranslation(c, l, 'N');
    closeSpanPhrase(c, phrase);
  }
}

void progressiveAfterAdverbs(CjTransferContext& c) {
  static constinit ListedKey kGoingOnWords{"dependentFeatures.aspectBWords"};
  if (!c.sentence) return;
  for (int p = 1; p <= c.nodeCount && p < kMaxNodes; ++p) {
    const CjNode& n = node(c, p);
    if (n.CAT != "FP" || n.firstChild == n.lastChild || n.lastChild < 1) continue;
    const int last = n.lastChild;
    if (!isWordNode(*c.sentence, last) || node(c, last).CAT != "F") continue;
    // 已经 is no going on here: only the words of 在 itself.
    const int index = listedIndex(kGoingOnWords, node(c, last).CHI.view());
    if (index != 0 && index != 1) continue;
    const int verb = lexicalHead(*c.sentence, n.next);
    if (verb < 1 || node(c, verb).CAT != "V" || !c.targets[verb].alive) continue;
    CjTargetNode& vt = c.targets[verb];
    // A verb that is missing, not a V or dead skips the phrase and keeps 在; otherwise an aspect of
    // 0 or 'A' becomes 'B', any other aspect stays, and 在 is made dead either way.
    if (vt.asp == 0 || vt.asp == 'A') vt.asp = 'B';
    c.targets[last].alive = 0;
  }
}

void dropLocalisersBeforeDe(CjTransferContext& c) {
  if (!c.sentence) return;
  for (int p = 1; p <= c.nodeCount && p < kMaxNodes; ++p) {
    const CjNode& n = node(c, p);
    CjTargetNode& pt = c.targets[p];
    if (isWordNode(*c.sentence, p) || n.CAT != "Ntl" || pt.att != "で") continue;
    const int first = n.firstChild, last = n.lastChild;
    // The phrase must be an Ntl phrase, not a word, with attachment で and at least two children,
    // the last a listed word of category L.
    if (first < 1 || last < 1 || first == last || !isWordNode(*c.sentence, last) || node(c, last).CAT != "L") continue;
    if (!isListedWord(kLpDroppedBeforeDe, node(c, last).CHI.view())) continue;
    // Only a noun and its localiser: a longer phrase (在桌子和椅子上) keeps its shape.
    if (node(c, first).next != last || !c.targets[last].alive) continue;
    CjTargetNode& lt = c.targets[last];
    lt.alive = 0;
    lt.japanese.clear();
    lt.candidates.clear();
    if (c.targets[first].att == "の") c.targets[first].att.clear();
  }
}

void markSubordinateSubject(CjTransferContext& c, int clause) {
  const CjNode& n = node(c, clause);
  const int phrase = n.parent;
  // Only a clause (S) whose parent is a localiser phrase counts; its localiser is that phrase's
  // last child, and only the when, front and back groups apply.
  if (n.CAT != "S" || phrase < 1 || node(c, phrase).CAT != "LP") return;
  const std::string_view word = bareLocaliser(chiOf(c, node(c, phrase).lastChild));
  if (!listed(kLocWhen, word) && !listed(kLocFront, word) && !listed(kLocBack, word)) return;
  // A predicate right after the phrase, or after a time word, has no subject of its own: the clause's
  // topic is the sentence's.
  int after = node(c, phrase).next;
  // Only one time word is stepped over; with two in a row, the second is the node tested for a
  // predicate category.
  if (after > 0 && c.sentence && hasMSem(*c.sentence, lexicalHead(*c.sentence, after), "T")) after = node(c, after).next;
  if (after > 0 && isPredicateCat(node(c, after).CAT.view())) return;
  for (int k = n.firstChild, steps = 0; k > 0 && steps < kMaxNodes; k = node(c, k).next, ++steps) {
    // A time word keeps its は (早上上班的时候): it frames the clause, it is no subject.
    const int w = c.sentence ? lexicalHead(*c.sentence, k) : 0;
    if (node(c, k).CAT == "Ntp" || (w > 0 && hasMSem(*c.sentence, w, "T"))) continue;
    // Only the clause's direct children are visited; when writable gives null the node is
    // untouched, and only は changes, any other attachment stays.
    if (CjTargetNode* t = writable(c, k); t && t->att == "は") t->att = "が";
  }
}

}  // namespace cj
