// The vowel verbs of the full card's Japanese lexicon spelt as another verb's form: a consonant
// verb's potential (読める of 読む, 作れる of 作る) is that potential, written 能 and the consonant
// verb's Chinese, and a passive's or causative's spelling (嫌われる) gives way to the verb and its
// suffix, unless EDICT gives it as a verb of its own (破れる to get torn, 建てる to build, 入れる to
// put in, 合わせる to join).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/datagen/full_card_pivot.h"

namespace datagen {

// What a vowel verb's spelling makes of it when EDICT lacks it or its first gloss says so.
enum class VowelSpelling { potential, passive, causative };

// True when EDICT gives `verb` (its dictionary form) as an ichidan verb whose first sense is not
// what its spelling makes of it: no "be able to" of a potential, no "be" of a passive, no "make",
// "let" or "have" of a causative.
bool ownIchidanVerb(const std::vector<EdictEntry>& edict, std::string_view verb, VowelSpelling spelling);

// `lexicon` with the vowel verb lines (2.x.1.0) that are a consonant verb's potential written as
// one: read as the consonant verb or by one character (読め 读, 作れ 作), they take 能 before the
// consonant verb's Chinese and its aspect digits where they have none. A line that already says 能,
// one that means more (言え 算是), and a verb of its own stay. `changed` counts the lines rewritten.
std::string withPotentialVerbs(std::string_view lexicon, const std::vector<EdictEntry>& edict, int& changed);

// `lexicon` without the vowel verb lines spelt as a verb's passive or causative (嫌われ of 嫌う,
// 笑わせ of 笑う) that are read by one character or as the verb (嫌われる 嫌), so that the verb and
// its suffix read them; a verb of its own in EDICT stays (合わせる to join, 剥がれる to come off).
// `dropped` counts the lines left out.
std::string withoutVoiceSpellings(std::string_view lexicon, const std::vector<EdictEntry>& edict, int& dropped);

}  // namespace datagen
