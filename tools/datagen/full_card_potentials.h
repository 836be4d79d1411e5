// The potential verbs of the full card's Japanese lexicon: a vowel verb spelt as a consonant verb's
// potential (読める of 読む, 作れる of 作る) is that potential, written 能 and the consonant verb's
// Chinese, unless EDICT gives it as a verb of its own (破れる to get torn, 建てる to build,
// 入れる to put in), whose first sense is no "be able to".
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/datagen/full_card_pivot.h"

namespace datagen {

// True when EDICT gives `verb` (its dictionary form) as an ichidan verb whose first sense is not a
// potential ("be able to", "be possible to", "can").
bool ownIchidanVerb(const std::vector<EdictEntry>& edict, std::string_view verb);

// `lexicon` with the vowel verb lines (2.x.1.0) that are a consonant verb's potential written as
// one: read as the consonant verb or by one character (読め 读, 作れ 作), they take 能 before the
// consonant verb's Chinese and its aspect digits where they have none. A line that already says 能,
// one that means more (言え 算是), and a verb of its own stay. `changed` counts the lines rewritten.
std::string withPotentialVerbs(std::string_view lexicon, const std::vector<EdictEntry>& edict, int& changed);

}  // namespace datagen
