/*
 * Splits a sentence into words by longest dictionary match in two passes and merges the two cuts.
 * The z pass tokenizes the input forward. The f pass tokenizes the character-reversed input with
 * its own trie, then turns its entries and their order back so both arrays read left to right from
 * index 1. Merger walks both arrays by cumulative byte length, copies entries where the cuts
 * agree, and picks one side for each stretch where they differ. The three entry arrays come from a
 * per-thread pool: initSegmenter must run before segmentSentence or segmentForPinyin, and
 * freeSegmenter or the destructor empties the arrays and returns them to the pool.
 */
#include "engine/cj/analysis/segmenter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <type_traits>

#include "engine/cj/analysis/engine_data.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/text_checks.h"
#include "engine/cj/analysis/trie_reader.h"
#include "engine/common/rule_tally.h"
#include "engine/common/word_table.h"
#include "platform/core/notify.h"
#include "engine/common/dbcs_text.h"

namespace cj {

namespace {
// Keys read here, held so that each is looked up once.
constinit ListedKey kSegmenterB1Key{"segmenter.B1"};
constinit ListedKey kSegmenterB2Key{"segmenter.B2"};
constinit ListedKey kSegmenterA1Key{"segmenter.A1"};
constinit ListedKey kSegmenterA2Key{"segmenter.A2"};
constinit ListedKey kSegmenterA3Key{"segmenter.A3"};
constinit ListedKey kSegmenterCKey{"segmenter.C"};
constinit ListedKey kSegmenterFPairSinglesKey{"segmenter.fPairSingles"};
constinit ListedKey kSegmenterFPairFirstsKey{"segmenter.fPairFirsts"};
constinit ListedKey kSegmenterZPairCharKey{"segmenter.zPairChar"};
constinit ListedKey kSegmenterZPairFirstsKey{"segmenter.zPairFirsts"};
constinit ListedKey kSegmenterZFirstWordsKey{"segmenter.zFirstWords"};
constinit ListedKey kSegmenterZSecondWordsKey{"segmenter.zSecondWords"};
constinit ListedKey kSegmenterR1Key{"segmenter.R1"};
constinit ListedKey kSegmenterR2Key{"segmenter.R2"};
constinit ListedKey kSegmenterFPairSecondsKey{"segmenter.fPairSeconds"};
constinit ListedKey kSegmenterZPairSecondsKey{"segmenter.zPairSeconds"};
}  // namespace

namespace {

// Word lists of the stretch rules.
const WordKeySpec kWordKeys[] = {
    {"segmenter.A1", 4, 3, 3},           {"segmenter.A2", 7, 3, 3},
    {"segmenter.A3", 7, 3, 3},           {"segmenter.C", 18, 2, 2},
    {"segmenter.B2", 133, 1, 1},         {"segmenter.B1", 22, 1, 1},
    {"segmenter.fPairSingles", 2, 1, 1}, {"segmenter.fPairFirsts", 6, 1, 1},
    {"segmenter.fPairSeconds", 6, 2, 2}, {"segmenter.zPairChar", 1, 1, 1},
    {"segmenter.zPairFirsts", 8, 2, 2},  {"segmenter.zPairSeconds", 8, 1, 1},
    {"segmenter.zFirstWords", 13, 2, 2}, {"segmenter.zSecondWords", 8, 1, 1},
    {"segmenter.R1", 1, 1, 1},           {"segmenter.R2", 1, 1, 1},
};
// Built once at namespace scope from the table above, so the listed keys read below are known
// before any segmentation.
const WordKeyRegistrar kRegistrar(kWordKeys);

// Mode letters passed to allowsSentenceEnd, telling it whether the text is read forward (z) or
// character-reversed (f).
constexpr char kZMode = 'z';
constexpr char kFMode = 'f';

struct PassFiles {
  std::FILE* trie;
  const std::vector<CjIndexRecord>* index;
};

// Chooses the pinyin or the main trie and index for the forward pass, depending on whether mode is
// kSegmentPinyin.
PassFiles zFiles(const segment& seg, int mode) {
  const CjEngineData& d = *seg.data;
  return mode == kSegmentPinyin ? PassFiles{d.zmemdicp, &d.zfcpIndex} : PassFiles{d.zmemdic, &d.zfcIndex};
}

PassFiles fFiles(const segment& seg, int mode) {
  const CjEngineData& d = *seg.data;
  return mode == kSegmentPinyin ? PassFiles{d.fmemdicp, &d.ffcpIndex} : PassFiles{d.fmemdic, &d.ffcIndex};
}

// A pass stops at the end of the view or at the first NUL byte, whichever comes first.
bool atEnd(std::string_view text, std::size_t p) { return p >= text.size() || text[p] == 0; }

// Steps by charLengthAt, so a word of two double-byte characters (4 bytes) counts 2.
int charCount(std::string_view word) {
  int n = 0;
  for (std::size_t i = 0; i < word.size(); i += charLengthAt(word, i)) ++n;
  return n;
}

// The characters of text in reverse order, written to out (text.size() bytes).
void reverseByCharacter(std::string_view text, char* out) {
  std::size_t end = text.size();
  for (std::size_t i = 0; i < text.size();) {
    // Clamps a lead byte at the very end so the copy never reads past the text.
    const std::size_t n = std::min(charLengthAt(text, i), text.size() - i);
    // Each character goes to the mirror position with its bytes in their own order: bytes [A,B,c],
    // where AB is one double-byte character, become [c,A,B].
    end -= n;
    std::memcpy(out + end, text.data() + i, n);
    i += n;
  }
}

std::string reversedByCharacter(std::string_view text) {
  std::string out(text.size(), '\0');
  reverseByCharacter(text, out.data());
  return out;
}

// The two-byte words of a bar list as isInWordList finds them ("|word|" at a character start),
// as a set of byte pairs; read again when the list's text changes.
class TwoByteWords {
 public:
  // Rebuilds only on first use or when the list text differs; otherwise each call costs just a
  // string compare.
  const TwoByteWords& of(const std::string& list) {
    if (!ready_ || list != text_) build(list);
    return *this;
  }
  bool contains(unsigned char a, unsigned char b) const {
    // One bit per byte pair among 65536: for a=0xA1 and b=0xA3, k is 41379, which gives word 646,
    // bit 35.
    const unsigned k = static_cast<unsigned>(a) << 8 | b;
    return (bits_[k >> 6] >> (k & 63)) & 1;
  }

 private:
  void build(const std::string& list) {
    text_ = list;
    ready_ = true;
    bits_.fill(0);
    // Steps by character size so '|' is only matched at character starts, and i + 4 <= size leaves
    // room for "|xy|". A closing bar can also open the next word.
    for (std::size_t i = 0; i + 4 <= list.size(); i += dbcs::charSize(list, i)) {
      if (list[i] != '|' || list[i + 3] != '|') continue;
      const unsigned k = static_cast<unsigned>(static_cast<unsigned char>(list[i + 1])) << 8 |
                         static_cast<unsigned char>(list[i + 2]);
      bits_[k >> 6] |= std::uint64_t{1} << (k & 63);
    }
  }
  std::array<std::uint64_t, 1024> bits_{};
  std::string text_;
  bool ready_ = false;
};

// The wide marks that end a run of Chinese characters.
const TwoByteWords& runEndMarks() {
  // Per thread, so each thread keeps its own cached set, rebuilt when wideEndMarks() returns
  // different text.
  thread_local TwoByteWords marks;
  return marks.of(wideEndMarks());
}

bool isStopByte(std::string_view text, std::size_t p) {
  const auto b = static_cast<unsigned char>(text[p]);
  if (b == '[' || b == ']') {
    // A doubled bracket ("[[" or "]]") stays inside the byte run; only a lone one stops it.
    const bool twin = (p + 1 < text.size() && text[p + 1] == text[p]) || (p > 0 && text[p - 1] == text[p]);
    if (twin) return false;
    return true;
  }
  if (isSingleEndMark(b)) return true;
  if (b == '(' || b == ')' || b == '{' || b == '}') return true;
  // Besides the marks above, the bytes 0xA2, 0xA3 and 0xA4 also stop a single-byte run.
  return b == 0xA4 || b == 0xA2 || b == 0xA3;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Token {
  char kind = 0;
  std::size_t length = 0;  // 0: no token, the pass ends
  bool run = false;         // a Chinese run, held in the token buffer
};

Token nextToken(segment& seg, std::string_view text, std::size_t p, char mode, const TwoByteWords& endMarks) {
  Token t;
  if (atEnd(text, p)) return t;
  std::size_t q = p;
  // Collects whole double-byte characters up to a wide end mark, a missing trail byte or
  // kTokenBufferSize bytes. A longer run is continued by the next call.
  while (!atEnd(text, q) && dbcs::isLeadByte(static_cast<unsigned char>(text[q])) && !atEnd(text, q + 1) &&
         q - p + 2 <= kTokenBufferSize) {
    if (endMarks.contains(static_cast<unsigned char>(text[q]), static_cast<unsigned char>(text[q + 1]))) break;
    q += 2;
  }
  if (q > p) {
    // The run is copied into seg.token, whose capacity initSegmenter reserved, and runPass reads
    // it from there.
    seg.token.assign(text.substr(p, q - p));
    return {'4', q - p, true};
  }
  const auto b = static_cast<unsigned char>(text[p]);
  if (dbcs::isLeadByte(b)) {
    if (atEnd(text, p + 1)) return {'W', 1, false};  // a lead byte without its trail
    // A double-byte character here is a wide end mark. It becomes 'P' when allowsSentenceEnd
    // accepts it, else 'W'.
    return {allowsSentenceEnd(mode, text.substr(p, 2), text, p + 2) ? 'P' : 'W', 2, false};
  }
  while (!atEnd(text, q) && q - p < 38 && !dbcs::isLeadByte(static_cast<unsigned char>(text[q])) && !isStopByte(text, q)) ++q;
  if (q > p) return {isDigit(text[p]) || isDigit(text[q - 1]) ? 'U' : 'W', q - p, false};
  return {allowsSentenceEnd(mode, text.substr(p, 1), text, p + 1) ? 'P' : 'W', 1, false};
}

bool appendEntry(segment& seg, std::vector<SegmentEntry>& out, int& count, char kind, std::string_view text,
                 int32_t value) {
  // Writes at ++count, so entries fill 1..299 and slot 0 is never written. With count at 299 the
  // append fails and marks overflow.
  if (count + 1 >= kSegmentSlots) {
    seg.overflow = true;
    return false;
  }
  SegmentEntry& e = out[++count];
  e.kind = kind;
  e.text = text;
  e.value = value;
  e.extra = 0;
  return true;
}

// One pass over text; false when the entries do not fit the array.
bool runPass(segment& seg, std::string_view text, char mode, PassFiles files, std::vector<SegmentEntry>& out,
             int& count) {
  count = 0;
  const CjIndexRecord* index = files.index->data();
  const int indexCount = static_cast<int>(files.index->size());
  const TwoByteWords& endMarks = runEndMarks();
  for (std::size_t p = 0;;) {
    Token t = nextToken(seg, text, p, mode, endMarks);
    if (t.length == 0) break;
    if (t.run) {
      const std::string& run = seg.token;  // not changed until the next token
      // Longest match from each offset. Matching takes run.c_str() + off because it reads a
      // NUL-terminated string.
      for (std::size_t off = 0; off < run.size();) {
        WordMatch m;
        matchLongestWord(files.trie, index, run.c_str() + off, m, indexCount);
        // With no match the offset still moves at least one byte, so the loop ends. The clamp
        // keeps the entry inside the run.
        std::size_t len = m.length < 1 ? 1 : static_cast<std::size_t>(m.length);
        if (len > run.size() - off) len = run.size() - off;
        if (!appendEntry(seg, out, count, '4', std::string_view(run).substr(off, len), m.value)) return false;
        off += len;
      }
    } else if (!appendEntry(seg, out, count, t.kind, text.substr(p, t.length), 0)) {
      return false;
    }
    p += t.length;
  }
  return true;
}

bool runFPass(segment& seg, int mode) {
  // The f pass cuts from the sentence end. For input ABC it runs over CBA and may cut "CB","A";
  // each text is turned back ("BC","A"), then the array is reversed to "A","BC".
  const std::string reversed = reversedByCharacter(seg.input);
  if (!runPass(seg, reversed, kFMode, fFiles(seg, mode), seg.f, seg.fTotal)) return false;
  for (int i = 1; i <= seg.fTotal; ++i) {
    const std::string_view text = seg.f[i].text.view();
    char reversed[sizeof(SegmentEntry::text)];
    // Guarantees the stack buffer can hold any entry text, since it is sized to the whole text
    // field.
    static_assert(decltype(SegmentEntry::text)::kCapacity < sizeof reversed);
    reverseByCharacter(text, reversed);
    seg.f[i].text = std::string_view(reversed, text.size());
  }
  // Swaps from both ends so the f entries end up in reading order, like the z entries.
  for (int i = 1, j = seg.fTotal; i < j; ++i, --j) std::swap(seg.f[i], seg.f[j]);
  return true;
}

// A plain search of the list text, at character boundaries.
bool occursIn(std::string_view list, std::string_view word) {
  return findAtCharStart(list, word) != std::string_view::npos;
}

bool isIn(const ListedKey& key, std::string_view word) { return isInListedBarList(key, word); }

// An empty word never matches.
bool isOneOf(const ListedKey& key, std::string_view word) { return !word.empty() && isListedWord(key, word); }

bool isPairOf(const ListedKey& firstKey, const ListedKey& secondKey, std::string_view a, std::string_view b) {
  // The two lists are parallel: firsts[i] and seconds[i] form the i-th pair. Only indexes present
  // in both lists are tried.
  const std::vector<std::string>& firsts = listedWords(firstKey);
  const std::vector<std::string>& seconds = listedWords(secondKey);
  for (std::size_t i = 0; i < firsts.size() && i < seconds.size(); ++i) {
    if (firsts[i] == a && seconds[i] == b) return true;
  }
  return false;
}

// Re-cuts a five-character f side into three dictionary words when one of the cuts allows it.
void recutFiveCharacters(segment& seg, int fs, int mode) {
  std::string all;
  for (int i = fs; i < fs + 3; ++i) all.append(seg.f[i].text.view());
  // Only exactly ten bytes, i.e. five double-byte characters, are re-cut.
  if (all.size() != 10) return;
  const std::string& b1 = listedBarList(kSegmenterB1Key);
  const std::string& b2 = listedBarList(kSegmenterB2Key);
  // Piece lengths in characters (2 bytes each). They are tried in this order: 2-1-2, 1-2-2, 2-2-1.
  const int cuts[3][3] = {{2, 1, 2}, {1, 2, 2}, {2, 2, 1}};
  for (int c = 0; c < 3; ++c) {
    std::string_view piece[3];
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) {
      piece[k] = std::string_view(all).substr(at, static_cast<std::size_t>(cuts[c][k]) * 2);
      at += piece[k].size();
    }
    // The cuts with a one-character piece are tried only when that character is in the B2 or B1
    // bar list. The 2-2-1 cut is always tried.
    if (c == 0 && !occursIn(b2, piece[1]) && !occursIn(b1, piece[1])) continue;
    if (c == 1 && !occursIn(b2, piece[0]) && !occursIn(b1, piece[0])) continue;
    int32_t value[3] = {};
    bool all3 = true;
    // Each piece must be a whole word of the z-pass trie. The first cut whose three pieces all
    // pass overwrites the three f entries; if none passes, they stay as they are.
    for (int k = 0; k < 3 && all3; ++k) all3 = probeWholeWord(seg, piece[k], value[k], mode) == 1;
    if (!all3) continue;
    for (int k = 0; k < 3; ++k) {
      SegmentEntry& e = seg.f[fs + k];
      e.text = piece[k];
      e.value = value[k];
      e.kind = '4';
    }
    return;
  }
}

// True when a stretch cut into equally many entries on both sides takes the z side.
bool takesZSide(segment& seg, int zs, int ze, int fs, int fe, int length, int mode) {
  const int n = ze - zs + 1;
  // Four double-byte characters cut in two on both sides. The z side wins when z1 is in A1, A2 or
  // A3, when z cuts 2+2 characters, or when either z word is in C.
  if (length == 8 && n == 2) {
    std::string_view z1 = seg.z[zs].text.view(), z2 = seg.z[zs + 1].text.view();
    if (isIn(kSegmenterA1Key, z1) || isIn(kSegmenterA2Key, z1) || isIn(kSegmenterA3Key, z1)) return true;
    if (charCount(z1) == 2 && charCount(z2) == 2) return true;
    return isIn(kSegmenterCKey, z1) || isIn(kSegmenterCKey, z2);
  }
  // Five characters in three words: the f side is taken, after a possible re-cut.
  if (length == 10 && n == 3) {
    recutFiveCharacters(seg, fs, mode);
    return false;
  }
  if (n != 2) return false;
  std::string_view z1 = seg.z[zs].text.view(), z2 = seg.z[zs + 1].text.view();
  std::string_view f1 = seg.f[fs].text.view(), f2 = seg.f[fs + 1].text.view();
  // The listed pairs and words decide the cut, counted by the measuring tool.
  if (ruletally::on()) {
    ruletally::declare("segmenter.fPairCut");
    ruletally::declare("segmenter.zPairCut");
  }
  // The f rules are checked before the z rules, so a listed f single or f pair wins even when a z
  // rule would also match.
  if (isOneOf(kSegmenterFPairSinglesKey, f1) || isPairOf(kSegmenterFPairFirstsKey, kSegmenterFPairSecondsKey, f1, f2)) {
    ruletally::noteIf(true, "segmenter.fPairCut");
    return false;
  }
  if (z2 == listedWord(kSegmenterZPairCharKey) || isPairOf(kSegmenterZPairFirstsKey, kSegmenterZPairSecondsKey, z1, z2) ||
      isOneOf(kSegmenterZFirstWordsKey, z1) || isOneOf(kSegmenterZSecondWordsKey, z2)) {
    ruletally::noteIf(true, "segmenter.zPairCut");
    return true;
  }
  // From here only an f cut of one character then two is weighed; every other two-word split keeps
  // the f side.
  if (!(charCount(f1) == 1 && charCount(f2) == 2)) return false;
  if (isIn(kSegmenterCKey, f2)) return false;
  const std::string& b1 = listedBarList(kSegmenterB1Key);
  const std::string& b2 = listedBarList(kSegmenterB2Key);
  if (occursIn(b2, z1) || occursIn(b1, z1)) return false;
  // c1 and c2 are the two characters of f2.
  std::string_view c1 = f2.substr(0, 2), c2 = f2.substr(2, 2);
  auto isR = [](std::string_view w) { return isOneOf(kSegmenterR1Key, w) || isOneOf(kSegmenterR2Key, w); };
  // Left holds when f1 repeats c1, or when f1 is an R word and the entry just before the stretch
  // equals c1. Right holds when the entry after the stretch equals c2, or does so after one R
  // word.
  const bool left = f1 == c1 || (fs - 1 >= 1 && isR(f1) && seg.f[fs - 1].text == c1);
  const bool right = (fe + 1 <= seg.fTotal && seg.f[fe + 1].text == c2) ||
                     (fe + 2 <= seg.fTotal && isR(seg.f[fe + 1].text.view()) && seg.f[fe + 2].text == c2);
  if (left || right) return true;
  if (occursIn(b1, f1)) return false;
  return occursIn(b2, c2);
}

class Merger {
 public:
  Merger(segment& seg, int mode) : seg_(seg), mode_(mode) {}

  // Returns 1 when a stretch was resolved.
  int run() {
    // ez and ef are the byte ends reached on the z and f sides. zs and fs mark where a differing
    // stretch began.
    enum State { kAligned, kZAhead, kFAhead } state = kAligned;
    int iz = 0, jf = 0, zs = 0, fs = 0;
    std::size_t ez = 0, ef = 0;
    int differed = 0;
    while (iz <= seg_.zTotal && jf <= seg_.fTotal) {
      switch (state) {
        case kAligned:
          ez += seg_.z[iz].text.size();
          ef += seg_.f[jf].text.size();
          // Ends that differ open a stretch only if one of the two entries has a dictionary value.
          // The side whose end is behind advances. For example, z "AB|C" against f "A|BC" (2-byte
          // characters): 4 vs 2 goes to kZAhead; f reaches 6 > 4 and goes to kFAhead; z reaches 6
          // and the stretch resolves as z 1..2, f 1..2.
          if (ez != ef && (seg_.z[iz].value != 0 || seg_.f[jf].value != 0)) {
            zs = iz;
            fs = jf;
            if (ez <= ef) {
              state = kFAhead;
              ++iz;
            } else {
              state = kZAhead;
              ++jf;
            }
          } else {
            // Where the cuts agree the z entry is copied. The first step copies the empty slot 0
            // of both arrays this way.
            copy(seg_.z[iz]);
            ++iz;
            ++jf;
          }
          break;
        case kZAhead:
          ef += seg_.f[jf].text.size();
          if (ef == ez) {
            resolve(zs, iz, fs, jf);
            differed = 1;
            state = kAligned;
            ++iz;
            ++jf;
          } else if (ef > ez) {
            state = kFAhead;
            ++iz;
          } else {
            ++jf;
          }
          break;
        case kFAhead:
          ez += seg_.z[iz].text.size();
          if (ez == ef) {
            resolve(zs, iz, fs, jf);
            differed = 1;
            state = kAligned;
            ++iz;
            ++jf;
          } else if (ef > ez) {
            ++iz;
          } else {
            state = kZAhead;
            ++jf;
          }
          break;
      }
    }
    // After one side runs out, the other side's remaining entries are copied unchanged.
    if (jf <= seg_.fTotal) {
      for (; jf <= seg_.fTotal; ++jf) copy(seg_.f[jf]);
    } else {
      for (; iz <= seg_.zTotal; ++iz) copy(seg_.z[iz]);
    }
    // Minus one for slot 0, so merged keeps the 1-based layout of the pass arrays.
    seg_.mergedTotal = copied_ > 0 ? copied_ - 1 : 0;
    return differed;
  }

 private:
  void copy(const SegmentEntry& e) {
    // Entries past the array's 300 slots are dropped.
    if (copied_ >= kSegmentSlots) return;
    seg_.merged[copied_++] = e;
  }

  void resolve(int zs, int ze, int fs, int fe) {
    const int nz = ze - zs + 1, nf = fe - fs + 1;
    // The side that cut the stretch into fewer entries wins. Only equal counts go to takesZSide,
    // with the stretch's byte length.
    bool zSide = nz < nf;
    if (nz == nf) {
      int length = 0;
      for (int i = zs; i <= ze; ++i) length += static_cast<int>(seg_.z[i].text.size());
      zSide = takesZSide(seg_, zs, ze, fs, fe, length, mode_);
    }
    if (zSide) {
      for (int i = zs; i <= ze; ++i) copy(seg_.z[i]);
    } else {
      for (int i = fs; i <= fe; ++i) copy(seg_.f[i]);
    }
  }

  segment& seg_;
  int mode_;
  int copied_ = 0;
};

// Every write of a segmentation lies at or below one of the totals.
void noteUsed(segment& seg) {
  // Slot 0 plus the highest total, capped at the array size. used only grows until freeSegmenter
  // resets it, so giveBackArray clears every written entry.
  const int top = std::max({seg.zTotal, seg.fTotal, seg.mergedTotal}) + 1;
  seg.used = std::min(std::max(seg.used, top), kSegmentSlots);
}

int segmentWith(segment& seg, int mode) {
  // The arrays are short only when initSegmenter failed to get them, or before it ran. Then
  // nothing is segmented.
  if (seg.z.size() != kSegmentSlots || seg.f.size() != kSegmentSlots || seg.merged.size() != kSegmentSlots) {
    seg.zTotal = seg.fTotal = seg.mergedTotal = 0;
    return 0;
  }
  seg.overflow = false;
  // The f pass runs only if the z pass fit; on overflow, fTotal may reflect a partial pass or an
  // earlier sentence.
  const bool fits = runPass(seg, seg.input, kZMode, zFiles(seg, mode), seg.z, seg.zTotal) && runFPass(seg, mode);
  if (!fits) {
    // Too many entries for the arrays: the z cut as far as it goes, which sends the sentence to
    // the fallback conversion.
    for (int i = 0; i <= seg.zTotal; ++i) seg.merged[i] = seg.z[i];
    seg.mergedTotal = seg.zTotal;
    noteUsed(seg);
    return 0;
  }
  const int differed = Merger(seg, mode).run();
  noteUsed(seg);
  return differed;
}

}  // namespace

namespace {

// Empty entries for a pass's array, copied whole: cheaper than making each anew.
const std::vector<SegmentEntry>& emptyEntries() {
  // Lets giveBackArray clear entries with memcpy from this array.
  static_assert(std::is_trivially_copyable_v<SegmentEntry>);
  static const std::vector<SegmentEntry> entries(kSegmentSlots);
  return entries;
}

}  // namespace

namespace {

// Empty arrays of segmenters that ended, for the next ones.
std::vector<std::vector<SegmentEntry>>& spareArrays() {
  thread_local std::vector<std::vector<SegmentEntry>> spare;
  return spare;
}
// At most twelve arrays are kept per thread, enough for four segmenters.
constexpr std::size_t kSpareArrays = 12;

// An empty array: a spare one, or a new copy.
void takeArray(std::vector<SegmentEntry>& a) {
  auto& spare = spareArrays();
  if (spare.empty()) {
    // Copying the template may throw std::bad_alloc, which initSegmenter catches.
    a = emptyEntries();
    return;
  }
  a = std::move(spare.back());
  spare.pop_back();
}

// Empties the first `used` entries of the array and keeps it for the next segmenter.
void giveBackArray(std::vector<SegmentEntry>& a, int used) {
  auto& spare = spareArrays();
  // Only full-size arrays are pooled; others are just released by the assignment below.
  if (a.size() == kSegmentSlots && spare.size() < kSpareArrays) {
    const std::size_t n = static_cast<std::size_t>(std::clamp(used, 0, kSegmentSlots));
    // Clears only the first used entries; entries beyond them were never written since the array
    // was last cleared.
    if (n > 0) std::memcpy(static_cast<void*>(a.data()), emptyEntries().data(), n * sizeof(SegmentEntry));
    // If the pool cannot grow, the array is released instead of kept.
    try {
      spare.push_back(std::move(a));
    } catch (const std::bad_alloc&) {
    }
  }
  // Leaves the segment's array empty in every case, which is what segmentWith's size check relies
  // on.
  a = {};
}

}  // namespace

segment::~segment() { freeSegmenter(*this); }

void initSegmenter(segment& seg, const CjEngine& engine, std::string_view text) {
  // Returns any arrays of an earlier sentence first, so one segment can be reused.
  freeSegmenter(seg);
  seg.data = &engine.data;
  // The input ends at the first NUL; without one the whole view is kept.
  seg.input.assign(text.substr(0, text.find('\0')));
  seg.token.clear();
  seg.overflow = false;
  try {
    // One byte over the largest run token, so assigning a run in nextToken does not reallocate.
    seg.token.reserve(kTokenBufferSize + 1);
    takeArray(seg.z);
    takeArray(seg.f);
    takeArray(seg.merged);
  } catch (const std::bad_alloc&) {
    // On failure all three arrays end up empty, so later segmentation returns 0 with no entries.
    freeSegmenter(seg);
    plat::messageBox(u"メモリ不足!", u"", plat::kMbOk | plat::kMbIconExclamation);
  }
}

void freeSegmenter(segment& seg) {
  giveBackArray(seg.z, seg.used);
  giveBackArray(seg.f, seg.used);
  giveBackArray(seg.merged, seg.used);
  seg.zTotal = seg.fTotal = seg.mergedTotal = 0;
  seg.used = 0;
}

int segmentSentence(segment& seg) { return segmentWith(seg, kSegmentMain); }

int segmentForPinyin(segment& seg) {
  int differed = segmentWith(seg, kSegmentPinyin);
  // Copies text, value and kind of merged entries 1..mergedTotal over the z entries, leaving extra
  // and any z entries past mergedTotal as they were. The size check covers arrays left empty by a
  // failed init.
  for (int i = 1; i <= seg.mergedTotal && i < static_cast<int>(seg.z.size()); ++i) {
    seg.z[i].text = seg.merged[i].text;
    seg.z[i].value = seg.merged[i].value;
    seg.z[i].kind = seg.merged[i].kind;
  }
  return differed;
}

int mergedCount(const segment& seg) { return seg.mergedTotal; }

const std::vector<SegmentEntry>& mergedSegments(const segment& seg) { return seg.merged; }

const SegmentEntry& fPassEntry(const segment& seg, int index) {
  static const SegmentEntry empty;
  // Index 0 is the never-written slot; indexes outside the array give a shared empty entry.
  if (index < 0 || index >= static_cast<int>(seg.f.size())) return empty;
  return seg.f[index];
}

int probeWholeWord(segment& seg, std::string_view text, int32_t& value, int mode) {
  if (text.empty()) return 0;
  // Copied so that matching gets a NUL-terminated string.
  const std::string buffer(text);
  const PassFiles files = zFiles(seg, mode);
  WordMatch m;
  matchLongestWord(files.trie, files.index->data(), buffer.c_str(), m, static_cast<int>(files.index->size()));
  // A match shorter than the text gives 0 and leaves value unchanged. The z-pass trie is used even
  // when an f cut is checked.
  if (!m.found || static_cast<std::size_t>(m.length) != buffer.size()) return 0;
  value = m.value;
  return 1;
}

}  // namespace cj
