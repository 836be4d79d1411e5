#include "tools/datagen/full_card_loanwords.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/codepage.h"
#include "tools/datagen/full_card_ranks.h"
#include "tools/datagen/jp_dictionary_pair.h"

namespace datagen {

namespace {

unsigned classOfTag(const FullTag& tag) {
  if (tag.entry.find("a[H]") != std::string::npos) return 0;  // names
  switch (tag.category) {
    case 'N': return kPvNoun;
    case 'V': return kPvVerb;
    case 'A': return kPvAdjective;
    case 'F': return kPvAdverb;
  }
  return 0;
}

std::size_t characterCount(const std::string& word) { return plat::utf8ToWide(word).size(); }

}  // namespace

std::string loanwordJcLines(std::string_view lexicon, const std::vector<ChineseListWord>& list,
                            const std::map<std::string, FullTag>& tags,
                            const std::map<std::string, std::string>& falseFriends, const JapaneseIndex& japanese,
                            const std::map<std::string, FullConjugation>& conjugations,
                            const PivotDictionaries& dictionaries, int cap, int& added) {
  std::set<std::string> keys = sourceKeys(lexicon), stems = lexiconStemKeys(lexicon);
  const std::set<std::string> handMade = sourceKeys(lexicon.substr(0, lexicon.find(kGeneratedLexiconHeading)));
  // The list's words by the glosses of their first sense, the most frequent first.
  struct Chinese {
    const std::string* word;
    unsigned cls;
    const CedictEntry* entry;  // the entry whose first sense holds the gloss
  };
  std::unordered_map<std::string, std::vector<Chinese>> byFirstGloss;
  int looked = 0;
  std::set<std::string> seen;
  // A common loanword names a thing common in Chinese too: past the list's most frequent words an
  // English word's first gloss is mostly another sense of it (rush: 灯心草, slack: 煤渣, swallow: 咽下).
  const int most = std::min(cap, kLoanwordChineseRanks);
  for (const ChineseListWord& w : list) {
    if (looked++ >= most) break;
    auto tag = tags.find(w.tag);
    auto entries = dictionaries.everydayByWord.find(w.word);
    if (tag == tags.end() || entries == dictionaries.everydayByWord.end() || !seen.insert(w.word).second) continue;
    if (auto ff = falseFriends.find(w.word); ff != falseFriends.end() && ff->second == "-") continue;
    const unsigned cls = classOfTag(tag->second);
    std::string engine;
    if (!cls || !pivotRenderingInScript(w.word, false) || !chineseToEngineColumn(w.word, engine) || engine.empty())
      continue;
    for (const CedictEntry* c : entries->second) {
      if (c->senses.empty() || (!c->reading.empty() && c->reading[0] >= 'A' && c->reading[0] <= 'Z')) continue;
      for (const std::string& g : c->senses[0].glosses) byFirstGloss[g].push_back({&w.word, cls, c});
    }
  }
  std::string out;
  for (const EdictEntry& j : dictionaries.edict) {
    const std::string& sp = j.spelling();
    if (!j.common || j.senses.empty() || j.senses[0].glosses.empty() || !katakanaWord(sp) || keys.count(sp)) continue;
    // The first gloss is the word borrowed; one of two everyday senses tells nothing.
    const std::string& borrowed = j.senses[0].glosses[0];
    if (isTwoSenseGloss(borrowed)) continue;
    auto hit = byFirstGloss.find(borrowed);
    if (hit == byFirstGloss.end()) continue;
    // The Chinese word whose first gloss is the word borrowed, of two characters or more (a single
    // character stands for too many senses: 器, 市), in a class of both; the most frequent.
    const Chinese* best = nullptr;
    unsigned bestClass = 0;
    for (const Chinese& c : hit->second) {
      const unsigned agree = c.cls & j.senses[0].classes;
      if (!agree || c.entry->senses[0].glosses[0] != borrowed || characterCount(*c.word) < 2) continue;
      // A verb's sense (to handle: 办事, to review: 复习) is no noun's, whatever the list's tag.
      if (c.entry->senses[0].verbal && !(j.senses[0].classes & kPvVerb)) continue;
      best = &c;
      bestClass = agree;
      break;
    }
    if (!best) continue;
    // A verb with する first where the IPA dictionary has the noun so, else the noun.
    std::string line = pairLexiconLines(j, bestClass, *best->word, japanese, conjugations, handMade, stems);
    if (line.empty() && (bestClass & kPvVerb) && (j.senses[0].classes & kPvNoun))
      line = pairLexiconLines(j, kPvNoun, *best->word, japanese, conjugations, handMade, stems);
    if (line.empty()) continue;
    keys.insert(sp);
    out += line;
    ++added;
  }
  return out;
}

}  // namespace datagen
