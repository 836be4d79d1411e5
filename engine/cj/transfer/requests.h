// Requests, questions and short replies read as whole patterns after the structural transfer: a
// reply word standing alone before its clause (はい、), a tag question after a proposal or a
// statement (…ましょうか, …でしょう).
#pragma once
#include <string>
#include <string_view>

#include "engine/cj/transfer/transfer_context.h"

namespace cj {

// The line state's tag once the sentence before it took the tag's meaning.
inline constexpr char kTagTaken = '+';

// The kind of tag question text is (its end mark at its end): 'P' a proposal (好不好, 行吗), 'C' asking
// agreement with a statement (对吧, 是吧); 0 for any other text.
char tagQuestionKind(std::string_view text, std::string_view endMark);

// Request kinds: 'R' asked plainly (…てください), 'A' asked as a question (…てくれませんか), 'L' leave
// to do (…させてください), 'P' asking leave (…てもいいですか); 'N' and 'M' the same for a thing
// ordered (…をください, …をもらえますか).
struct RequestOpening {
  char kind = 0;
  bool excuse = false;  // 麻烦你 taken off: すみませんが、
};

// Takes the opening words of a request off sentence (its end mark at its end) and its closing 吗;
// the kind is 0 and the sentence unchanged when it opens no request.
RequestOpening takeRequestOpening(std::string& sentence, std::string_view endMark);

// A question closed by 了没有 or 过没有 (你吃饭了没有？) is asked as one closed by 吗.
void askDoneOrNot(std::string& sentence, std::string_view endMark);

// 多少钱一个 closing a sentence is asked as 一个多少钱 (一つはいくら).
void askPricePerUnit(std::string& sentence, std::string_view endMark);

void readRequestsAndReplies(CjTransferContext& c);

}  // namespace cj
