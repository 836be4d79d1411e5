// Degree words after the adjective of a comparison, put into the shapes the phrase grammar reads:
// 多了 as 得多, 一点 after 比 as 一些, 一点了 alone as 有点 before the adjective, and 那么 after
// 没有 + noun left out.
#pragma once

#include "engine/cj/analysis/sentence.h"

namespace cj {

void settleComparisonDegrees(CjSentence& s);

}  // namespace cj
