#include "engine/cj/transfer/adverb_frames.h"

#include "engine/common/word_table.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/transfer/transfer_navigation.h"

namespace cj {
namespace {

constinit ListedKey kJustDoneKey{"adverbFrames.justDone"};
constinit ListedKey kNearlyKey{"adverbFrames.nearly"};
constinit ListedKey kHavingKey{"freeTime.having"};
constinit ListedKey kFreeTimeKey{"freeTime.word"};

const WordKeySpec kWordKeys[] = {
    {"adverbFrames.justDone", 2, 1, 2},  // "たばかりだ"
    {"adverbFrames.nearly", 3, 2, 3},    // "危うく…ところだった"
    {"freeTime.having", 3, 1, 2},
    {"adverbFrames.then", 1, 1, 1},
    {"freeTime.word", 1, 1, 1},          // "暇" after having
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// The verb word the adverb stands before: the next node after the adverb, or after the adverb
// phrase it closes.
int verbAfter(CjTransferContext& c, int adverb) {
  int k = adverb;
  for (int steps = 0; k > 0 && node(c, k).next == 0 && steps < kMaxNodes; ++steps) {
    const int parent = node(c, k).parent;
    if (parent < 1 || node(c, parent).lastChild != k || node(c, parent).CAT != "FP") return 0;
    k = parent;
  }
  if (k < 1 || node(c, k).next < 1) return 0;
  const int verb = lexicalHead(*c.sentence, node(c, k).next);
  if (verb < 1 || verb >= kMaxNodes || node(c, verb).CAT != "V" || !c.targets[verb].alive) return 0;
  return verb;
}

// What follows the verb's phrase before the clause ends: 'L' a localiser of time (的时候, 以后), 'V' another
// verb or 就 (我刚到家就…), 0 nothing of either.
char followerOf(CjTransferContext& c, int verb) {
  static constinit ListedKey kThenKey{"adverbFrames.then"};
  for (int w = verb + 1; w <= c.nodeCount && w < kMaxNodes; ++w) {
    if (!isWordNode(*c.sentence, w)) continue;
    const std::string_view cat = node(c, w).CAT.view();
    if (cat == "P") return 0;
    if (cat == "L") return 'L';
    if (cat == "V" || isListedWord(kThenKey, node(c, w).CHI.view())) return 'V';
  }
  return 0;
}

}  // namespace

void adverbsAsEndings(CjTransferContext& c) {
  if (!c.sentence) return;
  for (int a = 1; a <= c.nodeCount && a < kMaxNodes; ++a) {
    if (!isWordNode(*c.sentence, a) || node(c, a).CAT != "F" || !c.targets[a].alive) continue;
    const std::string_view word = node(c, a).CHI.view();
    const bool justDone = isListedWord(kJustDoneKey, word);
    const bool nearly = !justDone && isListedWord(kNearlyKey, word);
    if (!justDone && !nearly) continue;
    const int verb = verbAfter(c, a);
    if (verb == 0) continue;
    CjTargetNode& vt = c.targets[verb];
    // A verb already closed by an ending of its own (ましょう, でしょう) keeps it.
    if (!vt.att.empty()) continue;
    const char follows = justDone ? followerOf(c, verb) : 0;
    if (follows == 'V') continue;
    vt.vform = 'z';
    vt.asp = 'A';
    if (justDone) {
      vt.ten = 'B';
      vt.att = follows == 'L' ? "ばかりの" : "ばかりだ";
      c.targets[a].alive = 0;
    } else {
      vt.ten = 'A';
      vt.att = "ところだった";
    }
  }
}

void freeTimeAfterHaving(CjTransferContext& c) {
  if (!c.sentence) return;
  for (int w = 2; w <= c.nodeCount && w < kMaxNodes; ++w) {
    if (!isWordNode(*c.sentence, w) || node(c, w).CAT != "N" || !isListedWord(kFreeTimeKey, node(c, w).CHI.view()))
      continue;
    const int before = w - 1;
    if (!isWordNode(*c.sentence, before) || !isListedWord(kHavingKey, node(c, before).CHI.view())) continue;
    // 空 heading a noun of its own (有空气) is no free time.
    const int after = w + 1;
    if (after <= c.nodeCount && isWordNode(*c.sentence, after) && node(c, after).CAT == "N") continue;
    CjTargetNode& t = c.targets[w];
    t.japanese = "暇";
    t.jcat = "N0000";
    t.ruleFlag1 = 0;
  }
}

}  // namespace cj
