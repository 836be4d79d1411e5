/*
 * Keeps one process-wide keyed-word registry for the rendering table. Rule code registers key
 * shapes (word count and byte-size range) and then looks words up by key. Table text can be loaded
 * straight into the registry with the load functions. It can also be parsed into a separate load
 * object by readRenderingTable and handed over later through useRenderingTable. Registry refusals
 * are turned into readable messages, and most faults get a "line N: " prefix.
 */
#include "engine/jc/core/rendering_table.h"

#include "engine/common/keyed_word_table.h"

namespace jc {

namespace {

// Every key must be one of the schema's; word sizes are engine-code bytes.
constexpr dbcs::KeyedWordRules kRules = {
    .skipUnknownKeys = false, .sizeInCharacters = false, .emptyWordMalformsValue = false};

// Lives as long as the process: exit does not take its loads apart.
dbcs::KeyedWordRegistry& registry() {
  // Built on the first call, so any caller that reaches registry() during static initialization
  // still gets a constructed object.
  static dbcs::KeyedWordRegistry* r = new dbcs::KeyedWordRegistry(kRules);
  return *r;
}

const dbcs::KeyedWords& find(std::string_view key) { return registry().entry(key); }

std::string refusalText(const dbcs::KeyedWordRefusal& r) {
  using dbcs::KeyedWordFault;
  // Missing-key and empty-file messages carry no line number; every other fault goes through the
  // switch and gets the "line N: " prefix.
  if (r.fault == KeyedWordFault::kMissingKey) return "missing key " + r.key;
  std::string why;
  switch (r.fault) {
    case KeyedWordFault::kNoTab:
      why = "no TAB";
      break;
    case KeyedWordFault::kUnknownKey:
      why = "unknown key " + r.key;
      break;
    case KeyedWordFault::kKeyTwice:
      why = "key given twice: " + r.key;
      break;
    case KeyedWordFault::kWrongCount:
      // For a key whose shape count is 1, this reads like "K needs 1 words", whatever count the
      // file actually gave.
      why = r.key + " needs " + std::to_string(r.shape.count) + " words";
      break;
    case KeyedWordFault::kEmptyWord:
      why = r.key + " has an empty word";
      break;
    case KeyedWordFault::kNoEngineCode:
      why = "\"" + r.item + "\" has a character without an engine code";
      break;
    case KeyedWordFault::kWrongSize:
      why = r.key + ": \"" + r.item + "\" is " + std::to_string(r.size) + " bytes, the schema wants " +
            std::to_string(r.shape.minSize) + "-" + std::to_string(r.shape.maxSize);
      break;
    case KeyedWordFault::kUtf16Text:
      why = "the file is UTF-16; save it as UTF-8";
      break;
    case KeyedWordFault::kNotUtf8:
      why = "not valid UTF-8";
      break;
    case KeyedWordFault::kNulByte:
      why = "a NUL byte";
      break;
    case KeyedWordFault::kEmptyKey:
      why = "a value without its key";
      break;
    case dbcs::KeyedWordFault::kEmptyFile:
      return "is empty";
    case dbcs::KeyedWordFault::kInnerByteOrderMark:
      why = "a byte-order mark starts the line (files joined together?)";
      break;
    // Any fault not listed above falls here.
    default:
      why = "unterminated bar list";
      break;
  }
  return "line " + std::to_string(r.line) + ": " + why;
}

}  // namespace

bool registerRenderingKeys(std::span<const RenderingKeySpec> specs) {
  std::vector<dbcs::WordKeyShape> shapes;
  // Spec fields map in order to key, count, minimum size and maximum size, and the registry's
  // answer is passed back unchanged.
  for (const RenderingKeySpec& s : specs) shapes.push_back({s.key, s.count, s.minBytes, s.maxBytes});
  return registry().registerKeys(shapes);
}

std::vector<RenderingKeySpec> registeredRenderingKeys() {
  std::vector<RenderingKeySpec> out;
  // This is the reverse of the mapping in registerRenderingKeys, and the output follows the
  // schema's iteration order.
  for (const auto& [k, s] : registry().schema()) out.push_back({s.key, s.count, s.minSize, s.maxSize});
  return out;
}

const dbcs::KeyedWordRegistry& renderingTable() { return registry(); }

const std::vector<std::string>& renderings(std::string_view key) { return find(key).words; }

const std::string& rendering(std::string_view key) {
  static const std::string none;
  const dbcs::KeyedWords& l = find(key);
  // A key with no words yields the shared static empty string, so the returned reference stays
  // valid.
  return l.words.empty() ? none : l.words.front();
}

const std::string& renderingBarList(std::string_view key) { return find(key).barList; }

bool utf8ToEngineCode(std::string_view source, std::string& out) { return dbcs::tableWordToEngineCode(source, out); }

RenderingTableStatus loadRenderingTableText(std::string_view text, std::string* error) {
  dbcs::KeyedWordRefusal refusal;
  if (!registry().load(text, refusal)) {
    // The error pointer is optional; when it is null, the refusal message is not built.
    if (error) *error = refusalText(refusal);
    return kRenderingTableRefused;
  }
  return kRenderingTableLoaded;
}

RenderingTableStatus loadRenderingTable(std::string_view dataFolder, std::string* error) {
  std::string text, path;
  if (!dbcs::readKeyedWordFile(dataFolder, kRenderingTableFileName, text, path)) {
    if (error) *error = "cannot read " + path;
    // A separate status lets callers tell an unreadable file apart from a refused one.
    return kRenderingTableMissing;
  }
  return loadRenderingTableText(text, error);
}

RenderingTableStatus readRenderingTable(std::string_view dataFolder, dbcs::KeyedWordLoadPtr& out, std::string* error) {
  // Cleared first, so every failing return leaves out empty.
  out.reset();
  std::string text, path;
  if (!dbcs::readKeyedWordFile(dataFolder, kRenderingTableFileName, text, path)) {
    if (error) *error = "cannot read " + path;
    return kRenderingTableMissing;
  }
  dbcs::KeyedWordRefusal refusal;
  out = registry().parseWithCompiled(dataFolder, kRenderingTableFileName, text, refusal);
  if (!out) {
    // Unlike loadRenderingTableText, this message is prefixed with the file path.
    if (error) *error = path + ": " + refusalText(refusal);
    return kRenderingTableRefused;
  }
  return kRenderingTableLoaded;
}

void useRenderingTable(const dbcs::KeyedWordLoadPtr& own) { registry().use(own); }

const dbcs::KeyedWordRegistry& renderingTableRegistry() { return registry(); }

void clearRenderingTable() { registry().clear(); }

unsigned renderingTableGeneration() { return registry().generation(); }

}  // namespace jc
