#include "engine/cj/transfer/requests.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/cj/analysis/node_build.h"
#include "engine/common/code_convert.h"
#include "engine/common/word_table.h"
#include "engine/cj/analysis/engine_data.h"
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

const WordKeySpec kWordKeys[] = {
    {"requests.proposalTags", 7, 2, 4},   // 好不好: …ましょうか, …てもいいですか
    {"requests.agreementTags", 5, 2, 3},  // 对吧: …でしょう
    {"requests.yesReplies", 7, 1, 2},     // はい
    {"requests.noReplies", 4, 1, 2},      // いいえ
    {"requests.leaveReplies", 2, 1, 2},   // いいですよ
    {"requests.addressees", 3, 1, 2},     // 你: …てくれませんか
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

void dump(CjTransferContext& c) {
  if (!std::getenv("K94F_DUMP")) return;
  const CjSentence& s = *c.sentence;
  for (int i = 1; i <= c.nodeCount && i < kMaxNodes; ++i) {
    std::string gb;
    internalToGb(c.sentence->engine->tables, gb, s.nodes[i].CHI.view());
    const CjTargetNode& t = c.targets[i];
    std::fprintf(stderr, "%d\t%s\tcat=%s par=%d fc=%d lc=%d nx=%d hd=%d\talive=%d vf=%c neg=%d ten=%c asp=%c jp=[%s] att=[%s] pre=[%s] gov=%d\n", i,
                 gb.c_str(), s.nodes[i].CAT.c_str(), s.nodes[i].parent, s.nodes[i].firstChild, s.nodes[i].lastChild, s.nodes[i].next, s.nodes[i].headChild,
                 t.alive, t.vform ? t.vform : '0', t.neg, t.ten ? t.ten : '0', t.asp ? t.asp : '0', t.japanese.c_str(), t.att.c_str(), t.prefixText.c_str(), c.govNode);
  }
  std::fprintf(stderr, "top=%d last=%d type=%s tag=%d\n", s.firstTop, s.lastTop, c.sentenceType.c_str(), c.line.tag);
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

}  // namespace

char tagQuestionKind(std::string_view text, std::string_view endMark) {
  if (text.size() <= endMark.size() || text.substr(text.size() - endMark.size()) != endMark) return 0;
  text.remove_suffix(endMark.size());
  if (isListedWord(kProposalTagsKey, text)) return 'P';
  if (isListedWord(kAgreementTagsKey, text)) return 'C';
  return 0;
}

void readRequestsAndReplies(CjTransferContext& c) {
  if (!c.sentence) return;
  dump(c);
  answerShortReply(c);
  if (c.line.tag == 'P' || c.line.tag == 'C') askWithTag(c);
}

}  // namespace cj
