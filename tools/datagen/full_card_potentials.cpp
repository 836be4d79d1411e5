/*
 * Rewrites the tab-separated Japanese lexicon's vowel verb stem lines that spell another verb's
 * form, using EDICT to spare real verbs. withPotentialVerbs first scans every stem line, gathering
 * each consonant verb's potential key with its Chinese and sixth field plus every vowel verb key,
 * then checks EDICT once per vowel key that is also a potential, and only then rewrites lines.
 * withoutVoiceSpellings likewise maps each verb's passive and causative stem first, then copies
 * the lexicon line by line, omitting matching vowel lines. Field 0 is the key, field 1 the dotted
 * codes and field 3 the Chinese.
 */
#include "tools/datagen/full_card_potentials.h"

#include <cstdlib>
#include <map>
#include <set>

#include "tools/datagen/full_card_sources.h"
#include "tools/datagen/jp_dictionary_pair.h"

namespace datagen {

namespace {

// A verb stem line: pos 2, form 0; its conjugation type, or -1.
int verbType(const std::vector<std::string>& f) {
  // Requiring four fields means any caller that gets a type of zero or more can read f[3] without
  // a bounds check.
  if (f.size() < 4) return -1;
  const std::vector<std::string> codes = splitOn(f[1], '.');
  if (codes.size() != 4 || codes[0] != "2" || codes[3] != "0") return -1;
  return std::atoi(codes[2].c_str());
}

bool oneCharacter(std::string_view s) {
  if (s.empty()) return false;
  std::size_t n = 0;
  // Counts only bytes that are not UTF-8 continuation bytes (10xxxxxx), so one three-byte kanji
  // counts as one character.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n == 1;
}

bool startsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

bool glossOfSpelling(std::string_view g, VowelSpelling spelling) {
  switch (spelling) {
    case VowelSpelling::potential:
      return startsWith(g, "be able to") || startsWith(g, "be possible to") || startsWith(g, "can ");
    case VowelSpelling::passive:
      return startsWith(g, "be ");
    case VowelSpelling::causative:
      return startsWith(g, "make ") || startsWith(g, "let ") || startsWith(g, "have ");
  }
  return false;
}

std::string joined(const std::vector<std::string>& f) {
  std::string line;
  for (std::size_t i = 0; i < f.size(); ++i) line += (i ? "\t" : "") + f[i];
  return line;
}

}  // namespace

bool ownIchidanVerb(const std::vector<EdictEntry>& edict, std::string_view verb, VowelSpelling spelling) {
  for (const EdictEntry& e : edict) {
    if (!e.ichidan || (e.written != verb && e.kana != verb) || e.senses.empty() || e.senses[0].glosses.empty())
      continue;
    // Stops at the first matching ichidan entry whose first gloss does not read as the spelling;
    // an entry whose gloss does match lets the scan go on to later entries.
    if (!glossOfSpelling(e.senses[0].glosses[0], spelling)) return true;
  }
  return false;
}

std::string withPotentialVerbs(std::string_view lexicon, const std::vector<EdictEntry>& edict, int& changed) {
  constexpr std::string_view kCan = "能";
  // The first line of each consonant verb stem: the key its potential takes, its Chinese and field.
  struct Verb {
    std::string chinese, field;
  };
  std::map<std::string, Verb> potentialOf;
  std::set<std::string> vowelKeys;
  eachContentLine(lexicon, [&](int, std::string_view line) {
    const std::vector<std::string> f = splitOn(line, '\t');
    const int type = verbType(f);
    if (type == 1) vowelKeys.insert(f[0]);
    const char* ending = type < 0 ? nullptr : potentialEnding(type);
    // A line with no Chinese, or one already reading 能, yields no potential.
    if (!ending || f[3].empty() || startsWith(f[3], kCan)) return;
    potentialOf.emplace(f[0] + ending, Verb{f[3], f.size() > 5 ? f[5] : std::string()});
  });
  // EDICT is searched once per vowel verb a consonant verb's potential spells.
  std::map<std::string, bool> own;
  for (const std::string& key : vowelKeys)
    if (potentialOf.count(key)) own.emplace(key, ownIchidanVerb(edict, key + "る", VowelSpelling::potential));
  return rewriteLines(lexicon, [&](std::string& line) {
    if (line.empty() || line[0] == '#') return;
    std::vector<std::string> f = splitOn(line, '\t');
    if (verbType(f) != 1) return;
    const auto p = potentialOf.find(f[0]);
    // A vowel line already reading 能, or one EDICT gives as its own verb, stays.
    if (p == potentialOf.end() || own.at(f[0]) || startsWith(f[3], kCan)) return;
    // For 読め with 读, the Chinese is one character, so it becomes 能读; a longer, different Chinese
    // means more and stays.
    if (f[3] != p->second.chinese && !oneCharacter(f[3])) return;
    f[3] = std::string(kCan) + p->second.chinese;
    while (f.size() < 6) f.emplace_back();
    if (f[5].empty()) f[5] = p->second.field;
    line = joined(f);
    ++changed;
  });
}

std::string withoutVoiceSpellings(std::string_view lexicon, const std::vector<EdictEntry>& edict, int& dropped) {
  // The passive and causative stems of every verb, with the verb's Chinese.
  std::map<std::string, std::pair<std::string, VowelSpelling>> voiceOf;
  eachContentLine(lexicon, [&](int, std::string_view line) {
    const std::vector<std::string> f = splitOn(line, '\t');
    const int type = verbType(f);
    if (type < 0) return;
    std::string passive, causative;
    if (const char* a = irrealisEnding(type)) {
      // The stem, its irrealis ending, then れ for the passive or せ for the causative.
      passive = f[0] + a + "れ", causative = f[0] + a + "せ";
    } else if (type == 1) {
      passive = f[0] + "られ", causative = f[0] + "させ";
    } else if (type == 16) {
      passive = f[0] + "され", causative = f[0] + "させ";
    } else {
      return;
    }
    // emplace keeps the first verb when two verbs' forms share a spelling.
    voiceOf.emplace(passive, std::pair{f[3], VowelSpelling::passive});
    voiceOf.emplace(causative, std::pair{f[3], VowelSpelling::causative});
  });
  std::map<std::string, bool> own;
  std::string out;
  out.reserve(lexicon.size());
  std::size_t start = 0;
  // Splits by hand so a dropped line loses its newline too; a final line without a newline gets
  // none.
  while (start < lexicon.size()) {
    std::size_t end = lexicon.find('\n', start);
    if (end == std::string_view::npos) end = lexicon.size();
    const std::string_view line = lexicon.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line[0] != '#') {
      const std::vector<std::string> f = splitOn(line, '\t');
      const auto v = verbType(f) == 1 ? voiceOf.find(f[0]) : voiceOf.end();
      if (v != voiceOf.end() && (oneCharacter(f[3]) || f[3] == v->second.first)) {
        auto o = own.find(f[0]);
        // Memoised per key, since one key may sit on several lines; the first match's spelling
        // decides.
        if (o == own.end()) o = own.emplace(f[0], ownIchidanVerb(edict, f[0] + "る", v->second.second)).first;
        if (!o->second) {
          ++dropped;
          continue;
        }
      }
    }
    out += line;
    if (end < lexicon.size()) out += '\n';
  }
  return out;
}

}  // namespace datagen
