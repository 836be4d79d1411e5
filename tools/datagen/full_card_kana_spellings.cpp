/*
 * Adds kana spellings to the lexicon by walking EDICT in order. A common entry marked usually kana
 * qualifies when its reading is all hiragana, three or more characters long, and not yet a key,
 * and when its written form holds kanji and has a word line. That line is copied under the
 * reading. Each reading added joins `keys`, so a later entry with the same reading is skipped.
 */
#include "tools/datagen/full_card_kana_spellings.h"

#include <map>
#include <set>

#include "platform/core/codepage.h"
#include "tools/datagen/full_card_sources.h"

namespace datagen {

namespace {

bool hiragana(const std::u16string& w) {
  for (char16_t c : w)
    if (c < 0x3041 || c > 0x309F) return false;
  return !w.empty();
}

bool hasKanji(const std::u16string& w) {
  for (char16_t c : w)
    if ((c >= 0x3400 && c <= 0x9FFF) || c == u'々') return true;
  return false;
}

}  // namespace

std::string kanaSpellingLines(std::string_view lexicon, const std::vector<EdictEntry>& edict, int& added) {
  LexiconWordLines lexiconWords = lexiconWordLines(lexicon, false);
  std::set<std::string>& keys = lexiconWords.keys;
  const std::map<std::string, std::string>& wordLines = lexiconWords.lines;
  std::string out;
  for (const EdictEntry& e : edict) {
    if (!e.common || !e.usuallyKana || keys.count(e.kana)) continue;
    const std::u16string kana = plat::utf8ToWide(e.kana);
    if (kana.size() < 3 || !hiragana(kana) || !hasKanji(plat::utf8ToWide(e.written))) continue;
    const auto line = wordLines.find(e.written);
    if (line == wordLines.end()) continue;
    // Everything from the first tab of the kanji spelling's line follows the kana, so only the key
    // column changes.
    out += e.kana + line->second.substr(line->second.find('\t')) + '\n';
    keys.insert(e.kana);
    ++added;
  }
  return out;
}

}  // namespace datagen
