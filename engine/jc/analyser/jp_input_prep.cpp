/*
 * Turns Shift-JIS lines into the form the Japanese-to-Chinese analyser reads, converts Japanese
 * characters to the engine's Chinese code, and restores Japanese forms in UTF-16 output.
 * prepareJapaneseLine runs normalizeSpaces, harmonizeKanaScript and widenHalfWidthKana in that
 * order through temporary strings, each sized from the previous result; narrowAscii turns
 * full-width ASCII back into single bytes. convertJpCharToEngine sends symbols through the lazily
 * built per-lead symbol rows, IBM-extension codes through mapIbmExtension, and kanji through a
 * JP2CW_TBL that loadJp2CwTable must fill first; without it every kanji becomes
 * kJpReplacementChar. On output, composeSoundMarks, restoreLongMarks and restoreHalfWidthKana
 * rewrite UTF-16 text in place, and kanjiLacksChineseCode keeps its tables in function statics
 * loaded on first call.
 */
#include "engine/jc/analyser/jp_input_prep.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>

#include "engine/common/code_convert.h"
#include "engine/common/dbcs_text.h"
#include "engine/common/engine_code_placement.h"
#include "platform/core/codepage.h"

namespace jc {

namespace {

// Full-width forms of 0x20-0x7E.
constexpr char kFullWidthAscii[] =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    "‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～";
// One two-byte form for each of the 95 codes 0x20-0x7E plus the NUL; widenSingleByte and the index
// below address form k at bytes k*2 and k*2+1.
static_assert(sizeof kFullWidthAscii == 95 * 2 + 1);

// The index of each full-width form by its two bytes (the first index where one repeats), -1 for
// any other character; the few lead bytes of the forms each have a row.
struct FullWidthIndex {
  // Lead byte to row number, or -1 when no full-width form uses that lead.
  std::array<std::int8_t, 256> rowOfLead;
  // Four rows, so the forms may use at most four distinct lead bytes.
  std::array<std::array<std::int8_t, 256>, 4> index;
};
// Built at compile time: rows are handed out in the order their lead first appears in
// kFullWidthAscii.
constexpr FullWidthIndex kFullWidthIndex = [] {
  FullWidthIndex t{};
  t.rowOfLead.fill(-1);
  for (auto& row : t.index) row.fill(-1);
  int rows = 0;
  for (int k = 0; k < 95; ++k) {
    const auto lead = static_cast<unsigned char>(kFullWidthAscii[k * 2]);
    const auto trail = static_cast<unsigned char>(kFullWidthAscii[k * 2 + 1]);
    if (t.rowOfLead[lead] < 0) t.rowOfLead[lead] = static_cast<std::int8_t>(rows++);
    std::int8_t& cell = t.index[static_cast<std::size_t>(t.rowOfLead[lead])][trail];
    if (cell < 0) cell = static_cast<std::int8_t>(k);
  }
  return t;
}();

// Returns k where ASCII is 0x20 + k: the form at index 1 gives 1, read as '!' (0x21); -1 for any
// pair that is not a full-width form.
int fullWidthIndex(unsigned char lead, unsigned char trail) {
  const int row = kFullWidthIndex.rowOfLead[lead];
  return row < 0 ? -1 : kFullWidthIndex.index[static_cast<std::size_t>(row)][trail];
}

// Half-width 0xA0-0xDF to full-width.
constexpr char kHalfWidthKana[] =
    "〓。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテト"
    "ナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
// 64 forms, one for each byte 0xA0-0xDF, addressed by (byte - 0xA0) * 2.
static_assert(sizeof kHalfWidthKana == 64 * 2 + 1);

// Half-width bases that take the voiced mark, and their voiced forms.
constexpr char kVoicedBases[] = "ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎｳ";
constexpr char kVoicedForms[] = "ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ";
constexpr char kSemiVoicedBases[] = "ﾊﾋﾌﾍﾎ";
constexpr char kSemiVoicedForms[] = "パピプペポ";
// Bases are one byte each and forms two, so base k pairs with form bytes k*2 and k*2+1 in
// widenKanaWithMark.
static_assert(sizeof kVoicedBases == 21 + 1 && sizeof kVoicedForms == 21 * 2 + 1);
static_assert(sizeof kSemiVoicedBases == 5 + 1 && sizeof kSemiVoicedForms == 5 * 2 + 1);

// Each field holds a two-byte form and its NUL; self is compared byte by byte as lead and trail.
struct LookAlike {
  char self[3];
  char katakana[3];
  char hiragana[3];
};
constexpr LookAlike kLookAlikes[] = {
    {"ヘ", "ヘ", "へ"}, {"ベ", "ベ", "べ"}, {"ペ", "ペ", "ぺ"}, {"へ", "ヘ", "へ"}, {"べ", "ベ", "べ"},
    {"ぺ", "ペ", "ぺ"}, {"一", "ー", "一"}, {"力", "カ", "力"},
};

// Linear search of the eight entries; nullptr for any character that has no look-alike.
const LookAlike* lookAlikeForms(unsigned char lead, unsigned char trail) {
  for (const LookAlike& l : kLookAlikes)
    if (static_cast<unsigned char>(l.self[0]) == lead && static_cast<unsigned char>(l.self[1]) == trail) return &l;
  return nullptr;
}

// ASCII letters plus two double-byte code ranges that normalizeSpaces also counts as Latin.
bool isLatinLetter(unsigned code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= 0x8260 && code <= 0x8279) ||
         (code >= 0x8281 && code <= 0x829A);
}

// Codes first..last map to lead, with trails counting up from base.
struct IbmRange {
  unsigned first, last;
  unsigned char lead, base;
};
// Sorted by first, so mapIbmExtension can stop at the first range that starts above the code.
constexpr IbmRange kIbmRanges[] = {
    {0xFA40, 0xFA49, 0xEE, 0xEF}, {0xFA4A, 0xFA53, 0x87, 0x54}, {0xFA54, 0xFA57, 0xEE, 0xF9},
    {0xFA58, 0xFA58, 0x87, 0x8A}, {0xFA59, 0xFA59, 0x87, 0x82}, {0xFA5A, 0xFA5A, 0x87, 0x84},
    {0xFA5B, 0xFA5B, 0x87, 0x9A}, {0xFA5C, 0xFA7E, 0xED, 0x40}, {0xFA80, 0xFA9B, 0xED, 0x63},
    {0xFA9C, 0xFAFC, 0xED, 0x80}, {0xFB40, 0xFB5B, 0xED, 0xE1}, {0xFB5C, 0xFB7E, 0xEE, 0x40},
    {0xFB80, 0xFB9B, 0xEE, 0x63}, {0xFB9C, 0xFBFC, 0xEE, 0x80}, {0xFC40, 0xFC4B, 0xEE, 0xE1},
};

// Symbols GB2312 lacks and the character of the same meaning it has, written in their place.
constexpr SymbolCounterpart kCloseSymbols[] = {
    {u'\u30FC', u'\u2014'},  // ー: the dash
    {u'\u2015', u'\u2014'},  // ―
    {u'\u30FB', u'\u00B7'},  // ・: the middle dot
    {u'\u2010', u'\uFF0D'},  // ‐
    {u'\u2025', u'\u2026'},  // ‥
    {u'\u3007', u'\u96F6'},  // 〇: 零
    {u'\u2266', u'\u2264'},  // ≦
    {u'\u2267', u'\u2265'},  // ≧
    {u'\u2252', u'\u2248'},  // ≒
    {u'\u21D2', u'\u2192'},  // ⇒
    {u'\u25EF', u'\u25CB'},  // ◯
    {u'\u301D', u'\u201C'},  // 〝
    {u'\u301F', u'\u201D'},  // 〟
    {u'\u32A4', u'\u4E0A'},  // ㊤: 上
    {u'\u32A5', u'\u4E2D'},  // ㊥: 中
    {u'\u32A6', u'\u4E0B'},  // ㊦: 下
    {u'\u32A7', u'\u5DE6'},  // ㊧: 左
    {u'\u32A8', u'\u53F3'},  // ㊨: 右
    {u'\u246A', u'\u247E'}, {u'\u246B', u'\u247F'}, {u'\u246C', u'\u2480'}, {u'\u246D', u'\u2481'},
    {u'\u246E', u'\u2482'}, {u'\u246F', u'\u2483'}, {u'\u2470', u'\u2484'}, {u'\u2471', u'\u2485'},
    {u'\u2472', u'\u2486'}, {u'\u2473', u'\u2487'},  // ⑪-⑳: ⑾-⒇
};

// Trail must be 0x40-0xFC without 0x7F; lead 0x81-0x86, or 0x87 with trail up to 0x9C. So 0x879C
// is a symbol code and 0x879D is not.
bool isSymbolCode(unsigned code) {
  const unsigned lead = code >> 8, trail = code & 0xFF;
  if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return false;
  return (lead >= 0x81 && lead <= 0x86) || (lead == 0x87 && trail <= 0x9C);
}

// Engine code of each symbol (lead 0x81-0x86 and row 13 up to 0x879C): the code of the same
// character in GB2312, else of its close counterpart; 0 for a symbol with neither, 0x81AC for a
// code that is no character. Each lead's row is made on its first use: a start reads few of them.
struct SymbolRow {
  std::once_flag made;
  // Indexed by trail - 0x40: 189 cells cover trails 0x40-0xFC.
  std::array<std::uint16_t, 0xFD - 0x40> byTrail{};
};

// Each cell ends as kJpReplacementChar (no character), 0 (a character with no engine code) or the
// engine code of the symbol or its close counterpart.
void makeSymbolRow(unsigned lead, SymbolRow& row) {
  for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
    std::uint16_t& cell = row.byTrail[trail - 0x40];
    cell = kJpReplacementChar;
    const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
    if (!isSymbolCode(code)) continue;
    const char16_t c = dbcs::code_placement::charOfCode(932, code);
    if (!c) continue;
    // From here the code is a real character; 0 is what jpSymbolHasNoEngineCode tests for.
    cell = 0;
    char16_t target = c;
    std::uint16_t gb = dbcs::code_placement::codeOfChar(936, target);
    // When the symbol itself has no GB table code, its listed counterpart is tried; a symbol
    // without one keeps 0.
    if (!dbcs::code_placement::isGbTableCode(gb)) {
      target = closeSymbolCounterpart(c);
      gb = target ? dbcs::code_placement::codeOfChar(936, target) : 0;
      if (!dbcs::code_placement::isGbTableCode(gb)) continue;
    }
    // The GB code is converted to engine code and back; it is kept only when that gives two bytes
    // and returns the same GB pair, so every stored code converts back without loss.
    std::string engine{static_cast<char>(gb >> 8), static_cast<char>(gb & 0xFF)};
    dbcs::gbToInternal(dbcs::ConversionTables{}, engine);
    std::string back;
    dbcs::internalToGb(dbcs::ConversionTables{}, back, engine);
    if (engine.size() != 2 || back != std::string{static_cast<char>(gb >> 8), static_cast<char>(gb & 0xFF)}) continue;
    cell = static_cast<std::uint16_t>(static_cast<unsigned char>(engine[0]) << 8 | static_cast<unsigned char>(engine[1]));
  }
}

// The engine code of a symbol code (isSymbolCode).
std::uint16_t symbolCode(unsigned code) {
  // Seven rows for leads 0x81-0x87; the code must pass isSymbolCode, or lead - 0x81 and the trail
  // index fall outside these arrays.
  static std::array<SymbolRow, 7> rows;
  const unsigned lead = code >> 8;
  SymbolRow& row = rows[lead - 0x81];
  // call_once builds each row exactly once even with concurrent callers, and every later call
  // reads the finished row.
  std::call_once(row.made, makeSymbolRow, lead, std::ref(row));
  return row.byTrail[(code & 0xFF) - 0x40];
}

// Appends bytes to a bounded output; false when they do not fit (room for the NUL kept).
struct Out {
  char* buf;
  int size;
  int len = 0;
  // At most size - 1 bytes are ever stored: with size 10, a ninth byte fits and a tenth fails.
  bool put(const char* p, int n) {
    if (len + n > size - 1) return false;
    std::memcpy(buf + len, p, static_cast<std::size_t>(n));
    len += n;
    return true;
  }
  // On failure the buffer is left as an empty string and -1 returned; a size of 0 writes nothing.
  int finish(bool ok) {
    if (size > 0) buf[ok ? len : 0] = 0;
    return ok ? len : -1;
  }
};

}  // namespace


// Lead 0x83 with trail 0x40-0x96, leaving out trails 0x77-0x79.
bool isFullWidthKatakana(unsigned char lead, unsigned char trail) {
  return lead == 0x83 && trail >= 0x40 && trail <= 0x96 && !(trail >= 0x77 && trail <= 0x79);
}

// A blank run writes its first blank and remembers where it went; the next character either keeps
// it or rewinds o over it. "A  B" gives "A B", a blank run between two kana disappears, and a
// trailing run is cut at the end. The output buffer needs strlen(input) + 1 bytes.
void normalizeSpaces(const char* input, char* output) {
  const auto* in = reinterpret_cast<const unsigned char*>(input);
  std::size_t i = 0, o = 0;
  std::size_t pendingAt = 0;
  bool pending = false, lastLatin = false;
  while (in[i]) {
    // A lead byte right before the NUL counts as one byte, so the scan never reads past the
    // terminator.
    std::size_t n = dbcs::isLeadByte(in[i]) && in[i + 1] ? 2 : 1;
    unsigned code = n == 2 ? (in[i] << 8 | in[i + 1]) : in[i];
    if (code == ' ' || code == 0x8140) {
      if (!pending) {
        pendingAt = o;
        pending = true;
        std::memcpy(output + o, input + i, n);
        o += n;
      }
    } else {
      bool latin = isLatinLetter(code);
      // The blank stays only when the character before or after is Latin; at the start lastLatin
      // is false, so " A" keeps its blank and " あ" loses it.
      if (pending && !latin && !lastLatin) o = pendingAt;
      pending = false;
      lastLatin = latin;
      std::memcpy(output + o, input + i, n);
      o += n;
    }
    i += n;
  }
  if (pending) o = pendingAt;
  output[o] = 0;
}

// Printable ASCII widens through kFullWidthAscii ('A', 0x41, reads form 0x21); 0xA1-0xA5 widen
// through kHalfWidthKana at offset 0xA0; every other byte stays single.
int widenSingleByte(unsigned char b, unsigned char pair[2]) {
  if (b >= 0x20 && b <= 0x7E) {
    pair[0] = static_cast<unsigned char>(kFullWidthAscii[(b - 0x20) * 2]);
    pair[1] = static_cast<unsigned char>(kFullWidthAscii[(b - 0x20) * 2 + 1]);
    return 2;
  }
  if (b >= 0xA1 && b <= 0xA5) {
    pair[0] = static_cast<unsigned char>(kHalfWidthKana[(b - 0xA0) * 2]);
    pair[1] = static_cast<unsigned char>(kHalfWidthKana[(b - 0xA0) * 2 + 1]);
    return 2;
  }
  return 1;
}

// States: 1 after katakana, 3 after any other non-look-alike, 2 or 4 while a look-alike is held
// after those, 0 after a look-alike written as itself. A held look-alike takes its katakana form
// only between katakana (state 2, then katakana), its hiragana form only between other characters
// (state 4, then a non-look-alike non-katakana), and otherwise stays as written. So katakana, 一,
// katakana writes ー in the middle.
int harmonizeKanaScript(char* output, const char* input, int length, int outputSize) {
  const auto* in = reinterpret_cast<const unsigned char*>(input);
  Out out{output, outputSize};
  int state = 0;
  const LookAlike* held = nullptr;
  // True when nothing is held, so callers may call it unconditionally.
  auto writeHeld = [&](const char* form) { return !held || out.put(form, 2); };
  bool ok = true;
  // Stops at the first failed write; finish then leaves an empty output and returns -1.
  for (int i = 0; i < length && ok;) {
    int n = dbcs::isLeadByte(in[i]) && i + 1 < length ? 2 : 1;
    const LookAlike* look = n == 2 ? lookAlikeForms(in[i], in[i + 1]) : nullptr;
    if (n == 2 && isFullWidthKatakana(in[i], in[i + 1])) {
      if (held) ok = writeHeld(state == 2 ? held->katakana : held->self);
      held = nullptr;
      ok = ok && out.put(input + i, 2);
      state = 1;
    } else if (!look) {
      // Hiragana, kanji and ASCII all land here, and single bytes are widened as in
      // widenSingleByte.
      if (held) ok = writeHeld(state == 4 ? held->hiragana : held->self);
      held = nullptr;
      if (n == 2) {
        ok = ok && out.put(input + i, 2);
      } else {
        unsigned char pair[2];
        if (widenSingleByte(in[i], pair) == 2)
          ok = ok && out.put(reinterpret_cast<char*>(pair), 2);
        else
          ok = ok && out.put(input + i, 1);
      }
      state = 3;
    } else if ((state == 1 || state == 3) && i + 2 < length) {
      held = look;
      state = state == 1 ? 2 : 4;
    } else {
      if (held) ok = writeHeld(held->self);
      held = nullptr;
      ok = ok && out.put(input + i, 2);
      state = 0;
    }
    i += n;
  }
  if (ok && held) ok = writeHeld(held->self);
  return out.finish(ok);
}

// ｶ followed by 0xDE (which kHalfWidthKana widens to ゛) gives ガ and returns 1; ﾊ followed by 0xDF
// gives パ. Otherwise only the base is widened, pair[1] is overwritten and 0 returned.
int widenKanaWithMark(unsigned char pair[2]) {
  unsigned char base = pair[0], mark = pair[1];
  auto formOf = [&](const char* bases, const char* forms) -> bool {
    for (int k = 0; bases[k]; ++k)
      if (static_cast<unsigned char>(bases[k]) == base) {
        pair[0] = static_cast<unsigned char>(forms[k * 2]);
        pair[1] = static_cast<unsigned char>(forms[k * 2 + 1]);
        return true;
      }
    return false;
  };
  if (mark == 0xDE && formOf(kVoicedBases, kVoicedForms)) return 1;
  if (mark == 0xDF && formOf(kSemiVoicedBases, kSemiVoicedForms)) return 1;
  // A base outside 0xA0-0xDF leaves pair untouched.
  if (base >= 0xA0 && base <= 0xDF) {
    pair[0] = static_cast<unsigned char>(kHalfWidthKana[(base - 0xA0) * 2]);
    pair[1] = static_cast<unsigned char>(kHalfWidthKana[(base - 0xA0) * 2 + 1]);
  }
  return 0;
}

// Double-byte characters are copied, 0xA6-0xDF go through widenKanaWithMark and skip a merged
// mark, and other bytes go through widenSingleByte, so 0xA1-0xA5 widen and 0xA0 stays.
int widenHalfWidthKana(char* output, const char* input, int length, int outputSize) {
  const auto* in = reinterpret_cast<const unsigned char*>(input);
  Out out{output, outputSize};
  bool ok = true;
  for (int i = 0; i < length && ok;) {
    if (dbcs::isLeadByte(in[i]) && i + 1 < length) {
      ok = out.put(input + i, 2);
      i += 2;
    } else if (in[i] >= 0xA6 && in[i] <= 0xDF) {
      // The last byte is paired with 0, so no mark can be merged past the end.
      unsigned char pair[2] = {in[i], static_cast<unsigned char>(i + 1 < length ? in[i + 1] : 0)};
      int merged = widenKanaWithMark(pair);
      ok = out.put(reinterpret_cast<char*>(pair), 2);
      i += 1 + merged;
    } else {
      unsigned char pair[2];
      if (widenSingleByte(in[i], pair) == 2)
        ok = out.put(reinterpret_cast<char*>(pair), 2);
      else
        ok = out.put(input + i, 1);
      i += 1;
    }
  }
  return out.finish(ok);
}

int prepareJapaneseLine(std::string_view line, char* output, int outputSize) {
  // The line ends at its first NUL, since the filters below read C strings.
  std::string text(line.substr(0, line.find('\0')));
  // normalizeSpaces never lengthens its input, so text.size() + 1 always holds its result.
  std::string spaced(text.size() + 1, '\0');
  normalizeSpaces(text.c_str(), spaced.data());
  int n = static_cast<int>(std::strlen(spaced.c_str()));
  // Each byte at most doubles when widened: "abc" (n = 3) needs 6 bytes plus the NUL, 7 in all.
  std::string harmonized(static_cast<std::size_t>(n) * 2 + 1, '\0');
  int h = harmonizeKanaScript(harmonized.data(), spaced.data(), n, static_cast<int>(harmonized.size()));
  if (h < 0) return -1;
  return widenHalfWidthKana(output, harmonized.data(), h, outputSize);
}

namespace {

// The quotation marks ‘ and “ still open, counted the way narrowAscii keeps and closes them.
struct OpenQuotes {
  int single = 0, double_ = 0;
  // True when the mark at code closes an open one (and so stays full width).
  bool closes(unsigned code) {
    // An opening mark is always counted; a closing mark counts as closing only while one is open,
    // so a stray ’ or ” returns false.
    if (code == 0x8165) ++single;
    if (code == 0x8167) ++double_;
    if (code == 0x8166 && single > 0) return --single, true;
    if (code == 0x8168 && double_ > 0) return --double_, true;
    return false;
  }
};

}  // namespace

// Output is never longer than input, so the buffer needs length + 1 bytes. "ＡＢ" (4 bytes) gives
// "AB" and returns 2. An opening “ is not a full-width ASCII form and stays; a later ” then closes
// it and stays too, while a lone ” narrows to '"'.
int narrowAscii(char* output, const char* input, int length, std::string_view before) {
  OpenQuotes open;
  // Only the counts are taken from `before`; a final lead byte without its trail is skipped.
  for (std::size_t i = 0; i < before.size(); ++i) {
    const auto lead = static_cast<unsigned char>(before[i]);
    if (!dbcs::isLeadByte(lead) || i + 1 >= before.size()) continue;
    open.closes(static_cast<unsigned>(lead) << 8 | static_cast<unsigned char>(before[i + 1]));
    ++i;
  }
  const auto* in = reinterpret_cast<const unsigned char*>(input);
  int o = 0;
  for (int i = 0; i < length;) {
    if (dbcs::isLeadByte(in[i]) && i + 1 < length) {
      const int found = fullWidthIndex(in[i], in[i + 1]);
      // closes runs for each double-byte character, narrowed or not, so the counts follow the
      // input as well.
      const bool closes = open.closes(static_cast<unsigned>(in[i]) << 8 | in[i + 1]);
      // ￥ and ‘ stand for 0x5C and 0x60 only in Shift-JIS: narrowed they would read as \ and `;
      // a rendering's leading & is a mark of the rules; ’ and ” that close a kept mark stay with it.
      const int ascii = found + 0x20;
      if (found >= 0 && !closes && ascii != '\\' && ascii != '`' && ascii != '&') {
        output[o++] = static_cast<char>(0x20 + found);
      } else {
        output[o++] = input[i];
        output[o++] = input[i + 1];
      }
      i += 2;
    } else {
      output[o++] = input[i++];
    }
  }
  output[o] = 0;
  return o;
}

// The buffer is input.size() + 1, enough because narrowing never grows the text; resize then cuts
// it to the returned length.
std::string narrowAscii(std::string_view input, std::string_view before) {
  std::string out(input.size() + 1, '\0');
  out.resize(static_cast<std::size_t>(
      narrowAscii(out.data(), input.data(), static_cast<int>(input.size()), before)));
  return out;
}

// 0xFA4B falls in the range starting at 0xFA4A and gives 0x87 << 8 | (1 + 0x54) = 0x8755; 0xFA7F
// lies between two ranges and gives 0x8140.
unsigned mapIbmExtension(unsigned code) {
  for (const IbmRange& r : kIbmRanges) {
    if (code < r.first) return 0x8140;
    if (code <= r.last) return static_cast<unsigned>(r.lead) << 8 | (code - r.first + r.base);
  }
  return 0x8140;
}

// First matching entry wins; 0 when the symbol is not listed.
char16_t closeSymbolCounterpart(char16_t symbol) {
  for (const SymbolCounterpart& s : kCloseSymbols)
    if (s.symbol == symbol) return s.counterpart;
  return 0;
}

// A code that is no character (stored as kJpReplacementChar) is not counted here; only a real
// symbol stored as 0 is.
bool jpSymbolHasNoEngineCode(unsigned code) {
  return isSymbolCode(code) && symbolCode(code) == 0;
}

bool engineHoldsJapaneseChar(char16_t c) {
  // '?' is checked first because the conversion below also returns "?" for a character Shift-JIS
  // lacks.
  if (c == u'?') return true;
  const std::string sjis = plat::wideToMultiByte(932, std::u16string_view(&c, 1));
  if (sjis == "?") return false;
  // A single-byte result is held as itself.
  if (sjis.size() != 2) return true;
  // The user-defined area (lead bytes 0xF0-0xF9) and the NEC-selected IBM extensions (0xED, 0xEE)
  // hold no character the engine knows; an IBM extension is held where its NEC or row-13 code is.
  const auto lead = static_cast<unsigned char>(sjis[0]);
  unsigned code = static_cast<unsigned>(lead) << 8 | static_cast<unsigned char>(sjis[1]);
  // The mapped code replaces the original, so the lead checks and symbol lookup below see the NEC
  // or row-13 code.
  if (lead >= 0xFA && (code = mapIbmExtension(code)) == 0x8140) return false;
  const unsigned codeLead = code >> 8;
  if ((codeLead >= 0xF0 && codeLead <= 0xF9) || codeLead == 0xED || codeLead == 0xEE) return false;
  return !jpSymbolHasNoEngineCode(code);
}

namespace {

// The kana that a combining voiced (U+3099) or semi-voiced (U+309A) mark composes with, and the kana
// they make: a hiragana's katakana is 0x60 above it.
char16_t withSoundMark(char16_t kana, char16_t mark) {
  constexpr std::u16string_view kVoiced = u"かきくけこさしすせそたちつてとはひふへほ";
  constexpr std::u16string_view kHalfVoiced = u"はひふへほ";
  // Katakana are reduced to hiragana by subtracting 0x60 so one list serves both scripts; shift
  // adds it back.
  const bool katakana = kana >= 0x30A1 && kana <= 0x30FA;
  const char16_t hiragana = katakana ? static_cast<char16_t>(kana - 0x60) : kana;
  const char16_t shift = katakana ? 0x60 : 0;
  if (mark == 0x3099) {
    // Each listed kana's voiced form is the next code point: か gives が.
    if (kVoiced.find(hiragana) != std::u16string_view::npos) return static_cast<char16_t>(kana + 1);
    if (kana == u'う') return u'ゔ';
    if (kana == u'ウ') return u'ヴ';
    // ワ (U+30EF) through ヲ give the code 8 above, U+30F7 for ワ.
    if (kana >= u'ワ' && kana <= u'ヲ') return static_cast<char16_t>(kana + 8);
    if (kana == u'ゝ' || kana == u'ヽ') return static_cast<char16_t>(kana + 1);
  } else if (mark == 0x309A && kHalfVoiced.find(hiragana) != std::u16string_view::npos) {
    // Semi-voiced forms are two above the base: は gives ぱ, ハ gives パ.
    return static_cast<char16_t>(hiragana + 2 + shift);
  }
  return 0;
}

}  // namespace

bool writesAsReplacementMark(char16_t c) { return c == u'\uFF9E' || c == u'\uFF9F' || kanjiLacksChineseCode(c); }

// Compacts in place with out never ahead of i; a mark at the start, after a non-kana, or after a
// kana it cannot combine with is kept as it is.
void composeSoundMarks(std::u16string& text) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if ((c == 0x3099 || c == 0x309A) && out > 0) {
      if (const char16_t composed = withSoundMark(text[out - 1], c)) {
        text[out - 1] = composed;
        continue;
      }
    }
    text[out++] = c;
  }
  text.resize(out);
}

// Runs left to right, so a dash after a restored ー also turns: ラ—— becomes ラーー.
void restoreLongMarks(std::u16string& text) {
  for (std::size_t i = 1; i < text.size(); ++i)
    if (text[i] == u'\u2014' && ((text[i - 1] >= 0x30A1 && text[i - 1] <= 0x30FA) || text[i - 1] == u'ー')) text[i] = u'ー';
}

// Each run of half-width kana in source is widened the way the engine would see it, found in text
// from searchFrom onward, and replaced by the original run. A run whose widened form is not found
// is skipped.
void restoreHalfWidthKana(std::u16string_view source, std::u16string& text) {
  const auto halfWidth = [](char16_t c) { return c >= 0xFF66 && c <= 0xFF9F; };
  std::size_t searchFrom = 0;
  for (std::size_t i = 0; i < source.size();) {
    if (!halfWidth(source[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < source.size() && halfWidth(source[end])) ++end;
    const std::u16string_view piece = source.substr(i, end - i);
    // The full-width form the engine reads and writes for the piece.
    const std::string sjis = plat::wideToMultiByte(932, piece);
    std::string wide(sjis.size() * 2 + 1, '\0');
    // The buffer is twice the Shift-JIS length plus the NUL, since each byte at most doubles.
    const int length = widenHalfWidthKana(wide.data(), sjis.data(), static_cast<int>(sjis.size()), static_cast<int>(wide.size()));
    std::u16string widened = length > 0 ? plat::multiByteToWide(932, std::string_view(wide.data(), static_cast<std::size_t>(length))) : std::u16string();
    restoreLongMarks(widened);
    // Half-width corner marks around the piece come back with it: a quoted piece as it was written.
    const bool quoted = i > 0 && source[i - 1] == u'\uFF62' && end < source.size() && source[end] == u'\uFF63';
    std::size_t at = widened.empty() ? std::u16string::npos : text.find(widened, searchFrom);
    if (at != std::u16string::npos) {
      std::size_t from = at, to = at + widened.size();
      std::u16string written(piece);
      // The quotes are taken in as well only when the translation has an opening and closing quote
      // right around the match.
      if (quoted && from > 0 && to < text.size() && std::u16string_view(u"\u201C\u300C\uFF62").find(text[from - 1]) != std::u16string_view::npos &&
          std::u16string_view(u"\u201D\u300D\uFF63").find(text[to]) != std::u16string_view::npos) {
        --from;
        ++to;
        written = std::u16string(source.substr(i - 1, end - i + 2));
      }
      text.replace(from, to - from, written);
      // Searching resumes after the replacement, so repeated runs match in order and restored text
      // is never matched again.
      searchFrom = from + written.size();
    }
    i = end;
  }
}

// Only two-byte Shift-JIS with lead 0x88-0xEF is checked; anything else is not counted as lacking.
bool kanjiLacksChineseCode(char16_t c) {
  const std::string sjis = plat::wideToMultiByte(932, std::u16string_view(&c, 1));
  if (sjis.size() != 2) return false;
  const auto lead = static_cast<unsigned char>(sjis[0]);
  if (lead < 0x88 || lead >= 0xF0) return false;
  // Function statics are loaded once on the first call, and a missing table makes every answer
  // false.
  static const Jp2CwTable table = [] {
    Jp2CwTable t;
    loadJp2CwTable(&t);
    return t;
  }();
  static const dbcs::ConversionTables tables = dbcs::loadConversionTables();
  if (!table.data || !tables.gbUni) return false;
  const unsigned code = convertJpCharToEngine(table, lead, static_cast<unsigned char>(sjis[1]));
  // The replacement code counts as lacking; a code below 0x8100 is taken as having one.
  if (code == kJpReplacementChar) return true;
  if (code < 0x8100) return false;
  std::string gb;
  std::u16string shown;
  dbcs::internalToGb(tables, gb, std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
  dbcs::gbToUnicode(tables, shown, gb);
  // A code that does not come back as one character, or comes back as 〓, also counts as lacking.
  return shown.size() != 1 || shown[0] == u'\u3013';
}

unsigned convertJpCharToEngine(const Jp2CwTable& table, unsigned char lead, unsigned char trail) {
  // Leads outside 0x81-0xFC, leads 0xA0-0xDF and trails below 0x40 give the replacement code.
  if (lead < 0x81 || (lead >= 0xA0 && lead <= 0xDF) || lead > 0xFC || trail < 0x40) return kJpReplacementChar;
  if (isSymbolCode(static_cast<unsigned>(lead) << 8 | trail)) {
    const std::uint16_t code = symbolCode(static_cast<unsigned>(lead) << 8 | trail);
    return code ? code : kJpReplacementChar;
  }
  // Leads 0x81-0x86 are all symbol codes; any that fail isSymbolCode have no character.
  if (lead < 0x87) return kJpReplacementChar;
  // Leads from 0xF0 up pass through mapIbmExtension; a code with no range there, including each
  // user-defined code, gives the replacement.
  if (lead >= 0xF0) {
    unsigned mapped = mapIbmExtension(static_cast<unsigned>(lead) << 8 | trail);
    if (mapped == 0x8140) return kJpReplacementChar;
    lead = static_cast<unsigned char>(mapped >> 8);
    trail = static_cast<unsigned char>(mapped & 0xFF);
  }
  // Leads 0x87-0x9F become rows 0-24 and 0xE0-0xEF rows 25-40, closing the gap; 41 rows in all.
  int row = lead - 0x87 - (lead >= 0xE0 ? 64 : 0);
  unsigned t = trail - 0x40u;
  // Each group of 16 trails takes 17 cells: trail 0x50 (t = 16) is cell 17. Lead 0x88, trail 0x9F
  // reads row 1, cell 100, at byte 6 + 414 + 200.
  std::size_t cell = (t / 16) * 17 + t % 16;
  if (row < 0 || row >= static_cast<int>(kJp2CwRows) || cell * 2 + 1 >= kJp2CwRowSize || !table.data)
    return kJpReplacementChar;
  const std::uint8_t* p = table.data.data + kJp2CwHeaderSize + static_cast<std::size_t>(row) * kJp2CwRowSize + cell * 2;
  // Each cell is two bytes, the high byte first.
  return static_cast<unsigned>(p[0]) << 8 | p[1];
}

// Invalid double-byte characters come out as the two bytes of the replacement code; a final lead
// byte without its trail is copied alone.
void convertJpToEngineCode(const Jp2CwTable& table, std::string_view input, std::string& output) {
  output.clear();
  for (std::size_t i = 0; i < input.size();) {
    auto lead = static_cast<unsigned char>(input[i]);
    if (dbcs::isLeadByte(lead) && i + 1 < input.size()) {
      unsigned c = convertJpCharToEngine(table, lead, static_cast<unsigned char>(input[i + 1]));
      output.push_back(static_cast<char>(c >> 8));
      output.push_back(static_cast<char>(c & 0xFF));
      i += 2;
    } else {
      output.push_back(input[i++]);
    }
  }
}

void loadJp2CwTable(Jp2CwTable* holder) {
  plat::ResourceData r = plat::findResource("CVDATA", "JP2CW_TBL");
  // A resource of any other size is replaced by an empty one, which later lookups treat as a
  // missing table.
  holder->data = r.size == kJp2CwTableSize ? r : plat::ResourceData{};
  dbcs::unlockTable(r.data);
}

}  // namespace jc
