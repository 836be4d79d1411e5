#include "engine/cj/transfer/requests.h"

#include <string>
#include <vector>

#include "engine/cj/analysis/node_build.h"
#include "engine/common/word_table.h"
#include "engine/cj/transfer/role_link_queries.h"
#include "engine/cj/transfer/transfer_navigation.h"

namespace cj {

namespace {

constinit ListedKey kProposalTagsKey{"requests.proposalTags"};
constinit ListedKey kAgreementTagsKey{"requests.agreementTags"};
constinit ListedKey kYesRepliesKey{"requests.yesReplies"};
constinit ListedKey kNoRepliesKey{"requests.noReplies"};
constinit ListedKey kLeaveRepliesKey{"requests.leaveReplies"};
constinit ListedKey kSuggestingSubjectsKey{"particles.suggestingSubjects"};
constinit ListedKey kAddresseesKey{"requests.addressees"};
constinit ListedKey kAskingModalsKey{"requests.askingModals"};
constinit ListedKey kHelpOpeningsKey{"requests.helpOpenings"};
constinit ListedKey kLetMeOpeningsKey{"requests.letMeOpenings"};
constinit ListedKey kSpeakersKey{"requests.speakers"};
constinit ListedKey kLeaveModalsKey{"requests.leaveModals"};
constinit ListedKey kOrderOpeningsKey{"requests.orderOpenings"};
constinit ListedKey kOrderCountsKey{"requests.orderCounts"};
constinit ListedKey kExcuseOpeningsKey{"requests.excuseOpenings"};
constinit ListedKey kQuestionEndKey{"requests.questionEnd"};
constinit ListedKey kNoOrderAfterKey{"requests.noOrderAfter"};
constinit ListedKey kPleaseOpeningsKey{"requests.pleaseOpenings"};
constinit ListedKey kDoneOrNotEndsKey{"requests.doneOrNotEnds"};
constinit ListedKey kNotYetWordKey{"requests.notYetWord"};
constinit ListedKey kAskingPairsKey{"requests.askingPairs"};
constinit ListedKey kPriceWordKey{"requests.priceWord"};
constinit ListedKey kPluralSuffixKey{"requests.pluralSuffix"};
constinit ListedKey kPerOneKey{"requests.perOne"};
constinit ListedKey kSuggestionEndKey{"particles.suggestionEnd"};

const WordKeySpec kWordKeys[] = {
    {"requests.proposalTags", 7, 2, 4},   // 好不好: …ましょうか, …てもいいですか
    {"requests.agreementTags", 5, 2, 3},  // 对吧: …でしょう
    {"requests.yesReplies", 7, 1, 2},     // はい
    {"requests.noReplies", 4, 1, 2},      // いいえ
    {"requests.leaveReplies", 2, 1, 2},   // いいですよ
    {"requests.addressees", 3, 1, 2},     // 你: …てくれませんか
    {"requests.askingModals", 5, 1, 5},   // 能帮我…: …てくれませんか
    {"requests.helpOpenings", 5, 2, 3},   // 帮我 + verb: …てください
    {"requests.letMeOpenings", 1, 2, 2},  // 让我 + verb: …させてください
    {"requests.speakers", 1, 1, 1},       // 我可以…吗: …てもいいですか
    {"requests.leaveModals", 2, 1, 2},
    {"requests.orderOpenings", 2, 1, 3},  // 给我来 + count + thing: …をください
    {"requests.orderCounts", 12, 1, 1},
    {"requests.excuseOpenings", 2, 3, 3}, // 麻烦你: すみませんが、
    {"requests.questionEnd", 1, 1, 1},    // 吗
    {"requests.noOrderAfter", 2, 2, 2},   // 来一下 is no order
    {"requests.pleaseOpenings", 2, 2, 2}, // 请你 + verb: …てください
    {"requests.doneOrNotEnds", 3, 2, 3},  // 了没有: asked as 了吗
    {"requests.notYetWord", 1, 2, 2},     // 没有
    {"requests.askingPairs", 3, 3, 5},    // 你能不能 + verb: …てくれませんか
    {"requests.priceWord", 1, 3, 3},      // 多少钱一个: 一个多少钱
    {"requests.perOne", 1, 1, 1},
    {"requests.pluralSuffix", 1, 1, 1},   // 让我们 is no 让我
};
const WordKeyRegistrar kRegistrar(kWordKeys);

void collectWords(const CjSentence& s, int n, std::vector<int>& out, int depth) {
  if (n < 1 || n >= kMaxNodes || depth > kMaxNodes) return;
  if (isWordNode(s, n)) {
    out.push_back(n);
    return;
  }
  for (int k = s.nodes[n].firstChild, steps = 0; k > 0 && steps < kMaxNodes; k = s.nodes[k].next, ++steps)
    collectWords(s, k, out, depth + 1);
}

// The sentence's words in their order, its closing marks left out.
std::vector<int> wordsBeforeMarks(const CjSentence& s) {
  std::vector<int> words;
  for (int n = s.firstTop, steps = 0; n > 0 && n < kMaxNodes && steps < kMaxNodes; n = s.nodes[n].next, ++steps)
    collectWords(s, n, words, 0);
  while (!words.empty() && s.nodes[words.back()].CAT == "P") words.pop_back();
  return words;
}

// A reply word standing alone before its comma or end mark (是的，… はい、…; 不是。 いいえ。).
void answerShortReply(CjTransferContext& c) {
  const std::vector<int> words = wordsBeforeMarks(*c.sentence);
  if (words.empty() || words.size() > 2) return;
  std::string text;
  for (int w : words) text += c.sentence->nodes[w].CHI.view();
  const char* reply = isListedWord(kYesRepliesKey, text)     ? "はい"
                      : isListedWord(kNoRepliesKey, text)    ? "いいえ"
                      : isListedWord(kLeaveRepliesKey, text) ? "いいですよ"
                                                             : nullptr;
  if (!reply) return;
  // The verb or adjective carries the reply: a word beside it (不, 的) may be left out of the output.
  int carrier = words.front();
  for (int w : words) {
    const char cat = c.sentence->nodes[w].CAT[0];
    if (cat == 'V' || cat == 'A') {
      carrier = w;
      break;
    }
  }
  for (int w : words) {
    CjTargetNode& t = c.targets[w];
    t.alive = w == carrier ? 1 : 0;
    t.japanese = reply;
    t.jcat = "N0000";
    t.candidates.clear();
    t.att.clear();
    t.vform = 'z';
    t.neg = 0;
    t.ten = 'A';
    t.asp = 'A';
  }
}

// The word a phrase's head links lead to.
int headWord(CjTransferContext& c, int n) {
  for (int steps = 0; n > 0 && n < kMaxNodes && !isWordNode(*c.sentence, n) && steps < kMaxNodes; ++steps)
    n = c.sentence->nodes[n].headChild;
  return n > 0 && n < kMaxNodes ? n : 0;
}

void setEnding(CjTransferContext& c, int phrase, int head, char form, std::string_view ending) {
  c.targets[phrase].vform = form;
  c.targets[head].vform = form;
  c.targets[phrase].att = ending;
}

// The subject of the clause: its link to the phrase or its head word, else a pronoun opening the
// sentence before the predicate.
int subjectOf(CjTransferContext& c, int g, int h) {
  if (const int sub = findSub(c, g)) return sub;
  if (const int sub = findSub(c, h)) return sub;
  const CjSentence& s = *c.sentence;
  const int root = s.nodes[g].parent;
  if (root < 1 || root >= kMaxNodes) return 0;
  const int first = s.nodes[root].firstChild;
  return first != g && first > 0 && first < kMaxNodes && s.nodes[first].CAT == "R" ? first : 0;
}

// The clause before a tag question takes the tag's meaning: a proposal with 我们 ましょうか, asked of
// you てくれませんか, of oneself or of nobody named てもいいですか; a statement asking agreement でしょう.
void askWithTag(CjTransferContext& c) {
  const int g = c.govNode;
  if (g < 1 || g >= kMaxNodes || !c.targets[g].alive) return;
  const int h = headWord(c, g);
  if (h < 1) return;
  const char cat = c.sentence->nodes[h].CAT[0];
  if (cat != 'V' && cat != 'A') return;
  CjTargetNode& vt = c.targets[g];
  // 我们…吧，好吗: the suggestion asks.
  if (c.line.tag == 'P' && vt.att == "ましょう") {
    vt.att = "ましょうか";
    c.line.tag = kTagTaken;
    return;
  }
  if (!vt.att.empty() && vt.att != "だ") return;
  // A clause that already asks (请你…, …てください) keeps its own request.
  for (int i = 1; i <= c.nodeCount && i < kMaxNodes; ++i) {
    const CjTargetNode& t = c.targets[i];
    if (t.alive && (t.japanese.contains("下さい") || t.japanese.contains("ください") || t.att.contains("ください")))
      return;
  }
  if (c.line.tag == 'C') {
    setEnding(c, g, h, 'z', "でしょう");
    c.line.tag = kTagTaken;
    return;
  }
  if (cat != 'V' || vt.neg || c.targets[h].neg || vt.ten == 'B' || c.targets[h].ten == 'B') return;
  const int sub = subjectOf(c, g, h);
  const std::string_view who = sub > 0 && isWordNode(*c.sentence, sub) ? c.sentence->nodes[sub].CHI.view() : "";
  if (sub > 0 && isListedWord(kSuggestingSubjectsKey, who)) {
    setEnding(c, g, h, 'y', "ましょうか");
  } else if (sub > 0 && isListedWord(kAddresseesKey, who)) {
    setEnding(c, g, h, 'd', "くれませんか");
  } else {
    setEnding(c, g, h, 'd', "もいいですか");
  }
  c.line.tag = kTagTaken;
}

// The longest listed word text opens with at `at`; its length, 0 when none.
std::size_t openingAt(std::string_view text, std::size_t at, const ListedKey& key) {
  std::size_t best = 0;
  for (const std::string& w : listedWords(key)) {
    if (w.size() > best && !w.empty() && text.compare(at, w.size(), w) == 0) best = w.size();
  }
  return best;
}

// A request taken off by the driver: the main verb takes the request's ending; a thing ordered with
// no verb takes を and the ending.
void endRequest(CjTransferContext& c) {
  const char kind = c.line.request;
  const int g = c.govNode;
  const int h = g > 0 && g < kMaxNodes ? headWord(c, g) : 0;
  if (kind == 'N' || kind == 'M') {
    if (g != 0) return;
    const CjSentence& s = *c.sentence;
    const int top = s.firstTop;
    if (top < 1 || top >= kMaxNodes || s.nodes[top].CAT[0] != 'N') return;
    if (s.nodes[top].next > 0 && s.nodes[s.nodes[top].next].CAT != "P") return;
    c.targets[top].att = kind == 'N' ? "をください" : "をもらえますか";
    c.line.request = kTagTaken;
    return;
  }
  if (h < 1 || c.sentence->nodes[h].CAT[0] != 'V' || !c.targets[h].alive) return;
  if (c.targets[g].neg || c.targets[h].neg || !c.targets[g].att.empty()) return;
  if (kind == 'L') {
    // A doubled verb (看看) tries out: no causative of it.
    const std::string_view w = c.sentence->nodes[h].CHI.view();
    if (w.size() >= 4 && w.size() % 2 == 0 && w.substr(0, w.size() / 2) == w.substr(w.size() / 2)) return;
    c.targets[g].shiyi = 'T';
    c.targets[h].shiyi = 'T';
  }
  setEnding(c, g, h, 'd', kind == 'A' ? "くれませんか" : kind == 'P' ? "もいいですか" : "ください");
  c.line.request = kTagTaken;
}

}  // namespace

RequestOpening takeRequestOpening(std::string& sentence, std::string_view endMark) {
  RequestOpening r;
  const std::string_view text = sentence;
  if (endMark.size() > text.size() || text.substr(text.size() - endMark.size()) != endMark) return r;
  std::size_t at = 0, end = text.size() - endMark.size();
  const std::size_t ma = listedWord(kQuestionEndKey).size();
  const bool askedWithMa = ma > 0 && end >= ma && text.compare(end - ma, ma, listedWord(kQuestionEndKey)) == 0;
  if (askedWithMa) end -= ma;
  if (const std::size_t n = openingAt(text, at, kExcuseOpeningsKey)) {
    r.excuse = true;
    at += n;
  }
  const std::size_t addressee = openingAt(text, at, kAddresseesKey);
  const std::size_t speaker = openingAt(text, at, kSpeakersKey);
  std::size_t p = at + addressee;
  const std::size_t modal = openingAt(text, p, kAskingModalsKey);
  p += modal;
  char kind = 0;
  if (const std::size_t n = openingAt(text, p, kHelpOpeningsKey)) {
    p += n;
    // 给我来两瓶, 给我一杯: a thing ordered by its count.
    std::size_t order = openingAt(text, p, kOrderOpeningsKey);
    if (order > 0 && openingAt(text, p + order, kOrderCountsKey) == 0) order = 0;
    const bool counted = openingAt(text, p + order, kOrderCountsKey) > 0 &&
                         openingAt(text, p + order, kNoOrderAfterKey) == 0;
    if (counted) p += order;
    const bool asked = modal > 0 || askedWithMa;
    kind = counted ? (asked ? 'M' : 'N') : (asked ? 'A' : 'R');
  } else if (addressee > 0 && openingAt(text, at + addressee, kAskingPairsKey) == modal && modal > 0) {
    // 你能不能早点来: asked of you.
    kind = 'A';
  } else if (addressee == 0 && modal == 0 && !r.excuse) {
    if (const std::size_t n = openingAt(text, at, kLetMeOpeningsKey); n > 0 && !askedWithMa) {
      p = at + n;
      kind = 'L';
      // 让我去吧: the 吧 says no more than the request.
      const std::string& ba = listedWord(kSuggestionEndKey);
      if (!ba.empty() && end >= p + ba.size() && text.compare(end - ba.size(), ba.size(), ba) == 0) end -= ba.size();
    } else if (const std::size_t n = openingAt(text, at, kPleaseOpeningsKey)) {
      p = at + n;
      kind = askedWithMa ? 'A' : 'R';
    } else if (const std::size_t n = openingAt(text, at, kOrderOpeningsKey);
               n > 0 && openingAt(text, at + n, kOrderCountsKey) > 0 && openingAt(text, at + n, kNoOrderAfterKey) == 0) {
      p = at + n;
      kind = askedWithMa ? 'M' : 'N';
    } else if (speaker > 0 && askedWithMa) {
      if (const std::size_t m = openingAt(text, at + speaker, kLeaveModalsKey)) {
        p = at + speaker + m;
        kind = 'P';
      }
    }
  }
  // An opening cut inside a word (让我 of 让我们) opens nothing.
  if (kind == 0 || p >= end || openingAt(text, p, kPluralSuffixKey) > 0) return RequestOpening{};
  r.kind = kind;
  sentence = std::string(text.substr(p, end - p)) + std::string(endMark);
  return r;
}

void askDoneOrNot(std::string& sentence, std::string_view endMark) {
  const std::string_view text = sentence;
  if (endMark.size() > text.size() || text.substr(text.size() - endMark.size()) != endMark) return;
  const std::string_view body = text.substr(0, text.size() - endMark.size());
  const std::string& ma = listedWord(kQuestionEndKey);
  const std::string& notYet = listedWord(kNotYetWordKey);
  if (ma.empty() || notYet.empty()) return;
  for (const std::string& end : listedWords(kDoneOrNotEndsKey)) {
    if (end.size() >= body.size() || body.substr(body.size() - end.size()) != end) continue;
    // The 没有 or 没 that closes it: what the end holds past its 了 or 过.
    const std::size_t cut = end.find(notYet.substr(0, 2)) == std::string::npos ? end.size() : end.find(notYet.substr(0, 2));
    sentence = std::string(body.substr(0, body.size() - end.size() + cut)) + ma + std::string(endMark);
    return;
  }
}

void askPricePerUnit(std::string& sentence, std::string_view endMark) {
  const std::string_view text = sentence;
  const std::string& price = listedWord(kPriceWordKey);
  const std::string& one = listedWord(kPerOneKey);
  if (price.empty() || one.empty() || endMark.size() > text.size()) return;
  const std::size_t end = text.size() - endMark.size();
  if (text.substr(end) != endMark) return;
  // The price word, 一 and one two-byte unit close the sentence.
  const std::size_t unit = 2, tail = price.size() + one.size() + unit;
  if (end <= tail) return;
  const std::size_t at = end - tail;
  if (text.compare(at, price.size(), price) != 0 || text.compare(at + price.size(), one.size(), one) != 0) return;
  const std::string_view perUnit = text.substr(at + price.size(), one.size() + unit);
  if (!dbcs::isLeadByte(static_cast<unsigned char>(perUnit[one.size()]))) return;
  sentence = std::string(text.substr(0, at)) + std::string(perUnit) + price + std::string(text.substr(end));
}

char tagQuestionKind(std::string_view text, std::string_view endMark) {
  if (text.size() <= endMark.size() || text.substr(text.size() - endMark.size()) != endMark) return 0;
  text.remove_suffix(endMark.size());
  if (isListedWord(kProposalTagsKey, text)) return 'P';
  if (isListedWord(kAgreementTagsKey, text)) return 'C';
  return 0;
}

void readRequestsAndReplies(CjTransferContext& c) {
  if (!c.sentence) return;
  answerShortReply(c);
  if (c.line.tag == 'P' || c.line.tag == 'C') askWithTag(c);
  if (c.line.request != 0 && c.line.request != kTagTaken) endRequest(c);
}

}  // namespace cj
