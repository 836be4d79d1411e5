// Generated lines for the translators' runs that are not words: sentences with numbers, dates,
// times, phone numbers, percentages, URLs, mail addresses and Latin words put in at random places,
// and the check that a translation keeps every run whole, in order, and the sentence count.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

struct RunLine {
  std::string line;               // UTF-8
  std::vector<std::string> runs;  // the runs put in, in their order
};

// A random run of one of the kinds; full width (the digits, letters and marks of U+FF01-FF5E) when
// wide.
std::string randomTextRun(std::uint64_t& state, bool wide);

// count lines, each one of the sentences (UTF-8, ending in a full stop) with one to three runs put
// in where a noun can stand: at its start when atStart, after one of the characters of afterMarks or
// before one of beforeMarks (the language's particles, pronouns and prepositions, UTF-8).
// Reproducible from seed.
std::vector<RunLine> makeRunLines(const std::vector<std::string>& sentences, bool atStart, std::string_view afterMarks,
                                  std::string_view beforeMarks, std::size_t count, std::uint64_t seed);

// Numbers with units, counters and clock words in sentence frames, from Chinese (chinese) or
// Japanese: each line's one run is the number and its unit as the other language writes it (95分
// of a score from Chinese as 95点, 10時30分 from Japanese as 10点30分). Every unit with numbers of
// sign, decimals and separators in three frames, then ordinals, clock times and dates.
std::vector<RunLine> makeUnitLines(bool chinese);

// Quantities in sentence frames, from Chinese (chinese) or Japanese: prices, weights, heights,
// percentage points, discounts, ranges and approximate counts of Chinese numerals and digits (三块五
// 3.5元, 一斤 500グラム, 打八折 2割引き, 三到五天 3～5日, 十来个人 10人ぐらい); キロ as a weight or a distance, 割 as a percentage, fractions, ordinals with 目 and the
// bounds ほど, 以上, 未満 … of Japanese (3.5キロのりんご 3.5公斤, 3割 30%, 18歳未満 不到18岁). Each line's
// one run is the quantity as the other language writes it.
std::vector<RunLine> makeQuantityLines(bool chinese);

// Sentence ends of a text: 。！？ and ! ? . not between two digits, runs of them counted once.
std::size_t sentenceEnds(const std::string& utf8);

// Why a translation fails the line: a run missing, cut or out of order, or the sentence count
// changed; "" when it keeps them.
std::string runLineFault(const RunLine& in, const std::string& translation);

// A carried piece (a character the engine cannot hold) put between the words of a sentence.
struct CarriedLine {
  std::string line;     // the sentence with the piece (UTF-8)
  std::string plain;    // the sentence without it
  std::string piece;
  enum Place { start, middle, end } place = middle;
};

// Each piece at each place a sentence marks with '|' (its start, between words, before its full
// stop); the sentences' marks are taken out.
std::vector<CarriedLine> makeCarriedLines(const std::vector<std::string>& markedSentences,
                                          const std::vector<std::string>& pieces);

// Why the translation of a line with a carried piece fails, given the translation of the sentence
// without it: the piece not there once as written, not at the start or end it stood at, or the
// translation without the piece not that of the plain sentence; "" when it passes.
std::string carriedLineFault(const CarriedLine& in, const std::string& translation, const std::string& plainTranslation);

}  // namespace datagen
