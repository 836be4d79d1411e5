// The full-card writer as one pipeline: every source loaded once into a FullCardSources (each
// file required, or optional by name; errors name the file and line), then a table of named stages,
// each over the sources and the card being built. The passes that change lines already written
// leave a provenance record: the word, its old and new lines, the pass and the source line.
#pragma once
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datagen/full_card_hand_pairs.h"
#include "tools/datagen/full_card_measure.h"
#include "tools/datagen/full_card_pivot.h"
#include "tools/datagen/full_card_sources.h"
#include "tools/datagen/graded_table.h"

namespace datagen {

// The writer's options, by name ("--lists DIR" or "--lists=DIR").
struct FullCardOptions {
  std::string sample;           // --sample: the sample card's sources (data/sample)
  std::string lists;            // --lists: the hand-made lists (data/full)
  std::string graded;           // --graded: the hand grades (data/graded)
  std::string wordList;         // --word-list: the Chinese word list, "word frequency tag" a line
  std::string ipadic;           // --ipadic: the IPA dictionary's CSV files joined, in UTF-8
  std::string unihanVariants;   // --unihan-variants: Unihan_Variants.txt
  std::string unihanOther;      // --unihan-other: Unihan_OtherMappings.txt
  std::string chineseVariants;  // --chinese-variants: data/tables/chinese_variants.txt
  std::string japaneseForms;    // --japanese-forms: data/tables/japanese_forms.txt
  std::string hanzi;            // --hanzi: the generated reading table of the hanzi
  std::string edict, cedict;    // --edict, --cedict (optional, both or neither): EDICT and CC-CEDICT in UTF-8
  std::string out;              // --out: the card's sources to write (fullcard/source)
  int cap = 0;                  // --cap: the most frequent list words looked at
};
extern const char* const kFullCardUsage;
// False with the reason in `error` for an unknown or repeated option, a missing value, a missing
// required option, one of --edict and --cedict without the other, or a cap that is no whole number
// from 1 to 10,000,000.
bool parseFullCardOptions(const std::vector<std::string>& args, FullCardOptions& out, std::string* error);

// Every source the stages read, loaded once (and not moved after: the dictionaries' indexes point
// into it).
struct FullCardSources {
  FullCardOptions options;
  std::vector<ChineseListWord> list;
  std::map<std::string, FullTag> tags;
  std::map<std::string, std::string> falseFriends;
  std::map<std::string, char> frames;
  std::map<std::string, FullConjugation> conjugations;
  JapaneseIndex japanese;
  std::map<char16_t, char16_t> forms, twins;
  TraditionalForms traditional;
  std::string sampleWords, coreWords;
  std::string complements;  // the verbs with result complements written as words
  std::string sampleCjwords, listedNoEntry;  // the rules' listed words and the reasons some have no entry
  std::string sampleLexicon;  // the sample's jc/lexicon.txt, then the hand-made Japanese core
  std::vector<HandPair> handCj, handJc;
  std::vector<std::string> repeatedCj, repeatedJc;
  std::vector<FalseFriendPair> falseFriendTable;
  GradedPairSets gradedCj, gradedJc;
  std::vector<EdictEntry> edict;
  std::vector<CedictEntry> cedict;
  std::unique_ptr<PivotDictionaries> dictionaries;  // the indexes over edict and cedict
  SpellingsOf spellings;
  std::map<std::string, std::string> cedictReadings;
  std::map<char16_t, std::string> certainReadings;
  std::map<char16_t, char16_t> kanjiChinese;  // kanji -> the character the translator writes for it
  // Where each word stands in a source ("false_friends_table.tsv:12"), by the word.
  std::map<std::string, std::string> falseFriendTableLines, frameLines, handCjLines, handJcLines, cedictLines;
  std::map<std::string, std::string> wrongCjLines, wrongJcLines;
};
// Loads every source the options name; false with "file:line: what" or "cannot read FILE" in `error`.
bool loadFullCardSources(const FullCardOptions& options, FullCardSources& out, std::string* error);

// A line a pass changed: old or new is "" where the pass added or left out a line.
struct ProvenanceLine {
  std::string side;  // "cj" (cj/words.txt) or "jc" (jc/lexicon.txt)
  std::string word;  // the line's key
  std::string before, after;
  std::string pass, source;
};
// "# side\tword\told\tnew\tpass\tsource" then a line each; a line's tabs written as two blanks.
std::string provenanceText(const std::vector<ProvenanceLine>& lines);

// The card being built and the counts the stages report.
struct FullCardBuild {
  std::string words;      // cj/words.txt
  std::string nounLines;  // the Japanese nouns the Chinese words of the open list bring
  std::string lexicon;    // jc/lexicon.txt
  FullCardSizes sizes;
  PivotSizes pivot, last;
  std::map<std::string, std::string> leftOut;  // false friends and words of vague glosses
  HandPairReport handReportCj, handReportJc;
  VerbClassCheck verbClass;      // Chinese verbs paired with Japanese nouns, before their pass
  HandPairReport verbClassReport;
  std::set<std::string> stemKeys;
  int nameSpellings = 0, crossClass = 0, compounds = 0, names = 0, fromHandLexicon = 0, falseFriendLines = 0;
  int wrongDropped = 0, boundKanji = 0, framedVerbs = 0, surnames = 0, cedictReadings = 0, bulk = 0, sameCharacters = 0;
  int pastCap = 0, variants = 0, again = 0, timeNouns = 0, loanwords = 0, potentials = 0, voiceSpellings = 0, kanaSpellings = 0;
  int surnamesJc = 0, cutNamesJc = 0;
  std::vector<ProvenanceLine> provenance;
};

// A named stage. A stage of `side` "cj" or "jc" changes lines already written; the pipeline
// records what it changed, each word's source line by `origin` ("" for a rule of no source line).
struct FullCardStage {
  const char* name;
  void (*run)(const FullCardSources&, FullCardBuild&);
  const char* side = nullptr;
  std::string (*origin)(const FullCardSources&, const std::string& word) = nullptr;
};
const std::vector<FullCardStage>& fullCardStages();
// Runs every stage in order.
void buildFullCard(const FullCardSources& sources, FullCardBuild& build);

// The writer: options, sources, stages, then the card's files, the hand pairs' reports and
// provenance.tsv beside the card. Messages to `err`, counts to `out`; the exit status.
int fullCardWriter(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// Why a word translates as it does: its lines on the card (with the heading they stand under) and
// the provenance record's lines of it, from the card's sources folder and provenance.tsv beside it.
std::string whyText(std::string_view words, std::string_view lexicon, std::string_view provenance,
                    const std::string& word);

}  // namespace datagen
