#include "engine/cj/transfer/adverb_frames.h"

#include "engine/common/word_table.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/transfer/transfer_navigation.h"

namespace cj {
namespace {

constinit ListedKey kJustDoneKey{"adverbFrames.justDone"};
constinit ListedKey kNearlyKey{"adverbFrames.nearly"};

const WordKeySpec kWordKeys[] = {
    {"adverbFrames.justDone", 2, 1, 2},  // "たばかりだ"
    {"adverbFrames.nearly", 3, 2, 3},    // "危うく…ところだった"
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
    vt.vform = 'z';
    vt.asp = 'A';
    if (justDone) {
      vt.ten = 'B';
      vt.att = "ばかりだ";
      c.targets[a].alive = 0;
    } else {
      vt.ten = 'A';
      vt.att = "ところだった";
    }
  }
}

}  // namespace cj
