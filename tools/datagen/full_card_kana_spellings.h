// Kana spellings of the full card's Japanese words that are usually written in kana: a common EDICT
// word marked "usually kana" whose kanji spelling has a word line (如何 いかが, 流石 さすが) takes
// that line under its kana too, so that the kana word is read whole and not cut into particles.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/datagen/full_card_pivot.h"

namespace datagen {

// Lines to append to `lexicon`: the word line of each such kanji spelling (a noun, 形容動詞 stem,
// adverb or other word of no conjugation) under its first reading, when that reading is hiragana
// of three characters or more (shorter ones are the particles' spellings) and no key of the lexicon.
// `added` counts them.
std::string kanaSpellingLines(std::string_view lexicon, const std::vector<EdictEntry>& edict, int& added);

}  // namespace datagen
