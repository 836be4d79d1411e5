// Adverbs whose Japanese is a verb ending rather than a word before the verb.
#pragma once

#include "engine/cj/transfer/transfer_context.h"

namespace cj {

// 刚 / 刚刚 + verb: the verb's past and ばかりだ (着いたばかりだ; ばかりの before 的时候); 差点儿 + verb: 危うく and the
// plain verb with ところだった (遅刻するところだった), 了 making no past of its own.
void adverbsAsEndings(CjTransferContext& c);

// 空 after 有 / 没 / 没有 is free time (暇がある, 暇がない), not the sky.
void freeTimeAfterHaving(CjTransferContext& c);

}  // namespace cj
