/*
 * Fills sentence nodes with their dictionary readings. readDicEntryFrom gives a word a fixed
 * category when it is an enumeration character, punctuation, not double-byte, or at offset 0
 * without being the listed first word; otherwise it reads a scrambled entry at the offset,
 * descrambles it, takes its category text and hands the tagged items to parseItems, which builds
 * the senses. fillNodesFromSegments turns the segmenter's merged entries into nodes, reading
 * entries for dictionary words and stopping on a failed status. setSenseFromItems parses the same
 * item notation from a short string; the rest probe, load and free words and sentences.
 */
#include <cctype>
#include "engine/cj/analysis/dic_lookup.h"

#include <new>
#include <string>

#include "engine/common/descramble.h"
#include "engine/cj/analysis/engine_data.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/text_checks.h"
#include "engine/common/word_table.h"
#include "platform/core/files.h"
#include "platform/core/notify.h"
#include "engine/common/dbcs_text.h"

namespace cj {

namespace {
// Keys read here, held so that each is looked up once.
constinit ListedKey kDicLookupPunctuationKey{"dicLookup.punctuation"};
constinit ListedKey kDicLookupFirstEntryWordKey{"dicLookup.firstEntryWord"};
constinit ListedKey kDicLookupPlacePrepositionsKey{"dicLookup.placePrepositions"};
}  // namespace

namespace {

const WordKeySpec kWordKeys[] = {
    {"dicLookup.punctuation", 22, 1, 1},
    {"dicLookup.firstEntryWord", 1, 1, 1},
    {"dicLookup.placePrepositions", 5, 1, 1},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// Longest value of an item written in the rules' notation.
constexpr std::size_t kMaxItemValueChars = 30;
constexpr std::size_t npos = std::string_view::npos;

std::string punctuationList() {
  const std::string& wide = listedBarList(kDicLookupPunctuationKey);
  // The ASCII part ends without a bar, so the wide list, when set, supplies the closing bar; when
  // it is empty a lone bar closes the list.
  return "|,|;|!|:|?|(|)|{|}|[|]|<|>" + (wide.empty() ? std::string("|") : wide);
}

const ListedKey kPunctuation{"dicLookup.punctuation"};
const ListedKey kEnumerationChars{"textChecks.enumerationChars"};

// The bar-list test against punctuationList() without making the list.
bool isPunctuation(std::string_view word) {
  // A word that fails isWholeWithoutBar is matched against the whole built list, the only path
  // here that builds it.
  if (!isWholeWithoutBar(word)) return isInWordList(punctuationList(), word);
  // A single ASCII byte is answered from the same set the built list starts with, without building
  // it.
  if (word.size() == 1 && std::string_view(",;!:?(){}[]<>").find(word[0]) != std::string_view::npos) return true;
  return isInListedBarList(kPunctuation, word);
}

void setCategory(CjNode& node, const char* cat) { node.CAT = cat; }

// A noun of one sense that names a place.
void markAsPlace(CjNode& node) {
  // Any senses read before are dropped, leaving one freshly initialized sense with category letter
  // N and M_SEM L.
  node.senses.clear();
  node.senses.emplace_back();
  initSense(node.senses.front());
  node.senses.front().catLetter = 'N';
  node.senses.front().M_SEM = "L";
}

char firstOf(std::string_view v) { return v.empty() ? 0 : v[0]; }

// Sets the sense field that a tag letter names; other letters are ignored.
void setSenseField(CjSense& sense, char tag, std::string_view value) {
  // c is the value's first byte, 0 for an empty value; one-character fields take c, the rest the
  // whole value. Tags d and P both set CLAS_YN, and H and R both set ATTR1.
  const char c = firstOf(value);
  switch (tag) {
    case 'a': sense.M_SEM = value; break;
    case 'b': sense.S_SEM = value; break;
    case 'c': sense.CLAS_M_FIX = c; break;
    case 'd':
    case 'P': sense.CLAS_YN = c; break;
    case 'e': sense.LOC = value; break;
    case 'f': sense.SEX = c; break;
    case 'g': sense.NUM = c; break;
    case 'h': sense.PER = c; break;
    case 'i': sense.PROP = c; break;
    case 'j': sense.TIME = c; break;
    case 'l': sense.NEG = c; break;
    case 'm': sense.VOI = c; break;
    case 'n': sense.TEN = c; break;
    case 'o': sense.ASP = c; break;
    case 'p': sense.C_SUB_SEM = value; break;
    case 'q': sense.C_OBJ_SEM = value; break;
    case 'X': sense.NO_C_OBJ_SEM = value; break;
    case 'r': sense.REPEAT = value; break;
    case 's': sense.PRE_OBJ = value; break;
    case 't': sense.C_VAL = value; break;
    case 'u': sense.V_RES = value; break;
    case 'v': sense.V_TWO = value; break;
    case 'w': sense.MOD = c; break;
    case 'x': sense.DEG = c; break;
    case 'y': sense.FUNC1 = c; break;
    case 'z': sense.CONJ = c; break;
    case 'A': sense.CONJ_FIX = c; break;
    case 'B': sense.MODIFY = c; break;
    case 'C': sense.SENT_YN = c; break;
    case 'D': sense.WHAT = c; break;
    case 'E': sense.WHO = c; break;
    case 'F': sense.DOM_P = c; break;
    case 'G': sense.CERT = c; break;
    case 'H':
    case 'R': sense.ATTR1 = c; break;
    case 'I': sense.CONJ_YN = c; break;
    case 'J': sense.LOGIC = c; break;
    case 'K': sense.PREP_YN = c; break;
    case 'L': sense.COMBINE = c; break;
    case 'M': sense.PRE_POST = c; break;
    case 'O': sense.SV_CONJ = c; break;
    case 'Q': sense.ADD = c; break;
    case 'S': sense.ATTR2 = c; break;
    case 'T': sense.S_CAT = value; break;
    default: break;
  }
}

// First position at or after from (a character start) holding one of the bytes; npos if none.
std::size_t findByteAtCharStart(std::string_view text, std::size_t from, std::string_view bytes) {
  // Stepping by charLengthAt jumps over the second byte of a double-byte character, so a trail
  // byte equal to a wanted byte is never matched; from must itself start a character.
  for (std::size_t i = from; i < text.size(); i += charLengthAt(text, i)) {
    if (bytes.find(text[i]) != npos) return i;
  }
  return npos;
}

// Reads leading digits only and stops at the first non-digit, so "12x" gives 12 and "" gives 0;
// the cap at 0x7FFFFFFE keeps the caller's +1 within int32.
int32_t decimalValue(std::string_view v) {
  int64_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 0x7FFFFFFE) return 0x7FFFFFFE;
  }
  return static_cast<int32_t>(n);
}

// Parses the entry's items into the node's senses; a failed allocation throws.
void parseItems(CjNode& node, std::string_view entry, std::size_t p) {
  std::size_t current = 0;
  bool seenSense = false;
  // Needs a sense in node.senses, which readDicEntryFrom provides. Example: items U[N]a[L]U[V]b[X]
  // leave sense 0 with category N and M_SEM L, and a second sense with category V and S_SEM X.
  while (p < entry.size()) {
    // The tag is the byte at p, while the value starts after the next '[' wherever it lies; with
    // no '[' left the rest of the entry is ignored.
    const char tag = entry[p];
    const std::size_t open = findByteAtCharStart(entry, p, std::string_view("[", 1));
    if (open == npos) break;
    const std::size_t vs = open + 1;
    // A value ends at ']', '$', newline or NUL, or at the end of the bytes read.
    std::size_t ve = findByteAtCharStart(entry, vs, std::string_view("]$\n\0", 4));
    if (ve == npos) ve = entry.size();
    const std::string_view value = entry.substr(vs, ve - vs);
    p = ve + 1;
    if (tag == 'U') {
      // The first U item names the category of the sense already present; each later U adds a
      // sense, and the items after it fill that one.
      if (seenSense) {
        node.senses.emplace_back();
        initSense(node.senses.back());
        current = node.senses.size() - 1;
      }
      seenSense = true;
      node.senses[current].catLetter = firstOf(value);
    } else if (tag == 'Z') {
      // Stored one above the written value so that 0 means no reference; an empty value gives 0.
      node.dictionaryRef = value.empty() ? 0 : decimalValue(value) + 1;
    } else {
      setSenseField(node.senses[current], tag, value);
    }
  }
}

}  // namespace

// Returns 1 when an entry was read and parsed, else 0; read and allocation failures also set
// engine.engineStatus, the category-only cases leave it unchanged.
int readDicEntryFrom(CjEngine& engine, std::FILE* dictionary, CjNode& node, int32_t offset) {
  const std::string_view word = node.CHI.view();
  if (isInListedBarList(kEnumerationChars, word)) {
    setCategory(node, "U");
    node.dictionaryRef = 0;
    return 0;
  }
  if (isPunctuation(word)) {
    setCategory(node, "P");
    return 0;
  }
  if (word.empty() || !dbcs::isLeadByte(static_cast<unsigned char>(word[0]))) {
    setCategory(node, "W");
    return 0;
  }
  // Offset 0 is accepted only for the listed first-entry word; any other word there is taken as
  // not in the dictionary.
  if (offset == 0 && word != listedWord(kDicLookupFirstEntryWordKey)) {
    setCategory(node, "W");
    return 0;
  }
  // A missing file or an offset outside it is a failed read: the sentence stops with its status.
  // A dictionary held in memory is read in place; another through its handle.
  std::string entry;
  // Held bytes are read by substring, clipped at their end; otherwise the file is seeked and read,
  // so a read near its end yields fewer bytes.
  const std::string_view held = dictionary ? plat::fileHeldBytes(dictionary) : std::string_view();
  if (!held.empty()) {
    if (offset >= 0 && static_cast<std::size_t>(offset) < held.size())
      entry.assign(held.substr(static_cast<std::size_t>(offset), kDicEntryReadSize));
  } else if (dictionary && offset >= 0 && plat::fileSeek(dictionary, offset, SEEK_SET) == 0) {
    entry.resize(kDicEntryReadSize);
    entry.resize(plat::fileRead(entry.data(), kDicEntryReadSize, dictionary));
  }
  const std::size_t got = entry.size();
  // Nothing read covers a null handle, a negative offset, an offset past the held bytes and a
  // failed seek or read.
  if (got == 0) {
    setCategory(node, "W");
    engine.engineStatus = kStatusEntryReadFailed;
    return 0;
  }
  entry.resize(got);
  descrambleDicEntry(entry, offset);
  // Byte 0 is skipped; the category runs from byte 1 to the first backslash, newline or NUL, and
  // items follow only a backslash.
  std::size_t end = findByteAtCharStart(entry, entry.empty() ? 0 : 1, std::string_view("\\\n\0", 3));
  if (end == npos) end = entry.size();
  node.CAT = entry.size() > 1 ? std::string_view(entry).substr(1, end - 1) : std::string_view();
  try {
    // Senses restart from one initialized sense, so parseItems always has sense 0 to fill and an
    // entry without items keeps that default sense.
    node.senses.clear();
    node.senses.emplace_back();
    initSense(node.senses.front());
    if (end < entry.size() && entry[end] == '\\') parseItems(node, entry, end + 1);
  } catch (const std::bad_alloc&) {
    plat::consolePrint("no memory for allocation!\n");
    engine.engineStatus = kStatusNoSenseMemory;
    return 0;
  }
  return 1;
}

int readDicEntry(CjEngine& engine, CjNode& node, int32_t offset) {
  return readDicEntryFrom(engine, engine.data.cwcdic, node, offset);
}

int fillNodesFromSegments(CjSentence& s, const std::vector<SegmentEntry>& merged) {
  // Merged entries are indexed from 1, as nodes are; the loop stops at the node count, at
  // kMaxNodes - 1 and at the end of merged.
  const int last = s.nodeCount < kMaxNodes ? s.nodeCount : kMaxNodes - 1;
  for (int i = 1; i <= last && i < static_cast<int>(merged.size()); ++i) {
    const SegmentEntry& e = merged[i];
    CjNode& node = s.nodes[i];
    node.CHI = e.text.view();
    switch (e.kind) {
      case 'P':
      case 'U':
      case 'W':
        // P, U and W entries take their kind letter as category and are all given kind W.
        node.CAT = std::string_view(&e.kind, 1);
        // A run of Latin letters (a word, a name, a URL) reads as a noun.
        if (e.kind == 'W' && !node.CHI.view().empty() && std::isalpha(static_cast<unsigned char>(node.CHI.view()[0]))) {
          node.CAT = "N";
          // After 在, 到, 从 … it names a place (a path, a site, a file name).
          if (i > 1 && isInListedBarList(kDicLookupPlacePrepositionsKey, merged[i - 1].text.view())) markAsPlace(node);
        }
        node.kind = 'W';
        break;
      case '4':
        // A read failure sets the engine status and ends the fill at this node, leaving later
        // nodes untouched.
        readDicEntry(*s.engine, node, e.value);
        node.kind = '4';
        if (s.engine->engineStatus != kStatusOk) return s.engine->engineStatus;
        break;
      case '0':
      case '1':
      case '2':
        // Kinds 0, 1 and 2 are nouns whose segment value is kept as the reference as it is,
        // without the +1 of a Z item.
        node.CAT = "N";
        node.kind = e.kind;
        node.dictionaryRef = e.value;
        break;
      default:
        node.CAT = "W";
        node.kind = 'W';
        break;
    }
  }
  // Returns the engine status, which may already have been not OK on entry.
  return s.engine->engineStatus;
}

void setSenseFromItems(CjNode& node, std::string_view text) {
  // Only text opening with U[x] is taken, and only for a node that already has senses; anything
  // else leaves the node as it was.
  if (text.size() < 4 || text[0] != 'U' || text[1] != '[' || text[3] != ']' || node.senses.empty()) return;
  const char letter = text[2];
  // Example: U[V]a[L] leaves one sense with category V and M_SEM L, and sets CAT to V.
  node.senses.resize(1);
  initSense(node.senses.front());
  CjSense& sense = node.senses.front();
  node.CAT = std::string_view(&letter, 1);
  sense.catLetter = letter;
  std::size_t p = 4;
  // Each item is a tag byte followed at once by '['; parsing stops at the first place where that
  // does not hold.
  while (p + 1 < text.size() && text[p + 1] == '[') {
    const char tag = text[p];
    const std::size_t vs = p + 2;
    std::size_t ve = npos;
    std::size_t chars = 0;
    // A ']' must come within 31 characters, so values of at most 30 characters are read; a longer
    // or unclosed value ends parsing, keeping items already set.
    for (std::size_t i = vs; i < text.size() && chars <= kMaxItemValueChars; i += charLengthAt(text, i), ++chars) {
      if (text[i] == ']') {
        ve = i;
        break;
      }
    }
    if (ve == npos) return;
    // A repeated U item is skipped, so this form always gives one sense.
    if (tag != 'U') setSenseField(sense, tag, text.substr(vs, ve - vs));
    p = ve + 1;
  }
}

int isDictionaryWord(const CjEngine& engine, std::string_view text) {
  segment seg;
  initSegmenter(seg, engine, text);
  int32_t value = 0;
  // The value found is discarded; only whether the whole text is one word of the main trie is
  // returned.
  const int one = probeWholeWord(seg, seg.input, value, kSegmentMain);
  freeSegmenter(seg);
  return one;
}

int loadWordRecord(CjEngine& engine, std::string_view text, CjNode* node) {
  if (!node) return 0;
  // Text after an embedded NUL is dropped, and the rest is cut at a character boundary to fit the
  // capacity of FixedText<40>.
  text = text.substr(0, text.find('\0'));
  const std::string local(text.substr(0, fitAtCharBoundary(text, FixedText<40>::kCapacity)));
  segment seg;
  initSegmenter(seg, engine, local);
  // Defaults are set before the probe, so a word not found still leaves the node reset.
  setNodeDefaults(*node);
  int32_t value = 0;
  const int one = probeWholeWord(seg, local, value, kSegmentMain);
  if (one) {
    node->CHI = local;
    segmentSentence(seg);
    // The entry read is for merged segment 1, the first; its result is not checked, so 1 can be
    // returned with a failed read's status set.
    if (mergedCount(seg) >= 1) readDicEntry(engine, *node, mergedSegments(seg)[1].value);
  }
  freeSegmenter(seg);
  return one;
}

void freeSenseList(std::vector<CjSense>& senses) {
  senses.clear();
  // shrink_to_fit asks the vector to give back its capacity as well as its senses.
  senses.shrink_to_fit();
}

void freeWordRecord(CjNode* node) {
  if (!node) return;
  freeSenseList(node->senses);
  // The node must have come from new, as delete is used.
  delete node;
}

void destroySentence(std::unique_ptr<CjSentence>& s, int flags) {
  if (!s) return;
  // The sentence is always released; bit 0 of flags also destroys it and nulls the pointer,
  // otherwise the caller keeps the released sentence.
  releaseSentence(*s);
  if (flags & 1) s.reset();
}

}  // namespace cj
