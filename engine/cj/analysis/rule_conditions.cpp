/*
 * Evaluates goto-symbol conditions against one node of a CjSentence. compileSymbol splits a
 * symbol's text into terms. compileTerm resolves each term's name into a related node and a
 * feature id, and precomputes its exact alternatives and filter bitmasks. evaluateCompiled then
 * folds the terms left to right through evaluateTerm, which reads values via featureOf and
 * ownFeature. "?" and "#" terms share state with the parser: the bound text and node live in the
 * sentence's match fields, and unbindQuestion and unbindHash reset them. setCatKeys derives the
 * CAT key list that catKeyRejects consults before any term is evaluated.
 */
#include "engine/cj/analysis/rule_conditions.h"

#include <cctype>
#include <iterator>

#include "engine/cj/analysis/node_build.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/common/dbcs_text.h"

namespace cj {

namespace {

std::size_t charSize(std::string_view t, std::size_t i) {
  return dbcs::charSize(t, i);
}

// Backs the "L" and "R" relations; a slot outside the array yields 0, the same value as a missing
// link.
int slotFirstChild(const CjSentence& s, int i) { return inArray(i) ? s.nodes[i].firstChild : 0; }
int slotLastChild(const CjSentence& s, int i) { return inArray(i) ? s.nodes[i].lastChild : 0; }

// A one-letter flag, written to buf; empty when unset.
std::string_view flagText(char c, char* buf, bool upper = false) {
  // An unset flag gives an empty view, which evaluateTerm treats as a missing value: positive
  // terms fail and negated ones hold.
  if (c == 0) return {};
  buf[0] = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
  return {buf, 1};
}

// These X-macro lists expand both into FeatureId and into kFeatureNames in the same order, so an
// id indexes its own name; the static_assert below checks that the counts agree.
#define CJ_NODE_TEXTS(X) X(CHI) X(SYS) X(SYLA) X(REPF)
#define CJ_FEATURE_TEXTS(X)                                                                             \
  X(M_SEM) X(S_SEM) X(LOC) X(C_SUB_SEM) X(C_OBJ_SEM) X(NO_C_OBJ_SEM) X(REPEAT) X(PRE_OBJ) X(C_VAL) X(V_RES) \
  X(V_TWO) X(S_CAT)
#define CJ_FLAGS(X)                                                                                       \
  X(CLAS_M_FIX) X(CLAS_YN) X(SEX) X(NUM) X(PER) X(PROP) X(TIME) X(VOI) X(MOD) X(DEG) X(FUNC1) X(CONJ)       \
  X(CONJ_FIX) X(MODIFY) X(SENT_YN) X(WHAT) X(WHO) X(DOM_P) X(CERT) X(ATTR1) X(CONJ_YN) X(LOGIC) X(PREP_YN) \
  X(COMBINE) X(PRE_POST) X(SV_CONJ) X(ADD) X(ATTR2)
#define CJ_UPPER_FLAGS(X) X(NEG) X(TEN) X(ASP)
#define CJ_ENUM(field) kFeature_##field,
#define CJ_NAME(field) #field,

enum FeatureId : int {
  kFeatureCat,
  kFeatureCatynum,
  CJ_NODE_TEXTS(CJ_ENUM) CJ_FEATURE_TEXTS(CJ_ENUM) CJ_FLAGS(CJ_ENUM) CJ_UPPER_FLAGS(CJ_ENUM) kFeatureCount
};

constexpr std::string_view kFeatureNames[] = {
    "CAT", "CATYNUM", CJ_NODE_TEXTS(CJ_NAME) CJ_FEATURE_TEXTS(CJ_NAME) CJ_FLAGS(CJ_NAME) CJ_UPPER_FLAGS(CJ_NAME)};
static_assert(std::size(kFeatureNames) == kFeatureCount);

// Linear search over all names; an unknown name gives -1, which ownFeature's default case turns
// into an empty value.
int featureIdOf(std::string_view name) {
  for (int k = 0; k < kFeatureCount; ++k) {
    if (kFeatureNames[k] == name) return k;
  }
  return -1;
}

// Scratch room for a value that is not stored as such: a flag letter, or CAT with its mark.
using ValueBuffer = char[16];

// Features of the node itself: a view into the node, or into buf.
std::string_view ownFeature(const CjSentence& s, int i, int feature, ValueBuffer& buf) {
  const CjNode& n = s.nodes[i];
  const CjFeatures& f = n.features;
  switch (feature) {
    case kFeatureCat: {
      std::string_view cat = n.CAT.view();
      // Only a word node's CAT of two or more bytes gets the '?' mark, so "NN" reads as "NN?"
      // while "N" stays "N".
      if (!isWordNode(s, i) || cat.size() < 2) return cat;
      // Guarantees that the longest CAT plus the '?' fits in the scratch buffer.
      static_assert(decltype(n.CAT)::kCapacity + 1 < sizeof(ValueBuffer));
      cat.copy(buf, cat.size());
      buf[cat.size()] = '?';
      return {buf, cat.size() + 1};
    }
    case kFeatureCatynum:
      // For a word node, CATYNUM is read from its M_SEM feature rather than the node's own
      // CATYNUM.
      return isWordNode(s, i) ? f.M_SEM.view() : n.CATYNUM.view();
#define CJ_NODE_TEXT(field) \
  case kFeature_##field:    \
    return n.field.view();
      CJ_NODE_TEXTS(CJ_NODE_TEXT)
#undef CJ_NODE_TEXT
#define CJ_TEXT(field)   \
  case kFeature_##field: \
    return f.field.view();
      CJ_FEATURE_TEXTS(CJ_TEXT)
#undef CJ_TEXT
#define CJ_FLAG(field)   \
  case kFeature_##field: \
    return flagText(f.field, buf);
      CJ_FLAGS(CJ_FLAG)
#undef CJ_FLAG
#define CJ_UPPER_FLAG(field) \
  case kFeature_##field:     \
    return flagText(f.field, buf, true);
      CJ_UPPER_FLAGS(CJ_UPPER_FLAG)
#undef CJ_UPPER_FLAG
    default:
      return {};
  }
}

// Prefixed names read a related node; the suffix lists what each prefix offers.
struct Relation {
  std::string_view prefix;
  int (*related)(const CjSentence&, int);
  // Empty entries pad the fixed array and are skipped during lookup; only "H" and "R" offer M_SEM.
  std::string_view names[5];
};

// Gives lexicalHead the signature that Relation::related expects.
int headOf(const CjSentence& s, int i) { return lexicalHead(s, i); }

const Relation kRelations[] = {
    {"LB", slotPrev, {"CHI", "CAT", "SYLA", "REPF", ""}},
    {"RB", slotNext, {"CHI", "CAT", "SYLA", "REPF", ""}},
    {"H", headOf, {"CHI", "CAT", "SYLA", "REPF", "M_SEM"}},
    {"L", slotFirstChild, {"CHI", "CAT", "SYLA", "REPF", ""}},
    {"R", slotLastChild, {"CHI", "CAT", "SYLA", "REPF", "M_SEM"}},
};

// Prefixed names missing here, such as "LBCAT" or "HM_SEM", are compared as character sets, not as
// value lists.
constexpr std::string_view kExactNames[] = {"CHI",  "CAT",   "CATYNUM", "SYLA", "REPF", "HCHI",
                                            "HCAT", "HSYLA", "HREPF",   "LCHI", "LCAT", "LSYLA",
                                            "LREPF", "RCHI", "RCAT",    "RSYLA", "RREPF", "SYS"};

// Resets the text to the mark itself; resolveVariable treats a text equal to its own mark, or an
// empty one, as unbound.
void unbind(FixedText<90>& text, std::int32_t& node, const char* mark, bool clearNode) {
  text = mark;
  if (clearNode) node = 0;
}

// The "?" or "#" variable: its bound text, or the node's value after binding it here.
std::string resolveVariable(CjSentence& s, int i, std::string_view value, std::string_view nodeValue) {
  // Once a variable is bound to other text, later terms compare against that text. For example, a
  // first "?" term on a CAT of "NN?" binds "NN?", so every later "?" term must match "NN?".
  const bool question = value == "?";
  FixedText<90>& text = question ? s.matchQuestion : s.matchHash;
  std::int32_t& node = question ? s.matchQuestionNode : s.matchHashNode;
  if (!text.empty() && text.view() != value) return text.str();
  text = nodeValue;
  node = i;
  return std::string(nodeValue);
}

// A name's related node (an index of kRelations, -1 for the node itself) and feature.
void resolveFeature(std::string_view name, int& relation, int& feature) {
  for (std::size_t r = 0; r < std::size(kRelations); ++r) {
    // substr clamps its count, so a name shorter than the prefix simply fails to match.
    if (name.substr(0, kRelations[r].prefix.size()) != kRelations[r].prefix) continue;
    std::string_view rest = name.substr(kRelations[r].prefix.size());
    for (std::string_view n : kRelations[r].names) {
      if (!n.empty() && n == rest) {
        relation = static_cast<int>(r);
        feature = featureIdOf(rest);
        return;
      }
    }
  }
  relation = -1;
  feature = featureIdOf(name);
}

// The related node must also lie inside the array, or the value is empty.
std::string_view featureOf(const CjSentence& s, int i, int relation, int feature, ValueBuffer& buf) {
  if (!inArray(i)) return {};
  if (relation >= 0) {
    const int k = kRelations[relation].related(s, i);
    return inArray(k) ? ownFeature(s, k, feature, buf) : std::string_view();
  }
  return ownFeature(s, i, feature, buf);
}

std::uint64_t sizeBit(std::size_t size) { return std::uint64_t{1} << (size < 63 ? size : 63); }
// Only the low six bits are kept, so bytes 65 and 129 share bit 1. The mask can therefore only
// reject a value, never confirm one.
std::uint64_t firstByteBit(char c) { return std::uint64_t{1} << (static_cast<unsigned char>(c) & 63); }

// False when no alternative of the term can equal the value (a value known not to be empty).
bool mayBeAlternative(const CjConditionTerm& t, std::string_view value) {
  // value[0] needs a non-empty value; evaluateTerm returns before this call when the value is
  // empty.
  return (t.alternativeSizes & sizeBit(value.size())) && (t.alternativeFirsts & firstByteBit(value[0]));
}

enum TermKind : std::int8_t { kTermFeature, kTermSentenceStart, kTermSentenceEnd, kTermContains };

CjConditionTerm compileTerm(std::string_view name, std::string_view value, bool positive) {
  CjConditionTerm t;
  t.name = name;
  t.value = value;
  t.positive = positive;
  // These three kinds never read the resolved feature; it is still filled in so that every term
  // has the same layout.
  if (name == "SYS" && value == "SB") t.kind = kTermSentenceStart;
  else if (name == "SYS" && value == "SENDMARK") t.kind = kTermSentenceEnd;
  else if (name == "CONT") t.kind = kTermContains;
  int relation = -1, feature = -1;
  resolveFeature(name, relation, feature);
  t.relation = static_cast<std::int8_t>(relation);
  t.feature = static_cast<std::int16_t>(feature);
  t.exact = isExactFeatureName(name);
  // A value is a variable only when it is exactly "?" or "#".
  if (value == "?" || value == "#") t.variable = value[0];
  // Only exact terms with a fixed value are split; other terms keep their value as a character
  // set.
  if (t.exact && t.variable == 0) t.alternatives = splitValueList(value);
  // A bound text may itself be an "X.Y" list, so variable terms always fetch CATYNUM.
  t.readsCatynum = t.variable != 0;
  for (const CjValueAlternative& a : t.alternatives) {
    t.readsCatynum = t.readsCatynum || a.dotted;
    t.alternativeSizes |= sizeBit(a.text.size());
    // An empty alternative sets size bit 0 but no first-byte bit; a value at check time is never
    // empty, so this costs nothing.
    if (!a.text.empty()) t.alternativeFirsts |= firstByteBit(a.text[0]);
  }
  return t;
}

// A term with a "?" or "#" value on a node value that is not empty.
[[gnu::noinline]] int evaluateVariableTerm(CjSentence& s, int i, const CjConditionTerm& t, std::string_view nodeValue) {
  // Binding happens before matching, so a first use binds the node's own value, and an exact term
  // then matches it.
  const std::string bound = resolveVariable(s, i, t.value, nodeValue);
  bool match;
  if (t.exact) {
    ValueBuffer catynumBuf;
    const std::string_view catynum =
        t.readsCatynum ? featureOf(s, i, -1, kFeatureCatynum, catynumBuf) : std::string_view();
    match = matchValueList(bound, nodeValue, catynum);
  } else {
    match = matchFeatureValue(s, false, nodeValue, bound, {});
  }
  return (t.positive ? match : !match) ? 1 : 0;
}

int evaluateTerm(CjSentence& s, int i, const CjConditionTerm& t) {
  switch (t.kind) {
    case kTermSentenceStart:
      // A term at the sentence start holds when the node has no previous slot; its polarity is not
      // applied here.
      return slotPrev(s, i) == 0 ? 1 : 0;
    case kTermSentenceEnd:
      return slotNext(s, i) == 0 ? 1 : 0;
    case kTermContains: {
      // CONT holds when any word from the node's leftmost to its rightmost word has CHI equal to
      // the value.
      int left = leftmostWord(s, i), right = rightmostWord(s, i);
      for (int k = left; k <= right; ++k) {
        if (isChi(s, k, t.value)) return 1;
      }
      return 0;
    }
    default:
      break;
  }
  ValueBuffer buf;
  const std::string_view nodeValue = featureOf(s, i, t.relation, t.feature, buf);
  // An empty value skips variable binding entirely.
  if (nodeValue.empty()) return t.positive ? 0 : 1;
  if (t.variable != 0) return evaluateVariableTerm(s, i, t, nodeValue);
  bool match;
  if (!t.exact) {
    match = matchFeatureValue(s, false, nodeValue, t.value, {});
  } else if (!mayBeAlternative(t, nodeValue)) {
    match = false;
  } else {
    ValueBuffer catynumBuf;
    const std::string_view catynum =
        t.readsCatynum ? featureOf(s, i, -1, kFeatureCatynum, catynumBuf) : std::string_view();
    match = matchAlternatives(t.alternatives, nodeValue, catynum);
  }
  return (t.positive ? match : !match) ? 1 : 0;
}

// The quick CAT test of a compiled symbol, when its terms allow one.
void setCatKeys(CjCompiledSymbol& c) {
  // Reset first, so that every early return leaves no quick test in place.
  c.catKeyCount = 0;
  c.catDecides = false;
  if (c.terms.empty()) return;
  const CjConditionTerm& t = c.terms.front();
  if (t.kind != kTermFeature || t.relation != -1 || t.feature != kFeatureCat || !t.positive || t.variable != 0 ||
      !t.exact || t.alternatives.empty() || t.alternatives.size() > c.catKeys.size())
    return;
  for (std::size_t k = 1; k < c.terms.size(); ++k) {
    // An '|' could rescue a failed first term, so the CAT test would no longer decide the symbol.
    if (c.terms[k].op != '&') return;
  }
  for (std::size_t k = 0; k < t.alternatives.size(); ++k) {
    const std::uint32_t key = shortTextKey(t.alternatives[k].text);
    // A key of 0 means a text too long or empty; catKeyCount then stays 0 even though some keys
    // were written.
    if (key == 0) return;
    c.catKeys[k] = key;
  }
  c.catKeyCount = static_cast<std::uint8_t>(t.alternatives.size());
  c.catDecides = true;
  // A dotted alternative also needs CATYNUM, so a key found there does not prove the term holds.
  for (const CjValueAlternative& a : t.alternatives) c.catDecides = c.catDecides && !a.dotted;
}

}  // namespace

bool isExactFeatureName(std::string_view name) {
  for (std::string_view n : kExactNames) {
    if (n == name) return true;
  }
  return false;
}

void getFeature(const CjSentence& s, int i, std::string_view name, std::string& out) {
  int relation = -1, feature = -1;
  resolveFeature(name, relation, feature);
  ValueBuffer buf;
  out = featureOf(s, i, relation, feature, buf);
}

namespace {

// Each alternative of a value list in order, as (text, catynum, dotted), until `f` answers true;
// true when it did.
template <typename F>
bool eachValueAlternative(std::string_view condition, F&& f) {
  std::size_t start = 0;
  // The "<=" means an empty condition, or a trailing comma, yields one empty alternative: "A,"
  // gives "A" and then "".
  while (start <= condition.size()) {
    std::size_t end = start;
    while (end < condition.size() && condition[end] != ',') end += charSize(condition, end);
    // Clamps when the last character's size runs past the end.
    if (end > condition.size()) end = condition.size();
    std::string_view alt = condition.substr(start, end - start);
    const bool byComma = end < condition.size();
    std::size_t dot = std::string_view::npos;
    for (std::size_t k = 0; k < alt.size(); k += charSize(alt, k)) {
      if (alt[k] == '.') {
        dot = k;
        break;
      }
    }
    // A '.' right before the separating ',' is part of the text.
    if (dot != std::string_view::npos && !(byComma && dot + 1 == alt.size())) {
      if (f(alt.substr(0, dot), alt.substr(dot + 1), true)) return true;
    } else if (f(alt, std::string_view(), false)) {
      return true;
    }
    if (!byComma) break;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::vector<CjValueAlternative> splitValueList(std::string_view condition) {
  std::vector<CjValueAlternative> list;
  eachValueAlternative(condition, [&](std::string_view text, std::string_view catynum, bool dotted) {
    list.push_back({std::string(text), std::string(catynum), dotted});
    // Returning false makes eachValueAlternative visit every alternative.
    return false;
  });
  return list;
}

bool matchAlternatives(const std::vector<CjValueAlternative>& list, std::string_view value,
                       std::string_view catynum) {
  for (const CjValueAlternative& a : list) {
    // Size and first byte before the whole text: most alternatives differ there.
    if (a.text.size() != value.size() || (!value.empty() && a.text[0] != value[0])) continue;
    if (value == a.text && (!a.dotted || catynum == a.catynum)) return true;
  }
  return false;
}

bool matchValueList(std::string_view condition, std::string_view value, std::string_view catynum) {
  return eachValueAlternative(condition, [&](std::string_view text, std::string_view altCatynum, bool dotted) {
    return value == text && (!dotted || catynum == altCatynum);
  });
}

bool matchFeatureValue(const CjSentence&, bool exact, std::string_view nodeValue, std::string_view condition,
                       std::string_view catynum) {
  if (exact) return matchValueList(condition, nodeValue, catynum);
  // A set of characters: some character of the value is one of the condition's.
  for (std::size_t i = 0; i < nodeValue.size(); i += charSize(nodeValue, i)) {
    std::string_view c = nodeValue.substr(i, charSize(nodeValue, i));
    for (std::size_t k = 0; k < condition.size(); k += charSize(condition, k)) {
      if (condition.substr(k, charSize(condition, k)) == c) return true;
    }
  }
  return false;
}

int evaluateCondition(CjSentence& s, int i, std::string_view name, std::string_view value, int positive) {
  // The term is compiled afresh on each call, and any "?" or "#" binding lands in the sentence.
  return evaluateTerm(s, i, compileTerm(name, value, positive != 0));
}

CjCompiledSymbol compileSymbol(std::string_view symbol) {
  CjCompiledSymbol c;
  c.ready = true;
  char op = '&';
  std::size_t pos = 0;
  while (pos < symbol.size()) {
    // Any text after the last term that has no '[' is ignored.
    std::size_t open = symbol.find('[', pos);
    if (open == std::string_view::npos) break;
    std::string_view name = symbol.substr(pos, open - pos);
    std::size_t v = open + 1;
    bool positive = true;
    if (v < symbol.size() && symbol[v] == '!') {
      positive = false;
      ++v;
    }
    std::size_t close = v;
    while (close < symbol.size() && symbol[close] != ']') close += charSize(symbol, close);
    if (close > symbol.size()) close = symbol.size();
    c.terms.push_back(compileTerm(name, symbol.substr(v, close - v), positive));
    c.terms.back().op = op;
    // Parsing stops when ']' is the last character or is missing.
    if (close + 1 >= symbol.size()) break;
    const char next = symbol[close + 1];
    // Any other character after ']' keeps the previous operator, and pos skips both ']' and that
    // character. For example, "CAT[N,V]&NEG[!Y]" gives two terms, the second negated and joined by
    // '&'.
    if (next == '&' || next == '|') op = next;
    pos = close + 2;
  }
  c.endsWithSentenceStart = !c.terms.empty() && c.terms.back().name == "SYS" && c.terms.back().value == "SB";
  c.startsWithZ = !symbol.empty() && symbol[0] == 'Z';
  setCatKeys(c);
  return c;
}

std::uint32_t nodeCatKey(const CjSentence& s, int i) {
  if (!inArray(i)) return 0;
  ValueBuffer buf;
  // The CAT is read through ownFeature, so a word node's key includes the '?' mark, which must
  // match keys built from the symbol's CAT list.
  return shortTextKey(ownFeature(s, i, kFeatureCat, buf));
}

// Terms combined strictly left to right, skipped terms not evaluated.
// A symbol with a quick CAT test joins every term by '&': the first term that fails decides.
bool evaluateCompiled(CjSentence& s, int i, const CjCompiledSymbol& symbol) {
  // A nonzero catKeyCount implies every term is joined by '&', so the first failure is final.
  const bool allAnd = symbol.catKeyCount != 0;
  bool result = true;
  for (const CjConditionTerm& t : symbol.terms) {
    // A skipped term leaves the result unchanged. In "A[x]|B[y]&C[z]" with A true, B is skipped
    // and C is still evaluated.
    if (t.op == '&' ? result : !result) result = evaluateTerm(s, i, t) != 0;
    if (!result && allAnd) return false;
  }
  return result;
}

bool evaluateCompiledAfterFirst(CjSentence& s, int i, const CjCompiledSymbol& symbol) {
  const bool allAnd = symbol.catKeyCount != 0;
  bool result = true;
  // The loop starts from a true result as if term 0 held; the caller must know it holds and binds
  // nothing, for example through a CAT key found with catDecides set.
  for (std::size_t k = 1; k < symbol.terms.size(); ++k) {
    const CjConditionTerm& t = symbol.terms[k];
    if (t.op == '&' ? result : !result) result = evaluateTerm(s, i, t) != 0;
    if (!result && allAnd) return false;
  }
  return result;
}

bool evaluateSymbol(CjSentence& s, int i, std::string_view symbol, CjLastTerm* last) {
  // Compiles on every call; last receives the final parsed term even when it was skipped.
  const CjCompiledSymbol c = compileSymbol(symbol);
  if (last && !c.terms.empty()) {
    last->name = c.terms.back().name;
    last->value = c.terms.back().value;
  }
  return evaluateCompiled(s, i, c);
}

// After unbinding, a mark of "?" or "#" lets the next variable term bind again; clearNode also
// zeroes the recorded node.
void unbindQuestion(CjSentence& s, bool clearNode) { unbind(s.matchQuestion, s.matchQuestionNode, "?", clearNode); }
void unbindHash(CjSentence& s, bool clearNode) { unbind(s.matchHash, s.matchHashNode, "#", clearNode); }

}  // namespace cj
