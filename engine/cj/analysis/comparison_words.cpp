#include "engine/cj/analysis/comparison_words.h"

#include "engine/cj/analysis/fixed_expressions.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/node_text.h"
#include "engine/common/word_table.h"

namespace cj {
namespace {

constinit ListedKey kThan{"comparisonWords.than"};                // 比
constinit ListedKey kNotAs{"comparisonWords.notAs"};              // 没有
constinit ListedKey kSoWords{"comparisonWords.soWords"};          // 那么, 这么
constinit ListedKey kMuch{"comparisonWords.much"};                // 多
constinit ListedKey kDone{"comparisonWords.done"};                // 了
constinit ListedKey kComplement{"comparisonWords.complement"};    // 得
constinit ListedKey kLittleWords{"comparisonWords.littleWords"};  // 一点, 一点儿
constinit ListedKey kLittle{"comparisonWords.little"};            // 一些
constinit ListedKey kSomewhat{"comparisonWords.somewhat"};        // 有点
constinit ListedKey kStillMore{"comparisonWords.stillMore"};      // 更

const WordKeySpec kWordKeys[] = {
    {kThan, 1, 1, 1},      {kNotAs, 1, 2, 2},       {kSoWords, -4, 2, 2},    {kMuch, 1, 1, 1},  {kDone, 1, 1, 1},
    {kComplement, 1, 1, 1}, {kLittleWords, -4, 2, 3}, {kLittle, 1, 2, 2}, {kSomewhat, 1, 2, 2},
    {kStillMore, 1, 1, 1},
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// How far back a 比 or 没有 may stand before its adjective: the compared noun phrase's words.
constexpr int kComparedWords = 4;

bool isMark(const CjSentence& s, int i) { return i == 0 || hasCat(s, i, "P") || s.nodes[i].kind == '?'; }

// A word that can be an adjective and is no degree word itself.
bool isAdjectiveWord(const CjSentence& s, int i) {
  return isWordAt(s, i) && hasCat(s, i, "A") && !isListedText(s, i, kMuch) && !isAmongListed(s, i, kLittleWords);
}

// The 比 or 没有 of key standing a few words before node i in its clause, with no 得 between (比上次考得好
// compares a doing); 0 when none.
int comparisonBefore(const CjSentence& s, int i, const ListedKey& key) {
  int k = prevNode(s, i);
  for (int n = 0; n <= kComparedWords && k != 0 && !isMark(s, k); ++n, k = prevNode(s, k)) {
    if (isListedText(s, k, key)) return k;
    if (isListedText(s, k, kComplement)) return 0;
  }
  return 0;
}

// The node closes its clause: a mark or the sentence's end follows.
bool closesClause(const CjSentence& s, int i) { return isMark(s, nextNode(s, i)); }

// A word of the card that ends with 多 and is an adjective before it (好多): cut into the two.
void splitMuchTail(CjSentence& s, int i) {
  const std::string& much = listedWord(kMuch);
  const std::string_view t = nodeText(s, i);
  if (much.empty() || t.size() <= much.size() || t.substr(t.size() - much.size()) != much) return;
  if (!isListedText(s, nextNode(s, i), kDone) || !closesClause(s, nextNode(s, i))) return;
  splitWordTail(s, i, static_cast<int>(much.size()));
  // No slot for the tail: the word stays whole.
  if (nodeText(s, nextNode(s, i)) != much) return;
  if (!isAdjectiveWord(s, i)) {
    // Not an adjective and its degree: put the word back as it was.
    const int tail = nextNode(s, i);
    std::string whole(nodeText(s, i));
    whole += nodeText(s, tail);
    unlinkNode(s, tail);
    readWordInto(s, i, whole);
  }
}

// After 比, a word of the card made of 更 and an adjective (更好): cut into the two, so that 更 says
// さらに as it does before any adjective.
void splitStillMoreHead(CjSentence& s, int i) {
  const std::string& more = listedWord(kStillMore);
  const std::string_view t = nodeText(s, i);
  if (more.empty() || t.size() <= more.size() || t.substr(0, more.size()) != more) return;
  if (comparisonBefore(s, i, kThan) == 0) return;
  const std::string whole(t);
  splitWordTail(s, i, static_cast<int>(whole.size() - more.size()));
  const int tail = nextNode(s, i);
  if (nodeText(s, i) == more && isAdjectiveWord(s, tail)) return;
  // Not 更 and an adjective: put the word back as it was.
  if (nodeText(s, i) == more) unlinkNode(s, tail);
  readWordInto(s, i, whole);
}

}  // namespace

void settleComparisonDegrees(CjSentence& s) {
  for (int i = s.firstTop, steps = 0; i != 0 && steps < kMaxNodes; i = nextNode(s, i), ++steps) {
    if (!isWordAt(s, i)) continue;
    // 没有 + noun + 那么/这么 + adjective: the degree word says no more than ほど does.
    if (isAmongListed(s, i, kSoWords) && isAdjectiveWord(s, nextNode(s, i)) && comparisonBefore(s, i, kNotAs) != 0 &&
        comparisonBefore(s, i, kNotAs) != prevNode(s, i)) {
      const int next = nextNode(s, i);
      unlinkNode(s, i);
      i = next;
    }
    splitMuchTail(s, i);
    splitStillMoreHead(s, i);
    if (!isAdjectiveWord(s, i)) continue;
    const int degree = nextNode(s, i);
    const bool compared = comparisonBefore(s, i, kThan) != 0;
    // Adjective + 多了: much more, as 得多 says it (ずっと).
    if (isListedText(s, degree, kMuch) && isListedText(s, nextNode(s, degree), kDone) &&
        closesClause(s, nextNode(s, degree))) {
      const int done = nextNode(s, degree);
      const int de = insertEmptyNode(s, i, degree);
      if (de == 0) return;
      readWordInto(s, de, listedWord(kComplement));
      unlinkNode(s, done);
      continue;
    }
    // Adjective + 得多了: the 了 adds nothing to the much more.
    if (isListedText(s, degree, kComplement) && isListedText(s, nextNode(s, degree), kMuch)) {
      const int done = nextNode(s, nextNode(s, degree));
      if (isListedText(s, done, kDone) && closesClause(s, done)) unlinkNode(s, done);
      continue;
    }
    if (!isAmongListed(s, degree, kLittleWords)) continue;
    if (compared) {
      // 比 + noun + adjective + 一点(儿): a little more, as 一些 says it (少し).
      readWordInto(s, degree, listedWord(kLittle));
    } else if (isListedText(s, nextNode(s, degree), kDone) && closesClause(s, nextNode(s, degree))) {
      // Adjective + 一点了: it has become a little so, as 有点 + adjective + 了 (少しよくなった).
      const int front = insertEmptyNode(s, prevNode(s, i), i);
      if (front == 0) return;
      readWordInto(s, front, listedWord(kSomewhat));
      unlinkNode(s, degree);
    }
  }
}

}  // namespace cj
