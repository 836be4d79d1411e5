// A number and the unit, counter or clock word after it, as one run written in the other language's
// use: 95分 of a score is 95点 in Japanese, 10時30分 is the clock time 10点30分 in Chinese, 2時間半 is
// 2个半小时. The digits stay as they are written (sign, separators, decimals, full width); Chinese
// numerals of a temperature (三十七点二度) come out as digits.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dbcs {

// The language a line is written in: it chooses the units read and how they are written.
enum class RunSource { japanese, chinese };

// A number with its unit.
struct NumberWithUnit {
  std::size_t end = 0;        // end of the number and its unit in the text
  std::u16string rendering;  // the number and its unit in the other language
  bool count = false;        // a count or measure (3時間, 95点), no clock time or ordinal
  bool measure = false;      // a Chinese weight that modifies the noun right after it (两斤苹果)
};

// The number of digits at [numberStart, numberEnd) (with its sign or 第) followed by a unit of the
// source language: true and the run's end and rendering. False when no listed unit follows.
bool unitAfterNumber(std::u16string_view text, std::size_t numberStart, std::size_t numberEnd, RunSource source,
                     NumberWithUnit& out);

// A temperature of Chinese numerals (三十七点二度, 二十五度) or a clock time whose 分 the verb after it
// would take (十一点四十五分开) from at: true with its end and rendering. Other numerals, clock times
// among them, are left to the engine's numeral rules.
bool chineseNumeralsWithUnit(std::u16string_view text, std::size_t at, NumberWithUnit& out);

// A Chinese quantity from at written in Japanese's use: a price (三块五 3.5元, 五毛钱 0.5元, 两块钱
// 2元), a weight in 斤 (一斤 500グラム), a height (一米八 1.8メートル), percentage points (三个百分点
// 3ポイント), a discount (打八折 2割引き), a duration and a half (两个半小时 2時間半, 一个半月 1か月半), a
// range or an approximate count with its counter (三到五天 3～5日, 十来个人 10人ぐらい). True with its end
// and rendering; the numerals may be digits or Chinese.
bool chineseQuantity(std::u16string_view text, std::size_t at, NumberWithUnit& out);

// A Japanese quantity from at written in Chinese's use: キロ as 公里 or 公斤 by the sentence (3.5キロの
// りんご 3.5公斤, 5キロ走った 5公里), 3割 30%, 3割2分5厘 32.5%, 3割引き 七折, 3分の1 3分之1, 半分 一半, 2回目
// 第2次. True with its end and rendering; count tells a measure the engine reads as a count.
bool japaneseQuantity(std::u16string_view text, std::size_t at, NumberWithUnit& out);

// The units, counters and clock words a number takes in the source language (分, 時間, 円 …).
std::vector<std::u16string_view> unitWords(RunSource source);

// Whether c is a digit (ASCII or full width).
bool isRunDigit(char16_t c);

}  // namespace dbcs
