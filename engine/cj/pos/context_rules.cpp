// The context rule sets: short patterns over neighbouring nodes that settle several nodes at once.
// Each set is a table of small rules tried in order; the first that applies ends X's turn.
#include "engine/cj/analysis/fixed_expressions.h"
#include "engine/cj/analysis/phrase_rules.h"
#include "engine/cj/analysis/role_assignment.h"
#include "engine/cj/pos/pos_rules.h"
#include "engine/cj/pos/pos_words.h"
#include "engine/common/rule_tally.h"

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <string>
#include <unordered_map>
#include <vector>

namespace cj {

using namespace pos;
using namespace pos::keys;

namespace {

// X and the nodes around it, read once before any rule writes: N1 .. N5 follow X, P precedes it.
struct Window {
  // These are node indices. A field is 0 where the chain has no such node, and that is how the
  // w.n2 == 0 and missingOrP tests below read a missing neighbour.
  int x, n1, n2, n3, n4, n5, p;
  bool first;  // X is the chain's first node
};

// Steps along the chain from X, each later field starting from the one before it, so N5 is five
// steps on and P one step back. The window is not refreshed after a rule writes, so every rule at
// X sees the neighbours as they stood when X's turn began.
Window windowAt(const CjSentence& s, int x) {
  Window w{};
  w.x = x;
  w.n1 = nextNode(s, x);
  w.n2 = nextNode(s, w.n1);
  w.n3 = nextNode(s, w.n2);
  w.n4 = nextNode(s, w.n3);
  w.n5 = nextNode(s, w.n4);
  w.p = prevNode(s, x);
  w.first = x == s.firstTop;
  return w;
}

// What a rule first asks of X: that X's category holds one of the letters, or that X's text is one of
// the words or in the list. A rule whose first test is none of these is tried at every X.
struct FirstTest {
  // Each letter picks one of 26 slots in RuleIndex by its offset from 'A', so only capital letters
  // A to Z may appear here.
  const char* letters = "";
  // Each key's word becomes an exact text that the index looks up X's text by.
  KeyList words = {};
  // A word list. How its words are indexed depends on the list's plainBars flag, as RuleIndex::add
  // shows.
  const ListedKey* list = nullptr;
};
// All three parts are empty, so RuleIndex puts such a rule in the set tried at every X.
constexpr FirstTest kAnyX{};

// The categories of every node, for the rule counts: a rule may write any node near X.
std::vector<std::string> chainCategories(const CjSentence& s) {
  std::vector<std::string> out;
  // Clamps to kMaxNodes - 1 so the loop stays inside nodes. The loop runs from 0 to count
  // inclusive, so a sentence with nodeCount 7 gives 8 entries, slot 0 included.
  const int count = s.nodeCount < kMaxNodes ? s.nodeCount : kMaxNodes - 1;
  out.reserve(static_cast<std::size_t>(count) + 1);
  // Copies each category into an owned string, so the snapshot survives the rule's writes and can
  // be compared afterwards.
  for (int k = 0; k <= count; ++k) out.emplace_back(s.nodes[k].CAT.view());
  return out;
}

// What a main rule answers: it did not apply, it applied (the walk goes on with X's next node),
// or a node index after which the walk resumes.
constexpr int kNoMatch = -2;
// Both answers are negative, so they cannot be taken for a node index that a rule returns for the
// walk to resume after.
constexpr int kNormal = -1;

// Guarded by isNodeIndex, so a missing neighbour (0) fails instead of being measured. The count is
// in bytes: the rules named twoChar ask for 4 and the rule named oneChar asks for 2.
bool len(const CjSentence& s, int k, int bytes) { return isNodeIndex(s, k) && chiLength(s, k) == bytes; }
// A missing node (0) passes, so a rule using this applies both at the end of the chain and before
// a node holding "P".
bool missingOrP(const CjSentence& s, int k) { return k == 0 || has(s, k, "P"); }
// Either letter order passes, so a category written "AF" or "FA" counts. hasVN does the same for V
// and N.
bool hasAF(const CjSentence& s, int k) { return has(s, k, "AF") || has(s, k, "FA"); }
bool hasVN(const CjSentence& s, int k) { return has(s, k, "VN") || has(s, k, "NV"); }
// A noun that ms marks with any of "Z", "A", "J" or "I". The leading rules use it for the noun
// before a verb and for the noun after one.
bool nounZAJI(const CjSentence& s, int k) {
  return has(s, k, "N") && (ms(s, k, "Z") || ms(s, k, "A") || ms(s, k, "J") || ms(s, k, "I"));
}
// Twelve listed keys. The opening-verb leading rules still end X's turn at these words but leave
// their category as it is.
bool isOneOf16To27(const CjSentence& s, int k) {
  return isIn(s, k, {kLw16, kLw17, kLw18, kLw19, kLw20, kLw21, kLw22, kLw23, kLw24, kLw25, kLw26, kLw27});
}
// Verb code "0" on the head and none of "1", "H", "E".
bool headIntransitive(const CjSentence& s, int k) {
  return headHasVerbCVal(s, k, "0") && !headHasVerbCVal(s, k, "1") && !headHasVerbCVal(s, k, "H") &&
         !headHasVerbCVal(s, k, "E");
}
// N2 can close a measure phrase.
bool closesMeasure(const CjSentence& s, int k) { return prefA(s, k) || noun(s, k) || is9or11(s, k); }
// prefA wins, so a node passing both prefA and is9or11 becomes "A". A node passing only is9or11
// keeps its category, and any other node becomes "N".
void settleMeasureTail(CjSentence& s, int k) {
  if (prefA(s, k)) {
    setCat(s, k, "A");
  } else if (!is9or11(s, k)) {
    setCat(s, k, "N");
  }
}
// The words that join two verbs or two nouns.
bool isJoiner(const CjSentence& s, int k) { return isIn(s, k, {kLw1052, kLw1054, kLw1142}); }
// Differs from isJoiner: it shares kLw1052 and kLw1142, adds kLw1012, kLw1080 and kLw1157, and
// leaves out kLw1054.
bool isVerbJoiner(const CjSentence& s, int k) { return isIn(s, k, {kLw1052, kLw1012, kLw1142, kLw1080, kLw1157}); }

// ---- Main rules ----

int evenNounAfterLinker(CjSentence& s, const Window& w) {
  // chiLength % 4 == 0 takes byte lengths 4, 8, 12 and so on, so a 6-byte N1 fails. N2 must hold
  // "F" or "G", or be a "V" followed by kLw12 or kLw14.
  if (!(is9or11(s, w.x) && has(s, w.n1, "N") && chiLength(s, w.n1) % 4 == 0 &&
        (has(s, w.n2, "F") || has(s, w.n2, "G") || (has(s, w.n2, "V") && (is(s, w.n3, kLw12) || is(s, w.n3, kLw14))))))
    return kNoMatch;
  setCat(s, w.n1, "N");
  return kNormal;
}

int twoCharVerbBeforeList1IsNoun(CjSentence& s, const Window& w) {
  // The 4-byte test keeps longer verbs out. The kWl1 test is on the following node, not on X.
  if (!(has(s, w.x, "V") && len(s, w.x, 4) && inListOf(s, w.n1, kWl1))) return kNoMatch;
  setCat(s, w.x, "N");
  return kNormal;
}

int twoCharNounAfterLeader(CjSentence& s, const Window& w) {
  // This rule's first test in kMainRules lists the same keys as this isIn. N2 may be missing (0),
  // a node holding any of the six letters, or kLw9.
  if (!(isIn(s, w.x,
             {kLw53, kLw54, kLw127, kLw128, kLw1018, kLw120, kLw1109, kLw121, kLw1110, kLw1111, kLw119, kLw1112,
              kLw1113}) &&
        has(s, w.n1, "N") && len(s, w.n1, 4) &&
        (w.n2 == 0 || hasAny(s, w.n2, {"P", "I", "L", "F", "G", "V"}) || is(s, w.n2, kLw9))))
    return kNoMatch;
  setCat(s, w.n1, "N");
  return kNormal;
}

int twoCharNounAfterLongLeader(CjSentence& s, const Window& w) {
  // Same shape as twoCharNounAfterLeader, but with other leading words and no test on N2.
  if (!(isIn(s, w.x, {kLw1114, kLw1115, kLw52, kLw1116}) && has(s, w.n1, "N") && len(s, w.n1, 4))) return kNoMatch;
  setCat(s, w.n1, "N");
  return kNormal;
}

// The two rules below treat kLw1117 as kLw91, and their first tests list both keys.
bool isLw91Like(const CjSentence& s, int k) { return is(s, k, kLw91) || is(s, k, kLw1117); }

int closingTwoCharVerbAfterLw91IsNoun(CjSentence& s, const Window& w) {
  // The verb must close the chain or stand before a "P" node. The next rule moves the same test
  // one node on when a noun comes between.
  if (!(isLw91Like(s, w.x) && has(s, w.n1, "V") && len(s, w.n1, 4) && missingOrP(s, w.n2))) return kNoMatch;
  setCat(s, w.n1, "N");
  return kNormal;
}

int closingTwoCharVerbAfterLw91AndNounIsNoun(CjSentence& s, const Window& w) {
  // Same as the rule above with a noun inserted, so the verb is N2 and the closing test moves to
  // N3.
  if (!(isLw91Like(s, w.x) && has(s, w.n1, "N") && has(s, w.n2, "V") && len(s, w.n2, 4) && missingOrP(s, w.n3)))
    return kNoMatch;
  setCat(s, w.n2, "N");
  return kNormal;
}

int verbBeforeFConjunction(CjSentence& s, const Window& w) {
  // Besides the "C" category, ms on N1 must give "F". Only X is written, narrowed to "V".
  if (!(has(s, w.x, "V") && has(s, w.n1, "C") && ms(s, w.n1, "F"))) return kNoMatch;
  setCat(s, w.x, "V");
  return kNormal;
}

int openingVerbBeforeGIsNoun(CjSentence& s, const Window& w) {
  // X must be the chain's first node, and verbs whose cval has "H" or "E" are excluded.
  if (!(has(s, w.x, "V") && w.first && !cval(s, w.x, "H") && !cval(s, w.x, "E") && has(s, w.n1, "G")))
    return kNoMatch;
  setCat(s, w.x, "N");
  return kNormal;
}

int lw2BetweenPredicatesIsE(CjSentence& s, const Window& w) {
  // The first test "AV" mirrors the test on X here: X's category must hold A or V.
  if (!((has(s, w.x, "A") || has(s, w.x, "V")) && is(s, w.n1, kLw2) && hasAny(s, w.n2, {"F", "A", "V"})))
    return kNoMatch;
  setCat(s, w.n1, "E");
  return kNormal;
}

int lw2AfterNominalIsGOrV(CjSentence& s, const Window& w) {
  // Both branches write N1, and the choice rests on N2 alone. An N2 holding "F" or "V" gives "G",
  // and any other N2 gives "V".
  if (!(hasAny(s, w.x, {"R", "N", "U", "C"}) && is(s, w.n1, kLw2))) return kNoMatch;
  setCat(s, w.n1, has(s, w.n2, "F") || has(s, w.n2, "V") ? "G" : "V");
  return kNormal;
}

int openingLw2BeforeVerbIsG(CjSentence& s, const Window& w) {
  // Both opening kLw2 rules need X first in the chain. This one is tried first, so an N1 holding
  // both V and N makes X "G".
  if (!(is(s, w.x, kLw2) && w.first && (has(s, w.n1, "F") || has(s, w.n1, "V")))) return kNoMatch;
  setCat(s, w.x, "G");
  return kNormal;
}

int openingLw2BeforeNominalIsV(CjSentence& s, const Window& w) {
  if (!(is(s, w.x, kLw2) && w.first && hasAny(s, w.n1, {"N", "R", "U", "C", "A"}))) return kNoMatch;
  setCat(s, w.x, "V");
  return kNormal;
}

int numeralClassifierPhrase(CjSentence& s, const Window& w) {
  // Writes all three nodes: X to "U", N1 to "S", and N2 through settleMeasureTail.
  if (!(has(s, w.x, "U") && has(s, w.n1, "S") && closesMeasure(s, w.n2))) return kNoMatch;
  setCat(s, w.x, "U");
  setCat(s, w.n1, "S");
  settleMeasureTail(s, w.n2);
  return kNormal;
}

int listedWordClassifierPhrase(CjSentence& s, const Window& w) {
  // Like numeralClassifierPhrase, but X is a listed word and is not written.
  if (!(isIn(s, w.x, {kLw152, kLw36, kLw1013, kLw53, kLw54, kLw55, kLw1109, kLw120, kLw121}) && has(s, w.n1, "S") &&
        closesMeasure(s, w.n2)))
    return kNoMatch;
  setCat(s, w.n1, "S");
  settleMeasureTail(s, w.n2);
  return kNormal;
}

int joinedNounsAfterPreposition(CjSentence& s, const Window& w) {
  // X must hold "I" and not "V". The nouns are joined by kLw1052 or kLw1054, and the phrase must
  // close the chain or stand before "P". All four nodes are written, the joiner as "J".
  if (!(has(s, w.x, "I") && !has(s, w.x, "V") && has(s, w.n1, "N") && (is(s, w.n2, kLw1052) || is(s, w.n2, kLw1054)) &&
        has(s, w.n3, "N") && missingOrP(s, w.n4)))
    return kNoMatch;
  setCat(s, w.x, "I");
  setCat(s, w.n1, "N");
  setCat(s, w.n2, "J");
  setCat(s, w.n3, "N");
  return kNormal;
}

int list2WordBeforeEndIsA(CjSentence& s, const Window& w) {
  // N1 may be missing, a "P" node, or one of six listed words. The first test is the kWl2 list, so
  // the index places this rule by that list.
  if (!(inListOf(s, w.x, kWl2) &&
        (w.n1 == 0 || has(s, w.n1, "P") || isIn(s, w.n1, {kLw9, kLw11, kLw1118, kLw1119, kLw1120, kLw1121}))))
    return kNoMatch;
  setCat(s, w.x, "A");
  return kNormal;
}

int adverbVerbAndListedComplement(CjSentence& s, const Window& w) {
  // kLw238 appears in both the X list and the N2 list, so it can stand at either end.
  if (!(isIn(s, w.x, {kLw238, kLw149, kLw1122}) && has(s, w.n1, "V") &&
        isIn(s, w.n2, {kLw230, kLw239, kLw1123, kLw238})))
    return kNoMatch;
  setCat(s, w.x, "F");
  setCat(s, w.n1, "V");
  setCat(s, w.n2, "I");
  return kNormal;
}

int predicateBeforeBoundaryIsNoun(CjSentence& s, const Window& w) {
  // Once X and rb on N2 match, the rule ends X's turn even when N1 is left unchanged.
  if (!(isIn(s, w.x, {kLw9, kLw11, kLw12}) && rb(s, w.n2))) return kNoMatch;
  // N1 is rewritten only when it is not a listed head word or verb head, is neither kLw1124 nor
  // kLw1125, and holds "V" or "A".
  if (!isListedHeadWord(s, w.n1) && !isListedVerbHead(s, w.n1) && !is(s, w.n1, kLw1124) && !is(s, w.n1, kLw1125) &&
      (has(s, w.n1, "V") || has(s, w.n1, "A")))
    setCat(s, w.n1, "N");
  return kNormal;
}

int adverbVerbAfterLinkerAreAN(CjSentence& s, const Window& w) {
  // When is9or11 holds at X, an "F" then a "V" that closes the chain or stands before "P" are
  // settled as "A" and "N".
  if (!(is9or11(s, w.x) && has(s, w.n1, "F") && has(s, w.n2, "V") && missingOrP(s, w.n3))) return kNoMatch;
  setCat(s, w.n1, "A");
  setCat(s, w.n2, "N");
  return kNormal;
}

int adjectiveBeforeLinkerIsA(CjSentence& s, const Window& w) {
  if (!(isIn(s, w.x, {kLw1126, kLw1127, kLw87, kLw150}) && has(s, w.n1, "A") && is9or11(s, w.n2))) return kNoMatch;
  setCat(s, w.n1, "A");
  return kNormal;
}

int closingVerbAfterLw1128IsNoun(CjSentence& s, const Window& w) {
  if (!((is(s, w.x, kLw1128) || is(s, w.x, kLw1129)) && has(s, w.n1, "V") && missingOrP(s, w.n2))) return kNoMatch;
  setCat(s, w.n1, "N");
  return kNormal;
}

int gBeforeVerb(CjSentence& s, const Window& w) {
  // An N1 that also holds "I" is excluded.
  if (!(has(s, w.x, "G") && has(s, w.n1, "V") && !has(s, w.n1, "I"))) return kNoMatch;
  setCat(s, w.x, "G");
  setCat(s, w.n1, "V");
  return kNormal;
}

int gBeforeClosingAdjective(CjSentence& s, const Window& w) {
  // Only X is written; the closing adjective keeps its category.
  if (!(has(s, w.x, "G") && has(s, w.n1, "A") && missingOrP(s, w.n2))) return kNoMatch;
  setCat(s, w.x, "G");
  return kNormal;
}

int objectOfTransitiveVerbIsNoun(CjSentence& s, const Window& w) {
  // X needs cval "1", and N2 must be "P" or kLw9.
  if (!(has(s, w.x, "V") && cval(s, w.x, "1") && has(s, w.n1, "N") && (has(s, w.n2, "P") || is(s, w.n2, kLw9))))
    return kNoMatch;
  setCat(s, w.n1, "N");
  return kNormal;
}

// Applies whenever X or N2 is a numeral (or X a listed one); the rules after it never see X.
int list5WordAroundNumeralIsU(CjSentence& s, const Window& w) {
  if (!(isIn(s, w.x, {kLw1130, kLw1131, kLw1132}) || has(s, w.x, "U") || has(s, w.n2, "U"))) return kNoMatch;
  // N1 is written only when it is in kWl5. Otherwise the turn still ends with nothing written.
  if (inListOf(s, w.n1, kWl5)) setCat(s, w.n1, "U");
  return kNormal;
}

int degreeWordBeforeClosingAdjective(CjSentence& s, const Window& w) {
  // Needs four nodes: X holding "G" or "F", a listed N1, an "A" N2 and a "P" N3. Both X and N1
  // become "F".
  if (!((has(s, w.x, "G") || has(s, w.x, "F")) &&
        isIn(s, w.n1, {kLw5, kLw3, kLw166, kLw6, kLw1133, kLw1134, kLw7, kLw8}) && has(s, w.n2, "A") &&
        has(s, w.n3, "P")))
    return kNoMatch;
  setCat(s, w.x, "F");
  setCat(s, w.n1, "F");
  setCat(s, w.n2, "A");
  return kNormal;
}

int twoAdverbsBeforeClosingVerb(CjSentence& s, const Window& w) {
  // X passes as a listed key or by holding "F". The first test {"F", {kLw149, kLw68}} covers both
  // ways.
  if (!((isIn(s, w.x, {kLw149, kLw68}) || has(s, w.x, "F")) && has(s, w.n1, "F") && has(s, w.n2, "V") &&
        has(s, w.n3, "P")))
    return kNoMatch;
  setCat(s, w.x, "F");
  setCat(s, w.n1, "F");
  setCat(s, w.n2, "V");
  return kNormal;
}

int gAdverbBeforeClosingVerb(CjSentence& s, const Window& w) {
  // Same shape as twoAdverbsBeforeClosingVerb, but X holds "G" and is set to "G".
  if (!(has(s, w.x, "G") && has(s, w.n1, "F") && has(s, w.n2, "V") && has(s, w.n3, "P"))) return kNoMatch;
  setCat(s, w.x, "G");
  setCat(s, w.n1, "F");
  setCat(s, w.n2, "V");
  return kNormal;
}

int adjectiveBeforeListedWordIsA(CjSentence& s, const Window& w) {
  // X must hold "A" but not "V".
  if (!(has(s, w.x, "A") && !has(s, w.x, "V") && isIn(s, w.n1, {kLw52, kLw1116, kLw101, kLw1010}))) return kNoMatch;
  setCat(s, w.x, "A");
  return kNormal;
}

int verbBeforeLw225IsNoun(CjSentence& s, const Window& w) {
  // kLw1032 and kLw1056 are left out even before kLw225. kLw1032 before kLw225 is settled later by
  // wordsAfterLw12OrLw1032.
  if (!(has(s, w.x, "V") && !is(s, w.x, kLw1032) && !is(s, w.x, kLw1056) && is(s, w.n1, kLw225))) return kNoMatch;
  setCat(s, w.x, "N");
  return kNormal;
}

int intransitiveVerbBeforeLw1IsF(CjSentence& s, const Window& w) {
  // headIntransitive reads the verb codes of X's head, not X's own category.
  if (!(has(s, w.x, "V") && headIntransitive(s, w.x) && is(s, w.n1, kLw1))) return kNoMatch;
  setCat(s, w.x, "F");
  return kNormal;
}

int twoCharIntransitiveVerbBeforeNoun(CjSentence& s, const Window& w) {
  // Ends X's turn once matched. X becomes "N" only if hasNounSense holds, so an intransitive verb
  // without a noun sense keeps its category.
  if (!(has(s, w.x, "V") && len(s, w.x, 4) && headIntransitive(s, w.x) && has(s, w.n1, "N"))) return kNoMatch;
  if (hasNounSense(s, w.x)) setCat(s, w.x, "N");
  return kNormal;
}

int adjectiveAfterDegreeWord(CjSentence& s, const Window& w) {
  // Unlike degreeWordBeforeAdjective among the leading rules, X itself is not written here.
  if (!(isIn(s, w.x, {kLw5, kLw7, kLw3, kLw166}) && has(s, w.n1, "A"))) return kNoMatch;
  setCat(s, w.n1, "A");
  return kNormal;
}

int verbAfterPrepositionBeforeIOrLIsNoun(CjSentence& s, const Window& w) {
  // Uses exactly rather than has, so an X holding letters besides "I" is out.
  if (!(exactly(s, w.x, "I") && has(s, w.n1, "V") && (has(s, w.n2, "I") || has(s, w.n2, "L")))) return kNoMatch;
  setCat(s, w.n1, "N");
  return kNormal;
}

int modifierBeforeNounIsNoun(CjSentence& s, const Window& w) {
  // Writes N1 although the test is only on X and N2; N1's own category is not checked.
  if (!(isIn(s, w.x, {kLw1135, kLw1136, kLw1137, kLw1138, kLw1139}) && has(s, w.n2, "N"))) return kNoMatch;
  setCat(s, w.n1, "N");
  return kNormal;
}

int closingVerbAfterVerbIsNoun(CjSentence& s, const Window& w) {
  // Needs ms "1" on X, N1 holding "V" and N2 holding "P".
  if (!(has(s, w.x, "V") && ms(s, w.x, "1") && has(s, w.n1, "V") && has(s, w.n2, "P"))) return kNoMatch;
  setCat(s, w.n1, "N");
  return kNormal;
}

int oneCharClassifierAfterVerb(CjSentence& s, const Window& w) {
  // X is a 2-byte verb or kLw12. N1 is a 2-byte "S" that is neither kLw73 nor kLw1057, and it
  // stands before an "A" or "N".
  if (!(!is(s, w.n1, kLw73) && ((has(s, w.x, "V") && len(s, w.x, 2)) || is(s, w.x, kLw12)) &&
        !is(s, w.n1, kLw1057) && has(s, w.n1, "S") && len(s, w.n1, 2) && (has(s, w.n2, "A") || has(s, w.n2, "N"))))
    return kNoMatch;
  setCat(s, w.n1, "S");
  return kNormal;
}

int twoCharVerbAndList6WordAreNouns(CjSentence& s, const Window& w) {
  // ms "K" on X shuts it out.
  if (!(has(s, w.x, "V") && !ms(s, w.x, "K") && len(s, w.x, 4) && inListOf(s, w.n1, kWl6))) return kNoMatch;
  // One case is left alone: N1 is kLw1141 and X has neither a verb word before it nor a verb after
  // it. Every other match makes both nodes "N".
  if (!(is(s, w.n1, kLw1141) && prevVerbWord(s, w.x) == 0 && verbAfter(s, w.x) == 0)) {
    setCat(s, w.x, "N");
    setCat(s, w.n1, "N");
  }
  return kNormal;
}

int adjectiveNounAfterLinkerOrVerb(CjSentence& s, const Window& w) {
  // The first test {"V", {kLw9, kLw11, kLw12}} covers both ways X can pass.
  if (!((isIn(s, w.x, {kLw9, kLw11, kLw12}) || (has(s, w.x, "V") && ms(s, w.x, "1"))) && hasAF(s, w.n1) &&
        hasVN(s, w.n2) && has(s, w.n3, "P")))
    return kNoMatch;
  setCat(s, w.n1, "A");
  setCat(s, w.n2, "N");
  // The walk resumes after N3, so N1, N2 and N3 get no turn of their own. With X, N1, N2 and N3 at
  // nodes 4, 5, 6 and 7, the next X is the node after 7.
  return w.n3;
}

int adverbVerbBeforeLw12(CjSentence& s, const Window& w) {
  // hasAF lets X be "AF" or "FA". The first test "A" covers both spellings, since each contains A.
  if (!(hasAF(s, w.x) && hasVN(s, w.n1) && isIn(s, w.n2, {kLw12, kLw13, kLw14}))) return kNoMatch;
  setCat(s, w.x, "F");
  setCat(s, w.n1, "V");
  // Resumes after N1, so the next X is N2, the kLw12, kLw13 or kLw14 word.
  return w.n1;
}

int verbBeforeLw9LeftAlone(CjSentence& s, const Window& w) {
  // Writes nothing. A match only ends X's turn, which keeps every later main rule from rewriting
  // X.
  if (!(has(s, w.x, "V") && is(s, w.n1, kLw9) && has(s, w.n3, "P"))) return kNoMatch;
  return kNormal;
}

int closingNounAfterLinker(CjSentence& s, const Window& w) {
  if (!(is9or11(s, w.x) && has(s, w.n1, "N") && has(s, w.n2, "P"))) return kNoMatch;
  setCat(s, w.n1, "N");
  // The next X is the node after N2.
  return w.n2;
}

int intransitiveVerbAndList3WordAreNouns(CjSentence& s, const Window& w) {
  // Besides cval "0" and none of "1", "E", "H", "2" or "3", X must be 4 bytes long and also hold
  // "N".
  if (!(has(s, w.x, "V") && cval(s, w.x, "0") && !cval(s, w.x, "1") && !cval(s, w.x, "E") && !cval(s, w.x, "H") &&
        !cval(s, w.x, "2") && !cval(s, w.x, "3") && len(s, w.x, 4) && inListOf(s, w.n1, kWl3) && has(s, w.x, "N")))
    return kNoMatch;
  setCat(s, w.x, "N");
  setCat(s, w.n1, "N");
  return w.n1;
}

int nounAfterLw11(CjSentence& s, const Window& w) {
  // Tests kLw11 alone, not kLw9. The walk then resumes after N1.
  if (!(is(s, w.x, kLw11) && has(s, w.n1, "N"))) return kNoMatch;
  setCat(s, w.n1, "N");
  return w.n1;
}

int twoVerbsBeforeJoinedNounAreNouns(CjSentence& s, const Window& w) {
  // Needs a full six-node window from X to N5, and resumes after N5.
  if (!(is9or11(s, w.x) && has(s, w.n1, "V") && has(s, w.n2, "V") && has(s, w.n3, "J") && has(s, w.n4, "N") &&
        has(s, w.n5, "P")))
    return kNoMatch;
  setCat(s, w.n1, "N");
  setCat(s, w.n2, "N");
  return w.n5;
}

int verbBeforeJoinedNounIsNoun(CjSentence& s, const Window& w) {
  // The walk resumes after N4.
  if (!(is9or11(s, w.x) && has(s, w.n1, "V") && has(s, w.n2, "J") && has(s, w.n3, "N") && has(s, w.n3, "P")))
    return kNoMatch;
  setCat(s, w.n1, "N");
  return w.n4;
}

int adjectiveNounAfterAdverb(CjSentence& s, const Window& w) {
  // Same settlement as adjectiveNounAfterLinkerOrVerb, but after an X holding "F".
  if (!(has(s, w.x, "F") && hasAF(s, w.n1) && hasVN(s, w.n2) && has(s, w.n3, "P"))) return kNoMatch;
  setCat(s, w.n1, "A");
  setCat(s, w.n2, "N");
  return w.n3;
}

int closingVerbAfterJoinerIsNoun(CjSentence& s, const Window& w) {
  // Uses the same joiner keys as the leading rule joinedNounsAfterLinker.
  if (!(has(s, w.x, "N") && isIn(s, w.n1, {kLw1052, kLw1142, kLw1054}) && has(s, w.n2, "V") && has(s, w.n3, "P")))
    return kNoMatch;
  setCat(s, w.n2, "N");
  return w.n3;
}

int listedWordBeforeVerbIsG(CjSentence& s, const Window& w) {
  if (!(isIn(s, w.x, {kLw1030, kLw110, kLw248, kLw1143, kLw1144}) && has(s, w.n1, "V"))) return kNoMatch;
  setCat(s, w.x, "G");
  setCat(s, w.n1, "V");
  return w.n1;
}

int verbNumeralClassifier(CjSentence& s, const Window& w) {
  // ms on the classifier N2 must give "F". All three nodes are written.
  if (!(has(s, w.x, "V") && has(s, w.n1, "U") && has(s, w.n2, "S") && ms(s, w.n2, "F"))) return kNoMatch;
  setCat(s, w.x, "V");
  setCat(s, w.n1, "U");
  setCat(s, w.n2, "S");
  return w.n2;
}

int verbBeforeAspectAndList4Word(CjSentence& s, const Window& w) {
  // Resumes after N2, the kWl4 word, so the aspect word N1 gets no turn.
  if (!(has(s, w.x, "V") && isIn(s, w.n1, {kLw68, kLw2, kLw12}) && inListOf(s, w.n2, kWl4))) return kNoMatch;
  setCat(s, w.x, "V");
  return w.n2;
}

int verbBeforeList4Word(CjSentence& s, const Window& w) {
  // Tried after verbBeforeAspectAndList4Word, for a verb directly before a kWl4 word that holds
  // neither "G" nor "F".
  if (!(has(s, w.x, "V") && !has(s, w.x, "G") && !has(s, w.x, "F") && inListOf(s, w.n1, kWl4))) return kNoMatch;
  setCat(s, w.x, "V");
  return kNormal;
}

int clauseOpeningVerbBeforeLw12IsV(CjSentence& s, const Window& w) {
  if (!(has(s, w.x, "V") && isIn(s, w.n1, {kLw12, kLw13, kLw2}))) return kNoMatch;
  // X is written only when P is missing or "P", but the turn ends either way.
  if (missingOrP(s, w.p)) setCat(s, w.x, "V");
  return kNormal;
}

int nounVerbAfterLw1145IsNoun(CjSentence& s, const Window& w) {
  // N1 must hold both "V" and "N".
  if (!(is(s, w.x, kLw1145) && has(s, w.n1, "V") && has(s, w.n1, "N"))) return kNoMatch;
  setCat(s, w.n1, "N");
  return kNormal;
}

int nounVerbBeforeLocaliserIsNoun(CjSentence& s, const Window& w) {
  if (!(is(s, w.x, kLw90) && has(s, w.n1, "V") && has(s, w.n1, "N") && has(s, w.n2, "L"))) return kNoMatch;
  setCat(s, w.n1, "N");
  return w.n1;
}

int lw1019BeforeNounIsR(CjSentence& s, const Window& w) {
  // X must hold none of "R", "U" or "UG".
  if (!(!hasAny(s, w.x, {"R", "U", "UG"}) && is(s, w.n1, kLw1019) && has(s, w.n2, "N"))) return kNoMatch;
  setCat(s, w.n1, "R");
  return w.n1;
}

// Compares the whole category text, so only these two exact spellings count, not a longer category
// that holds G and V.
bool isGV(const CjSentence& s, int k) { return s.nodes[k].CAT == "GV" || s.nodes[k].CAT == "VG"; }

// Every X that is not "GV" or "VG" ends its turn here.
int wordsAfterLw12OrLw1032(CjSentence& s, const Window& w) {
  if (isGV(s, w.x)) return kNoMatch;
  // The branches are tried in order. The third is reached only when the first fails on N2, that is
  // when N2 is kLw90 and also holds "N".
  if (is(s, w.x, kLw12) && has(s, w.n1, "N") && !is(s, w.n2, kLw90)) {
    setCat(s, w.n1, "N");
  } else if (is(s, w.x, kLw12) && has(s, w.n1, "A") && has(s, w.n2, "N")) {
    setCat(s, w.n1, "A");
    setCat(s, w.n2, "N");
  } else if (is(s, w.x, kLw12) && has(s, w.n1, "N") && has(s, w.n2, "N")) {
    setCat(s, w.n1, "N");
    setCat(s, w.n2, "N");
  } else if (is(s, w.x, kLw1032) && is(s, w.n1, kLw225)) {
    setCat(s, w.x, "E");
    setCat(s, w.n1, "N");
  }
  return kNormal;
}

int gvByWhatFollows(CjSentence& s, const Window& w) {
  // A "V" N1 makes X "G", and so does an "F" N1 or a noun with ms "I" when N2 holds "V". Otherwise
  // X becomes "V", except a kLw2 X with a verb after it: an N1 holding any of N, S, U, R or A
  // gives "V", and any other N1 gives "G".
  if (has(s, w.n1, "V")) {
    setCat(s, w.x, "G");
  } else if ((has(s, w.n1, "F") || (has(s, w.n1, "N") && ms(s, w.n1, "I"))) && has(s, w.n2, "V")) {
    setCat(s, w.x, "G");
  } else if (missingOrP(s, w.n1)) {
    setCat(s, w.x, "V");
  } else if (!is(s, w.x, kLw2)) {
    setCat(s, w.x, "V");
  } else if (verbAfter(s, w.x)) {
    setCat(s, w.x, hasAny(s, w.n1, {"N", "S", "U", "R", "A"}) ? "V" : "G");
  } else {
    setCat(s, w.x, "V");
  }
  return kNormal;
}

using MainRule = int (*)(CjSentence& s, const Window& w);
// Pairs a rule with its tally name and its first test. RuleIndex reads first, and runRules reads
// rule and name.
struct NamedMainRule {
  MainRule rule;
  const char* name;
  FirstTest first;
};
// Table order is trial order, because bit r of a main mask is entry r and runRules walks bits from
// the lowest. A rule is tried only where its first test passes, so that test must pass at every X
// the rule can match, and checking mode counts the cases where it did not. Any answer other than
// kNoMatch ends X's turn.
constexpr NamedMainRule kMainRules[] = {
    {evenNounAfterLinker, "posContext.evenNounAfterLinker", {"", {kLw9, kLw11}}},
    {twoCharVerbBeforeList1IsNoun, "posContext.twoCharVerbBeforeList1IsNoun", {"V", {}}},
    {twoCharNounAfterLeader, "posContext.twoCharNounAfterLeader",
     {"",
      {kLw53, kLw54, kLw127, kLw128, kLw1018, kLw120, kLw1109, kLw121, kLw1110, kLw1111, kLw119, kLw1112,
       kLw1113}}},
    {twoCharNounAfterLongLeader, "posContext.twoCharNounAfterLongLeader", {"", {kLw1114, kLw1115, kLw52, kLw1116}}},
    {closingTwoCharVerbAfterLw91IsNoun, "posContext.closingTwoCharVerbAfterLw91IsNoun", {"", {kLw91, kLw1117}}},
    {closingTwoCharVerbAfterLw91AndNounIsNoun, "posContext.closingTwoCharVerbAfterLw91AndNounIsNoun",
     {"", {kLw91, kLw1117}}},
    {verbBeforeFConjunction, "posContext.verbBeforeFConjunction", {"V", {}}},
    {openingVerbBeforeGIsNoun, "posContext.openingVerbBeforeGIsNoun", {"V", {}}},
    {lw2BetweenPredicatesIsE, "posContext.lw2BetweenPredicatesIsE", {"AV", {}}},
    {lw2AfterNominalIsGOrV, "posContext.lw2AfterNominalIsGOrV", {"RNUC", {}}},
    {openingLw2BeforeVerbIsG, "posContext.openingLw2BeforeVerbIsG", {"", {kLw2}}},
    {openingLw2BeforeNominalIsV, "posContext.openingLw2BeforeNominalIsV", {"", {kLw2}}},
    {numeralClassifierPhrase, "posContext.numeralClassifierPhrase", {"U", {}}},
    {listedWordClassifierPhrase, "posContext.listedWordClassifierPhrase",
     {"", {kLw152, kLw36, kLw1013, kLw53, kLw54, kLw55, kLw1109, kLw120, kLw121}}},
    {joinedNounsAfterPreposition, "posContext.joinedNounsAfterPreposition", {"I", {}}},
    {list2WordBeforeEndIsA, "posContext.list2WordBeforeEndIsA", {"", {}, &kWl2}},
    {adverbVerbAndListedComplement, "posContext.adverbVerbAndListedComplement", {"", {kLw238, kLw149, kLw1122}}},
    {predicateBeforeBoundaryIsNoun, "posContext.predicateBeforeBoundaryIsNoun", {"", {kLw9, kLw11, kLw12}}},
    {adverbVerbAfterLinkerAreAN, "posContext.adverbVerbAfterLinkerAreAN", {"", {kLw9, kLw11}}},
    {adjectiveBeforeLinkerIsA, "posContext.adjectiveBeforeLinkerIsA", {"", {kLw1126, kLw1127, kLw87, kLw150}}},
    {closingVerbAfterLw1128IsNoun, "posContext.closingVerbAfterLw1128IsNoun", {"", {kLw1128, kLw1129}}},
    {gBeforeVerb, "posContext.gBeforeVerb", {"G", {}}},
    {gBeforeClosingAdjective, "posContext.gBeforeClosingAdjective", {"G", {}}},
    {objectOfTransitiveVerbIsNoun, "posContext.objectOfTransitiveVerbIsNoun", {"V", {}}},
    {list5WordAroundNumeralIsU, "posContext.list5WordAroundNumeralIsU", kAnyX},
    {degreeWordBeforeClosingAdjective, "posContext.degreeWordBeforeClosingAdjective", {"GF", {}}},
    {twoAdverbsBeforeClosingVerb, "posContext.twoAdverbsBeforeClosingVerb", {"F", {kLw149, kLw68}}},
    {gAdverbBeforeClosingVerb, "posContext.gAdverbBeforeClosingVerb", {"G", {}}},
    {adjectiveBeforeListedWordIsA, "posContext.adjectiveBeforeListedWordIsA", {"A", {}}},
    {verbBeforeLw225IsNoun, "posContext.verbBeforeLw225IsNoun", {"V", {}}},
    {intransitiveVerbBeforeLw1IsF, "posContext.intransitiveVerbBeforeLw1IsF", {"V", {}}},
    {twoCharIntransitiveVerbBeforeNoun, "posContext.twoCharIntransitiveVerbBeforeNoun", {"V", {}}},
    {adjectiveAfterDegreeWord, "posContext.adjectiveAfterDegreeWord", {"", {kLw5, kLw7, kLw3, kLw166}}},
    {verbAfterPrepositionBeforeIOrLIsNoun, "posContext.verbAfterPrepositionBeforeIOrLIsNoun", {"I", {}}},
    {modifierBeforeNounIsNoun, "posContext.modifierBeforeNounIsNoun",
     {"", {kLw1135, kLw1136, kLw1137, kLw1138, kLw1139}}},
    {closingVerbAfterVerbIsNoun, "posContext.closingVerbAfterVerbIsNoun", {"V", {}}},
    {oneCharClassifierAfterVerb, "posContext.oneCharClassifierAfterVerb", {"V", {kLw12}}},
    {twoCharVerbAndList6WordAreNouns, "posContext.twoCharVerbAndList6WordAreNouns", {"V", {}}},
    {adjectiveNounAfterLinkerOrVerb, "posContext.adjectiveNounAfterLinkerOrVerb", {"V", {kLw9, kLw11, kLw12}}},
    {adverbVerbBeforeLw12, "posContext.adverbVerbBeforeLw12", {"A", {}}},
    {verbBeforeLw9LeftAlone, "posContext.verbBeforeLw9LeftAlone", {"V", {}}},
    {closingNounAfterLinker, "posContext.closingNounAfterLinker", {"", {kLw9, kLw11}}},
    {intransitiveVerbAndList3WordAreNouns, "posContext.intransitiveVerbAndList3WordAreNouns", {"V", {}}},
    {nounAfterLw11, "posContext.nounAfterLw11", {"", {kLw11}}},
    {twoVerbsBeforeJoinedNounAreNouns, "posContext.twoVerbsBeforeJoinedNounAreNouns", {"", {kLw9, kLw11}}},
    {verbBeforeJoinedNounIsNoun, "posContext.verbBeforeJoinedNounIsNoun", {"", {kLw9, kLw11}}},
    {adjectiveNounAfterAdverb, "posContext.adjectiveNounAfterAdverb", {"F", {}}},
    {closingVerbAfterJoinerIsNoun, "posContext.closingVerbAfterJoinerIsNoun", {"N", {}}},
    {listedWordBeforeVerbIsG, "posContext.listedWordBeforeVerbIsG", {"", {kLw1030, kLw110, kLw248, kLw1143, kLw1144}}},
    {verbNumeralClassifier, "posContext.verbNumeralClassifier", {"V", {}}},
    {verbBeforeAspectAndList4Word, "posContext.verbBeforeAspectAndList4Word", {"V", {}}},
    {verbBeforeList4Word, "posContext.verbBeforeList4Word", {"V", {}}},
    {clauseOpeningVerbBeforeLw12IsV, "posContext.clauseOpeningVerbBeforeLw12IsV", {"V", {}}},
    {nounVerbAfterLw1145IsNoun, "posContext.nounVerbAfterLw1145IsNoun", {"", {kLw1145}}},
    {nounVerbBeforeLocaliserIsNoun, "posContext.nounVerbBeforeLocaliserIsNoun", {"", {kLw90}}},
    {lw1019BeforeNounIsR, "posContext.lw1019BeforeNounIsR", kAnyX},
    {wordsAfterLw12OrLw1032, "posContext.wordsAfterLw12OrLw1032", kAnyX},
    {gvByWhatFollows, "posContext.gvByWhatFollows", kAnyX},
};

// ---- Leading rules ----

bool nounBeforeBoundaryAfterLinker(CjSentence& s, const Window& w) {
  // N2 is the noun, with an N1 holding "C", "A" or "U" in between and rb holding on N3.
  if (!(is9or11(s, w.x) && hasAny(s, w.n1, {"C", "A", "U"}) && has(s, w.n2, "N") && rb(s, w.n3))) return false;
  setCat(s, w.n2, "N");
  return true;
}

bool degreeWordBeforeAdjective(CjSentence& s, const Window& w) {
  // Adds kLw1146, kLw1134 and kLw6 to the degree words of the main rule adjectiveAfterDegreeWord,
  // and also writes X as "F".
  if (!(isIn(s, w.x, {kLw5, kLw7, kLw3, kLw1146, kLw1134, kLw6, kLw166}) && has(s, w.n1, "A"))) return false;
  setCat(s, w.x, "F");
  setCat(s, w.n1, "A");
  return true;
}

bool afVnAfterLinkerAreAN(CjSentence& s, const Window& w) {
  // N3 may hold "I" or "DP", pass is9or11, or pass rb.
  if (!(is9or11(s, w.x) && letters(s, w.n1, "AF") && letters(s, w.n2, "VN") &&
        (has(s, w.n3, "I") || has(s, w.n3, "DP") || is9or11(s, w.n3) || rb(s, w.n3))))
    return false;
  setCat(s, w.n1, "A");
  setCat(s, w.n2, "N");
  return true;
}

bool afVnAtLeftBoundaryAreFV(CjSentence& s, const Window& w) {
  // The four afVn rules differ in what surrounds the pair: is9or11 before it, lb on X here, "R" or
  // "N" before it, and "R", "N" or "U" after it. The first makes the pair "A" "N"; the other three
  // make it "F" "V".
  if (!(lb(s, w.x) && letters(s, w.x, "AF") && letters(s, w.n1, "VN"))) return false;
  setCat(s, w.x, "F");
  setCat(s, w.n1, "V");
  return true;
}

bool afVnAfterNominalAreFV(CjSentence& s, const Window& w) {
  if (!((has(s, w.x, "R") || has(s, w.x, "N")) && letters(s, w.n1, "AF") && letters(s, w.n2, "VN"))) return false;
  setCat(s, w.n1, "F");
  setCat(s, w.n2, "V");
  return true;
}

bool afVnBeforeNominalAreFV(CjSentence& s, const Window& w) {
  if (!(letters(s, w.x, "AF") && letters(s, w.n1, "VN") && hasAny(s, w.n2, {"R", "N", "U"}))) return false;
  setCat(s, w.x, "F");
  setCat(s, w.n1, "V");
  return true;
}

// Takes X out of the chain.
bool linkerBeforeLocaliserLeaves(CjSentence& s, const Window& w) {
  if (!(is9or11(s, w.x) && isIn(s, w.n1,
                                {kLw203, kLw205, kLw1147, kLw1148, kLw1149, kLw1150, kLw1151, kLw1152, kLw1153,
                                 kLw1154})))
    return false;
  // X leaves the chain before N1 is written. N1 was read into the window beforehand, so the write
  // still reaches it, and applyContextRules notices the unlinked X and stops the walk.
  unlinkNode(s, w.x);
  setCat(s, w.n1, "L");
  return true;
}

bool fgvBeforeNounIsV(CjSentence& s, const Window& w) {
  if (!(letters(s, w.x, "FGV") && letters(s, w.n1, "N"))) return false;
  setCat(s, w.x, "V");
  return true;
}

bool nounAfterVerbEndingInLw12(CjSentence& s, const Window& w) {
  // Requires exactly "V", and X's own text must end in kLw12.
  if (!(exactly(s, w.x, "V") && endsIn(s, w.x, kLw12) && has(s, w.n1, "N") && rb(s, w.n2))) return false;
  setCat(s, w.n1, "N");
  return true;
}

bool nounAfterVerbAndLw12(CjSentence& s, const Window& w) {
  // Here kLw12 is a separate N1, so the noun moves to N2.
  if (!(has(s, w.x, "V") && is(s, w.n1, kLw12) && has(s, w.n2, "N") && rb(s, w.n3))) return false;
  setCat(s, w.n2, "N");
  return true;
}

bool adverbBeforeLw92(CjSentence& s, const Window& w) {
  // Only X is written. This rule and gBeforeLw92 differ only in the letter kept.
  if (!(has(s, w.x, "F") && is(s, w.n1, kLw92))) return false;
  setCat(s, w.x, "F");
  return true;
}

bool gBeforeLw92(CjSentence& s, const Window& w) {
  if (!(has(s, w.x, "G") && is(s, w.n1, kLw92))) return false;
  setCat(s, w.x, "G");
  return true;
}

bool adjectivesAroundLw1155(CjSentence& s, const Window& w) {
  // Both adjectives are written; kLw1155 and N3 are not.
  if (!(has(s, w.x, "A") && is(s, w.n1, kLw1155) && has(s, w.n2, "A") && is9or11(s, w.n3))) return false;
  setCat(s, w.x, "A");
  setCat(s, w.n2, "A");
  return true;
}

bool nounAndLw1156BeforeLw9(CjSentence& s, const Window& w) {
  // Uses letters on X rather than has. The kLw1156 N1 is also made "N".
  if (!(letters(s, w.x, "N") && is(s, w.n1, kLw1156) && is(s, w.n2, kLw9))) return false;
  setCat(s, w.x, "N");
  setCat(s, w.n1, "N");
  return true;
}

bool nounJoinedToNoun(CjSentence& s, const Window& w) {
  // The joiner keys here are kLw1052, kLw1142, kLw1080 and kLw1157. N2 is read but not written.
  if (!(has(s, w.x, "N") && isIn(s, w.n1, {kLw1052, kLw1142, kLw1080, kLw1157}) && letters(s, w.n2, "N")))
    return false;
  setCat(s, w.x, "N");
  setCat(s, w.n1, "J");
  return true;
}

bool joinedVerbsBeforeAspect(CjSentence& s, const Window& w) {
  // N3 must be one of four listed keys. X, N1 and N2 are all written.
  if (!(has(s, w.x, "V") && isVerbJoiner(s, w.n1) && has(s, w.n2, "V") &&
        isIn(s, w.n3, {kLw14, kLw13, kLw12, kLw2})))
    return false;
  setCat(s, w.x, "V");
  setCat(s, w.n1, "J");
  setCat(s, w.n2, "V");
  return true;
}

bool joinedVerbsAfterAdverb(CjSentence& s, const Window& w) {
  // An X holding "F" or "G" is written as "F" either way, unlike
  // joinedVerbsAfterAdverbOutsideLinker, which leaves X as it is.
  if (!((has(s, w.x, "F") || has(s, w.x, "G")) && has(s, w.n1, "V") && isVerbJoiner(s, w.n2) && has(s, w.n3, "V")))
    return false;
  setCat(s, w.x, "F");
  setCat(s, w.n1, "V");
  setCat(s, w.n2, "J");
  setCat(s, w.n3, "V");
  return true;
}

bool fvnBeforePredicateIsF(CjSentence& s, const Window& w) {
  // An "I", "DP" or "V" after X makes X "F". gvBeforePredicateIsG runs the same test for "GV" and
  // writes "G".
  if (!(letters(s, w.x, "FVN") && hasAny(s, w.n1, {"I", "DP", "V"}))) return false;
  setCat(s, w.x, "F");
  return true;
}

bool gvBeforePredicateIsG(CjSentence& s, const Window& w) {
  if (!(letters(s, w.x, "GV") && hasAny(s, w.n1, {"I", "DP", "V"}))) return false;
  setCat(s, w.x, "G");
  return true;
}

bool gaByWhatFollows(CjSentence& s, const Window& w) {
  if (!letters(s, w.x, "GA")) return false;
  // X becomes "A" before kLw9 or where rb holds on N1, and "G" otherwise.
  setCat(s, w.x, !is(s, w.n1, kLw9) && !rb(s, w.n1) ? "G" : "A");
  return true;
}

bool faBeforePredicateIsF(CjSentence& s, const Window& w) {
  // Ordered before faBeforeNounIsA; that rule writes X as "A" instead.
  if (!(letters(s, w.x, "FA") && (has(s, w.n1, "I") || has(s, w.n1, "DP") || letters(s, w.n1, "V")))) return false;
  setCat(s, w.x, "F");
  return true;
}

bool faBeforeNounIsA(CjSentence& s, const Window& w) {
  if (!(letters(s, w.x, "FA") && letters(s, w.n1, "N"))) return false;
  setCat(s, w.x, "A");
  return true;
}

bool numeralClassifierBeforeNoun(CjSentence& s, const Window& w) {
  // hasU decides the match and has "U" decides the write. An X passing hasU but not has "U" keeps
  // its category, while N1 still becomes "S".
  if (!(hasU(s, w.x) && has(s, w.n1, "S") && has(s, w.n2, "N"))) return false;
  if (has(s, w.x, "U")) setCat(s, w.x, "U");
  setCat(s, w.n1, "S");
  return true;
}

// X and the nodes after it each hold the category of the run: then each is fixed to it.
bool fixCategoryRun(CjSentence& s, const Window& w, std::initializer_list<const char*> run) {
  // A run matches at most six nodes, X through N5, so runs must have six entries or fewer.
  const int nodes[] = {w.x, w.n1, w.n2, w.n3, w.n4, w.n5};
  std::size_t i = 0;
  for (const char* cat : run) {
    // Every letter is tested before any write, so a failed run leaves all nodes untouched.
    if (!has(s, nodes[i++], cat)) return false;
  }
  i = 0;
  for (const char* cat : run) setCat(s, nodes[i++], cat);
  return true;
}

// Each longer run is listed before its shorter form, so F G F V is tried before F G V.
bool adverbGAdverbVerb(CjSentence& s, const Window& w) { return fixCategoryRun(s, w, {"F", "G", "F", "V"}); }

bool adverbGVerb(CjSentence& s, const Window& w) { return fixCategoryRun(s, w, {"F", "G", "V"}); }

bool gAdverbAdverbVerb(CjSentence& s, const Window& w) { return fixCategoryRun(s, w, {"G", "F", "F", "V"}); }

bool gAdverbVerb(CjSentence& s, const Window& w) { return fixCategoryRun(s, w, {"G", "F", "V"}); }

bool lw167ClassifierNoun(CjSentence& s, const Window& w) {
  // X becomes "R" here, and N1 becomes "S".
  if (!(is(s, w.x, kLw167) && has(s, w.n1, "S") && has(s, w.n2, "N"))) return false;
  setCat(s, w.x, "R");
  setCat(s, w.n1, "S");
  return true;
}

bool adverbBeforePlainVerb(CjSentence& s, const Window& w) {
  // X must hold "F" and neither "A" nor "I". N1 must hold "V" and none of "I", "N", "A" or "F".
  if (!(has(s, w.x, "F") && !has(s, w.x, "A") && !has(s, w.x, "I") && has(s, w.n1, "V") &&
        !hasAny(s, w.n1, {"I", "N", "A", "F"})))
    return false;
  // 还是 may join two verbs of a choice (喝茶还是喝咖啡): its class rule decides.
  if (is(s, w.x, kLw66) && has(s, w.x, "J")) return false;
  setCat(s, w.x, "F");
  setCat(s, w.n1, "V");
  return true;
}

bool leadingGBeforeVerb(CjSentence& s, const Window& w) {
  // Same test and writes as gBeforeVerb in the main set. As a leading rule it is tried before any
  // main rule.
  if (!(has(s, w.x, "G") && has(s, w.n1, "V") && !has(s, w.n1, "I"))) return false;
  setCat(s, w.x, "G");
  setCat(s, w.n1, "V");
  return true;
}

bool transitiveVerbBeforeObject(CjSentence& s, const Window& w) {
  // Tests N1, not X; X need only not be kLw9, which is why its first test is kAnyX.
  if (!(!is(s, w.x, kLw9) && !has(s, w.n1, "J") && !has(s, w.n1, "I") && has(s, w.n1, "V") && cval(s, w.n1, "1") &&
        (has(s, w.n2, "R") || nounZAJI(s, w.n2))))
    return false;
  setCat(s, w.n1, "V");
  return true;
}

bool openingTransitiveVerbBeforeObject(CjSentence& s, const Window& w) {
  if (!(lb(s, w.x) && !has(s, w.x, "I") && !has(s, w.x, "J") && has(s, w.x, "V") && cval(s, w.x, "1") &&
        (has(s, w.n1, "R") || nounZAJI(s, w.n1))))
    return false;
  // The turn ends after a match even when X is one of the twelve listed words and is left
  // unwritten.
  if (!isOneOf16To27(s, w.x)) setCat(s, w.x, "V");
  return true;
}

bool verbAfterSubjectNoun(CjSentence& s, const Window& w) {
  if (!(nounZAJI(s, w.x) && has(s, w.n1, "V") && !hasAny(s, w.n1, {"F", "I", "J"}) &&
        hasAny(s, w.n2, {"N", "R", "A", "S", "U"})))
    return false;
  setCat(s, w.n1, "V");
  return true;
}

bool openingVerbBeforeObject(CjSentence& s, const Window& w) {
  // Differs from openingTransitiveVerbBeforeObject in two ways. X needs a cval without "0" rather
  // than one with "1", and a noun N1 passes only with ms "Z" or "A".
  if (!(lb(s, w.x) && !has(s, w.x, "I") && !has(s, w.x, "J") && has(s, w.x, "V") && !cval(s, w.x, "0") &&
        (has(s, w.n1, "R") || (has(s, w.n1, "N") && (ms(s, w.n1, "Z") || ms(s, w.n1, "A"))))))
    return false;
  if (!isOneOf16To27(s, w.x)) setCat(s, w.x, "V");
  return true;
}

bool plainNounAfterAdjectiveOrLinker(CjSentence& s, const Window& w) {
  // X is exactly "A" or passes is9or11. N1 must hold "N" and not "V".
  if (!((exactly(s, w.x, "A") || is9or11(s, w.x)) && has(s, w.n1, "N") && !has(s, w.n1, "V"))) return false;
  setCat(s, w.n1, "N");
  return true;
}

bool lw1158BeforeLongNoun(CjSentence& s, const Window& w) {
  // !len on N1 shuts out 2-byte nouns, and N2 must not be a noun.
  if (!(is(s, w.x, kLw1158) && has(s, w.n1, "N") && !len(s, w.n1, 2) && !has(s, w.n2, "N"))) return false;
  setCat(s, w.x, "R");
  setCat(s, w.n1, "N");
  return true;
}

bool classifierAfterListedWord(CjSentence& s, const Window& w) {
  if (!(isIn(s, w.x, {kLw167, kLw53, kLw54, kLw120, kLw121}) && has(s, w.n1, "S"))) return false;
  setCat(s, w.n1, "S");
  return true;
}

// Both letters are needed. The four fc rules below differ in what follows X and are tried in this
// order.
bool isFC(const CjSentence& s, int k) { return has(s, k, "F") && has(s, k, "C"); }

bool fcBeforeLinkerIsC(CjSentence& s, const Window& w) {
  if (!(isFC(s, w.x) && is9or11(s, w.n1))) return false;
  setCat(s, w.x, "C");
  return true;
}

bool fcBeforePlainNounIsC(CjSentence& s, const Window& w) {
  if (!(isFC(s, w.x) && has(s, w.n1, "N") && !has(s, w.n1, "V"))) return false;
  setCat(s, w.x, "C");
  setCat(s, w.n1, "N");
  return true;
}

bool fcBeforeTransitiveNounIsC(CjSentence& s, const Window& w) {
  // The N1 holding both N and V must have a cval without "0".
  if (!(isFC(s, w.x) && has(s, w.n1, "N") && has(s, w.n1, "V") && !cval(s, w.n1, "0"))) return false;
  setCat(s, w.x, "C");
  setCat(s, w.n1, "N");
  return true;
}

bool fcBeforeAdjectiveAndLinkerIsC(CjSentence& s, const Window& w) {
  if (!(isFC(s, w.x) && has(s, w.n1, "A") && is9or11(s, w.n2))) return false;
  setCat(s, w.x, "C");
  setCat(s, w.n1, "A");
  return true;
}

bool conjunctionBeforeAdjectiveNoun(CjSentence& s, const Window& w) {
  // N2 is a noun, or kLw9 with a noun at N3.
  if (!(has(s, w.x, "C") && has(s, w.n1, "A") && (has(s, w.n2, "N") || (is(s, w.n2, kLw9) && has(s, w.n3, "N")))))
    return false;
  setCat(s, w.x, "C");
  setCat(s, w.n1, "A");
  return true;
}

bool classifierBeforeLetterN(CjSentence& s, const Window& w) {
  // isText compares N2's text, not its category.
  if (!((has(s, w.x, "U") || has(s, w.x, "R")) && has(s, w.n1, "S") && isText(s, w.n2, "N"))) return false;
  setCat(s, w.n1, "S");
  setCat(s, w.n2, "N");
  return true;
}

bool joinedVerbsAfterAdverbOutsideLinker(CjSentence& s, const Window& w) {
  if (!((has(s, w.x, "G") || has(s, w.x, "F")) && has(s, w.n1, "V") && isJoiner(s, w.n2) && has(s, w.n3, "V")))
    return false;
  // When is9or11 holds at P, nothing is written, but the match still ends X's turn.
  if (!is9or11(s, w.p)) {
    setCat(s, w.n1, "V");
    setCat(s, w.n2, "J");
    setCat(s, w.n3, "V");
  }
  return true;
}

bool joinedNounsAfterLinker(CjSentence& s, const Window& w) {
  if (!(is9or11(s, w.x) && has(s, w.n1, "N") && isIn(s, w.n2, {kLw1052, kLw1142, kLw1054}) && has(s, w.n3, "N")))
    return false;
  setCat(s, w.n1, "N");
  setCat(s, w.n2, "J");
  setCat(s, w.n3, "N");
  return true;
}

bool openingVerbBeforePrepositionIsV(CjSentence& s, const Window& w) {
  // Matches any X holding "G" or "V" before "I" or "DP". Only an X passing lb is written, yet
  // every match ends the turn.
  if (!((has(s, w.x, "G") || has(s, w.x, "V")) && (has(s, w.n1, "I") || has(s, w.n1, "DP")))) return false;
  if (lb(s, w.x)) setCat(s, w.x, "V");
  return true;
}

bool twoCharVerbBeforeLocaliserIsNoun(CjSentence& s, const Window& w) {
  if (!has(s, w.x, "V")) return false;
  // N1 must hold "L" or be one of the listed keys.
  if (!has(s, w.n1, "L") &&
      !isIn(s, w.n1, {kLw1159, kLw1160, kLw204, kLw206, kLw203, kLw1161, kLw214, kLw211, kLw210, kLw213, kLw1154}))
    return false;
  // X keeps its category when any of these holds: P exists and is not "P", "I" or kLw12; X is a
  // listed head word or verb head; X's byte length is not a multiple of 4 (6 bytes keeps it); or
  // N1 is not in kWl7.
  const bool keepAll = (w.p != 0 && !has(s, w.p, "P") && !has(s, w.p, "I") && !is(s, w.p, kLw12)) ||
                       isListedHeadWord(s, w.x) || isListedVerbHead(s, w.x) || chiLength(s, w.x) % 4 != 0 ||
                       !inListOf(s, w.n1, kWl7);
  if (!keepAll) setCat(s, w.x, "N");
  // Returns true either way, so a match ends X's turn.
  return true;
}

using LeadingRule = bool (*)(CjSentence& s, const Window& w);
struct NamedLeadingRule {
  LeadingRule rule;
  const char* name;
  FirstTest first;
};
// The leading rules are tried before the main rules at each X. The first one that answers true
// ends X's turn, and no main rule runs.
constexpr NamedLeadingRule kLeadingRules[] = {
    {nounBeforeBoundaryAfterLinker, "posContext.nounBeforeBoundaryAfterLinker", {"", {kLw9, kLw11}}},
    {degreeWordBeforeAdjective, "posContext.degreeWordBeforeAdjective",
     {"", {kLw5, kLw7, kLw3, kLw1146, kLw1134, kLw6, kLw166}}},
    {afVnAfterLinkerAreAN, "posContext.afVnAfterLinkerAreAN", {"", {kLw9, kLw11}}},
    {afVnAtLeftBoundaryAreFV, "posContext.afVnAtLeftBoundaryAreFV", {"A", {}}},
    {afVnAfterNominalAreFV, "posContext.afVnAfterNominalAreFV", {"RN", {}}},
    {afVnBeforeNominalAreFV, "posContext.afVnBeforeNominalAreFV", {"A", {}}},
    {linkerBeforeLocaliserLeaves, "posContext.linkerBeforeLocaliserLeaves", {"", {kLw9, kLw11}}},
    {fgvBeforeNounIsV, "posContext.fgvBeforeNounIsV", {"F", {}}},
    {nounAfterVerbEndingInLw12, "posContext.nounAfterVerbEndingInLw12", {"V", {}}},
    {nounAfterVerbAndLw12, "posContext.nounAfterVerbAndLw12", {"V", {}}},
    {adverbBeforeLw92, "posContext.adverbBeforeLw92", {"F", {}}},
    {gBeforeLw92, "posContext.gBeforeLw92", {"G", {}}},
    {adjectivesAroundLw1155, "posContext.adjectivesAroundLw1155", {"A", {}}},
    {nounAndLw1156BeforeLw9, "posContext.nounAndLw1156BeforeLw9", {"N", {}}},
    {nounJoinedToNoun, "posContext.nounJoinedToNoun", {"N", {}}},
    {joinedVerbsBeforeAspect, "posContext.joinedVerbsBeforeAspect", {"V", {}}},
    {joinedVerbsAfterAdverb, "posContext.joinedVerbsAfterAdverb", {"FG", {}}},
    {fvnBeforePredicateIsF, "posContext.fvnBeforePredicateIsF", {"F", {}}},
    {gvBeforePredicateIsG, "posContext.gvBeforePredicateIsG", {"G", {}}},
    {gaByWhatFollows, "posContext.gaByWhatFollows", {"G", {}}},
    {faBeforePredicateIsF, "posContext.faBeforePredicateIsF", {"F", {}}},
    {faBeforeNounIsA, "posContext.faBeforeNounIsA", {"F", {}}},
    {numeralClassifierBeforeNoun, "posContext.numeralClassifierBeforeNoun", {"U", {}}},
    {adverbGAdverbVerb, "posContext.adverbGAdverbVerb", {"F", {}}},
    {adverbGVerb, "posContext.adverbGVerb", {"F", {}}},
    {gAdverbAdverbVerb, "posContext.gAdverbAdverbVerb", {"G", {}}},
    {gAdverbVerb, "posContext.gAdverbVerb", {"G", {}}},
    {lw167ClassifierNoun, "posContext.lw167ClassifierNoun", {"", {kLw167}}},
    {adverbBeforePlainVerb, "posContext.adverbBeforePlainVerb", {"F", {}}},
    {leadingGBeforeVerb, "posContext.leadingGBeforeVerb", {"G", {}}},
    {transitiveVerbBeforeObject, "posContext.transitiveVerbBeforeObject", kAnyX},
    {openingTransitiveVerbBeforeObject, "posContext.openingTransitiveVerbBeforeObject", {"V", {}}},
    {verbAfterSubjectNoun, "posContext.verbAfterSubjectNoun", {"N", {}}},
    {openingVerbBeforeObject, "posContext.openingVerbBeforeObject", {"V", {}}},
    {plainNounAfterAdjectiveOrLinker, "posContext.plainNounAfterAdjectiveOrLinker", {"A", {kLw9, kLw11}}},
    {lw1158BeforeLongNoun, "posContext.lw1158BeforeLongNoun", {"", {kLw1158}}},
    {classifierAfterListedWord, "posContext.classifierAfterListedWord", {"", {kLw167, kLw53, kLw54, kLw120, kLw121}}},
    {fcBeforeLinkerIsC, "posContext.fcBeforeLinkerIsC", {"F", {}}},
    {fcBeforePlainNounIsC, "posContext.fcBeforePlainNounIsC", {"F", {}}},
    {fcBeforeTransitiveNounIsC, "posContext.fcBeforeTransitiveNounIsC", {"F", {}}},
    {fcBeforeAdjectiveAndLinkerIsC, "posContext.fcBeforeAdjectiveAndLinkerIsC", {"F", {}}},
    {conjunctionBeforeAdjectiveNoun, "posContext.conjunctionBeforeAdjectiveNoun", {"C", {}}},
    {classifierBeforeLetterN, "posContext.classifierBeforeLetterN", {"UR", {}}},
    {joinedVerbsAfterAdverbOutsideLinker, "posContext.joinedVerbsAfterAdverbOutsideLinker", {"GF", {}}},
    {joinedNounsAfterLinker, "posContext.joinedNounsAfterLinker", {"", {kLw9, kLw11}}},
    {openingVerbBeforePrepositionIsV, "posContext.openingVerbBeforePrepositionIsV", {"GV", {}}},
    {twoCharVerbBeforeLocaliserIsNoun, "posContext.twoCharVerbBeforeLocaliserIsNoun", {"V", {}}},
};

// Which rules can pass their first test at X: the rules of every X, the rules of a letter of X's
// category and the rules of X's text. Built again whenever another word table is put in use.
constexpr int kLeadingCount = static_cast<int>(std::size(kLeadingRules));
constexpr int kMainCount = static_cast<int>(std::size(kMainRules));
// Each rule's table index is a bit position, so a 65th rule would shift past the mask in refresh.
static_assert(kLeadingCount <= 64 && kMainCount <= 64, "a rule set is one 64-bit mask");

// Bit r of leading is entry r of kLeadingRules, and bit r of main is entry r of kMainRules.
struct RuleSets {
  std::uint64_t leading = 0;
  std::uint64_t main = 0;
  // Union of two sets, used to gather candidates from several slots.
  RuleSets& operator|=(const RuleSets& o) {
    leading |= o.leading;
    main |= o.main;
    return *this;
  }
};

struct TextHash {
  using is_transparent = void;
  // Together with is_transparent and std::equal_to<>, this lets byText_.find take a string_view
  // without building a std::string.
  std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
};

// Caches the rule masks across calls and answers, for a node, the rules whose first test can pass
// there.
class RuleIndex {
 public:
  // Returns the union of always_, the slot of each capital letter in X's category, the rules keyed
  // by X's exact text, and the bar-list rules when the text calls for them. For an "FA" node whose
  // text is a key, that is always_ | byLetter_[5] | byLetter_[0] | byText_[text]. A non-node x
  // gets always_ only.
  RuleSets candidates(const CjSentence& s, int x) {
    refresh();
    RuleSets out = always_;
    if (!isNodeIndex(s, x)) return out;
    for (char c : s.nodes[x].CAT.view()) {
      // Characters outside A to Z are skipped.
      if (c >= 'A' && c <= 'Z') out |= byLetter_[c - 'A'];
    }
    const std::string_view t = s.nodes[x].CHI.view();
    // A text longer than every key cannot be one of them, so the hash lookup is skipped.
    if (t.size() <= longestText_) {
      const auto it = byText_.find(t);
      if (it != byText_.end()) out |= it->second;
    }
    // A text that is not whole characters without a bar is tested against the bar list itself.
    if ((barListRules_.leading | barListRules_.main) != 0 && !dbcs::isWholeWithoutBar(t)) out |= barListRules_;
    return out;
  }

 private:
  // Rebuilds only when the word table's generation has changed since the last build, because the
  // text keys come from wordOf and the listed entries.
  void refresh() {
    const unsigned generation = wordTable().generation();
    // built_ makes the first call build even when the generation read equals the initial
    // generation_ of 0.
    if (built_ && generation == generation_) return;
    always_ = {};
    byLetter_ = {};
    byText_.clear();
    barListRules_ = {};
    longestText_ = 0;
    // Entry r gets bit 1 << r, so entry 3 of the leading table is bit 8.
    for (int r = 0; r < kLeadingCount; ++r) add(kLeadingRules[r].first, RuleSets{std::uint64_t{1} << r, 0});
    for (int r = 0; r < kMainCount; ++r) add(kMainRules[r].first, RuleSets{0, std::uint64_t{1} << r});
    generation_ = generation;
    built_ = true;
  }
  void add(const FirstTest& first, RuleSets rule) {
    // A first test with no letters, no words and no list goes to always_.
    if (*first.letters == 0 && first.words.size() == 0 && first.list == nullptr) {
      always_ |= rule;
      return;
    }
    // Each letter adds the rule to that letter's slot. A category holding several letters collects
    // every matching slot in candidates.
    for (const char* c = first.letters; *c; ++c) byLetter_[*c - 'A'] |= rule;
    for (const ListedKey& key : first.words) addText(wordOf(key), rule);
    if (first.list) {
      const dbcs::KeyedWords& entry = listedEntry(*first.list);
      // Only a list of whole characters without a bar is a plain membership test.
      if (!entry.plainBars) {
        // A list that is not a plain membership test cannot be keyed by text, so its rule is tried
        // at every X.
        always_ |= rule;
        return;
      }
      for (const std::string& word : entry.words) addText(word, rule);
      // Kept apart as well, for texts that are not whole characters without a bar; candidates adds
      // these.
      barListRules_ |= rule;
    }
  }
  void addText(std::string_view text, RuleSets rule) {
    // An empty text adds nothing.
    if (text.empty()) return;
    auto it = byText_.find(text);
    // The map owns a copy of each key. Rules sharing a text share one entry, and their masks are
    // ORed together.
    if (it == byText_.end()) it = byText_.emplace(std::string(text), RuleSets{}).first;
    it->second |= rule;
    // Kept for the length check in candidates.
    if (text.size() > longestText_) longestText_ = text.size();
  }

  bool built_ = false;
  unsigned generation_ = 0;
  RuleSets always_;
  std::array<RuleSets, 26> byLetter_{};
  std::unordered_map<std::string, RuleSets, TextHash, std::equal_to<>> byText_;
  RuleSets barListRules_;
  std::size_t longestText_ = 0;
};

// One index serves the program and is built on first use. The generation check in refresh keeps it
// in step with the word table.
RuleIndex& ruleIndex() {
  static RuleIndex index;
  return index;
}

// Shared by the start/stop pair, runRules and applyContextRules. Counts turns, skipped rules and
// misses.
ContextRuleIndexCheck gCheck;
bool gChecking = false;

// The rules of `set` in table order until one applies: its answer, or `none`. While checking, every
// rule is tried, and one that applies outside `set` is a miss.
template <typename Named, int N, typename Result>
Result runRules(const Named (&rules)[N], CjSentence& s, const Window& w, std::uint64_t set, Result none) {
  // N == 64 is handled apart because shifting a 64-bit one by 64 is undefined. For N = 5 the mask
  // is (1 << 5) - 1 = 31.
  constexpr std::uint64_t kAll = N == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << N) - 1;
  // The categories are snapshotted only when tallying is on, so the cost of chainCategories is
  // paid only then.
  const bool tally = ruletally::on();
  std::vector<std::string> before;
  if (tally) before = chainCategories(s);
  // Counts one skipped rule for each rule the index left out at this X.
  if (gChecking) gCheck.skipped += std::popcount(kAll & ~set);
  // m &= m - 1 clears the lowest set bit, and countr_zero gives its position, so rules run in
  // table order. A set of 0b1010 tries rule 1, then rule 3.
  for (std::uint64_t m = gChecking ? kAll : set; m != 0; m &= m - 1) {
    const int r = std::countr_zero(m);
    const Result result = rules[r].rule(s, w);
    if (result == none) continue;
    // In checking mode every rule is tried. A rule that applies though the index left it out is
    // counted as a miss, and its answer is still used.
    if (gChecking && !(set >> r & 1)) ++gCheck.misses;
    // A rule is noted only when it changed some category, not when it matched without writing.
    if (tally) ruletally::noteIf(chainCategories(s) != before, rules[r].name);
    return result;
  }
  return none;
}

bool leadingRulesAt(CjSentence& s, const Window& w, std::uint64_t set) {
  // false is the no-match answer for the leading set.
  return runRules(kLeadingRules, s, w, set, false);
}

// The main rules at X; the node after which the walk resumes, or kNormal.
int mainRulesAt(CjSentence& s, const Window& w, std::uint64_t set) {
  const int result = runRules(kMainRules, s, w, set, kNoMatch);
  // kNoMatch becomes kNormal, so a turn where no main rule applies moves on to X's next node.
  return result == kNoMatch ? kNormal : result;
}

}  // namespace

// Clears the counters and turns on the checking mode that runRules and applyContextRules read.
void startContextRuleIndexCheck() {
  gCheck = {};
  gChecking = true;
}

// Turns checking off and returns the counts gathered since the last start.
ContextRuleIndexCheck stopContextRuleIndexCheck() {
  gChecking = false;
  return gCheck;
}

// Runs only the leading set at one node, outside the walk, and returns true when a rule applied.
bool applyLeadingContextRules(CjSentence& s, int x) {
  if (!isNodeIndex(s, x)) return false;
  return leadingRulesAt(s, windowAt(s, x), ruleIndex().candidates(s, x).leading);
}

// Registers every rule name with the tally, main rules first.
void declareContextRules() {
  for (const NamedMainRule& rule : kMainRules) ruletally::declare(rule.name);
  for (const NamedLeadingRule& rule : kLeadingRules) ruletally::declare(rule.name);
}

// Walks the chain from its first node, giving each X a turn of leading rules and then main rules.
// A main rule may move the walk past the nodes it settled.
void applyContextRules(CjSentence& s) {
  const int f = s.firstTop;
  // Before the walk, a first node holding "L" is settled: it becomes "N" when it holds "N",
  // otherwise "F" when it holds "F" or lacks "V". One with "L" and "V" but no "F" is left as it
  // is.
  if (has(s, f, "L")) {
    if (has(s, f, "N")) {
      setCat(s, f, "N");
    } else if (has(s, f, "F") || !has(s, f, "V")) {
      setCat(s, f, "F");
    }
  }
  RuleIndex& index = ruleIndex();
  int x = s.firstTop;
  // Caps the walk at kMaxNodes turns, whatever the rules return.
  for (int steps = 0; x != 0 && steps < kMaxNodes; ++steps) {
    // Nothing is written until a rule applies: X's candidates hold for both rule sets.
    const Window w = windowAt(s, x);
    const RuleSets candidates = index.candidates(s, x);
    if (gChecking) ++gCheck.turns;
    // Leading rules come first. When one applies, no main rule is tried at this X.
    if (isNodeIndex(s, x) && leadingRulesAt(s, w, candidates.leading)) {
      // A leading rule that took x out of the chain ends the walk: the nodes after it are left
      // to the class rules.
      const bool unlinked = s.nodes[x].next == 0 && s.nodes[x].prev == 0 && s.firstTop != x;
      if (unlinked) break;
      // The next node is read after the rule's writes, from the chain as it now stands.
      x = nextNode(s, x);
      continue;
    }
    const int resumeAfter = mainRulesAt(s, w, candidates.main);
    // A main rule returning N3 sends the walk to the node after N3, and kNormal moves it to the
    // node after X.
    x = resumeAfter == kNormal ? nextNode(s, x) : nextNode(s, resumeAfter);
  }
}

}  // namespace cj
