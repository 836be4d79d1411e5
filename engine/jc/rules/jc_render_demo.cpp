#include "engine/jc/rules/jc_render_demo.h"

#include <string>

#include "engine/jc/core/jc_predicates.h"
#include "engine/jc/rules/jc_rule_kit.h"

namespace jc {

namespace {

using namespace demo_keys;

const RenderingKeySpec kKeys[] = {
    {kEven, 1, 2, 2}, {kAfterQuestionWord, 1, 2, 2}, {kPairFirst, 1, 2, 2}, {kPairSecond, 1, 2, 2},
    {kNotOnePerson, 1, 6, 6}};
const RenderingKeyRegistrar registrar(kKeys, 5);

const RuleWord wEven(kEven), wAfterQuestionWord(kAfterQuestionWord), wPairFirst(kPairFirst), wPairSecond(kPairSecond),
    wNotOnePerson(kNotOnePerson);

constexpr std::string_view kQuestionWordsBefore = "|誰|だれ|どこ|どちら|どれ|";

// kOwnRendering of i goes into kInclusive of the clause c, and i is consumed.
void handOver(JcSentence* s, int i, int c) {
  const JcTargetNode* t = ruleTarget(s, i);
  const std::string word(t ? targetSlot(*t, Slot::kOwnRendering) : std::string_view());
  setSlot(s, c, Slot::kInclusive, word, i);
  consumeWord(s, i);
}

// A negation after word i, taken or not (the suffix rules take ない before this one runs).
bool negatedAfter(const JcSentence* s, int i) {
  for (int k = i; k <= s->lastMorpheme && k < kJcMaxNodes; ++k) {
    const JcNode& n = s->nodes[k];
    if (n.baseForm == "ない" || n.baseForm == "無い" || n.baseForm == "ぬ" || n.conjType == "27") return true;
    if (isSymbol(s, k) && (n.surface == "。" || n.surface == "、")) return false;
  }
  return false;
}

}  // namespace

void renderDemo(JcSentence* s, int i) {
  if (i < 1 || i > s->lastMorpheme || i >= kJcMaxNodes) return;
  const int w = i - 1;
  if (isInBarList(kQuestionWordsBefore, s->nodes[w].surface.view())) {
    setOwnRendering(s, i, wAfterQuestionWord);
  } else if (isCounterSuffix(s, w) && !negatedAfter(s, i + 1)) {
    // A count with も and no negation: as many as (三人も来た 来了三个人).
    consumeWord(s, i);
    return;
  } else if (targetSlot(s->targets[i], Slot::kOwnRendering).empty()) {
    setOwnRendering(s, i, wEven);
  }
  // 一人 read as one word (alone) before も and a negation is not one person: 一个人也没.
  if (isSurface(s, w, "一人") && negatedAfter(s, i + 1)) setOwnRendering(s, w, wNotOnePerson);

  const int c = findClauseHead(s, i);
  if (c == 0) return;
  const int h = headPhraseOf(s, maximalProjection(s, i));
  if (c != h) {
    handOver(s, i, c);
    return;
  }
  // AもBも: the two stay, each with its half of the pair.
  int e = targetLastLeaf(s, h);
  while (e > 1 && isSymbol(s, e)) --e;
  if (isLiveSurface(s, e, "も")) {
    setOwnRendering(s, i, wPairFirst);
    setOwnRendering(s, e, wPairSecond);
    return;
  }
  handOver(s, i, h);
}

}  // namespace jc
