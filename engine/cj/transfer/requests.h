// Requests, questions and short replies read as whole patterns after the structural transfer: a
// reply word standing alone before its clause (はい、), a tag question after a proposal or a
// statement (…ましょうか, …でしょう).
#pragma once
#include <string_view>

#include "engine/cj/transfer/transfer_context.h"

namespace cj {

// The line state's tag once the sentence before it took the tag's meaning.
inline constexpr char kTagTaken = '+';

// The kind of tag question text is (its end mark at its end): 'P' a proposal (好不好, 行吗), 'C' asking
// agreement with a statement (对吧, 是吧); 0 for any other text.
char tagQuestionKind(std::string_view text, std::string_view endMark);

void readRequestsAndReplies(CjTransferContext& c);

}  // namespace cj
