// Class rules: each settles a word of one candidate set from its neighbours.
#include "engine/cj/analysis/verb_continuation.h"
#include "engine/cj/pos/pos_rules.h"
#include "engine/cj/pos/pos_words.h"

namespace cj {

using namespace pos;
using namespace pos::keys;

// Gives each resolver the nodes it reads: w is the word at i, p the node before it, and n, n2 and
// n3 the next three, each found from the one before. Node 0 stands for no node, which is why many
// tests below compare p or n with 0. The attribute keeps resolvers that read only some of these
// names free of unused-variable warnings.
#define CJ_NEIGHBOURS                                                                                \
  [[maybe_unused]] const int w = i, p = prevNode(s, w), n = nextNode(s, w), n2 = nextNode(s, n), \
                             n3 = nextNode(s, n2)

namespace {

// Node a lies after node b on b's chain.
bool liesAfter(const CjSentence& s, int a, int b) {
  // A missing node can never lie after another, and a missing b gives the walk no start.
  if (a == 0 || b == 0) return false;
  // Walks forward from b one link at a time; the kMaxNodes cap ends the loop even if the chain
  // never reaches 0. b itself is not compared, so liesAfter(s, b, b) is false unless the chain
  // comes back to b within the cap.
  for (int k = nextNode(s, b), steps = 0; k != 0 && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    if (k == a) return true;
  }
  return false;
}

// The first verbal node after k. A localiser that may also be a verb (上, 下) right after a noun
// closes a place phrase (在桌子上) and is no verb.
int nextVerbalPastPlace(const CjSentence& s, int k) {
  // Any k below 1, including 0 for a missing node, gives 0 without walking.
  if (k < 1) return 0;
  // The search starts at the node after k, so k itself is never returned, and it gives up after
  // kMaxNodes steps.
  for (int j = nextNode(s, k), steps = 0; j != 0 && steps < kMaxNodes; j = nextNode(s, j), ++steps) {
    if (!isVerbalNode(s, j)) continue;
    // A verbal node whose CAT letters include 'L' and whose previous node has "N" is passed over
    // and the search goes on. The same node after a word without "N" is returned.
    if (s.nodes[j].CAT.view().find('L') != std::string_view::npos && has(s, prevNode(s, j), "N")) continue;
    return j;
  }
  return 0;
}

// Key of the listed word that a clause's closing node is compared with. constinit fixes it before
// any resolver runs.
constinit ListedKey kQuestionMark{"sentenceEnd.Q"};

// The clause after k ends in a question mark.
bool clauseAsks(const CjSentence& s, int k) {
  // Only the first node after k that carries "P" counts as the clause end. The answer is whether
  // that node is the listed question-mark word, so any other "P" node before it gives false. With
  // no "P" node within reach the clause is taken as not asking.
  for (int j = nextNode(s, k), steps = 0; j != 0 && steps < kMaxNodes; j = nextNode(s, j), ++steps) {
    if (has(s, j, "P")) return is(s, j, kQuestionMark);
  }
  return false;
}

// The nine keys whose words, found anywhere after the word, settle resolveClassIJV on "I" (see its
// loop).
constexpr KeyList kIjvFollowers = {kLw215, kLw216, kLw217, kLw218, kLw219, kLw220, kLw221, kLw222, kLw223};

}  // namespace

const char* resolveClassAI(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The tests run in order and the first that holds decides. kLw31 followed by kLw32–kLw35 gives
  // "A" even where attr(n) would give "I". Past attr, a failing rb(n) gives "I", so the final "A"
  // is reached only when rb(n) holds.
  if (is(s, w, kLw31) && isIn(s, n, {kLw32, kLw33, kLw34, kLw35})) return "A";
  if (attr(s, n)) return "I";
  if (is(s, n, kLw9)) return "A";
  if (!rb(s, n)) return "I";
  return "A";
}

const char* resolveClassVAG(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // is9or11(n) and rb(n) are tested before verbAfter, so a word with both reads "A". "G" needs a
  // verb after n; every other case is "V".
  if (is9or11(s, n) || rb(s, n)) return "A";
  if (verbAfter(s, n)) return "G";
  return "V";
}

const char* resolveClassVAI(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (attr(s, n)) return "I";
  // Only reached when attr(n) failed. Here p in kSetS6, n being kLw9, or rb(n) gives "A", and
  // kLw12, kLw29 or kLw30 next gives "V". All other cases also land on "A".
  if (isIn(s, p, kSetS6)) return "A";
  if (is(s, n, kLw9)) return "A";
  if (rb(s, n)) return "A";
  if (isIn(s, n, {kLw12, kLw29, kLw30})) return "V";
  return "A";
}

const char* resolveClassNH(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // "H" needs n to be kLw9 or kLw1 and n2 to be kLw65 or kLw63. Any other next word gives "N" at
  // once.
  if (!is(s, n, kLw9) && !is(s, n, kLw1)) return "N";
  if (is(s, n2, kLw65) || is(s, n2, kLw63)) return "H";
  return "N";
}

const char* resolveClassNFI(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (attr(s, n)) return "I";
  if (is(s, n, kLw9)) return "N";
  return "F";
}

const char* resolveClassNFL(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Both tests must hold, on w and on n; if either fails the word is "F".
  if (lb(s, w) && is(s, n, kLw9)) return "N";
  return "F";
}

const char* resolveClassVSL(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The verb tests on w and p come first. So "S" needs p to be kLw36 with hasU(p), and "L" is left
  // for words where lb(w) is also false.
  if (verb(s, w)) return "V";
  if (verb(s, p)) return "V";
  if (is(s, p, kLw36) && hasU(s, p)) return "S";
  if (lb(s, w)) return "V";
  return "L";
}

const char* resolveClassVFR(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // "F" comes whenever n carries "V" or "F" or is kLw1. "V" needs all four conditions at once,
  // including no verb after w; everything else falls to "R".
  if (has(s, n, "V")) return "F";
  if (is(s, n, kLw1)) return "F";
  if (has(s, n, "F")) return "F";
  if (has(s, p, "R") && is(s, w, kLw61) && attr(s, n) && !verbAfter(s, w)) return "V";
  return "R";
}

const char* resolveClassNFC(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "N") || has(s, n, "A") || attr(s, n)) return "C";
  if (is9or11(s, n)) return "C";
  if (is(s, n, kLw1)) return "F";
  if (hasAny(s, n, {"R", "V", "A"})) return "F";
  // rb(n) giving "N" is tested only after every test on n that could give "C" or "F" has failed.
  if (rb(s, n)) return "N";
  return "F";
}

const char* resolveClassFH(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is9or11(s, n)) return "H";
  return "F";
}

const char* resolveClassSNA(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, p, {kLw36, kLw53, kLw54, kLw55}) || hasU(s, p)) return "S";
  if (has(s, p, "C")) return "S";
  // Needs p present and not is9or11, and then either p with neither "A" nor "R", or p not ending
  // in kLw9. Example: a p with "A" that ends in kLw9 fails here and moves on to the tests on n; a
  // p with "A" ending in anything else gives "S".
  if (p != 0 && !is9or11(s, p) && ((!has(s, p, "A") && !has(s, p, "R")) || !endsIn(s, p, kLw9))) return "S";
  // "A" is reached only when n has "N" and cval(n, "A") also holds.
  if (!has(s, n, "N")) return "N";
  if (!cval(s, n, "A")) return "N";
  return "A";
}

// No neighbour is tested; the result is whatever keep gives for i.
const char* resolveClassVE(CjSentence& s, int i) { return keep(s, i); }

const char* resolveClassAF(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "R")) return "F";
  if (prefA(s, w)) return "A";
  if (has(s, n, "V")) return "F";
  if (has(s, n, "G")) return "F";
  if (is(s, n, kLw1)) return "F";
  if (has(s, n, "N")) return "A";
  // When p is kLw2 the choice ends here: "F" if n2 has "A", "A" otherwise. No later test sees this
  // case.
  if (is(s, p, kLw2)) return has(s, n2, "A") ? "F" : "A";
  if (has(s, n, "P")) return "A";
  if (has(s, p, "F")) return "A";
  if (has(s, n, "A") && has(s, n2, "P")) return "F";
  if (is(s, n, kLw2)) return "A";
  if (has(s, n, "I") || has(s, n, "F")) return "F";
  if (has(s, p, "N") && has(s, n, "A")) return "F";
  if (isIn(s, p, kSetS6)) return "A";
  if (!has(s, p, "V")) return "A";
  if (end(s, n)) return "A";
  // keep decides only after every earlier test fails, which means p has "V" and end(n) is false.
  return keep(s, i);
}

const char* resolveClassNAF(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, p, kSetS6)) return "A";
  if (is(s, n, kLw9)) return "A";
  if (is(s, n, kLw1)) return "F";
  if (has(s, p, "F") && has(s, n, "V")) return "F";
  // A "F" predecessor with a next word that is not "V" hands the whole choice to resolveClassAF
  // for the same i. That function works out the neighbours again itself.
  if (has(s, p, "F")) return resolveClassAF(s, i);
  if (letters(s, n, "N")) return "A";
  if (letters(s, n, "V")) return "F";
  return "N";
}

const char* resolveClassNVAF(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // After kLw9 the word is "N" unless attr(n) holds, in which case the later tests decide.
  if (is(s, p, kLw9) && !attr(s, n)) return "N";
  if (isIn(s, p, kSetS6)) return "A";
  if (is(s, n, kLw9) && attr(s, n2)) return "A";
  if (is(s, n, kLw1)) return "F";
  if (verb(s, w)) return "V";
  if (has(s, p, "G") && ms(s, p, "A")) return "V";
  if (is(s, n, kLw2)) return "V";
  if (is(s, w, kLw10) && has(s, n, "N") && (prop(s, n, "B") || prop(s, n, "C"))) return "A";
  if (is(s, n, kLw9)) return "A";
  return "N";
}

const char* resolveClassVF(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // For w one of the twelve keys kLw16–kLw27, verbAfter(n) alone decides; none of the other tests
  // is made for them.
  if (isIn(s, w, {kLw16, kLw17, kLw18, kLw19, kLw20, kLw21, kLw22, kLw23, kLw24, kLw25, kLw26, kLw27})) return verbAfter(s, n) ? "F" : "V";
  if (has(s, n, "V")) return "F";
  if (has(s, n, "A")) return "F";
  if (is(s, w, kLw28) && hasAny(s, n, {"F", "G", "DP", "I"})) return "F";
  if (isIn(s, n, kSetV3)) return "V";
  if (is(s, n, kLw1)) return "F";
  if (verb(s, w)) return "V";
  if (verb(s, n)) return "F";
  if (has(s, p, "R") && is(s, n, kLw9)) return "V";
  // Takes the first sense of w whose catLetter is 'V'. Its C_VAL settles every case that the
  // neighbour tests above left open.
  const CjSense* first = nullptr;
  for (const CjSense& sense : s.nodes[w].senses) {
    if (sense.catLetter == 'V') {
      first = &sense;
      break;
    }
  }
  if (!first) return keep(s, i);
  // "1" is tested before "0", so a C_VAL holding both, such as "01", takes this branch: "V" if
  // anur(n) holds, "F" otherwise.
  if (first->C_VAL.contains("1")) return anur(s, n) ? "V" : "F";
  if (!first->C_VAL.contains("0")) return keep(s, i);
  if (anur(s, n)) return "F";
  // With "0" but no "1": anur(n) gave "F" above. A next node that exists and lacks "P" leaves the
  // choice to keep, and so does a "V" predecessor. Only a word at the end or before "P", after a
  // word without "V", reads "V".
  if (n != 0 && !has(s, n, "P")) return keep(s, i);
  if (has(s, p, "V")) return keep(s, i);
  return "V";
}

const char* resolveClassVAF(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // In a one-word sentence p and n are both 0, so both halves hold and the word is "V". The same
  // holds between a "N" word and a "P" node, or at either end.
  if ((p == 0 || has(s, p, "N")) && (n == 0 || has(s, n, "P"))) return "V";
  if (has(s, p, "V") && is(s, n, kLw12)) return "A";
  // After a "V" word, "A" comes when n is kLw12 or when p is a one-character word.
  if (has(s, p, "V") && isOneCharWord(s, p)) return "A";
  if (has(s, n, "V")) return "F";
  if (isIn(s, n, kSetV3)) return "V";
  if (is(s, n, kLw1)) return "F";
  if (is(s, n, kLw9)) return "A";
  if (has(s, p, "S") && has(s, n, "N")) return "A";
  if (has(s, p, "A") && hasAny(s, n, {"P", "E", "I"})) return "A";
  if (has(s, n, "A")) return "F";
  if (isIn(s, p, kSetS6)) return "A";
  if (has(s, p, "F")) return "A";
  // At this point a next word without "N" gives "V". With "N" next, cval(w, "0") picks "A", and
  // its absence picks "V".
  if (!has(s, n, "N")) return "V";
  if (!cval(s, w, "0")) return "V";
  return "A";
}

const char* resolveClassAG(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, n, kLw9) || rb(s, n)) return "A";
  return "G";
}

const char* resolveClassVAIS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, p, kSetS6)) return "A";
  if (anur(s, n)) return "I";
  if (verb(s, w)) return "V";
  if (hasU(s, p)) return "S";
  if (has(s, p, "F")) return "A";
  if (has(s, n, "E")) return "A";
  if (has(s, p, "J")) return "I";
  if (!has(s, p, "V")) return "V";
  // A word still open after a "V" word goes to resolveClassAIS, which hands its own leftovers to
  // resolveClassAI. Three rule sets are thus tried in order.
  return resolveClassAIS(s, i);
}

const char* resolveClassAIS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, p, kSetS4)) return "A";
  if (hasU(s, p)) return "S";
  if (has(s, p, "R")) return "I";
  if (attr(s, n)) return "I";
  if (rb(s, n)) return "A";
  // resolveClassAI's kLw31 test and its later ones are reached here only after the five tests
  // above fail.
  return resolveClassAI(s, i);
}

const char* resolveClassVASL(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, p, kSetS4)) return "A";
  if (has(s, p, "V") && isOneCharWord(s, p)) return "V";
  // This comes before the verb tests, so a word between a "N" word and end(n) reads "L" even when
  // verb(w) holds.
  if (has(s, p, "N") && end(s, n)) return "L";
  if (is(s, p, kLw12)) return "S";
  if (verb(s, w)) return "V";
  if (verb(s, p)) return "V";
  if (is(s, p, kLw36) && hasU(s, p)) return "S";
  if (hasU(s, n) && has(s, n2, "S")) return "A";
  if (has(s, n, "S")) return "A";
  if (hasU(s, n) && is(s, n2, kLw37)) return "A";
  if (isIn(s, n, {kLw37, kLw38, kLw39})) return "A";
  if (has(s, n, "N") && ms(s, n, "I")) return "A";
  if (has(s, p, "F")) return "V";
  if (isIn(s, n, kSetV3)) return "V";
  if (has(s, n, "N")) return "V";
  if (has(s, n, "V") && ms(s, n, "J")) return "V";
  if (has(s, p, "R")) return "V";
  if (has(s, p, "N")) return "L";
  if (p == 0) return "V";
  if (has(s, n, "P")) return "L";
  // Leftovers go to resolveClassVAS, which may pass them on to resolveClassVA.
  return resolveClassVAS(s, i);
}

const char* resolveClassNA(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Besides the answer for i, this sets p's category to "F" through setCat, so one call settles
  // two nodes.
  if (isIn(s, p, kSetS6)) {
    setCat(s, p, "F");
    return "A";
  }
  if (has(s, p, "F") || has(s, p, "G")) return "A";
  if (!has(s, p, "V") && is(s, n, kLw12)) return "A";
  if (is(s, n, kLw9)) return "A";
  if (is(s, p, kLw2)) return "A";
  if (is(s, n, kLw40)) return "N";
  if (has(s, p, "R") && ms(s, p, "C")) return attr(s, n) ? "A" : "N";
  if (isIn(s, n, kSetT5)) return "N";
  if (has(s, p, "I") && has(s, n, "V")) return "N";
  if (has(s, p, "V") && has(s, n, "P")) return "N";
  if (has(s, p, "R") && ms(s, p, "B") && has(s, n, "F")) return "N";
  if (has(s, n, "L")) return "N";
  // Also rewrites n to "V" and n2 to "L" when n has "V", n2 is kLw46 and n3 is kLw9, and settles w
  // itself as "N".
  if (has(s, n, "V") && is(s, n2, kLw46) && is(s, n3, kLw9)) {
    setCat(s, n, "V");
    setCat(s, n2, "L");
    return "N";
  }
  if (exactly(s, n, "N")) return "A";
  if (is(s, p, kLw9)) return "N";
  if (is(s, p, kLw11)) return "N";
  if ((has(s, p, "A") || has(s, p, "R")) && endsIn(s, p, kLw9)) return "N";
  // Past this point attr(n) holds: "A" unless n has "F" and n2 has "V" as well.
  if (!attr(s, n)) return "N";
  if (!has(s, n, "F")) return "A";
  if (!has(s, n2, "V")) return "A";
  return "N";
}

const char* resolveClassNAS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, p, kSetS6)) return "A";
  if (hasU(s, p)) return "S";
  if (has(s, p, "R") && ms(s, p, "C")) return "S";
  return "N";
}

const char* resolveClassNAU(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, p, kSetS6)) return "A";
  if (has(s, n, "S")) return "S";
  if (is(s, p, kLw47)) return "U";
  return "N";
}

const char* resolveClassNVA(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, p, kLw9) && !attr(s, n)) return "N";
  if (isIn(s, p, kSetS6)) return "A";
  if (verb(s, w)) return "V";
  if (like9(s, p) && !anur(s, n)) return "N";
  if (is(s, n, kLw9)) return "A";
  // Hands over to resolveClassVA, whose answer may be the two letters "AV".
  if (is(s, n, kLw2)) return resolveClassVA(s, i);
  if (has(s, n, "G")) return "V";
  if (hasU(s, p) && is(s, w, kLw37)) return "N";
  if (has(s, p, "F") || has(s, p, "G")) return resolveClassVA(s, i);
  if (has(s, p, "S") && has(s, n, "P")) return "N";
  // With n not "P", ms(p, "C") alone picks "A" over "N".
  if (!has(s, n, "P")) return ms(s, p, "C") ? "A" : "N";
  // At the end or before "P", the verb before w is sought. No verb gives "A". Otherwise
  // matchVerbContinuation returning exactly 1 gives "N", and any other value gives "A".
  int v = prevVerbWord(s, w);
  if (v == 0) return "A";
  return matchVerbContinuation(s, v, w) == 1 ? "N" : "A";
}

const char* resolveClassAR(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, p, kSetS6)) return "A";
  // hasU(n), "S" on n, a "N" next with ms "A" or "I", or a "V" next all give "R"; every other case
  // stays "A".
  if (hasU(s, n)) return "R";
  if (has(s, n, "S")) return "R";
  if (has(s, n, "N") && (ms(s, n, "A") || ms(s, n, "I"))) return "R";
  if (has(s, n, "V")) return "R";
  return "A";
}

const char* resolveClassAS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasU(s, p)) return "S";
  if (has(s, p, "R")) return "S";
  return "A";
}

const char* resolveClassVAS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, p, kSetS4)) return "A";
  if (verb(s, w)) return "V";
  if (hasU(s, p) && is(s, p, kLw49)) return "S";
  if (has(s, p, "R") && ms(s, p, "C")) return "S";
  // After its own three tests, the choice is made by resolveClassVA.
  return resolveClassVA(s, i);
}

const char* resolveClassAV(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, p, kSetS4)) return "A";
  // This pair gives "A" before verb(w) is asked.
  if (is(s, n, kLw2) && isIn(s, n2, {kLw5, kLw50})) return "A";
  if (verb(s, w)) return "V";
  if (has(s, n, "V") && ms(s, n, "J")) return "V";
  if (has(s, p, "V") && has(s, n, "E")) return "A";
  if (has(s, p, "V") && cval(s, p, "E") && has(s, n, "V")) return "V";
  if (is(s, n, kLw9) && has(s, n2, "N")) return "A";
  if (has(s, n, "E") && ms(s, n, "A")) return "V";
  if (has(s, p, "V") && !cval(s, p, "E") && has(s, n, "P")) return "A";
  if (is(s, n, kLw14)) return "V";
  if (has(s, p, "R") && ms(s, p, "C")) return "A";
  if (is(s, n, kLw51)) return "V";
  if (is(s, p, kLw52) && has(s, n, "P")) return "A";
  // Past the earlier tests, "A" needs p present, w being kLw2 and p having "F". At the sentence
  // start p is 0, so the word is "V".
  if (p == 0 || !is(s, w, kLw2)) return "V";
  if (!has(s, p, "F")) return "V";
  return "A";
}

const char* resolveClassNVFE(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // After a word whose category letter is 'A', or after is9or11(p), the word is "N" before any
  // verb test.
  if (isCatLetter(s, p, 'A') || is9or11(s, p)) return "N";
  if (verb(s, w)) return "V";
  // "E" needs verb(p) and either end(n) or a "N" next without ms "H".
  if (verb(s, p) && end(s, n)) return "E";
  if (verb(s, p) && has(s, n, "N") && !ms(s, n, "H")) return "E";
  if (has(s, n, "E") && ms(s, n, "A")) return "V";
  if (is(s, n, kLw2)) return "V";
  if (has(s, p, "V")) return keep(s, i);
  if (is(s, w, kLw30)) return "N";
  return "V";
}

const char* resolveClassFRE(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasAny(s, n, {"U", "UG", "C"})) return "R";
  if (has(s, n, "S")) return "R";
  if (isText(s, n, "P")) return "E";
  return "F";
}

const char* resolveClassNE(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "L")) return "N";
  // After a "V" word other than kLw56 or kLw57 the word is "N".
  if (!is(s, p, kLw56) && !is(s, p, kLw57) && has(s, p, "V")) return "N";
  if (isIn(s, p, {kLw58, kLw59, kLw60})) return "N";
  if (has(s, p, "J")) return "N";
  if (isIn(s, p, {kLw12, kLw14, kLw13, kLw9, kLw11})) return "N";
  // Reached with a p that is not in the lists above. If p has neither "A" nor "R" the word is "E".
  // An "A" word or one ending in kLw9 gives "N", and a "R" word ending otherwise gives "E".
  if (!has(s, p, "A") && !has(s, p, "R")) return "E";
  if (endsIn(s, p, kLw9)) return "N";
  if (has(s, p, "A")) return "N";
  return "E";
}

const char* resolveClassNVE(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (verb(s, w)) return "V";
  // "N" comes only after "U" or "UG", or after a "R" with ms "C"; every other case is "V".
  if (has(s, p, "U")) return "N";
  if (has(s, p, "UG")) return "N";
  if (!has(s, p, "R")) return "V";
  if (!ms(s, p, "C")) return "V";
  return "N";
}

const char* resolveClassRE(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, p, "V")) return "R";
  return "E";
}

const char* resolveClassVA(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // All three must hold, so kLw2 as p reads differently when it also carries "V".
  if (is(s, p, kLw2) && !has(s, p, "V") && is(s, n, kLw12)) return "V";
  if (isIn(s, p, kSetS6)) return "A";
  if (has(s, p, "F") && ms(s, p, "B")) return "A";
  // A "F" predecessor gives "A" when it has ms "B" or a chiLength of exactly 2.
  if (has(s, p, "F") && chiLength(s, p) == 2) return "A";
  if (verb(s, w)) return "V";
  if (is(s, p, kLw48)) return "V";
  if (is(s, n, kLw9) && has(s, n2, "N")) return "A";
  if (has(s, n, "N") && ms(s, n, "I")) return "A";
  // When n lacks "N", or has it without ms "C", the answer is the two-letter "AV" rather than a
  // single category.
  if (!has(s, n, "N")) return "AV";
  if (!ms(s, n, "C")) return "AV";
  return "V";
}

// Both give "G" for every sentence and position; the parameters are left unnamed because neither
// is read.
const char* resolveClassFG(CjSentence&, int) { return "G"; }
const char* resolveClassNFG(CjSentence&, int) { return "G"; }

const char* resolveClassVFRG(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "V")) return "F";
  if (is(s, n, kLw1)) return "F";
  if (verb(s, w)) return "V";
  if (has(s, n, "E") && ms(s, n, "A")) return "V";
  if (has(s, n, "R") && ms(s, n, "A")) return "V";
  // "G" comes only when n has "F" or "I" and none of the tests above matched.
  if (has(s, n, "F")) return "G";
  if (has(s, n, "I")) return "G";
  if (has(s, n, "N")) return "R";
  return "V";
}

const char* resolveClassFI(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasAny(s, n, {"F", "V", "DP"})) return "F";
  // A "F", "V" or "DP" next word wins over the "I" tests, which only then look at n's category and
  // ms/ss values.
  if (hasAny(s, n, {"N", "S", "U", "UG"})) return "I";
  if (has(s, n, "R") && (ms(s, n, "A") || ms(s, n, "C"))) return "I";
  if (has(s, n, "R") && ms(s, n, "B") && ss(s, n, "A")) return "I";
  return "F";
}

const char* resolveClassNVFI(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isCatLetter(s, p, 'A') || is9or11(s, p)) return "N";
  if (verb(s, w)) return "V";
  if (has(s, n, "V")) return "F";
  if (has(s, n, "R") && ms(s, n, "A")) return "F";
  // "V" needs both p and n to be kLw62; either one missing gives "N".
  if (!is(s, p, kLw62)) return "N";
  if (!is(s, n, kLw62)) return "N";
  return "V";
}

const char* resolveClassVFI(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "V")) return "F";
  // At the end or before "P", the word is "V" before attr(n) is asked.
  if (n == 0 || has(s, n, "P")) return "V";
  if (attr(s, n)) return "I";
  if (has(s, n, "F") || has(s, n, "G")) return "F";
  if (is(s, p, kLw63)) return "V";
  return "F";
}

const char* resolveClassFJ(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // 还是 after a pronoun is the adverb (我还是学生); after a noun or a verb in a question, the
  // conjunction of the choice (你喝茶还是喝咖啡？).
  if (is(s, w, kLw66) && has(s, p, "R")) return "F";
  // clauseAsks walks from w to the first "P" node, so 还是 reads "J" only when that node is the
  // question mark.
  if (is(s, w, kLw66) && hasAny(s, p, {"N", "V", "D"}) && clauseAsks(s, w)) return "J";
  // 可 opening a clause is the conjunction (他想去，可没有钱); inside it, the adverb (今天可冷了).
  if (is(s, w, kLw1011)) return lb(s, w) ? "J" : "F";
  // These tests apply to any word of this set that is not kLw66 caught above or kLw1011.
  if (lb(s, p) && rb(s, n)) return "J";
  if (has(s, p, "P") && is(s, w, kLw64)) return "J";
  if (!has(s, n, "V") && has(s, n, "A")) return "J";
  if (attr(s, n)) return "J";
  return "F";
}

const char* resolveClassNFJ(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, p, "P")) return "J";
  return "N";
}

// No neighbour is tested; keep alone decides.
const char* resolveClassFJR(CjSentence& s, int i) { return keep(s, i); }

const char* resolveClassFL(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (lb(s, w)) return "F";
  if (has(s, n, "V")) return "F";
  if (has(s, n, "F")) return "F";
  // "L" comes only when lb(w) fails and n has none of "V", "F" or "G".
  if (!has(s, n, "G")) return "L";
  return "F";
}

const char* resolveClassNF(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, n, kLw9)) return "N";
  if (is(s, n, kLw1)) return "F";
  // This sits between the tests on n, so an "A" predecessor outranks a "V" or "A" next word.
  if (letters(s, p, "A")) return "N";
  if (has(s, n, "V")) return "F";
  if (has(s, n, "A")) return "F";
  if (anur(s, n)) return "N";
  return "F";
}

const char* resolveClassNFRS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasU(s, p)) return "S";
  if (is(s, p, kLw53)) return "S";
  if (has(s, p, "R") && ms(s, p, "C") && anur(s, n)) return "S";
  // A "G" next word or one of the seven listed words gives "F" before the test for "N".
  if (has(s, n, "G") || isIn(s, n, {kLw66, kLw67, kLw45, kLw42, kLw41, kLw44, kLw68})) return "F";
  if (has(s, n, "N")) return "R";
  if (has(s, p, "S")) return "N";
  // "N" needs n to be kLw69 and n2 to have "N"; if either is missing keep decides.
  if (!is(s, n, kLw69)) return keep(s, i);
  if (!has(s, n2, "N")) return keep(s, i);
  return "N";
}

const char* resolveClassNVF(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isCatLetter(s, p, 'A') || is9or11(s, p)) return "N";
  if (has(s, p, "R") && ms(s, p, "C")) return "N";
  if (has(s, p, "R") && endsIn(s, p, kLw9)) return "N";
  if (has(s, n, "A")) return "N";
  if (hasAny(s, n, {"V", "G", "I", "DP"})) return "F";
  if (verb(s, w)) return "V";
  // keep decides unless p has "F" or "G" or n has "E". In those cases resolveClassVF chooses from
  // the start.
  if (!has(s, p, "F") && !has(s, p, "G") && !has(s, n, "E")) return keep(s, i);
  return resolveClassVF(s, i);
}

const char* resolveClassFR(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasAny(s, n, {"U", "UG", "C"})) return "R";
  if (is9or11(s, n)) return "R";
  if (has(s, n, "F") || has(s, n, "V")) return "F";
  if (has(s, n, "N")) return "R";
  if (has(s, n, "G")) return "R";
  // Words not matched above reach the "A" test only when end(n) holds; the rest go to keep.
  if (!end(s, n)) return keep(s, i);
  if (has(s, n, "A")) return "F";
  return "R";
}

const char* resolveClassFS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is9or11(s, n)) return "S";
  if (hasU(s, p)) return "S";
  if (isListedRWord(s, p) && has(s, n, "N")) return "S";
  if (isListedRWord(s, p) && has(s, n, "A")) return "S";
  if (is(s, w, kLw70) && is(s, n, kLw71)) return "S";
  // A word at the sentence start is "F" once the tests that need no predecessor have failed.
  if (p == 0) return "F";
  if (verb(s, n) || has(s, n, "G")) return "F";
  if (!has(s, p, "R")) return keep(s, i);
  if (!ms(s, p, "C")) return keep(s, i);
  return "F";
}

const char* resolveClassFU(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A hasU predecessor gives "U" unless it is kLw72, which then goes through the tests on n.
  if (hasU(s, p) && !is(s, p, kLw72)) return "U";
  if (has(s, n, "S")) return "U";
  if (has(s, n, "N")) return "U";
  if (has(s, n, "V")) return "F";
  if (has(s, n, "F")) return "F";
  if (!has(s, n, "G")) return keep(s, i);
  return "F";
}

// keep alone decides.
const char* resolveClassFY(CjSentence& s, int i) { return keep(s, i); }

const char* resolveClassIG(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "N") || has(s, n, "R")) return "I";
  return "G";
}

const char* resolveClassVIG(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "V")) return "G";
  if (verb(s, w)) return "V";
  if (has(s, n, "N")) return "I";
  // A next word with none of "V", "N" or "R", and no verb(w), leaves the choice to keep.
  if (!has(s, n, "R")) return keep(s, i);
  return "I";
}

const char* resolveClassGJ(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "N") || has(s, n, "R")) return "J";
  // Reached only when n has neither "N" nor "R". Then a "N" or "R" predecessor, or a "V" next
  // word, gives "G".
  if (has(s, p, "N") || has(s, p, "R") || has(s, n, "V")) return "G";
  if (has(s, p, "P")) return "J";
  return keep(s, i);
}

const char* resolveClassNG(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasAny(s, n, {"I", "F", "V"})) return "G";
  if (has(s, p, "S") || has(s, p, "U") || has(s, n, "UG")) return "N";
  if (isIn(s, p, {kLw74, kLw9, kLw11})) return "N";
  if ((has(s, p, "R") || has(s, p, "A")) && endsIn(s, p, kLw9)) return "N";
  if (prefA(s, p)) return "N";
  if (isIn(s, p, {kLw75, kLw76, kLw77})) return "N";
  // keep decides when p lacks "R" or has ms "C", and also when p has ms "E". So "G" needs a "R"
  // predecessor with neither.
  if (!has(s, p, "R") || ms(s, p, "C")) return keep(s, i);
  if (ms(s, p, "E")) return keep(s, i);
  return "G";
}

const char* resolveClassNVG(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "V")) return "G";
  if (has(s, n, "N")) return "V";
  if (anur(s, n)) return "V";
  if (verb(s, w)) return "V";
  if (is(s, p, kLw9)) return "N";
  if (rb(s, n) && (letters(s, p, "S") || letters(s, p, "A"))) return "N";
  if (rb(s, n) && has(s, p, "R") && ms(s, p, "C")) return "N";
  // Leftovers go to resolveClassVG, which looks at n only.
  return resolveClassVG(s, i);
}

const char* resolveClassVRG(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (verb(s, w)) return "V";
  if (has(s, n, "N")) return "G";
  if (has(s, n, "G")) return "R";
  if (has(s, n, "V")) return "R";
  if (!has(s, n, "F")) return "V";
  return "R";
}

const char* resolveClassVG(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasAny(s, n, {"V", "DP", "I"})) return "G";
  if (has(s, n, "F")) return "G";
  return "V";
}

const char* resolveClassIJ(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // "J" needs a "N" next word followed by end(n2); every other case is kept.
  if (has(s, n, "N") && end(s, n2)) return "J";
  return keep(s, i);
}

const char* resolveClassNVIJ(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (verb(s, w)) return "V";
  // Without verb(w) or a kLw13 next word, keep decides.
  if (is(s, n, kLw13)) return "V";
  return keep(s, i);
}

const char* resolveClassNI(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (attr(s, n)) return "I";
  if (is9or11(s, p)) return "N";
  // Any of the "A", "U" or "S" letters on p gives "N"; "R" does so only with ms "C".
  if (letters(s, p, "A") || letters(s, p, "U") || letters(s, p, "S")) return "N";
  if (letters(s, p, "R") && ms(s, p, "C")) return "N";
  if (rb(s, n)) return "N";
  return keep(s, i);
}

const char* resolveClassNVI(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (attr(s, n)) return "I";
  if (is9or11(s, p)) return "N";
  if (letters(s, p, "A")) return "N";
  if (has(s, p, "R") && ms(s, p, "C")) return "N";
  if (letters(s, p, "S") || letters(s, p, "C")) return "N";
  if (has(s, p, "R") && endsIn(s, p, kLw9)) return "N";
  if (verb(s, w)) return "V";
  if (rb(s, n)) return "N";
  if (is(s, n, kLw78)) return "N";
  // A next node whose text is "," gives "N"; every case past the tests above ends as "V".
  if (isText(s, n, ",")) return "N";
  return "V";
}

const char* resolveClassIS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasU(s, p)) return "S";
  if (has(s, p, "G")) return "I";
  // After any of the four listed words the answer is "I"; otherwise keep decides.
  if (isIn(s, p, {kLw79, kLw80, kLw81, kLw82})) return "I";
  return keep(s, i);
}

const char* resolveClassVI(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A kLw3-set word right after w decides "V" before any search is made.
  if (isIn(s, n, kSetV3)) return "V";
  const int verbal = nextVerbalPastPlace(s, n);
  // With no verbal node ahead, outside place phrases, the word is "V".
  if (verbal == 0) return "V";
  const std::string& before = wordOf(kLw84);
  const std::string& later = wordOf(kLw83);
  // Both listed words must be non-empty. An unlisted key gives an empty word, the test is skipped
  // and the answer stays "I".
  if (!before.empty() && isPrecededByWord(s, w, before) && !later.empty()) {
    const int after = findFollowingWord(s, w, later);
    // Example: w follows the kLw84 word, the kLw83 word comes later at node 7 and the verbal node
    // is 9 further down the chain. liesAfter(s, 9, 7) holds and the word is "V". With the verbal
    // node before node 7 it is "I".
    if (after != 0 && liesAfter(s, verbal, after)) return "V";
  }
  return "I";
}

const char* resolveClassNJ(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, p, kLw74)) return "N";
  if (letters(s, p, "A")) return "N";
  if (is9or11(s, p)) return "N";
  // kLw85 and kLw86 become "J" once the three predecessor tests fail.
  if (is(s, w, kLw85) || is(s, w, kLw86)) return "J";
  // Other words need lb(w), a "V" next word and a next word that is not a listed head word. If any
  // of these fails, keep decides.
  if (!lb(s, w)) return keep(s, i);
  if (!has(s, n, "V")) return keep(s, i);
  if (isListedHeadWord(s, n)) return keep(s, i);
  return "J";
}

const char* resolveClassRJ(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is9or11(s, n)) return "R";
  if (isText(s, n, "S")) return "R";
  // These two words become "J" before a "R", kLw88 or kLw66 next word. kLw54 instead stays "R"
  // under attr(n) or before kLw41.
  if ((is(s, w, kLw87) || is(s, w, kLw54)) && (has(s, n, "R") || is(s, n, kLw88) || is(s, n, kLw66))) return "J";
  if (is(s, w, kLw54) && attr(s, n)) return "R";
  if (is(s, w, kLw54) && is(s, n, kLw41)) return "R";
  if (hasAny(s, n, {"V", "G", "F"})) return "J";
  return keep(s, i);
}

const char* resolveClassVRJ(CjSentence& s, int i) { return keep(s, i); }

const char* resolveClassJS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasU(s, p)) return "S";
  // "S" after a non-U word needs p to be "R" with ms "C"; anything else is "J".
  if (!has(s, p, "R")) return "J";
  if (!ms(s, p, "C")) return "J";
  return "S";
}

const char* resolveClassNL(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, w, kLw89)) return "N";
  // kLw89 is always "N". Others are "L" after a "N" word and "N" after "U" or "UG", and keep
  // decides the rest.
  if (has(s, p, "N")) return "L";
  if (has(s, p, "U")) return "N";
  if (!has(s, p, "UG")) return keep(s, i);
  return "N";
}

const char* resolveClassRL(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // "L" after a "N" word and "R" before kLw9; every other case is kept.
  if (has(s, p, "N")) return "L";
  if (is(s, n, kLw9)) return "R";
  return keep(s, i);
}

const char* resolveClassSL(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasU(s, p)) return "S";
  if (has(s, p, "R") && ms(s, p, "C")) return "S";
  if (is(s, p, kLw54) || is(s, p, kLw55)) return "S";
  // Past the first three tests, any "V" predecessor gives "S" and the rest give "L".
  if (has(s, p, "V")) return "S";
  return "L";
}

const char* resolveClassVL(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, p, "F") || has(s, p, "G")) return "V";
  // The text of p is looked up in the shared word list, but only when n lacks "V".
  if (!has(s, n, "V") && isInSharedWordList(s, text(s, p))) return "V";
  if (has(s, p, "N") && (ms(s, p, "Z") || ms(s, p, "A"))) return "V";
  if (has(s, n, "V") && has(s, n2, "E")) return "L";
  if (is(s, n, kLw9)) return "L";
  // Needs p present, w having "V" but not cval "0", and p having "N".
  if (p != 0 && has(s, w, "V") && !cval(s, w, "0") && has(s, p, "N")) return "L";
  if (has(s, p, "N") && is(s, n, kLw91)) return "L";
  if (is(s, n, kLw92)) return "L";
  if (has(s, p, "N") && has(s, n, "V")) return "L";
  if (has(s, p, "V")) return "V";
  return keep(s, i);
}

const char* resolveClassNR(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "N")) return "R";
  return "N";
}

const char* resolveClassNS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A "R" predecessor with ms "C" gives "N" at the end or before "P" and "S" under attr(n). Any
  // other next word falls through to the later tests; the one at the same condition below gives
  // "S" if nothing between decides.
  if (has(s, p, "R") && ms(s, p, "C")) {
    if (n == 0) return "N";
    if (has(s, n, "P")) return "N";
    if (attr(s, n)) return "S";
  }
  if (hasU(s, p)) return "S";
  if (has(s, p, "V") && has(s, n, "V")) return "S";
  if (has(s, p, "R") && !ms(s, p, "C")) return "N";
  if (has(s, p, "N")) return "N";
  if (has(s, p, "P") && !is(s, w, kLw93)) return "N";
  if (has(s, n, "L")) return "N";
  if (is9or11(s, p)) return "N";
  if ((has(s, p, "R") || has(s, p, "A")) && endsIn(s, p, kLw9)) return "N";
  if (isIn(s, p, {kLw94, kLw95, kLw96})) return "S";
  if (n == 0 || has(s, n, "P")) return "N";
  if (has(s, p, "S")) return "N";
  if (has(s, p, "R") && ms(s, p, "C")) return "S";
  if (is(s, p, kLw54) && is(s, w, kLw104)) return "S";
  return "N";
}

const char* resolveClassNUS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasU(s, p)) return "U";
  if (has(s, n, "S")) return "U";
  if (hasU(s, n) && has(s, n2, "S")) return "U";
  // "S" needs n to have "N" together with ms "B" and ss "B".
  if (has(s, n, "N") && ms(s, n, "B") && ss(s, n, "B")) return "S";
  if (has(s, p, "R") && ms(s, p, "S")) return "S";
  if (has(s, p, "R") && ms(s, p, "E")) return "N";
  if (is(s, p, kLw9) && has(s, w, "N") && ms(s, w, "A")) return "N";
  // Without a "R" or "N" predecessor keep decides. With one, a kLw9 next word gives "N".
  if (!has(s, p, "R") && !has(s, p, "N")) return keep(s, i);
  if (is(s, n, kLw9)) return "N";
  return keep(s, i);
}

const char* resolveClassNVS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Only at the sentence start can a "R" next word with ms "A" make the word "V" ahead of every
  // other test.
  if (p == 0 && has(s, n, "R") && ms(s, n, "A")) return "V";
  if (verb(s, w)) return "V";
  if (has(s, p, "U")) return "S";
  if (has(s, p, "UG")) return "S";
  if (is(s, p, kLw53)) return "S";
  if (is(s, p, kLw54)) return "S";
  if ((is(s, w, kLw105) || is(s, w, kLw107)) && is(s, n, kLw106)) return "V";
  if (is(s, n, kLw108)) return "V";
  // kLw100 is "V" before ":" or kLw109, unless p is is9or11.
  if (!is9or11(s, p) && is(s, w, kLw100) && (isText(s, n, ":") || is(s, n, kLw109))) return "V";
  if (has(s, p, "R") && ms(s, p, "A")) return "V";
  if (has(s, p, "R") && ms(s, p, "C") && has(s, n, "N")) return "S";
  if (has(s, p, "N") && has(s, n, "P")) return "N";
  if (has(s, p, "R") && ms(s, p, "C")) return "S";
  if (has(s, p, "V") && has(s, n, "N")) return "V";
  if (is(s, p, kLw110)) return "V";
  // Leftovers go to resolveClassNV.
  return resolveClassNV(s, i);
}

const char* resolveClassNU(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "S")) return "U";
  return "N";
}

const char* resolveClassVO(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (verb(s, w)) return "V";
  if (is(s, n, kLw12)) return "V";
  // kLw111 on either side gives "O" once verb(w) and a kLw12 next word have been ruled out.
  if (is(s, p, kLw111)) return "O";
  if (is(s, n, kLw111)) return "O";
  return keep(s, i);
}

const char* resolveClassUS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "S")) return "U";
  if (hasU(s, p)) return "S";
  if (has(s, p, "R") && ms(s, p, "C")) return "S";
  if (has(s, n, "N")) return "U";
  return keep(s, i);
}

const char* resolveClassVS(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // For w being kLw112 the choice ends inside this block. It is "V" unless p is "U", kLw53, kLw54
  // or "V", and then "S" only when n is kLw113, kLw114 or kLw115.
  if (is(s, w, kLw112)) {
    if (!has(s, p, "U") && !is(s, p, kLw53) && !is(s, p, kLw54) && !has(s, p, "V")) return "V";
    if (isIn(s, n, {kLw113, kLw114, kLw115})) return "S";
    return "V";
  }
  if (isInSharedWordList(s, text(s, p))) return "V";
  if (has(s, p, "R") && ms(s, p, "B")) return "V";
  if (has(s, p, "G")) return "V";
  if (verb(s, w)) return "V";
  if (is(s, p, kLw48) && (isIn(s, n, {kLw116, kLw117, kLw118}) || has(s, n, "U"))) return "S";
  if (hasU(s, p)) return "S";
  // who(p, "E") or who(p, "G") turns a "R" predecessor with ms "C" from "S" into "V".
  if (has(s, p, "R") && ms(s, p, "C") && !who(s, p, "E") && !who(s, p, "G")) return "S";
  if (has(s, p, "R") && ms(s, p, "C")) return "V";
  if (has(s, p, "N")) return "V";
  if (has(s, p, "R") && !contains(s, p, kLw9)) return "V";
  // A kLw12 predecessor gives "S" only when anur(n) also holds.
  if (is(s, p, kLw12) && anur(s, n)) return "S";
  if (is(s, p, kLw119)) return "S";
  if (has(s, p, "R") && !ms(s, p, "C")) return "V";
  return "V";
}

const char* resolveClassVU(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (verb(s, w)) return "V";
  if (has(s, n, "S")) return "U";
  return "V";
}

const char* resolveClassNJL(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The only test is noun(w): if it holds the word is "N", otherwise "L".
  if (noun(s, w)) return "N";
  return "L";
}

const char* resolveClassAU(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, p, kSetS6)) return "A";
  if (prefA(s, w)) return "A";
  // A "N" next word or anur(n) gives "U", unless kSetS6 or prefA(w) has already given "A".
  if (has(s, n, "N")) return "U";
  if (anur(s, n)) return "U";
  return "A";
}

const char* resolveClassNJC(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (noun(s, w)) return "N";
  if (has(s, n, "N")) return "C";
  // Differs from resolveClassNC only here: with no "N" next and no attr(n), this gives "J" where
  // resolveClassNC gives "N".
  if (!attr(s, n)) return "J";
  return "C";
}

const char* resolveClassNC(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (noun(s, w)) return "N";
  if (has(s, n, "N")) return "C";
  if (!attr(s, n)) return "N";
  return "C";
}

const char* resolveClassFC(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is9or11(s, n)) return "C";
  if (is(s, n, kLw1)) return "F";
  if (hasAny(s, n, {"R", "V", "A"})) return "F";
  if (has(s, n, "N")) return "C";
  return "F";
}

const char* resolveClassJV(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // verbAfter returns a node index, and any non-zero index counts as true here.
  if (verbAfter(s, w)) return "J";
  return "V";
}

const char* resolveClassVSI(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A kSetQ4 predecessor gives "S" before any other test.
  if (isIn(s, p, kSetQ4)) return "S";
  if (hasU(s, p)) return "S";
  if (has(s, p, "R") && ms(s, p, "B")) return "V";
  if (has(s, p, "R") && ms(s, p, "C") && !who(s, p, "E") && !who(s, p, "G")) return "S";
  if (has(s, p, "R") && ms(s, p, "C")) return "V";
  if (has(s, p, "N")) return "V";
  if (has(s, p, "R") && !contains(s, p, kLw9)) return "V";
  if (has(s, p, "G")) return "V";
  if (verb(s, w)) return "V";
  if (is(s, p, kLw12) && anur(s, n)) return "S";
  if (is(s, p, kLw119)) return "S";
  if (has(s, p, "R") && !ms(s, p, "C")) return "V";
  return "V";
}

const char* resolveClassVH(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is9or11(s, p)) return "H";
  // A "R" or "A" predecessor ending in kLw9 gives "H", as does is9or11(p).
  if ((has(s, p, "R") || has(s, p, "A")) && endsIn(s, p, kLw9)) return "H";
  if (is(s, n, kLw9)) return "H";
  if (is(s, n, kLw122)) return "H";
  if (is(s, p, kLw65)) return "H";
  if (has(s, p, "G")) return "V";
  return "V";
}

const char* resolveClassRV(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Only for w being kLw123 is the next node looked at: "N" before a "V", "I", "G" or "F" word,
  // "V" otherwise. Every other word is "R".
  if (is(s, w, kLw123)) return hasAny(s, n, {"V", "I", "G", "F"}) ? "N" : "V";
  return "R";
}

const char* resolveClassIJV(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // At the sentence start, or after a "V" word, the answer is "I".
  if (p == 0 || has(s, p, "V")) return "I";
  if (has(s, p, "F") || has(s, p, "G") || is(s, p, kLw1)) return "I";
  if (is(s, n, kLw12)) return "V";
  // 老师与学生都来了: a noun or pronoun and lw68 after the word join two subjects.
  if ((has(s, n, "N") || has(s, n, "R")) && is(s, n2, kLw68)) return "J";
  // Each follower key's word is looked for anywhere after w. A key with no listed word gives an
  // empty string and is skipped; the first word found gives "I".
  for (const ListedKey& key : kIjvFollowers) {
    const std::string& word = wordOf(key);
    if (!word.empty() && findFollowingWord(s, w, word)) return "I";
  }
  // v is the node index of the verb after w; 0 means there is none, and then the word is "J".
  const int v = verbAfter(s, w);
  if (v == 0) return "J";
  // Any one of these seven ms letters on the verb node gives "J". Example: ms(s, v, "C") holding
  // returns "J" without checking the rest.
  for (const char* c : {"B", "C", "I", "O", "K", "E", "J"}) {
    if (ms(s, v, c)) return "J";
  }
  // With none of the seven letters, kLw224 is "V" and any other word is "I".
  if (is(s, w, kLw224)) return "V";
  return "I";
}

const char* resolveClassNVJ(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // After any of the five listed words the word is "N"; otherwise it is "V".
  if (isIn(s, p, {kLw74, kLw53, kLw54, kLw127, kLw128})) return "N";
  if (has(s, p, "G")) return "V";
  if (verb(s, w)) return "V";
  return "V";
}

const char* resolveClassGR(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "V")) return "G";
  return "R";
}

const char* resolveClassLJN(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A kSetQ4 predecessor gives "N" even before a "V" word, which would otherwise give "J".
  if (isIn(s, p, kSetQ4)) return "N";
  if (has(s, n, "V")) return "J";
  return "N";
}

const char* resolveClassVFJ(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, n, "V")) return "F";
  // "F" comes before a "V" word, before a "N" word with ms "A", or when any verb follows w. Only a
  // word with none of these is "V".
  if (has(s, n, "N") && ms(s, n, "A")) return "F";
  if (verbAfter(s, w)) return "F";
  return "V";
}

}  // namespace cj
