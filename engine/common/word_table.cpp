/*
 * Loads and checks the listed-word table for the Chinese-to-Japanese rules through one
 * process-wide keyed word registry. Rule families register key shapes first, and a load then
 * parses table text against that schema. A refusal becomes a one-line message, and a table whose
 * paired lists differ in length is also refused. loadWordTable and loadWordTableText replace the
 * standing table and leave none on refusal. readWordTable builds a separate load for one engine
 * without touching the standing table, and useWordTable puts such a load in use.
 */
#include "engine/common/word_table.h"

#include "engine/common/keyed_word_table.h"

#include <string_view>
#include <utility>

namespace cj {
namespace {

dbcs::KeyedWordRegistry& registry() { return detail::wordRegistry(); }

// A function-local static, so listedWord can return a reference that stays valid when a key has no
// words.
const std::string& noWord() {
  static const std::string none;
  return none;
}

std::string refusalText(const dbcs::KeyedWordRefusal& r) {
  std::string why;
  switch (r.fault) {
    case dbcs::KeyedWordFault::kNoTab:
      why = "no tab between key and value";
      break;
    case dbcs::KeyedWordFault::kKeyTwice:
      why = "key " + r.key + " given twice";
      break;
    case dbcs::KeyedWordFault::kWrongCount:
      // A negative shape count means "at most -count": a count of -3 with 5 items gives "K has 5
      // words, expected at most 3".
      why = r.key + " has " + std::to_string(r.itemCount) + " words, expected " +
            (r.shape.count < 0 ? "at most " + std::to_string(-r.shape.count) : std::to_string(r.shape.count));
      break;
    case dbcs::KeyedWordFault::kNoEngineCode:
      why = "word \"" + r.item + "\" has a character without an engine code";
      break;
    case dbcs::KeyedWordFault::kWrongSize:
      why = r.key + ": word \"" + r.item + "\" has " + std::to_string(r.size) + " characters";
      break;
    case dbcs::KeyedWordFault::kUtf16Text:
      why = "the file is UTF-16; save it as UTF-8";
      break;
    case dbcs::KeyedWordFault::kNotUtf8:
      why = "not valid UTF-8";
      break;
    case dbcs::KeyedWordFault::kNulByte:
      why = "a NUL byte";
      break;
    case dbcs::KeyedWordFault::kEmptyKey:
      why = "a value without its key";
      break;
    // These two faults concern the whole file, so they return without the "line N:" prefix.
    case dbcs::KeyedWordFault::kMissingKey:
      return "misses the key " + r.key;
    case dbcs::KeyedWordFault::kEmptyFile:
      return "is empty";
    case dbcs::KeyedWordFault::kInnerByteOrderMark:
      why = "a byte-order mark starts the line (files joined together?)";
      break;
    default:
      why = "malformed value for " + r.key;
      break;
  }
  return "line " + std::to_string(r.line) + ": " + why;
}

// Keys whose lists pair up by place (the leading words with the words after a comma): a load
// whose two lists differ in length is refused.
constexpr std::pair<std::string_view, std::string_view> kPairedKeys[] = {
    {"textChecks.leadingWord", "textChecks.commaWord"},
};

// True when every pair registered in this program has lists of one length; else the cause.
template <typename Count>
bool pairedListsMatch(Count&& count, std::string* error) {
  for (const auto& [first, second] : kPairedKeys) {
    // A pair is checked only when both of its keys are registered here; a pair whose family is
    // absent is skipped.
    if (registry().slotOf(first) < 0 || registry().slotOf(second) < 0) continue;
    const std::size_t a = count(first), b = count(second);
    if (a != b) {
      if (error)
        *error = std::string(first) + " has " + std::to_string(a) + " words and " + std::string(second) + " " +
                 std::to_string(b) + ": they pair up by place";
      return false;
    }
  }
  return true;
}

}  // namespace

bool registerWordKeys(std::span<const WordKeySpec> specs) {
  std::vector<dbcs::WordKeyShape> shapes;
  shapes.reserve(specs.size());
  // The spec's minChars and maxChars become the shape's minSize and maxSize, in that order.
  for (const WordKeySpec& s : specs) shapes.push_back({s.key, s.count, s.minChars, s.maxChars});
  return registry().registerKeys(shapes);
}

std::vector<WordKeySpec> registeredWordKeys() {
  std::vector<WordKeySpec> keys;
  for (const auto& [name, s] : registry().schema()) keys.push_back({s.key, s.count, s.minSize, s.maxSize});
  return keys;
}

const std::vector<std::string>& listedWords(std::string_view key) { return registry().entry(key).words; }

bool isListedWord(std::string_view key, std::string_view word) { return registry().entry(key).contains(word); }

const std::string& listedWord(std::string_view key) {
  const std::vector<std::string>& words = listedWords(key);
  return words.empty() ? noWord() : words.front();
}

const std::string& listedBarList(std::string_view key) { return registry().entry(key).barList; }

bool isInListedBarList(const ListedKey& key, std::string_view word) {
  const dbcs::KeyedWords& e = listedEntry(key);
  // Empty words and words longer than kLongestBarListWord are rejected before any search.
  if (word.empty() || word.size() > dbcs::kLongestBarListWord) return false;
  // When the entry allows it and the word holds no bar, plain membership decides; otherwise the
  // bar-list search does.
  if (e.plainBars && dbcs::isWholeWithoutBar(word)) return e.contains(word);
  return dbcs::isInWordList(e.barList, word);
}

void clearWordTable() { registry().clear(); }

void useWordTable(const dbcs::KeyedWordLoadPtr& own) { registry().use(own); }

WordTableStatus loadWordTableText(std::string_view text, std::string* error) {
  // Clearing first means a refused load leaves no table, not the previous one.
  clearWordTable();
  dbcs::KeyedWordRefusal refusal;
  if (!registry().load(text, refusal)) {
    if (error) *error = refusalText(refusal);
    return kWordTableRefused;
  }
  // The pair check reads the entries just loaded; on a mismatch they are cleared again, so nothing
  // of the file is kept.
  if (!pairedListsMatch([](std::string_view key) { return registry().entry(key).words.size(); }, error)) {
    clearWordTable();
    return kWordTableRefused;
  }
  return kWordTableLoaded;
}

WordTableStatus loadWordTable(std::string_view dataFolder, std::string* error) {
  // The standing table is forgotten even when the file cannot be read.
  clearWordTable();
  std::string text, path;
  if (!dbcs::readKeyedWordFile(dataFolder, kWordTableFileName, text, path)) {
    if (error) *error = "cannot read " + path;
    return kWordTableMissing;
  }
  return loadWordTableText(text, error);
}

WordTableStatus readWordTable(std::string_view dataFolder, dbcs::KeyedWordLoadPtr& out, std::string* error) {
  // Reset first, so every failure path hands back a null load.
  out.reset();
  std::string text, path;
  if (!dbcs::readKeyedWordFile(dataFolder, kWordTableFileName, text, path)) {
    if (error) *error = "cannot read " + path;
    return kWordTableMissing;
  }
  dbcs::KeyedWordRefusal refusal;
  out = registry().parseWithCompiled(dataFolder, kWordTableFileName, text, refusal);
  if (!out) {
    if (error) *error = refusalText(refusal);
    return kWordTableRefused;
  }
  const dbcs::KeyedWordLoad& load = *out;
  // Counts come from the load's own slots, since this load is not in use and registry().entry
  // would read another table. A slot of -1 cast to size_t fails the bound test and counts 0, as
  // does a slot beyond the load.
  const auto count = [&load](std::string_view key) {
    const int slot = registry().slotOf(key);
    return static_cast<std::size_t>(slot) < load.slots.size() ? load.slots[static_cast<std::size_t>(slot)].words.size()
                                                               : std::size_t{0};
  };
  if (!pairedListsMatch(count, error)) {
    // The parsed load is dropped, so a caller never receives a table whose paired lists disagree.
    out.reset();
    return kWordTableRefused;
  }
  return kWordTableLoaded;
}

}  // namespace cj
