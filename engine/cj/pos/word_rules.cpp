// Word rules: words with a category rule of their own.
#include "engine/cj/analysis/predicate_marks.h"
#include "engine/cj/analysis/verb_continuation.h"
#include "engine/cj/analysis/word_combination.h"
#include "engine/cj/pos/pos_rules.h"
#include "engine/cj/pos/pos_words.h"

namespace cj {

using namespace pos;
using namespace pos::keys;

// Holds one category rule per listed word: each rule looks at node i and its neighbours and
// returns a category string, which resolveByWord writes back. Most rules open with CJ_NEIGHBOURS,
// which binds w to i, p and p2 to the two nodes before it, and n, n2 and n3 to the three after it;
// 0 stands for no node, and the bindings are [[maybe_unused]] because each rule reads only some of
// them. Inside a rule the checks run top to bottom, and the first that holds decides. A rule may
// return several letters ("IV", "AN", "VGNA") to leave the choice open, or hand over to keep,
// resolveClassVF or resolveClassIJV. Some rules also write other nodes: 个 and 人 set their
// neighbours' categories, and 在 resolves its next word first.
#define CJ_NEIGHBOURS                                                                                 \
  [[maybe_unused]] const int w = i, p = prevNode(s, w), n = nextNode(s, w), n2 = nextNode(s, n),  \
                             n3 = nextNode(s, n2), p2 = prevNode(s, p)

namespace {

// The mark that sets listed items apart (苹果、香蕉).
constinit ListedKey kEnumerationSeparator{"textChecks.enumerationSeparator"};

// The listed word occurs somewhere after node k.
bool follows(const CjSentence& s, int k, const ListedKey& key) {
  const std::string& word = wordOf(key);
  // A key with no word makes follows false without any search.
  return !word.empty() && findFollowingWord(s, k, word) != 0;
}
// The listed word occurs somewhere before node k.
bool precedes(const CjSentence& s, int k, const ListedKey& key) {
  const std::string& word = wordOf(key);
  // As in follows, a key with no word gives false.
  return !word.empty() && isPrecededByWord(s, k, word) != 0;
}
// The index check runs first, so chiLength is never asked about an index that is not a node.
bool fourBytes(const CjSentence& s, int k) { return isNodeIndex(s, k) && chiLength(s, k) == 4; }
// dateLike needs both the D mark from ms and a chiLength of exactly 4.
bool dateLike(const CjSentence& s, int k) { return ms(s, k, "D") && fourBytes(s, k); }

// Shared by resolveWord10 and resolveWord34: a next word from this list makes either word "N".
constexpr KeyList kMeasureFollowers = {kLw208, kLw209, kLw210, kLw211, kLw212, kLw213, kLw214, kLw204, kLw203};
// resolveWord21 returns "I" as soon as any of these occurs anywhere after the word.
constexpr KeyList kWord21Followers = {kLw90, kLw191, kLw201, kLw202, kLw203, kLw204, kLw205, kLw206};

}  // namespace

// 当 (posClass.lw1037)
const char* resolveWord01(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The checks on the previous node run first, so a previous node passing is9or11 gives "N" even
  // when a verb follows.
  if (is9or11(s, p) || letters(s, p, "A")) return "N";
  if (is(s, n, kLw9)) return "N";
  if (isIn(s, n, {kLw13, kLw178, kLw106})) return "V";
  // Any of the three listed words anywhere later in the sentence gives "I", ahead of the tests on
  // n's own categories.
  if (follows(s, w, kLw64) || follows(s, w, kLw179) || follows(s, w, kLw180)) return "I";
  if (has(s, n, "R")) return "I";
  if (has(s, n, "V")) return "F";
  if (letters(s, p, "F") || letters(s, p, "G")) return "V";
  if (has(s, n, "N") && ms(s, n, "Z")) return "I";
  return "N";
}

// 下 (posClass.lw158)
const char* resolveWord02(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, n, kLw12)) return "V";
  if (lb(s, w)) return "N";
  return "L";
}

// 要 (posClass.lw1038)
const char* resolveWord03(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Every check down to the last gives "V" or "N".
  if (has(s, p, "R") && ms(s, p, "A")) return "V";
  if (has(s, p, "N") && ms(s, p, "Z")) return "V";
  if (has(s, n, "N") && ms(s, n, "P")) return "V";
  if (has(s, n, "N") && has(s, n2, "N") && ms(s, n2, "P")) return "V";
  if (has(s, n, "N") && is(s, n2, kLw9) && has(s, n3, "N") && ms(s, n3, "P")) return "V";
  // A next node in either list gives "N" before the p and n tests that would give "V".
  if (inListOf(s, n, kLw325)) return "N";
  if (inListOf(s, n, kLw326)) return "N";
  if (has(s, p, "F") || has(s, p, "G") || is(s, n, kLw14)) return "V";
  if (is(s, n, kLw12) || is(s, n, kLw13)) return "V";
  // "J" is reached only when a verb follows the word (verbAfter is nonzero) and lb holds for the
  // word.
  if (!verbAfter(s, n)) return "V";
  if (!lb(s, w)) return "V";
  return "J";
}

// 等 (posClass.lw1039)
const char* resolveWord04(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // After the last of listed nouns (苹果、香蕉等水果) the word closes the list: the auxiliary.
  if (has(s, w, "D") && has(s, p, "N") && is(s, p2, kEnumerationSeparator)) return "D";
  // These next words, or a noun followed by one of three listed words, give "V" before any clause
  // scan.
  if (isIn(s, n, {kLw12, kLw169, kLw14, kLw2, kLw13, kLw9})) return "V";
  if (has(s, n, "N") && isIn(s, n2, {kLw170, kLw171, kLw172})) return "V";
  // When no node follows n, there is no clause to scan: "V".
  if (n2 == 0) return "V";
  // After its subject (我等他的时候) the word is the verb "wait".
  if (has(s, p, "R") || has(s, p, "N")) return "V";
  // A closing word makes it "until, when" only after a clause with its verb (等他来的时候),
  // not after the bare object (等你的时候).
  bool verb = has(s, n, "V");
  // The scan starts at n2 and is capped at kMaxNodes steps. verb starts from n and is updated only
  // after each node's checks, so a closing word counts only when n or an earlier scanned node had
  // V; a node with V does not license itself. An S or C node with the C mark, or any A node, gives
  // "I" regardless.
  for (int k = n2, steps = 0; k != 0 && steps < kMaxNodes; k = nextNode(s, k), ++steps) {
    if ((has(s, k, "S") || has(s, k, "C")) && ms(s, k, "C")) return "I";
    if (has(s, k, "A")) return "I";
    if (verb && isIn(s, k, {kLw173, kLw174, kLw175, kLw91, kLw176, kLw92, kLw177})) return "I";
    verb = verb || has(s, k, "V");
  }
  return "V";
}

// 应该 (posClass.lw1040)
const char* resolveWord05(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // v is the first verb after the word. When there is none (0), the result is "V" at once.
  const int v = verbAfter(s, w);
  if (v == 0) return "V";
  if (is(s, n, kLw12)) return "V";
  if (!lb(s, w)) return "F";
  // kLw12 anywhere after that verb gives "F"; only otherwise, with lb holding, is the result "G".
  if (follows(s, v, kLw12)) return "F";
  return "G";
}

// 像, 怎么样, 怎样 (posClass.lw91, posClass.lw1041, posClass.lw1042)
const char* resolveWord06(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The first search ties w to the verb word before it, and a hit there gives "V" before anything
  // else. The second search ties n to the first verb after w and gives "R". With no verb after w,
  // the result is "V".
  if (findPrecedingListedNode(s, prevVerbWord(s, w), w)) return "V";
  const int v = verbAfter(s, w);
  if (v == 0) return "V";
  if (findPrecedingListedNode(s, n, v)) return "R";
  return "V";
}

// 到 (posClass.lw1043)
const char* resolveWord07(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // n4 and n5 widen the window, so the patterns below can reach a date up to five nodes ahead.
  const int n4 = nextNode(s, n3), n5 = nextNode(s, n4);
  if (isIn(s, n, {kLw181, kLw182, kLw183, kLw184, kLw185})) return "V";
  // Each pattern ends on a dateLike node: directly after the word; after a node with R, A or N;
  // after such a node and kLw9; or after U, S and kLw9, optionally preceded by kLw47.
  if (dateLike(s, n)) return "I";
  const bool nominal = hasAny(s, n, {"R", "A", "N"});
  if (nominal && dateLike(s, n2)) return "I";
  if (nominal && is(s, n2, kLw9) && dateLike(s, n3)) return "I";
  if (has(s, n, "U") && has(s, n2, "S") && is(s, n3, kLw9) && dateLike(s, n4)) return "I";
  if (is(s, n, kLw47) && has(s, n2, "U") && has(s, n3, "S") && is(s, n4, kLw9) && dateLike(s, n5)) return "I";
  if (verb(s, w)) return "V";
  // With no date pattern and no verb reading, both "I" and "V" stay open.
  return "IV";
}

// 如 (posClass.lw1044)
const char* resolveWord08(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The test looks at the sentence's last top node, stepping back once when that node has P, so a
  // trailing P node does not hide the final two words.
  int last = s.lastTop;
  if (has(s, last, "P")) last = prevNode(s, last);
  if (is(s, last, kLw186) && is(s, prevNode(s, last), kLw9)) return "J";
  // Any verb after the word gives "J" before the listed-word searches for "F" run.
  if (verbAfter(s, w)) return "J";
  if (follows(s, w, kLw187)) return "F";
  if (follows(s, w, kLw188)) return "F";
  if (isText(s, n, ":") || is(s, n, kLw109)) return "F";
  if (is(s, n, kLw78)) return "F";
  return "I";
}

// 丰富 (posClass.lw1045)
const char* resolveWord09(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, n, kLw9)) return "A";
  if (is(s, p, kLw9)) return "A";
  if (isText(s, n, "R")) return "V";
  // After the kLw9 checks, a next node without N, or an N with the Z mark, gives "V". A plain noun
  // next gives "A".
  if (!has(s, n, "N")) return "V";
  if (ms(s, n, "Z")) return "V";
  return "A";
}

// 有点, 一点, 有些 (nodePredicates.lw6, posClass.lw1046, posClass.lw1047)
const char* resolveWord10(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A previous node for which hasU holds gives "N" ahead of every other check.
  if (hasU(s, p)) return "N";
  if (is(s, n, kLw11) && has(s, n2, "UG")) return "U";
  if (has(s, n, "A") || has(s, n, "V")) return "F";
  if (is(s, p, kLw9) || has(s, p, "A")) return "N";
  if (is(s, n, kLw9)) return "A";
  if (n == 0 || has(s, n, "P")) return "N";
  // Listed previous words, or a measure follower next, give "N". Only after that do kLw68 before
  // the word ("F") and an S after it ("U") decide.
  if (isIn(s, p, {kLw90, kLw101, kLw52, kLw204, kLw207, kLw14, kLw51, kLw139}) || isIn(s, n, kMeasureFollowers)) return "N";
  if (is(s, p, kLw68)) return "F";
  if (has(s, n, "S")) return "U";
  return "F";
}

// 根据, 依据 (posClass.lw1048, posClass.lw1049)
const char* resolveWord11(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Listed previous words or kLw9 next give "A", and kLw9 before gives "N". A noun or R next gives
  // "I". Otherwise the result is "V", unless a verb follows later, which gives "I".
  if (isIn(s, p, {kLw5, kLw7, kLw8, kLw6, kLw166})) return "A";
  if (is(s, n, kLw9)) return "A";
  if (is(s, p, kLw9)) return "N";
  if (has(s, n, "N") || has(s, n, "R")) return "I";
  if (n == 0 || has(s, n, "P")) return "V";
  if (!verbAfter(s, w)) return "V";
  return "I";
}

// 不过 (posClass.lw1050)
const char* resolveWord12(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A V next gives "F", and the clause end (no next node, or a P node) gives "J". Otherwise "J"
  // needs a verb later in the sentence, else "V".
  if (has(s, n, "V")) return "F";
  if (n == 0) return "J";
  if (has(s, n, "P")) return "J";
  if (!verbAfter(s, w)) return "V";
  return "J";
}

// 起 (posClass.lw230)
const char* resolveWord13(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The sentence's first top node is always "I". Elsewhere the result is "V" only when the
  // previous node lacks V and no verb follows.
  if (w == s.firstTop) return "I";
  if (!has(s, p, "V") && !verbAfter(s, w)) return "V";
  return "I";
}

// 一定 (posClass.lw1051)
const char* resolveWord14(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, n, kLw12)) return "V";
  // A V next gives "F" unless it is one of four listed words, which fall through to the later
  // checks.
  if (has(s, n, "V") && !isIn(s, n, {kLw43, kLw42, kLw45, kLw41})) return "F";
  if (has(s, n, "G") && !isText(s, n, "F")) return "F";
  if (has(s, n, "I")) return verbAfter(s, w) ? "F" : "V";
  if (is9or11(s, p)) return "N";
  if ((has(s, p, "R") || has(s, p, "A")) && endsIn(s, p, kLw9)) return "N";
  if (has(s, p, "C")) return "N";
  // The sentence start or a U before gives "N"; anything left is "V".
  if (p == 0 || has(s, p, "U")) return "N";
  return "V";
}

// 以 (posClass.lw1053)
const char* resolveWord15(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // F, V or G on the next node is the only context giving "J".
  if (hasAny(s, n, {"F", "V", "G"})) return "J";
  return "I";
}

// 去, 起来 (posClass.lw1032, posClass.lw1056)
const char* resolveWord16(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // p3 and p4 reach four nodes back, so kLw188 anywhere in that window gives "E".
  const int p3 = prevNode(s, p2), p4 = prevNode(s, p3);
  // The sentence start or a P before gives "V". With nothing before p, a previous R or non-noun
  // gives "V", while a plain noun goes on.
  if (p == 0 || has(s, p, "P")) return "V";
  if (p2 == 0 && (has(s, p, "R") || !has(s, p, "N"))) return "V";
  if (has(s, p, "N") && has(s, p2, "N")) return "E";
  if (n == 0 || has(s, n, "P")) return "E";
  if (hasAny(s, n, {"V", "DP", "A", "U", "UG"})) return "E";
  if (is(s, n, kLw225)) return "E";
  if (is(s, p2, kLw188) || is(s, p3, kLw188) || is(s, p4, kLw188)) return "E";
  // The letters of p, and then verb on the word, pick "V" only after every "E" pattern has failed.
  if (hasAny(s, p, {"I", "F", "G", "E", "L", "R", "O", "H"})) return "V";
  if (verb(s, w)) return "V";
  if (hasU(s, p)) return "N";
  return "E";
}

// 对 (posClass.lw1057)
const char* resolveWord17(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A previous node for which hasU holds gives "S" before anything else.
  if (hasU(s, p)) return "S";
  if (anur(s, n)) return "I";
  if (has(s, n, "R")) return "I";
  if (verb(s, w)) return "V";
  if (has(s, n, "N") && !ms(s, n, "D") && !ms(s, n, "H") && !ms(s, n, "I") && !ms(s, n, "J") &&
      !prop(s, n, "A") && !prop(s, n, "B") && !prop(s, n, "C") && !prop(s, n, "E") && isIn(s, p, kSetQ4))
    return "S";
  // From here the checks give "A", and "I" remains only when the next node has none of the tested
  // features.
  if (has(s, p, "F")) return "A";
  if (has(s, p, "R") && ms(s, p, "A")) return "A";
  if (is(s, n, kLw9)) return "A";
  if (has(s, n, "E")) return "A";
  if (has(s, n, "O")) return "A";
  // A preposition needs its object: at the clause end the word is the adjective (说得对).
  if (n == 0 || has(s, n, "P")) return "A";
  return "I";
}

// 一般 (posClass.lw1058)
const char* resolveWord18(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // verb on the word wins first. After that, F or G before the word, or E after it, hands the
  // choice to resolveClassVF instead of returning a fixed letter.
  if (verb(s, w)) return "V";
  if (has(s, p, "F") || has(s, p, "G")) return resolveClassVF(s, i);
  if (is(s, p, kLw9)) return "N";
  if (has(s, n, "E")) return resolveClassVF(s, i);
  if (has(s, p, "U")) return "F";
  if (has(s, p, "UG")) return "F";
  // p != 0 guards this check, which reads the word's own U and an S or N before it. The next check
  // reads U after the word and the word's own S reading.
  if (p != 0 && hasU(s, w) && (has(s, p, "S") || has(s, p, "N"))) return "F";
  if (hasU(s, n) && has(s, w, "S") && has(s, p, "N")) return "F";
  return keep(s, i);
}

// 满 (posClass.lw1059)
const char* resolveWord19(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Only a noun with the B mark and an A or F ss value gives "A"; every other context gives "V".
  if (has(s, n, "N") && ms(s, n, "B") && (ss(s, n, "A") || ss(s, n, "F"))) return "A";
  return "V";
}

// 再 (posClass.lw149)
const char* resolveWord20(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Next-node tests (anur or R) give "I" before the previous node is looked at.
  if (anur(s, n) || has(s, n, "R")) return "I";
  if (hasAny(s, p, {"F", "G", "N"})) return "F";
  if (!endsIn(s, p, kLw9) && has(s, p, "R") && ms(s, p, "A")) return "F";
  if (has(s, n, "V")) return "F";
  if (verb(s, n)) return "F";
  if (is(s, p, kLw9)) return "N";
  // An A next followed by a node passing rb gives "N"; otherwise keep decides.
  if (has(s, n, "A") && rb(s, n2)) return "N";
  return keep(s, i);
}

// 后 (posClass.lw1060)
const char* resolveWord21(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Listed next words give "V", a V or F next gives "G", and a DP next gives "I".
  if (isIn(s, n, {kLw14, kLw12, kLw13, kLw2})) return "V";
  if (has(s, n, "V") || has(s, n, "F")) return "G";
  if (has(s, n, "DP")) return "I";
  for (const ListedKey& key : kWord21Followers) {
    if (follows(s, w, key)) return "I";
  }
  // When p is not kLw9 and anur holds for n, a verb anywhere after the word gives "I", and none
  // gives "V".
  if (!is(s, p, kLw9) && anur(s, n)) return verbAfter(s, w) == 0 ? "V" : "I";
  // If p is none of kLw9, kLw74 and kLw12, the result is "V" only with kLw9 next. Past this check,
  // p is one of those three.
  if (!isIn(s, p, {kLw9, kLw74, kLw12})) return is(s, n, kLw9) ? "V" : "I";
  if (precedes(s, p, kLw106)) return "N";
  if (is(s, n, kLw9)) return "V";
  return "I";
}

// 一致 (posClass.lw1061)
const char* resolveWord22(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The clause end gives "A", an A or V next gives "F", and anything else gives "V".
  if (n == 0 || has(s, n, "P")) return "A";
  if (has(s, n, "A")) return "F";
  if (has(s, n, "V")) return "F";
  return "V";
}

// 过 (posClass.lw14)
const char* resolveWord23(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A V before whose cval "0" fails gives "E", kLw9 before gives "N", and everything else gives
  // "V".
  if (has(s, p, "V") && !cval(s, p, "0")) return "E";
  if (is(s, p, kLw9)) return "N";
  return "V";
}

// 还 (posClass.lw1062)
const char* resolveWord24(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // This kLw12 check needs no V before the word, so after a verb the word falls through to the
  // later tests.
  if (!has(s, p, "V") && is(s, n, kLw12)) return "V";
  // Before 在 the adverb "still" (还在学习, 还在家); other prepositions, 着 and 过 follow the verb.
  if (is(s, n, kLw90)) return "F";
  if (isIn(s, n, {kLw14, kLw13}) || has(s, n, "I") || has(s, n, "L")) return "V";
  // Before an adjective the word is the adverb (还早), before an object the verb (还我钱).
  if (anur(s, n) && !has(s, n, "A")) return "V";
  return "F";
}

// 白 (posClass.lw235)
const char* resolveWord25(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Only a next word in kSetV3 gives "V".
  if (isIn(s, n, kSetV3)) return "V";
  return "F";
}

// 支持 (posClass.lw1063)
const char* resolveWord26(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The previous node decides alone. is9or11 gives "N"; a p with neither R nor A gives "V"; an R
  // or A ending in kLw9 gives "N"; any other R or A gives "V".
  if (is9or11(s, p)) return "N";
  if (!has(s, p, "R") && !has(s, p, "A")) return "V";
  if (endsIn(s, p, kLw9)) return "N";
  return "V";
}

// 家 (posClass.lw1064)
const char* resolveWord27(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // After a demonstrative or a numeral and before its noun the word counts (这家超市, 三家公司);
  // 一家人 is a family.
  if (has(s, w, "S") && has(s, n, "N") &&
      (isIn(s, p, {kLw53, kLw54, kLw120, kLw121, kLw167}) || (hasU(s, p) && !ms(s, n, "H"))))
    return "S";
  // Without the S reading, or without a noun next, the word is "N" wherever it stands.
  return "N";
}

// 打扮 (posClass.lw1065)
const char* resolveWord28(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Only kLw91 before the word makes it "N".
  if (is(s, p, kLw91)) return "N";
  return "V";
}

// 笑 (posClass.lw1066)
const char* resolveWord29(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A V before with cval "1" gives "N", ahead of the kSetV3 test.
  if (has(s, p, "V") && cval(s, p, "1")) return "N";
  if (isIn(s, n, kSetV3)) return "V";
  return "N";
}

// 加上 (posClass.lw1067)
const char* resolveWord30(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Without a verb reading, the result is "J" unless an R or N follows. With one, end holding at
  // n2 gives "V".
  if (verb(s, w)) return "V";
  if (!has(s, n, "R") && !has(s, n, "N")) return "J";
  if (end(s, n2)) return "V";
  return "J";
}

// 阵 (posClass.lw1068)
const char* resolveWord31(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A word before that passes hasU or is in kSetQ4 gives "S" before the next-word checks. With
  // nothing matched, the result is again "S".
  if (hasU(s, p) || isIn(s, p, kSetQ4)) return "S";
  if (has(s, n, "V")) return "E";
  if (is(s, n, kLw9)) return "N";
  return "S";
}

// 计划, 梦 (posClass.lw1069, posClass.lw1070)
const char* resolveWord32(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A V before or kLw9 after gives "N". kLw12 after gives "V" unless end holds at n2. The final
  // "V" needs a G before the word.
  if (has(s, p, "V") || is(s, n, kLw9)) return "N";
  if (is(s, n, kLw12) && !end(s, n2)) return "V";
  if (has(s, p, "R") && ms(s, p, "A") && !has(s, n2, "V")) return "V";
  if (!has(s, p, "G")) return "N";
  return "V";
}

// 点 (posClass.lw101)
const char* resolveWord33(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (verb(s, w)) return "V";
  // The first "S" case needs a node before the word, the word's own R reading with the C mark, and
  // hasU holding for p.
  if (p != 0 && has(s, w, "R") && ms(s, w, "C") && hasU(s, p)) return "S";
  if (has(s, p, "R") && ms(s, p, "C")) return "N";
  if (hasU(s, p) && is(s, n, kLw193)) return "N";
  if (hasU(s, p) && hasAny(s, n, {"I", "R", "V", "F", "G"})) return "N";
  if (is(s, n, kLw194) && has(s, n, "N")) return "S";
  if (isIn(s, n, {kLw195, kLw196, kLw197, kLw198})) return "S";
  // A V before gives "S"; every other case goes to keep.
  if (has(s, p, "V")) return "S";
  return keep(s, i);
}

// 所有 (posClass.lw52)
const char* resolveWord34(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // After kLw226 the rule returns inside this block, so the "F" and property checks below never
  // apply there.
  if (is(s, p, kLw226)) {
    if (isIn(s, n, kMeasureFollowers)) return "N";
    if (has(s, n, "N") && ms(s, n, "D")) return "C";
    if (isIn(s, n, {kLw227, kLw228})) return "C";
    return "N";
  }
  if (isIn(s, p, {kLw90, kLw51, kLw139}) || isIn(s, n, kMeasureFollowers)) return "N";
  if (has(s, n, "N") && ms(s, n, "D")) return "C";
  if (isIn(s, n, {kLw227, kLw228})) return "C";
  if (isIn(s, n, {kLw64, kLw179, kLw68})) return "F";
  // A noun next without the A mark and without the A, B or C properties gives "A", unless it has
  // the E property, which gives "N".
  if (!has(s, n, "N") || ms(s, n, "A") || prop(s, n, "A") || prop(s, n, "B") || prop(s, n, "C")) return "N";
  if (!prop(s, n, "E")) return "A";
  return "N";
}

// 没 (posClass.lw153)
const char* resolveWord35(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // kSetV3 next, or a listed word before, gives "V" ahead of the "F" test on the next node's
  // categories.
  if (isIn(s, n, kSetV3) || isIn(s, p, {kLw90, kLw68, kLw28, kLw199, kLw92, kLw200})) return "V";
  if (hasAny(s, n, {"V", "F", "I", "G", "DP"})) return "F";
  if (has(s, p, "F") || has(s, p, "G")) return "V";
  // When anur fails for n the result is "F". When it holds, the D or F mark still gives "F", and
  // only a node with neither gives "V".
  if (!anur(s, n)) return "F";
  if (ms(s, n, "D")) return "F";
  if (ms(s, n, "F")) return "F";
  return "V";
}

// 大 (posClass.lw1071)
const char* resolveWord36(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, n, {kLw13, kLw12, kLw14, kLw2})) return "V";
  if (is(s, n, kLw9)) return "A";
  // prefA on the word itself gives "A" after the next-word checks and before listed neighbours can
  // choose "V".
  if (prefA(s, w)) return "A";
  if (isIn(s, n, {kLw189, kLw190}) || isIn(s, p, {kLw191, kLw192})) return "V";
  if (has(s, n, "U")) return "N";
  return "A";
}

// 完全 (posClass.lw220)
const char* resolveWord37(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, n, kLw9)) return "A";
  // A next node that verb accepts, or one with F, A, G, R or V, gives "F". With none of these,
  // only the sentence start gives "A".
  if (verb(s, n)) return "F";
  if (hasAny(s, n, {"F", "A", "G", "R", "V"})) return "F";
  if (p == 0) return "A";
  return "F";
}

// 在 (posClass.lw90)
const char* resolveWord38(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The next word settles first, a listed word by its own rule (家 after 在 is the noun).
  if (n != 0 && s.nodes[n].CAT.size() >= 2) resolveByWord(s, n);
  // A next word that still holds two or more letters after its word rule goes to the candidate-set
  // rule, so the tests below read its narrowed category.
  if (n != 0 && s.nodes[n].CAT.size() >= 2) resolveByCandidateSet(s, n);
  // A place with no verb after it in the clause is where something is: 在 is the verb (书在桌子上).
  auto verbInClause = [&s](int k) {
    // The walk starts after k and stops at the end, at a P node or after kMaxNodes steps. A V
    // counts only on a node without an L reading: in 书在桌子上, 上 is skipped, no verb is found, and
    // the word becomes "V".
    for (int steps = 0; (k = nextNode(s, k)) != 0 && !has(s, k, "P") && steps < kMaxNodes; ++steps)
      if (has(s, k, "V") && !has(s, k, "L")) return true;  // not a localiser (上, 下)
    return false;
  };
  if (has(s, n, "N")) return verbInClause(n) ? "I" : "V";
  if (has(s, n, "F")) return "F";
  if (has(s, n, "V")) return "F";
  if (n == 0 || has(s, n, "P") || has(s, n, "E")) return "V";
  // An R next gives "V" only when no verb follows in the clause; otherwise it falls to "I" below.
  if (has(s, n, "R") && !verbInClause(n)) return "V";
  if (hasAny(s, n, {"R", "U", "UG"}) || anur(s, n)) return "I";
  if (verb(s, n)) return "F";
  if (p == 0) return "I";
  if (has(s, n, "I")) {
    const int v = verbAfter(s, n);
    if (v != 0 && !is9or11(s, nextNode(s, v))) return "F";
  }
  return "I";
}

// 给 (posClass.lw238)
const char* resolveWord39(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A verb next whose cval "0" fails, followed by kLw12 at n2, gives "F".
  if (verb(s, n) && !cval(s, n, "0") && is(s, n2, kLw12)) return "F";
  if (is(s, n, kLw12) || is(s, n, kLw14)) return "V";
  // A verb after the word, or a verb word before it, gives "I"; with neither, the result is "V".
  if (verbAfter(s, w)) return "I";
  if (prevVerbWord(s, w)) return "I";
  return "V";
}

// 把 (posClass.lw73)
const char* resolveWord40(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A listed word before, with a noun next or rb holding for n, gives "S".
  if (isIn(s, p, {kLw167, kLw53, kLw54}) && (has(s, n, "N") || rb(s, n))) return "S";
  // isInSharedWordList is asked with the word's own text.
  if (is(s, p, kLw168) || hasAny(s, p, {"G", "F", "J"}) || isInSharedWordList(s, text(s, w))) return "I";
  if (isIn(s, n, {kLw13, kLw12, kLw14, kLw2})) return "V";
  if (hasU(s, p) || isIn(s, p, {kLw53, kLw54})) return "S";
  if (hasAny(s, p, {"F", "G", "R", "N"})) return "I";
  if (verb(s, w)) return "V";
  if (p == 0) return "I";
  // Only kLw127 or kLw128 before the word makes it end as "N".
  if (is(s, p, kLw127) || is(s, p, kLw128)) return "N";
  return "I";
}

// 第一 (posClass.lw72)
const char* resolveWord41(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Only kLw137 next is decided here; every other case goes to keep.
  if (is(s, n, kLw137)) return "F";
  return keep(s, i);
}

// 比较 (posClass.lw1072)
const char* resolveWord42(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // kLw63 or kLw12 next gives "V", an A next gives "F", and everything else goes to keep.
  if (is(s, n, kLw63) || is(s, n, kLw12)) return "V";
  if (has(s, n, "A")) return "F";
  return keep(s, i);
}

// 姓 (posClass.lw1073)
const char* resolveWord43(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A noun next with the C mark and the J ss value gives "V".
  if (has(s, n, "N") && ms(s, n, "C") && ss(s, n, "J")) return "V";
  return keep(s, i);
}

// 往 (posClass.lw1074)
const char* resolveWord44(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, p, "V") && is(s, n, kLw9)) return "E";
  if (has(s, p, "V") && anur(s, n)) return "I";
  // Any of three listed words anywhere before p gives "I".
  if (precedes(s, p, kLw138) || precedes(s, p, kLw139) || precedes(s, p, kLw140)) return "I";
  if (verbAfter(s, n)) return "I";
  if (has(s, n, "U")) return "I";
  if (has(s, n, "UG")) return "I";
  if (has(s, n, "N") && ms(s, n, "I")) return "I";
  if ((has(s, n, "R") || has(s, n, "A")) && has(s, n2, "N") && ms(s, n2, "I")) return "I";
  // Past this check only an R next with the C mark goes on, and any other next word gives "V". In
  // the R/C case, a P or E at n2 gives "I".
  if (!has(s, n, "R") || !ms(s, n, "C")) return "V";
  if (has(s, n2, "P")) return "I";
  if (has(s, n2, "E")) return "I";
  return "V";
}

// 得 (nodePredicates.lw2)
const char* resolveWord45(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The word before decides first: A or V gives "E".
  if (has(s, p, "A") || has(s, p, "V")) return "E";
  if (hasAny(s, n, {"V", "F", "I"})) return "G";
  if (isIn(s, n, kSetV3)) return "V";
  // At the sentence start with no matching next word, the result is "V"; elsewhere it is "E".
  if (p == 0) return "V";
  return "E";
}

// 地 (nodePredicates.lw1)
const char* resolveWord46(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, p, "Y") || has(s, p, "F") || has(s, n, "V")) return "E";
  // An A before counts only when its text does not contain kLw9.
  if (has(s, p, "A") && !contains(s, p, kLw9)) return "E";
  if (p == 0) return "N";
  if (is9or11(s, p)) return "N";
  // With no R or A before, noun on the word chooses between "N" and keep.
  if (!has(s, p, "R") && !has(s, p, "A")) return noun(s, w) ? "N" : keep(s, i);
  if (endsIn(s, p, kLw9)) return "N";
  if (noun(s, w)) return "N";
  return keep(s, i);
}

// 个 (posClass.lw157)
const char* resolveWord47(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // All three nodes change in one call. p is narrowed to "U" only when it already has U, n is set
  // to "N", and the word becomes "S".
  if ((hasU(s, p) || is(s, p, kLw53) || is(s, p, kLw54)) && (is(s, n, kLw141) || is(s, n, kLw142))) {
    if (has(s, p, "U")) setCat(s, p, "U");
    setCat(s, n, "N");
    return "S";
  }
  if (is(s, n, kLw141)) return "S";
  if (has(s, p, "S")) return "N";
  if (is(s, p, kLw53)) return "N";
  if (is(s, p, kLw54)) return "N";
  return keep(s, i);
}

// 算 (posClass.lw1075)
const char* resolveWord48(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // kLw81 before gives "F"; everything else gives "V".
  if (is(s, p, kLw81)) return "F";
  return "V";
}

// 多 (posClass.lw1076)
const char* resolveWord49(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, n, kLw9)) return "A";
  if (has(s, p, "F")) return "A";
  // With U next, the result is "A" when n2 has N or S, or lacks the C mark.
  if (hasU(s, n) && (has(s, n2, "N") || has(s, n2, "S") || !ms(s, n2, "C"))) return "A";
  if (isIn(s, n, kSetT5)) return "N";
  // Without an A before, or with an A lacking the A mark, keep decides.
  if (!has(s, p, "A")) return keep(s, i);
  if (!ms(s, p, "A")) return keep(s, i);
  return "A";
}

// 服务 (posClass.lw1033)
const char* resolveWord50(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // kLw9 next and an A-marked noun at n2 give "V".
  if (is(s, n, kLw9) && has(s, n2, "N") && ms(s, n2, "A")) return "V";
  // Only a noun before without the A or Z marks reaches the E test. There an E next is the one
  // case left to keep.
  if (!has(s, p, "N") || ms(s, p, "A") || ms(s, p, "Z")) return keep(s, i);
  if (!has(s, n, "E")) return "N";
  return keep(s, i);
}

// 努力 (posClass.lw30)
const char* resolveWord51(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // After a word in kList149 the rule returns inside this block: "F" before V, "V" before G, and
  // otherwise "N".
  if (inListOf(s, p, predicate_words::kList149)) {
    if (has(s, n, "V")) return "F";
    if (has(s, n, "G")) return "V";
    return "N";
  }
  if (hasAny(s, n, {"V", "G", "F"})) return "F";
  if (hasAny(s, p, {"F", "G", "R", "V"})) return "V";
  if (verb(s, w)) return "V";
  // is9or11 on the next node gives "N", and the sentence start also gives "N".
  if (is9or11(s, n)) return "N";
  if (p == 0) return "N";
  return keep(s, i);
}

// 以上, 以下 (posClass.lw210, posClass.lw211)
const char* resolveWord52(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A V before with is9or11 next gives "N".
  if (has(s, p, "V") && is9or11(s, n)) return "N";
  // kLw90 anywhere before p gives "L". Then comes the kList149 test, then a verb word before p,
  // which again gives "L".
  if (precedes(s, p, kLw90)) return "L";
  if (inListOf(s, p, predicate_words::kList149)) return has(s, n, "V") ? "F" : "N";
  if (prevVerbWord(s, p)) return "L";
  if (hasAny(s, n, {"V", "G", "F"})) return "F";
  if (p == 0) return "F";
  return keep(s, i);
}

// 好 (posClass.lw15)
const char* resolveWord53(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A noun or kLw9 next gives "A" before any check on p.
  if (has(s, n, "N") || is(s, n, kLw9)) return "A";
  if (is(s, n, kLw36)) return "F";
  // The kLw12 case needs a noun before with the K mark and the L ss value.
  if (has(s, p, "N") && ms(s, p, "K") && ss(s, p, "L") && is(s, n, kLw12)) return "V";
  if (has(s, p, "F") && ms(s, p, "B")) return "A";
  if (is(s, n, kLw2)) return "A";
  if (n == 0 || has(s, n, "P")) return "A";
  if (has(s, n, "F") && ms(s, n, "B")) return "F";
  if (has(s, n, "V")) return "F";
  return keep(s, i);
}

// 快 (posClass.lw1077)
const char* resolveWord54(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A noun next gives "A"; otherwise keep decides.
  if (has(s, n, "N")) return "A";
  return keep(s, i);
}

// 病 (posClass.lw1078)
const char* resolveWord55(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, n, kLw12)) return "V";
  if (has(s, p, "F")) return "V";
  if (has(s, p, "G")) return "V";
  // Listed words or an A before give "N".
  if (isIn(s, p, {kLw11, kLw9, kLw143, kLw144, kLw145, kLw146}) || has(s, p, "A")) return "N";
  // With neither A nor F next, end on the word chooses "N" over keep. With one of them, end at n
  // or at the word gives "N".
  if (!has(s, n, "A") && !has(s, n, "F")) return end(s, w) ? "N" : keep(s, i);
  if (end(s, n)) return "N";
  if (end(s, w)) return "N";
  return keep(s, i);
}

// 看 (posClass.lw148)
const char* resolveWord56(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // kLw147 next gives "N", kLw148 next gives "V", and kLw148 before gives "N"; the next-node tests
  // win when both apply.
  if (is(s, n, kLw147)) return "N";
  if (is(s, n, kLw148)) return "V";
  if (is(s, p, kLw148)) return "N";
  return keep(s, i);
}

// 进 (posClass.lw1079)
const char* resolveWord57(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Only kLw2 next is decided here.
  if (is(s, n, kLw2)) return "V";
  return keep(s, i);
}

// 并且 (posClass.lw1080)
const char* resolveWord58(CjSentence& s, int i) { return keep(s, i); }

// 一向 (posClass.lw1081)
const char* resolveWord59(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // kLw74 before gives "N"; otherwise the result is "F".
  if (is(s, p, kLw74)) return "N";
  return "F";
}

// 而且 (posClass.lw1082)
const char* resolveWord60(CjSentence&, int) { return "J"; }

// 老 (posClass.lw10)
const char* resolveWord61(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A noun next with the A mark and the F or E ss value gives "A". Any other noun next gives "A"
  // only with the B or C property.
  if (has(s, n, "N") && ms(s, n, "A") && (ss(s, n, "F") || ss(s, n, "E"))) return "A";
  if (!has(s, n, "N")) return keep(s, i);
  if (prop(s, n, "B") || prop(s, n, "C")) return "A";
  return keep(s, i);
}

// 光 (posClass.lw28)
const char* resolveWord62(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (isIn(s, n, {kLw73, kLw149}) || hasAny(s, n, {"V", "G", "F", "I"})) return "F";
  if (anur(s, n)) return "V";
  return keep(s, i);
}

// 好像, 看起来 (posClass.lw92, lw1084; lw1083, lw1085-lw1087 are placeholders for four-character "as if" words)
const char* resolveWord63(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The "V" case needs a V next whose cval "0" holds and cval "1" fails, then a noun at n2. After
  // that noun, n3 must be a listed head word, a P node, or a node passing rb.
  if (has(s, n, "V") && cval(s, n, "0") && !cval(s, n, "1") && has(s, n2, "N") &&
      ((n3 != 0 && isListedHeadWord(s, n3)) || has(s, n3, "P") || rb(s, n3)))
    return "V";
  if (has(s, n, "A") && rb(s, n2)) return "F";
  if (has(s, n, "N") && (has(s, n2, "A") || isIn(s, n2, {kLw87, kLw150}))) return "I";
  if ((has(s, n, "R") || has(s, n, "A")) && is(s, n2, kLw9)) return "V";
  if (hasAny(s, n, {"V", "G", "I", "F"})) return "F";
  return "V";
}

// 哪 (posClass.lw55)
const char* resolveWord64(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // An S next gives "R"; otherwise keep decides.
  if (has(s, n, "S")) return "R";
  return keep(s, i);
}

// 那 (posClass.lw54)
const char* resolveWord65(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // An S, kLw104 or kLw45 next gives "R".
  if (has(s, n, "S")) return "R";
  if (is(s, n, kLw104)) return "R";
  if (is(s, n, kLw45)) return "R";
  return keep(s, i);
}

// 天 (posClass.lw1088)
const char* resolveWord66(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // After a numeral the word counts (三天): its classifier reading when it has one.
  if (hasU(s, p)) return has(s, w, "S") ? "S" : "N";
  // An R with the C mark before gives "N", and a V before gives "V".
  if (has(s, p, "R") && ms(s, p, "C")) return "N";
  if (has(s, p, "V")) return "V";
  return keep(s, i);
}

// 带 (posClass.lw1089)
const char* resolveWord67(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Only kLw2 next gives "V". Everything else gives "N" and never reaches keep.
  if (is(s, n, kLw2)) return "V";
  return "N";
}

// 回 (posClass.lw1090)
const char* resolveWord68(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // The rule tells a noun from a verb: a word with no noun reading (回, a verb and a classifier)
  // is left to its class rule.
  if (!has(s, w, "N")) return keep(s, i);
  // Listed next words give "V". R, U or UG before, or the H or J mark on n, give "N".
  if (isIn(s, n, {kLw12, kLw151, kLw152, kLw101})) return "V";
  if (hasAny(s, p, {"R", "U", "UG"})) return "N";
  if (ms(s, n, "H")) return "N";
  if (ms(s, n, "J")) return "N";
  return keep(s, i);
}

// 想 (posClass.lw233)
const char* resolveWord69(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // U, UG, A or kLw9 before gives "N", ahead of the kLw153 test for "V".
  if (hasAny(s, p, {"U", "UG", "A"}) || is(s, p, kLw9)) return "N";
  if (has(s, p, "I") && has(s, n, "V")) return "N";
  if (is(s, p, kLw153)) return "V";
  return keep(s, i);
}

// 画 (posClass.lw1091)
const char* resolveWord70(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, n, kLw154) || is(s, n, kLw12)) return "V";
  if (has(s, p, "U")) return "N";
  if (has(s, p, "UG")) return "N";
  return keep(s, i);
}

// 爱 (posClass.lw1092)
const char* resolveWord71(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (hasAny(s, p, {"S", "U", "UG"})) return "N";
  if (is9or11(s, p)) return "N";
  if ((has(s, p, "R") || has(s, p, "A")) && endsIn(s, p, kLw9)) return "N";
  if (is(s, n, kLw9)) return "N";
  if (is(s, p, kLw91) && has(s, n, "P")) return "N";
  if (is(s, p, kLw92) && has(s, n, "P")) return "N";
  // From here order matters. An N before gives "V". An R before gives "V" unless n contains kLw9,
  // in which case it gives "N".
  if (has(s, p, "N")) return "V";
  if (has(s, p, "R") && !contains(s, n, kLw9)) return "V";
  if (has(s, p, "R")) return "N";
  if (p == 0) return "N";
  if (has(s, p, "A")) return "N";
  if (has(s, n, "V")) return "N";
  if (has(s, n, "J")) return "N";
  return keep(s, i);
}

// 打 (posClass.lw155)
const char* resolveWord72(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // kLw48 next with kLw155 after it, or kLw48 before the word, gives "V".
  if (is(s, n, kLw48) && is(s, n2, kLw155)) return "V";
  if (is(s, p, kLw48)) return "V";
  return keep(s, i);
}

// 人 (posClass.lw141)
const char* resolveWord73(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // In each of the first three cases, the previous node is set to "S" before the word returns "N".
  if (is(s, p, kLw156)) {
    setCat(s, p, "S");
    return "N";
  }
  // kLw157 before counts only when the word has no V reading.
  if (is(s, p, kLw157) && !has(s, w, "V")) {
    setCat(s, p, "S");
    return "N";
  }
  if (hasU(s, w) && has(s, p, "S")) {
    setCat(s, p, "S");
    return "N";
  }
  if (isIn(s, p, {kLw12, kLw14, kLw9, kLw13})) return "N";
  if (is9or11(s, n)) return "N";
  if (has(s, p, "A") && !attr(s, n)) return "N";
  if (has(s, p, "A") && rb(s, n)) return "N";
  if (has(s, p, "E") || has(s, p, "F")) return "V";
  if (isIn(s, n, {kLw106, kLw147, kLw158, kLw159})) return "N";
  if (exactly(s, p, "V")) return "N";
  return "V";
}

// 见 (posClass.lw1093)
const char* resolveWord74(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, n, kLw14)) return "V";
  if (is(s, n, kLw106)) return "V";
  return keep(s, i);
}

// 口 (posClass.lw70)
const char* resolveWord75(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (has(s, p, "V") && has(s, n, "N")) return "S";
  return keep(s, i);
}

// 锁 (posClass.lw1094)
const char* resolveWord76(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is(s, n, kLw12)) return "V";
  return keep(s, i);
}

// 是, 为了, 为着, 替, 代替, 有 (posClass.lw161, posClass.lw1095, posClass.lw1096, posClass.lw1097, posClass.lw1098, posClass.lw160)
const char* resolveWord77(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Two of the six listed words, kLw160 and kLw161, are always "V"; the rest go through the verb
  // tests.
  if (is(s, w, kLw160) || is(s, w, kLw161)) return "V";
  if (verb(s, w)) return "V";
  if (has(s, n2, "V") && is(s, n3, kLw12)) return "V";
  // v is the first verb after the word. cval "0" on it gives "V", and kLw12 or kLw14 right after
  // it gives "I".
  const int v = verbAfter(s, w);
  if (v == 0) return "V";
  if (cval(s, v, "0")) return "V";
  if (is(s, nextNode(s, v), kLw12)) return "I";
  if (is(s, nextNode(s, v), kLw14)) return "I";
  return "V";
}

// 现在 (posClass.lw1099)
const char* resolveWord78(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is9or11(s, p)) return "N";
  if ((has(s, p, "R") || has(s, p, "A")) && endsIn(s, p, kLw9)) return "N";
  if (has(s, p, "R") && ms(s, p, "A") && (has(s, n, "F") || has(s, n, "V"))) return "F";
  if (is9or11(s, n) && has(s, n2, "N")) return "A";
  // With neither F nor N before, noun on the word picks "N" over "F". With one of them, an F or V
  // next gives "F" first.
  if (!has(s, p, "F") && !has(s, p, "N")) return noun(s, w) ? "N" : "F";
  if (has(s, n, "F") || has(s, n, "V")) return "F";
  if (noun(s, w)) return "N";
  return "F";
}

// 常, the adverb "often" and a surname (posClass.lw1100): the noun before a title (常老师)
const char* resolveWord79(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // An N or R before, or a verb next, gives "F". Only a next node passing isListedWithSuccessor
  // gives "N".
  if (has(s, p, "N") || has(s, p, "R")) return "F";
  if (verb(s, n)) return "F";
  if (n != 0 && isListedWithSuccessor(s, n)) return "N";
  return "F";
}

// 本 (posClass.lw1101)
const char* resolveWord80(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // After a numeral or a demonstrative the word counts (三本书), whatever its noun context.
  if (hasAny(s, p, {"U", "UG", "R"})) return "S";
  if (verb(s, w)) return "V";
  if (noun(s, w)) return "N";
  if (is(s, n, kLw9)) return "A";
  // With no match so far, any node before gives "S". At the sentence start, "A" needs end to hold
  // at n; otherwise the result is "S".
  if (p != 0) return "S";
  if (!end(s, n)) return "S";
  return "A";
}

// 些 (posClass.lw1102)
const char* resolveWord81(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A word before that passes hasU or is listed gives "S", an A next gives "F", and a verb reading
  // gives "V".
  if (hasU(s, p) || isIn(s, p, {kLw53, kLw54, kLw120, kLw121, kLw55})) return "S";
  if (has(s, n, "A")) return "F";
  if (verb(s, w)) return "V";
  return keep(s, i);
}

// 会 (posClass.lw80, a placeholder: the cards have no auxiliary class)
const char* resolveWord82(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  if (is9or11(s, p)) return "N";
  if (letters(s, p, "A")) return "N";
  // After R or DP the next node may settle the word. If none of its four checks holds, control
  // drops to the later tests.
  if (has(s, p, "R") || has(s, p, "DP")) {
    if (is(s, n, kLw9)) return "V";
    if (has(s, n, "V")) return "G";
    if (n == 0) return "V";
    if (has(s, n, "P")) return "V";
  }
  if (letters(s, p, "F")) return "G";
  if (hasU(s, p)) return "N";
  if (has(s, p, "C")) return "N";
  // With no match, all four letters stay open.
  return "VGNA";
}

// 高 (posClass.lw1103)
const char* resolveWord83(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A next node whose chiLength exceeds 4, or a V next, gives "N"; otherwise "AN" stays open.
  if (isNodeIndex(s, n) && chiLength(s, n) > 4) return "N";
  if (has(s, n, "V")) return "N";
  return "AN";
}

// 新 (posClass.lw1104)
const char* resolveWord84(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Only a V next with a P before gives "N"; everything else leaves "AN".
  if (!has(s, n, "V")) return "AN";
  if (has(s, p, "P")) return "N";
  return "AN";
}

// 体育 (posClass.lw1105)
const char* resolveWord85(CjSentence&, int) { return "N"; }

// 门 (posClass.lw1106)
const char* resolveWord86(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // A V next gives "N"; otherwise keep decides.
  if (has(s, n, "V")) return "N";
  return keep(s, i);
}

// 开始 (posClass.lw180)
const char* resolveWord87(CjSentence& s, int i) {
  CJ_NEIGHBOURS;
  // Word nodes stand in text order, so "before W" compares positions: the marked word may sit
  // inside a phrase built earlier, where next links stop.
  const int marked = findMarkedWord(s, 1);
  // The marked word is searched for from node 1. It gives "F" only when it stands before w and
  // contains kLw230.
  if (marked != 0 && marked < w && contains(s, marked, kLw230)) return "F";
  if (has(s, n, "V") && (n2 == 0 || has(s, n, "P"))) return "G";
  if (is9or11(s, p)) return "N";
  // kLw12 next, or no node at n2, gives "V", and so does a P next.
  if (is(s, n, kLw12) || n2 == 0) return "V";
  if (has(s, n, "P")) return "V";
  return "F";
}

}  // namespace cj
