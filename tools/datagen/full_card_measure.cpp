/*
 * Measures the full card's pairs and trims its generated lines. The measure functions build a
 * sample of words. It is either a seeded draw of frequent Chinese or Japanese words or the first
 * single characters. They read each word's translation off cj/words.txt or jc/lexicon.txt and
 * judge the pair through English by comparing EDICT and CC-CEDICT glosses. takePrinted swaps in a
 * parallel list of printed translations, applyGrades attaches hand grades in the format gradeLines
 * writes, and tally sums grades and checks. The with/without functions copy a file up to its
 * generated heading unchanged and rewrite only the lines below it, counting what they drop,
 * replace or add.
 */
#include "tools/datagen/full_card_measure.h"

#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <sstream>

#include "platform/core/codepage.h"
#include "tools/datagen/full_card_ranks.h"

namespace datagen {

namespace {

bool has(const std::vector<std::string>& v, const std::string& g) { return std::find(v.begin(), v.end(), g) != v.end(); }

// Strictly longer than the tail, so a word that is only "する" or "だ" is never cut to an empty key.
bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The vectors point into `cedict`, so it must outlive the map; entries of one simplified word keep
// cedict's order.
std::map<std::string, std::vector<const CedictEntry*>> cedictBySimplified(const std::vector<CedictEntry>& cedict) {
  std::map<std::string, std::vector<const CedictEntry*>> out;
  for (const CedictEntry& e : cedict) out[e.simplified].push_back(&e);
  return out;
}

// A missing key yields a static empty value, so callers get a reference without inserting into the
// map.
template <typename Map>
const typename Map::mapped_type& entriesOf(const Map& map, const std::string& key) {
  static const typename Map::mapped_type none;
  auto it = map.find(key);
  return it == map.end() ? none : it->second;
}

// The dictionary form EDICT lists of a Japanese translation: a verb with する and a na-adjective by
// their nouns.
template <typename Map>
std::string edictKey(const Map& byJapanese, std::string key) {
  // "する" is six bytes in UTF-8 and "だ" three. The ending is cut only when EDICT lacks the whole
  // form: 紹介する becomes 紹介 unless 紹介する itself is listed.
  if (endsWith(key, "する") && !byJapanese.count(key)) key.resize(key.size() - 6);
  if (endsWith(key, "だ") && !byJapanese.count(key)) key.resize(key.size() - 3);
  return key;
}

}  // namespace

// kUnknown, and any value outside the enum, falls out of the switch to "unknown".
const char* senseCheckName(SenseCheck check) {
  switch (check) {
    case SenseCheck::kAgree: return "agree";
    case SenseCheck::kMeet: return "meet";
    case SenseCheck::kApart: return "apart";
    case SenseCheck::kUnknown: break;
  }
  return "unknown";
}

// Empty on either side gives kUnknown. Each entry must have a first sense with at least one gloss.
// The result is kAgree as soon as some pair's first senses each hold the other's first gloss:
// Japanese first glosses {member} and Chinese {member, component} agree. Otherwise it is kMeet if
// any gloss of any sense is shared, else kApart.
SenseCheck checkSenses(const std::vector<const EdictEntry*>& japanese, const std::vector<const CedictEntry*>& chinese) {
  if (japanese.empty() || chinese.empty()) return SenseCheck::kUnknown;
  // best only ever rises from kApart to kMeet inside the loops; kAgree returns at once.
  SenseCheck best = SenseCheck::kApart;
  for (const EdictEntry* j : japanese) {
    for (const CedictEntry* c : chinese) {
      const auto& jf = j->senses[0].glosses;
      const auto& cf = c->senses[0].glosses;
      if (has(cf, jf[0]) && has(jf, cf[0])) return SenseCheck::kAgree;
      for (const PivotSense& js : j->senses)
        for (const PivotSense& cs : c->senses)
          for (const std::string& g : js.glosses)
            if (has(cs.glosses, g)) best = SenseCheck::kMeet;
    }
  }
  return best;
}

// Partial shuffle of 0..population-1. The same seed always gives the same indices, and they are
// distinct. If n exceeds the population, the whole population comes back in shuffled order.
// Example: population 5, n 2 yields two distinct indices from 0 to 4.
std::vector<std::size_t> drawSeeded(std::size_t population, std::size_t n, unsigned seed) {
  std::vector<std::size_t> order(population);
  for (std::size_t i = 0; i < population; ++i) order[i] = i;
  std::mt19937 random(seed);
  const std::size_t take = std::min(n, population);
  // Fisher-Yates on the first `take` places, each bound drawn from the raw 32-bit output.
  for (std::size_t i = 0; i < take; ++i) {
    const std::size_t span = population - i;
    const std::size_t j = i + static_cast<std::size_t>(random() % span);
    std::swap(order[i], order[j]);
  }
  order.resize(take);
  return order;
}

// The first line of a word wins. Field 3 up to " |" is the first rendering, and its second comma
// piece is the Japanese word: "N,政府,N0000 | ..." gives 政府. A rendering with fewer than two pieces
// maps to "", which counts as no translation.
std::map<std::string, std::string> cardPairsCj(std::string_view words) {
  std::map<std::string, std::string> out;
  eachContentLine(words, [&](int, std::string_view line) {
    const auto f = splitOn(line, '\t');
    if (f.size() < 4 || out.count(f[0])) return;
    const auto rendering = splitOn(f[3].substr(0, f[3].find(" |")), ',');
    out[f[0]] = rendering.size() >= 2 ? rendering[1] : "";
  });
  return out;
}

// Only lines of four dotted codes with a non-empty field 3 count. Stems (code 2, or code 3 whose
// third code is not 21) are keyed by stem, a tab and first.third code, for example "カット\t2.16".
// Other lines are keyed by the word alone. emplace keeps the first line of each key.
CardPairsJc::CardPairsJc(std::string_view lexicon) {
  eachContentLine(lexicon, [&](int, std::string_view line) {
    const auto f = splitOn(line, '\t');
    if (f.size() < 4 || f[3].empty()) return;
    const auto codes = splitOn(f[1], '.');
    if (codes.size() != 4) return;
    if (codes[0] == "2" || (codes[0] == "3" && codes[2] != "21")) byStem.emplace(f[0] + '\t' + codes[0] + '.' + codes[2], f[3]);
    else byKey.emplace(f[0], f[3]);
  });
}

// Tries three lookups in order, so a stem line outranks a plain key of the same spelling. The
// first is the word's conjugation from the IPA index, turned by stemOf into its stem with
// pos.type. The second is the word as a key. The last is a する verb through its noun's 2.16 stem
// line. No match gives "".
std::string CardPairsJc::of(const std::string& word, const JapaneseIndex& japanese,
                            const std::map<std::string, FullConjugation>& conjugations) const {
  auto type = japanese.conjugation.find(word);
  auto conj = type == japanese.conjugation.end() ? conjugations.end() : conjugations.find(type->second);
  if (conj != conjugations.end()) {
    const std::string stem = stemOf(word, conj->second);
    auto it = byStem.find(stem + '\t' + std::to_string(conj->second.pos) + '.' + std::to_string(conj->second.type));
    if (it != byStem.end()) return it->second;
  }
  if (auto it = byKey.find(word); it != byKey.end()) return it->second;
  // A verb with する that no dictionary lists whole (カットする) is the サ変 line of its noun.
  constexpr std::string_view suru = "する";
  // The strict size test keeps "する" alone from looking up an empty stem.
  if (word.size() > suru.size() && word.ends_with(suru))
    if (auto it = byStem.find(word.substr(0, word.size() - suru.size()) + "\t2.16"); it != byStem.end())
      return it->second;
  return {};
}

std::vector<MeasuredWord> measureChinese(std::string_view words, const std::vector<ChineseListWord>& list,
                                         const std::map<std::string, FullTag>& tags,
                                         const std::vector<EdictEntry>& edict, const std::vector<CedictEntry>& cedict,
                                         int frequent, int n, unsigned seed, int from) {
  // Maps each Chinese word to the Japanese of its first card line; a word absent from the card
  // stays without a translation.
  const std::map<std::string, std::string> japaneseOf = cardPairsCj(words);
  std::vector<std::string> population = frequentChinese(list, tags, frequent);
  // The clamp keeps the erase in range: a negative `from` removes nothing, and one past the end
  // empties the population.
  population.erase(population.begin(), population.begin() + std::clamp<long>(from, 0, static_cast<long>(population.size())));
  const auto byJapanese = edictBySpelling(edict);
  const auto byChinese = cedictBySimplified(cedict);
  std::vector<MeasuredWord> out;
  for (std::size_t i : drawSeeded(population.size(), static_cast<std::size_t>(n), seed)) {
    MeasuredWord m;
    // Ranks count over the whole frequent list from 1: with from 1000, drawn index 5 is rank 1006.
    m.rank = from + static_cast<int>(i) + 1;
    m.word = population[i];
    auto it = japaneseOf.find(m.word);
    if (it != japaneseOf.end()) m.translation = it->second;
    if (!m.translation.empty()) {
      // edictKey turns the card's する verb or だ form into the key EDICT lists, if EDICT lacks the
      // whole form.
      m.check = checkSenses(entriesOf(byJapanese, edictKey(byJapanese, m.translation)), entriesOf(byChinese, m.word));
    }
    out.push_back(std::move(m));
  }
  return out;
}

std::vector<MeasuredWord> measureJapanese(std::string_view lexicon, const JapaneseIndex& japanese,
                                          const std::map<std::string, FullConjugation>& conjugations,
                                          const std::vector<EdictEntry>& edict, const std::vector<CedictEntry>& cedict,
                                          const std::vector<std::string>& ranks, int frequent, int n, unsigned seed,
                                          int from, bool katakanaOnly) {
  const CardPairsJc pairs(lexicon);
  // The population with each word's rank: the ranks past `from` up to `frequent`, or their loanwords in katakana.
  std::vector<std::pair<int, std::string>> ranked;
  // Ranks past the list's size are never read, whatever `frequent` says.
  const int end = std::min(frequent, static_cast<int>(ranks.size()));
  // The katakana filter runs before the draw, so n words are drawn from the loanwords alone. With
  // from 100 and frequent 200, the candidates are ranks 101 to 200.
  for (int r = std::max(from, 0); r < end; ++r)
    if (!katakanaOnly || katakanaWord(ranks[static_cast<std::size_t>(r)])) ranked.emplace_back(r + 1, ranks[static_cast<std::size_t>(r)]);
  const auto byJapanese = edictBySpelling(edict);
  const auto byChinese = cedictBySimplified(cedict);
  std::vector<MeasuredWord> out;
  for (std::size_t i : drawSeeded(ranked.size(), static_cast<std::size_t>(n), seed)) {
    MeasuredWord m;
    m.rank = ranked[i].first;
    m.word = ranked[i].second;
    // A translation comes only from lines CardPairsJc indexed; an unmatched word keeps "" and the
    // default check.
    m.translation = pairs.of(m.word, japanese, conjugations);
    if (!m.translation.empty())
      m.check = checkSenses(entriesOf(byJapanese, m.word), entriesOf(byChinese, m.translation));
    out.push_back(std::move(m));
  }
  return out;
}

// printed[i] belongs to words[i] by position; extra entries on either side are ignored. An
// unchanged translation keeps its check. A changed one is checked again, with EDICT looked up
// through edictKey only for Chinese words.
void takePrinted(std::vector<MeasuredWord>& words, const std::vector<std::string>& printed,
                 const std::vector<EdictEntry>& edict, const std::vector<CedictEntry>& cedict, bool chineseWords) {
  const auto byJapanese = edictBySpelling(edict);
  const auto byChinese = cedictBySimplified(cedict);
  for (std::size_t i = 0; i < words.size() && i < printed.size(); ++i) {
    MeasuredWord& m = words[i];
    const std::string& p = printed[i];
    if (p == m.translation) continue;
    // The word carried as it stands is no translation.
    m.translation = p == m.word ? std::string() : p;
    if (m.translation.empty())
      m.check = SenseCheck::kUnknown;
    else if (chineseWords)
      m.check = checkSenses(entriesOf(byJapanese, edictKey(byJapanese, m.translation)), entriesOf(byChinese, m.word));
    else
      m.check = checkSenses(entriesOf(byJapanese, m.word), entriesOf(byChinese, m.translation));
  }
}

namespace {

// Counts UTF-16 units, so a character outside the Basic Multilingual Plane is two units and not
// single.
bool singleCharacter(const std::string& word) { return plat::utf8ToWide(word).size() == 1; }

// The lines of a text, without the empty piece after its last newline.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines = splitOn(text, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

std::vector<MeasuredWord> measureChineseSingles(std::string_view words, const std::vector<ChineseListWord>& list,
                                                const std::map<std::string, FullTag>& tags,
                                                const std::vector<EdictEntry>& edict,
                                                const std::vector<CedictEntry>& cedict, int n) {
  // Same reading of the card as cardPairsCj: first line per word, Japanese from the first
  // rendering.
  std::map<std::string, std::string> japaneseOf;
  eachContentLine(words, [&](int, std::string_view line) {
    const auto f = splitOn(line, '\t');
    if (f.size() < 4 || japaneseOf.count(f[0])) return;
    const auto rendering = splitOn(f[3].substr(0, f[3].find(" |")), ',');
    japaneseOf[f[0]] = rendering.size() >= 2 ? rendering[1] : "";
  });
  const auto byJapanese = edictBySpelling(edict);
  const auto byChinese = cedictBySimplified(cedict);
  std::vector<MeasuredWord> out;
  std::set<std::string> seen;
  for (const ChineseListWord& w : list) {
    // No draw: the first n distinct one-character words of the list with a known tag, in list
    // order. Rank is left at its default.
    if (static_cast<int>(out.size()) >= n) break;
    if (!tags.count(w.tag) || !singleCharacter(w.word) || !seen.insert(w.word).second) continue;
    MeasuredWord m;
    m.word = w.word;
    if (auto it = japaneseOf.find(m.word); it != japaneseOf.end()) m.translation = it->second;
    // The translation is looked up in EDICT as it stands, without edictKey.
    if (!m.translation.empty()) m.check = checkSenses(entriesOf(byJapanese, m.translation), entriesOf(byChinese, m.word));
    out.push_back(std::move(m));
  }
  return out;
}

std::vector<MeasuredWord> measureJapaneseSingles(std::string_view lexicon, const JapaneseIndex& japanese,
                                                 const std::vector<EdictEntry>& edict,
                                                 const std::vector<CedictEntry>& cedict, int n) {
  // The Chinese of the first line of a key that stands as a word (no verb or adjective stem).
  std::map<std::string, std::string> byKey;
  // Keeps only the lines CardPairsJc files by key, so stems never give a single character's
  // translation.
  eachContentLine(lexicon, [&](int, std::string_view line) {
    const auto f = splitOn(line, '\t');
    if (f.size() < 4 || f[3].empty()) return;
    const auto codes = splitOn(f[1], '.');
    if (codes.size() == 4 && codes[0] != "2" && !(codes[0] == "3" && codes[2] != "21")) byKey.emplace(f[0], f[3]);
  });
  std::vector<std::pair<int, std::string>> byCost;
  for (const auto& [word, bits] : japanese.classes) {
    const std::u16string w = plat::utf8ToWide(word);
    // One UTF-16 unit in 0x4E00 to 0x9FFF with the common or adverb bit. japanese.cost.at throws
    // for a word the cost map lacks, so every such word needs a cost.
    if (w.size() != 1 || w[0] < 0x4E00 || w[0] > 0x9FFF || !(bits & (kJpCommon | kJpAdverb))) continue;
    byCost.emplace_back(japanese.cost.at(word), word);
  }
  // Pairs sort by cost and then by word, so the n cheapest characters come first in a fixed order.
  std::stable_sort(byCost.begin(), byCost.end());
  const auto byJapanese = edictBySpelling(edict);
  const auto byChinese = cedictBySimplified(cedict);
  std::vector<MeasuredWord> out;
  for (const auto& [cost, word] : byCost) {
    if (static_cast<int>(out.size()) >= n) break;
    MeasuredWord m;
    m.word = word;
    if (auto it = byKey.find(word); it != byKey.end()) m.translation = it->second;
    if (!m.translation.empty()) m.check = checkSenses(entriesOf(byJapanese, m.word), entriesOf(byChinese, m.translation));
    out.push_back(std::move(m));
  }
  return out;
}

// Reads lines in the format gradeLines writes: word, translation, check, grade. A grade that is
// empty or "?" is ignored, and a later line of the same pair overrides an earlier one. Words
// without a translation are graded "none"; pairs with no grade line get "?".
void applyGrades(std::string_view graded, std::vector<MeasuredWord>& words) {
  std::map<std::pair<std::string, std::string>, std::string> grades;
  eachContentLine(graded, [&](int, std::string_view line) {
    const auto f = splitOn(line, '\t');
    if (f.size() >= 4 && !f[3].empty() && f[3] != "?") grades[{f[0], f[1]}] = f[3];
  });
  for (MeasuredWord& w : words) {
    if (w.translation.empty()) {
      w.grade = "none";
      continue;
    }
    auto it = grades.find({w.word, w.translation});
    w.grade = it == grades.end() ? "?" : it->second;
  }
}

// No heading returns the text unchanged. Below it, a line is dropped when its word and first
// rendering's Japanese form a pair in `wrong`. Comment lines and lines of fewer than four fields
// are copied, each ending in a newline.
std::string withoutWrongChinesePairs(std::string_view words, const std::set<std::pair<std::string, std::string>>& wrong,
                                     int& dropped) {
  const std::size_t generated = words.find(kOpenListHeading);
  if (generated == std::string_view::npos) return std::string(words);
  std::string out(words.substr(0, generated));
  for (const std::string& line : linesOf(words.substr(generated))) {
    const auto f = splitOn(line, '\t');
    if (f.size() >= 4 && !line.empty() && line[0] != '#') {
      const auto rendering = splitOn(f[3].substr(0, f[3].find(" |")), ',');
      if (rendering.size() >= 2 && wrong.count({f[0], rendering[1]})) {
        ++dropped;
        continue;
      }
    }
    out.append(line);
    out += '\n';
  }
  return out;
}

std::string withoutWrongJapanesePairs(std::string_view lexicon, const std::set<std::pair<std::string, std::string>>& wrong,
                                      const std::map<std::string, FullConjugation>& conjugations, int& dropped) {
  const std::size_t generated = lexicon.find(kGeneratedLexiconHeading);
  if (generated == std::string_view::npos) return std::string(lexicon);
  // emplace keeps the first conjugation of each pos.type, so one ending stands for all of them.
  std::map<std::string, std::string> endings;  // "pos.type" -> ending of the dictionary form
  for (const auto& [name, c] : conjugations) endings.emplace(std::to_string(c.pos) + '.' + std::to_string(c.type), c.ending);
  std::string out(lexicon.substr(0, generated));
  for (const std::string& line : linesOf(lexicon.substr(generated))) {
    const auto f = splitOn(line, '\t');
    const auto codes = f.size() >= 4 ? splitOn(f[1], '.') : std::vector<std::string>{};
    if (codes.size() == 4 && !line.empty() && line[0] != '#') {
      // A stem is graded by its dictionary form; a verb with する by its noun too.
      std::vector<std::string> forms = {f[0]};
      // forms holds the stem plus its dictionary ending first, then the key itself. A line is
      // dropped when either form, with field 3's Chinese, is a wrong pair.
      if (codes[0] == "2" || (codes[0] == "3" && codes[2] != "21"))
        if (auto e = endings.find(codes[0] + '.' + codes[2]); e != endings.end()) forms.insert(forms.begin(), f[0] + e->second);
      if (std::any_of(forms.begin(), forms.end(), [&](const std::string& w) { return wrong.count({w, f[3]}) != 0; })) {
        ++dropped;
        continue;
      }
    }
    out.append(line);
    out += '\n';
  }
  return out;
}

std::string withoutNameSpellings(std::string_view words, const JapaneseIndex& japanese,
                                 const std::vector<EdictEntry>& edict, const std::vector<CedictEntry>& cedict,
                                 int& dropped) {
  const std::size_t generated = words.find(kOpenListHeading);
  if (generated == std::string_view::npos) return std::string(words);
  std::set<std::string> edictSpellings;
  for (const EdictEntry& e : edict) {
    edictSpellings.insert(e.written);
    edictSpellings.insert(e.spelling());
  }
  // Chinese word -> bit 1: a common entry, bit 2: a name's entry (an upper-case reading).
  std::map<std::string, int> kinds;
  for (const CedictEntry& c : cedict)
    if (!c.reading.empty()) kinds[c.simplified] |= (c.reading[0] >= 'A' && c.reading[0] <= 'Z') ? 2 : 1;
  const unsigned names = kJpPerson | kJpPlace, nameOnly = names | kJpNoun;
  std::string out(words.substr(0, generated));
  for (const std::string& line : linesOf(words.substr(generated))) {
    const auto f = splitOn(line, '\t');
    if (f.size() >= 4 && !line.empty() && line[0] != '#') {
      const auto rendering = splitOn(f[3].substr(0, f[3].find(" |")), ',');
      auto cls = rendering.size() >= 2 ? japanese.classes.find(rendering[1]) : japanese.classes.end();
      auto kind = kinds.find(f[0]);
      // Dropped when all of these hold. The card's Japanese is classed as a person or place, with
      // no bit outside names and noun. EDICT spells it nowhere. Every CC-CEDICT entry of the
      // Chinese word is a common one.
      if (cls != japanese.classes.end() && (cls->second & names) && !(cls->second & ~nameOnly) &&
          !edictSpellings.count(rendering[1]) && kind != kinds.end() && kind->second == 1) {
        ++dropped;
        continue;
      }
    }
    out += line + '\n';
  }
  return out;
}

std::string withoutBoundKanji(std::string_view words, const std::vector<EdictEntry>& edict,
                              const std::vector<CedictEntry>& cedict,
                              const std::set<std::pair<std::string, std::string>>& accepted, int& dropped) {
  const std::size_t generated = words.find(kOpenListHeading);
  if (generated == std::string_view::npos) return std::string(words);
  std::set<std::string> commonSpellings, names;
  for (const EdictEntry& e : edict)
    if (e.common) {
      commonSpellings.insert(e.written);
      commonSpellings.insert(e.spelling());
    }
  for (const CedictEntry& c : cedict)
    if (!c.reading.empty() && c.reading[0] >= 'A' && c.reading[0] <= 'Z') names.insert(c.simplified);
  std::string out(words.substr(0, generated));
  for (const std::string& line : linesOf(words.substr(generated))) {
    const auto f = splitOn(line, '\t');
    // Only one-character Chinese words are tested, against a one-character Japanese translation.
    if (f.size() >= 4 && !line.empty() && line[0] != '#' && plat::utf8ToWide(f[0]).size() == 1) {
      const auto rendering = splitOn(f[3].substr(0, f[3].find(" |")), ',');
      // The line is dropped when the kanji is no common EDICT spelling, the Chinese word has no
      // name entry and the pair is not in `accepted`.
      if (rendering.size() >= 2 && plat::utf8ToWide(rendering[1]).size() == 1 && !commonSpellings.count(rendering[1]) &&
          !names.count(f[0]) && !accepted.count({f[0], rendering[1]})) {
        ++dropped;
        continue;
      }
    }
    out += line + '\n';
  }
  return out;
}

// Fields are word, side (zh or ja), pair and an optional note; a pair equal to its word is
// refused. Only the first bad line's number goes to `error`. Parsing goes on, so good lines are
// still appended when the result is false.
bool parseFalseFriendTable(std::string_view text, std::vector<FalseFriendPair>& out, std::string* error) {
  bool ok = true;
  eachContentLine(text, [&](int number, std::string_view line) {
    const auto f = splitOn(line, '\t');
    const bool sideKnown = f.size() >= 3 && (f[1] == "zh" || f[1] == "ja");
    if (!sideKnown || f[0].empty() || f[2].empty() || f[0] == f[2]) {
      if (ok && error)
        *error = "false_friends_table.tsv:" + std::to_string(number) + ": needs word, zh or ja, and another pair";
      ok = false;
      return;
    }
    out.push_back({f[0], f[1] == "ja", f[2], f.size() > 3 ? f[3] : std::string()});
  });
  return ok;
}

std::string withFalseFriendTableCj(std::string_view words, const std::vector<FalseFriendPair>& table, int& replaced) {
  const std::size_t generated = words.find(kOpenListHeading);
  if (generated == std::string_view::npos) return std::string(words);
  std::map<std::string, std::string> pairs;
  // Only Chinese-side pairs, and the first pair of a word when the table repeats it.
  for (const FalseFriendPair& p : table)
    if (!p.japanese) pairs.emplace(p.word, p.pair);
  std::string out(words.substr(0, generated));
  for (const std::string& line : linesOf(words.substr(generated))) {
    auto f = splitOn(line, '\t');
    auto it = f.size() >= 4 && line[0] != '#' ? pairs.find(f[0]) : pairs.end();
    if (it == pairs.end()) {
      out += line + '\n';
      continue;
    }
    // Every line of a table word counts as replaced, including those "-" removes.
    ++replaced;
    if (it->second == "-") continue;
    // A pair with a comma is a whole rendering that replaces field 3. The entry column is swapped
    // when the rendering's leading category letter differs from the line's.
    if (it->second.find(',') != std::string::npos) {
      // A whole translation of another class brings the entry of that class.
      static const std::map<char, std::string> kEntries = {
          {'N', "N\\U[N]a[J]"}, {'V', "V\\U[V]t[1]"}, {'A', "A\\U[A]"}, {'F', "F\\U[F]"}};
      auto entry = kEntries.find(it->second[0]);
      if (entry != kEntries.end() && !f[1].empty() && f[1][0] != it->second[0]) f[1] = entry->second;
      f[3] = it->second;
    } else {
      // A bare Japanese word replaces only the first rendering's Japanese. The alternatives after
      // " |" are not rebuilt, so they are dropped.
      auto first = splitOn(f[3].substr(0, f[3].find(" |")), ',');
      if (first.size() < 3) continue;
      first[1] = it->second;
      f[3].clear();
      for (std::size_t i = 0; i < first.size(); ++i) f[3] += (i ? "," : "") + first[i];
    }
    for (std::size_t i = 0; i < f.size(); ++i) out += (i ? "\t" : "") + f[i];
    out += '\n';
  }
  // A word of the table the card has no line for yet takes one with the table's pair.
  std::set<std::string> keys;
  // Keys are read from the whole output, so a word above the heading also counts as present.
  for (const std::string& line : linesOf(out))
    if (!line.empty() && line[0] != '#') keys.insert(line.substr(0, line.find('\t')));
  static const std::map<char, std::string> kEntries = {
      {'N', "N\\U[N]a[J]"}, {'V', "V\\U[V]t[1]"}, {'A', "A\\U[A]"}, {'F', "F\\U[F]"}};
  for (const FalseFriendPair& p : table) {
    if (p.japanese || p.pair == "-" || keys.count(p.word)) continue;
    // A bare pair becomes a noun rendering: 手紙 gives "N,手紙,N0000" and the noun entry.
    const std::string translation = p.pair.find(',') != std::string::npos ? p.pair : "N," + p.pair + ",N0000";
    auto entry = kEntries.find(translation[0]);
    if (entry == kEntries.end()) continue;
    out += p.word + '\t' + entry->second + "\t-\t" + translation + '\n';
    keys.insert(p.word);
    ++replaced;
  }
  return out;
}

std::string withFalseFriendTableJc(std::string_view lexicon, const std::vector<FalseFriendPair>& table,
                                   const std::map<std::string, FullConjugation>& conjugations, int& replaced) {
  const std::size_t generated = lexicon.find(kGeneratedLexiconHeading);
  if (generated == std::string_view::npos) return std::string(lexicon);
  std::map<std::string, std::string> pairs;
  for (const FalseFriendPair& p : table)
    if (p.japanese) pairs.emplace(p.word, p.pair);
  std::map<std::string, std::string> endings;  // "pos.type" -> ending of the dictionary form
  for (const auto& [name, c] : conjugations) endings.emplace(std::to_string(c.pos) + '.' + std::to_string(c.type), c.ending);
  std::string out(lexicon.substr(0, generated));
  for (const std::string& line : linesOf(lexicon.substr(generated))) {
    auto f = splitOn(line, '\t');
    const auto codes = f.size() >= 4 ? splitOn(f[1], '.') : std::vector<std::string>{};
    auto it = pairs.end();
    if (codes.size() == 4 && line[0] != '#') {
      // A stem by its dictionary form; a noun, a verb with する and a na-adjective by their key.
      if ((codes[0] == "2" && codes[2] != "16") || (codes[0] == "3" && codes[2] != "21")) {
        if (auto e = endings.find(codes[0] + '.' + codes[2]); e != endings.end()) it = pairs.find(f[0] + e->second);
      } else {
        it = pairs.find(f[0]);
      }
    }
    if (it == pairs.end()) {
      out += line + '\n';
      continue;
    }
    ++replaced;
    if (it->second == "-") continue;
    // Only field 3, the Chinese, changes; the codes and other fields are kept.
    f[3] = it->second;
    for (std::size_t i = 0; i < f.size(); ++i) out += (i ? "\t" : "") + f[i];
    out += '\n';
  }
  return out;
}

std::string handLexiconCjWords(std::string_view words, std::string_view handLexicon,
                               const std::vector<ChineseListWord>& list, const std::map<std::string, FullTag>& tags,
                               const std::map<std::string, std::string>& leftOut, int cap, int& added) {
  // Words the card already has, from any line, including those above the heading.
  std::set<std::string> keys;
  for (const std::string& line : linesOf(words))
    if (!line.empty() && line[0] != '#') keys.insert(line.substr(0, line.find('\t')));
  // Chinese word -> the first noun of the lexicon written for it; Japanese noun -> its サ変 code.
  std::map<std::string, std::string> nounOf;
  std::map<std::string, std::string> suruCode;
  for (const std::string& line : linesOf(handLexicon)) {
    if (line.empty() || line[0] == '#') continue;
    const auto f = splitOn(line, '\t');
    if (f.size() < 4 || f[0].empty() || f[3].empty()) continue;
    // emplace keeps the first code-6 Japanese key written for each Chinese word.
    if (f[1].rfind("6.", 0) == 0) nounOf.emplace(f[3], f[0]);
    if (f[1] == "2.1.16.0") suruCode.emplace(f[0], "SHT00");
    if (f[1] == "2.2.16.0") suruCode.emplace(f[0], "SHZ00");
  }
  std::string out;
  int looked = 0;
  for (const ChineseListWord& w : list) {
    // Counts every list entry, duplicates and unknown tags included, against `cap`.
    if (looked++ >= cap) break;
    auto tag = tags.find(w.tag);
    auto noun = nounOf.find(w.word);
    // A word is skipped when it already has a card line, is in `leftOut`, has no known tag or has
    // no noun in the hand lexicon.
    if (tag == tags.end() || noun == nounOf.end() || keys.count(w.word) || leftOut.count(w.word)) continue;
    const std::string& japanese = noun->second;
    std::string translations, entry = tag->second.entry;
    if (tag->second.category == 'N') {
      translations = "N," + japanese + ",N0000";
    } else if (tag->second.category == 'V') {
      auto code = suruCode.find(japanese);
      if (code == suruCode.end()) continue;
      // A verb needs its noun's サ変 code. For the tag vn the noun rendering is put first: 开业 with
      // 開業 (SHT00) gives "N,開業,N0000 | V,開業する,SHT00".
      translations = "V," + japanese + "する," + code->second;
      if (w.tag == "vn") translations = "N," + japanese + ",N0000 | " + translations;
    } else {
      continue;
    }
    keys.insert(w.word);
    out += w.word + '\t' + entry + "\t-\t" + translations + '\n';
    ++added;
  }
  return out;
}

std::string drawLines(const std::vector<MeasuredWord>& words) {
  std::string out;
  // One tab-separated line per word: rank, word and translation, with an empty translation left
  // blank.
  for (const MeasuredWord& m : words) out += std::to_string(m.rank) + '\t' + m.word + '\t' + m.translation + '\n';
  return out;
}

std::string gradeLines(const std::vector<MeasuredWord>& words) {
  std::string out;
  for (const MeasuredWord& w : words)
    out += w.word + '\t' + w.translation + '\t' + senseCheckName(w.check) + '\t' + (w.grade.empty() ? "?" : w.grade) + '\n';
  return out;
}

std::string tally(const std::vector<MeasuredWord>& words) {
  std::map<std::string, int> grades, checks;
  // Grades count every word, while checks count only words with a translation. operator[] makes
  // each missing name read as 0.
  for (const MeasuredWord& w : words) {
    ++grades[w.grade.empty() ? "?" : w.grade];
    if (!w.translation.empty()) ++checks[senseCheckName(w.check)];
  }
  std::ostringstream s;
  // Example output: "50 drawn: 30 right, 5 rough, 10 wrong, 3 none, 2 not graded; ...". The five
  // grade names shown sum to the drawn count only when no other grade was given.
  s << words.size() << " drawn: " << grades["right"] << " right, " << grades["rough"] << " rough, " << grades["wrong"]
    << " wrong, " << grades["none"] << " none, " << grades["?"] << " not graded; through English " << checks["agree"]
    << " agree, " << checks["meet"] << " meet, " << checks["apart"] << " apart, " << checks["unknown"] << " unknown";
  return s.str();
}

}  // namespace datagen
