// The condition language of goto symbols: terms "NAME[value]" or "NAME[!value]" joined by '&' and
// '|', read left to right, over the features of one node.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cj/analysis/sentence.h"

namespace cj {

// Links read from any slot of the array: the parser's temporary end node lies past the node count.
inline bool inArray(int i) { return i >= 0 && i < kMaxNodes; }
inline int slotNext(const CjSentence& s, int i) { return inArray(i) ? s.nodes[i].next : 0; }
inline int slotPrev(const CjSentence& s, int i) { return inArray(i) ? s.nodes[i].prev : 0; }

// True for a name whose value is a list of whole texts; every other name is a character set.
bool isExactFeatureName(std::string_view name);

// The text value of a feature of node i (any slot, the anchor included); empty for an unknown
// name or a slot outside the array.
void getFeature(const CjSentence& s, int i, std::string_view name, std::string& out);

// The exact comparison: a comma-separated list of alternatives, each a text or "X.Y" (the value
// is X and the node's CATYNUM is Y).
bool matchValueList(std::string_view condition, std::string_view value, std::string_view catynum);

// Exact names through matchValueList; character sets hold when a byte of the value occurs in the
// condition value.
bool matchFeatureValue(const CjSentence& s, bool exact, std::string_view nodeValue, std::string_view condition,
                       std::string_view catynum);

// One term on node i; positive is 0 for a negated term. Binds the "?" and "#" variables.
int evaluateCondition(CjSentence& s, int i, std::string_view name, std::string_view value, int positive);

// The last term read while evaluating a symbol (evaluated or skipped).
struct CjLastTerm {
  std::string name;
  std::string value;
};

// A whole symbol on node i: terms combined strictly left to right, skipped terms not evaluated.
bool evaluateSymbol(CjSentence& s, int i, std::string_view symbol, CjLastTerm* last = nullptr);

// One alternative of an exact value list: a text, or a text and the CATYNUM after its '.'.
struct CjValueAlternative {
  std::string text;
  std::string catynum;
  bool dotted = false;
};

// The alternatives of a value list in order, as matchValueList reads them.
std::vector<CjValueAlternative> splitValueList(std::string_view condition);
// Same result as matchValueList on the list's text.
bool matchAlternatives(const std::vector<CjValueAlternative>& list, std::string_view value,
                       std::string_view catynum);

// One term of a symbol, its feature name resolved when the symbol is read.
struct CjConditionTerm {
  std::string name;
  std::string value;
  char op = '&';             // joins the term to the result before it
  bool positive = true;
  std::int8_t kind = 0;      // a feature value, or one of the sentence-edge and CONT tests
  std::int8_t relation = -1; // the related node read instead of the node itself; -1 for none
  std::int16_t feature = -1; // the feature read; -1 for an unknown name
  bool exact = false;
  char variable = 0;         // '?' or '#' for a variable value
  std::vector<CjValueAlternative> alternatives;  // of an exact term with a fixed value
  bool readsCatynum = false;                      // a variable value, or an alternative with a '.'
  // The alternatives' sizes (bit 63 for 63 and more) and first bytes (their low six bits), so
  // that most values are turned away before the list is read.
  std::uint64_t alternativeSizes = 0;
  std::uint64_t alternativeFirsts = 0;
};

// A text of 1 to 3 bytes as one number: the bytes, then the length in the top byte; 0 for any
// other length. Category texts are this short.
constexpr std::uint32_t shortTextKey(std::string_view text) {
  if (text.empty() || text.size() > 3) return 0;
  std::uint32_t key = static_cast<std::uint32_t>(text.size()) << 24;
  for (std::size_t k = 0; k < text.size(); ++k)
    key |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[k])) << (8 * k);
  return key;
}

// A symbol read once: its terms in order.
struct CjCompiledSymbol {
  // When the first term is a plain CAT list and every later term is joined by '&', the symbol
  // fails, with nothing bound, on a node whose CAT is none of the list: the list's texts as keys.
  std::uint8_t catKeyCount = 0;  // 0: no such test
  bool catDecides = false;       // no text of the list asks for a CATYNUM: a key found is the term held
  bool ready = false;
  bool endsWithSentenceStart = false;  // the last term is SYS[SB]
  bool startsWithZ = false;            // the symbol's text begins with 'Z'
  std::array<std::uint32_t, 4> catKeys{};
  std::vector<CjConditionTerm> terms;
};

// The CAT of node i as a CAT term reads it, as a key (0 when empty or too long for one).
std::uint32_t nodeCatKey(const CjSentence& s, int i);

// One of 64 bits for a CAT key: equal keys have the same bit.
constexpr std::uint64_t catKeyBit(std::uint32_t key) {
  return std::uint64_t{1} << ((key ^ (key >> 8) ^ (key >> 13) ^ (key >> 24)) & 63);
}

// True when the symbol surely fails on a node of this CAT key.
inline bool catKeyRejects(const CjCompiledSymbol& c, std::uint32_t cat) {
  if (c.catKeyCount == 0) return false;
  for (std::size_t k = 0; k < c.catKeyCount; ++k) {
    if (c.catKeys[k] == cat) return false;
  }
  return true;
}

CjCompiledSymbol compileSymbol(std::string_view symbol);
// Same result as evaluateSymbol on the symbol's text.
bool evaluateCompiled(CjSentence& s, int i, const CjCompiledSymbol& symbol);
// The same when the first term is known to hold and to bind nothing.
bool evaluateCompiledAfterFirst(CjSentence& s, int i, const CjCompiledSymbol& symbol);

// Variable handling shared with the parser.
void unbindQuestion(CjSentence& s, bool clearNode);
void unbindHash(CjSentence& s, bool clearNode);

}  // namespace cj
