// Frames of the news register that the phrase grammar reads word by word.
#pragma once

#include "engine/cj/transfer/transfer_context.h"

namespace cj {

// The clause opens with 据 or 根据 and closes at a comma: it names the source of what follows.
bool opensWithSource(CjTransferContext& c);

// 据 / 根据 + source + 报道 / 消息 / 统计 + comma: 新華社の報道によると、; a verb of saying or 消息 after
// the source is left out (据专家介绍 → 専門家によると).
void sourcesOfReports(CjTransferContext& c);

// 在 + field + 方面 / 领域 opening the sentence before a comma: the field's aspect (経済の面で、).
void aspectsBeforeAClause(CjTransferContext& c);

// 同比 / 环比 + verb + figure: the comparison stands before the figure (前年同期比5パーセント増加する).
void figuresComparedWithBefore(CjTransferContext& c);

// Topic + 由 + agent + verb and nothing after it: the verb in the passive (会議は市長によって司会される).
void passivesAfterAgents(CjTransferContext& c);

}  // namespace cj
