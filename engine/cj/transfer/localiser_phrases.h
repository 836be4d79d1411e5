// Rules of the localiser phrases (a noun phrase closed by a localiser or a time word): the
// localiser's Japanese, the time marks on the phrase's head and the closing postposition.
#pragma once
#include "engine/cj/transfer/transfer_context.h"
#include "engine/common/word_table.h"

namespace cj {

// Word-table keys beside the localiser groups shared with the frame phrases.
inline constinit ListedKey kLpInside{"localiserPhrases.inside"};              // 1 + 7
inline constinit ListedKey kLpOutside{"localiserPhrases.outside"};            // 1 + 8
inline constinit ListedKey kLpInsideOutside{"localiserPhrases.insideOutside"};  // 0 + 2
inline constinit ListedKey kLpSince{"localiserPhrases.since"};                // 1 + 1
inline constinit ListedKey kLpBackVerbForms{"localiserPhrases.backVerbForms"};  // 3
// Nine time words; the first eight also match a localiser that begins with them.
inline constinit ListedKey kLpTimeWords{"localiserPhrases.timeWords"};

// Localisers Japanese leaves out before the で of an action's place (在图书馆里学习 図書館で勉強する).
inline constinit ListedKey kLpDroppedBeforeDe{"localiserPhrases.droppedBeforeDe"};

void dispatchLocaliserPhrase(CjTransferContext& c, int phrase);
// Every noun-and-localiser phrase that takes で: the localiser and the noun's の are left out
// when the localiser is one of droppedBeforeDe (地下鉄で, 公園で; 机の上に and 駅の前で keep theirs).
void dropLocalisersBeforeDe(CjTransferContext& c);
// An adverb phrase closed by 在 or 正在 (还在, 一直在) before a verb: the verb goes on (まだ勉強して
// いる) and 在 itself is not written, as after a subject alone.
void progressiveAfterAdverbs(CjTransferContext& c);

// A clause closed by a localiser of time (的时候, 之前, 以后) is subordinate in Japanese: the
// topic は its rule gave a part of the clause becomes the subject's が.
void markSubordinateSubject(CjTransferContext& c, int clause);

}  // namespace cj
