#include "tools/datagen/full_card_ranks.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/core/codepage.h"

namespace datagen {

namespace {

constexpr unsigned kContent = kPvNoun | kPvVerb | kPvAdjective | kPvAdverb | kPvExpression;

bool allKanji(const std::u16string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char16_t c) { return (c >= 0x3400 && c <= 0x9FFF) || c == 0x3005; });
}

bool has(const std::vector<std::string>& v, const std::string& g) { return std::find(v.begin(), v.end(), g) != v.end(); }

struct Candidate {
  std::string word;
  int cost = 0;
  bool costed = false;
  long count = 0;
  RankSource source = RankSource::kCost;
  bool common = false, katakana = false;
};

}  // namespace

bool katakanaWord(std::string_view word) {
  const std::u16string w = plat::utf8ToWide(std::string(word));
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char16_t c) { return c >= 0x30A1 && c <= 0x30FC; }) &&
         w[0] != 0x30FC && w[0] != 0x30FB;
}

std::vector<RankedJapanese> rankJapanese(const std::vector<EdictEntry>& edict, const JapaneseIndex& japanese,
                                         const std::vector<ChineseListWord>& list,
                                         const std::map<std::string, FullTag>& tags,
                                         const std::vector<CedictEntry>& cedict, const SpellingsOf& spellings) {
  // The list's words of the card's classes: count and class (a name's tag counts for none).
  std::unordered_map<std::string, std::pair<long, unsigned>> listCount;
  for (const ChineseListWord& w : list) {
    auto tag = tags.find(w.tag);
    if (tag == tags.end() || tag->second.entry.find("a[H]") != std::string::npos) continue;
    const unsigned cls = tag->second.category == 'N'   ? kPvNoun
                         : tag->second.category == 'V' ? kPvVerb
                         : tag->second.category == 'A' ? kPvAdjective
                         : tag->second.category == 'F' ? kPvAdverb
                                                       : 0u;
    if (cls) listCount.emplace(w.word, std::pair{w.frequency, cls});
  }
  // A Japanese spelling -> the count and class of the Chinese word its characters spell.
  std::unordered_map<std::string, std::pair<long, unsigned>> byCharacters;
  for (const auto& [word, forms] : spellings) {
    auto it = listCount.find(word);
    if (it == listCount.end()) continue;
    for (const std::string& f : forms) {
      auto& slot = byCharacters[f];
      if (it->second.first > slot.first) slot = it->second;
    }
  }
  // The list's common words (no name's reading) by the glosses of their first sense.
  struct Named {
    const CedictEntry* entry;
    long count;
    unsigned cls;
  };
  std::unordered_map<std::string, std::vector<Named>> byFirstGloss;
  for (const CedictEntry& c : cedict) {
    auto it = listCount.find(c.simplified);
    if (it == listCount.end() || c.senses.empty() || c.senses[0].glosses.empty()) continue;
    if (!c.reading.empty() && c.reading[0] >= 'A' && c.reading[0] <= 'Z') continue;
    for (const std::string& g : c.senses[0].glosses) byFirstGloss[g].push_back({&c, it->second.first, it->second.second});
  }
  // Through English a Chinese word's count is shared among the Japanese words it names (終える,
  // 済ませる, 仕上げ: finish); each match is kept till all are known.
  struct Match {
    std::size_t candidate;
    const std::string* chinese;
    long count;
  };
  std::vector<Match> matches;
  std::unordered_map<std::string, int> named;

  std::vector<Candidate> candidates;
  std::map<std::string, std::size_t> seen;
  for (const EdictEntry& e : edict) {
    if (e.senses.empty() || !(e.senses[0].classes & kContent)) continue;
    const std::string& sp = e.spelling();
    Candidate c;
    c.word = sp;
    c.katakana = katakanaWord(sp);
    if (auto inflected = japanese.inflectedCost.find(sp); inflected != japanese.inflectedCost.end()) {
      c.cost = inflected->second;
      c.costed = true;
    } else if (auto cost = japanese.cost.find(sp); cost != japanese.cost.end()) {
      auto cls = japanese.classes.find(sp);
      if (cls != japanese.classes.end() && (cls->second & (kJpCommon | kJpAdverb))) {
        c.cost = cost->second;
        c.costed = true;
      }
    }
    // Loanwords in katakana take costs of their own in the IPA dictionary: only EDICT's common ones,
    // placed among their own kind.
    if (!c.costed && !(c.katakana && e.common)) continue;
    auto [at, fresh] = seen.emplace(sp, candidates.size());
    if (!fresh) {
      // A later entry of the same spelling may carry the (P) mark or the English that names it.
      Candidate& first = candidates[at->second];
      first.common = first.common || e.common;
    } else {
      c.common = e.common;
      // The same characters in the same class (茶 茶, 島 岛; not 有, a noun in Japanese, by the verb 有).
      if (allKanji(plat::utf8ToWide(sp))) {
        if (auto it = byCharacters.find(sp); it != byCharacters.end() && (it->second.second & e.senses[0].classes)) {
          c.count = it->second.first;
          c.source = RankSource::kCharacters;
        }
      }
      candidates.push_back(std::move(c));
    }
    if (!e.common || e.senses[0].glosses.empty()) continue;
    const std::vector<std::string>& jf = e.senses[0].glosses;
    auto hit = byFirstGloss.find(jf[0]);
    if (hit == byFirstGloss.end()) continue;
    const Named* best = nullptr;
    for (const Named& n : hit->second)
      if ((n.cls & e.senses[0].classes) && has(jf, n.entry->senses[0].glosses[0]) && (!best || n.count > best->count))
        best = &n;
    if (!best) continue;
    matches.push_back({at->second, &best->entry->simplified, best->count});
    ++named[best->entry->simplified];
  }
  for (const Match& m : matches) {
    Candidate& c = candidates[m.candidate];
    const long share = m.count / std::max(named[*m.chinese], 1);
    if (share > c.count) {
      c.count = share;
      c.source = RankSource::kEnglish;
    }
  }

  // A common word no Chinese word names takes the count at its place by cost among the common words
  // of its kind (katakana or not) that one names; past the common words, the words a Chinese word
  // names come first, then the others by cost.
  for (int kind = 1; kind < 4; kind += 2) {
    const bool common = kind & 1, katakana = kind & 2;
    std::vector<long> counts;
    std::vector<Candidate*> rest;
    for (Candidate& c : candidates) {
      if (c.common != common || c.katakana != katakana) continue;
      if (c.count > 0) counts.push_back(c.count);
      else rest.push_back(&c);
    }
    std::sort(counts.begin(), counts.end(), std::greater<>());
    std::stable_sort(rest.begin(), rest.end(), [](const Candidate* a, const Candidate* b) {
      if (a->costed != b->costed) return a->costed;
      return a->cost < b->cost;
    });
    for (std::size_t i = 0; i < rest.size(); ++i) {
      rest[i]->source = RankSource::kCost;
      rest[i]->count = counts.empty() ? 0 : counts[(2 * i + 1) * counts.size() / (2 * rest.size())];
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.common != b.common) return a.common;
    if (a.count != b.count) return a.count > b.count;
    // On a tie, a word a Chinese word names first.
    if ((a.source == RankSource::kCost) != (b.source == RankSource::kCost)) return b.source == RankSource::kCost;
    return a.costed && b.costed && a.cost < b.cost;
  });
  std::vector<RankedJapanese> out;
  out.reserve(candidates.size());
  for (Candidate& c : candidates) out.push_back({std::move(c.word), c.count, c.source, c.common});
  return out;
}

std::string japaneseRankLines(const std::vector<RankedJapanese>& ranked) {
  std::string out = "# rank\tword\tcount\thow (c: its characters, e: through English, k: by cost)\tcommon\n";
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const RankedJapanese& r = ranked[i];
    out += std::to_string(i + 1) + '\t' + r.word + '\t' + std::to_string(r.count) + '\t' +
           static_cast<char>(r.source) + '\t' + (r.common ? "P" : "-") + '\n';
  }
  return out;
}

bool parseJapaneseRanks(std::string_view text, std::vector<std::string>& words, std::string* error) {
  words.clear();
  bool ok = true;
  eachNumberedLine(text, [&](int number, std::string_view line) {
    if (!ok || line.empty() || line[0] == '#') return;
    const auto f = splitOn(line, '\t');
    long rank = 0;
    const bool numbered = f.size() >= 2 && std::from_chars(f[0].data(), f[0].data() + f[0].size(), rank).ptr ==
                                                f[0].data() + f[0].size();
    if (!numbered || f[1].empty() || rank != static_cast<long>(words.size()) + 1) {
      if (error) *error = "line " + std::to_string(number) + ": " + (numbered && !f[1].empty() ? "rank out of order" : "no rank and word");
      ok = false;
      return;
    }
    words.push_back(f[1]);
  });
  return ok;
}

}  // namespace datagen
