#include "engine/cj/transfer/news_frames.h"

#include "engine/common/word_table.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/transfer/dictionary_lookup.h"
#include "engine/cj/transfer/frame_rule_support.h"
#include "engine/cj/transfer/transfer_navigation.h"

namespace cj {
namespace {

constinit ListedKey kAccordingToKey{"newsFrames.accordingTo"};
constinit ListedKey kReportNounsKey{"newsFrames.reportNouns"};
constinit ListedKey kDroppedWordsKey{"newsFrames.droppedWords"};
constinit ListedKey kClauseCommaKey{"phraseRepair.W1"};
constinit ListedKey kAgentKey{"prepositionGroups.group18"};
constinit ListedKey kAgentActsKey{"newsFrames.agentActs"};
constinit ListedKey kComparedWithKey{"newsFrames.comparedWith"};
constinit ListedKey kAspectOpenerKey{"newsFrames.aspectOpener"};
constinit ListedKey kAspectWordsKey{"newsFrames.aspectWords"};

const WordKeySpec kWordKeys[] = {
    {"newsFrames.accordingTo", 2, 1, 2},  // "によると"
    {"newsFrames.reportNouns", 7, 2, 2},  // "報道", "統計": the noun of the report
    {"newsFrames.droppedWords", 6, 1, 2},  // left out before によると
    {"newsFrames.agentActs", 2, 1, 1},     // 由我来做: the agent acts, no passive
    {"newsFrames.comparedWith", 2, 2, 2},  // "前年同期比", "前期比" before the figure
    {"newsFrames.aspectOpener", 1, 1, 1},
    {"newsFrames.aspectWords", 2, 2, 2},  // "面", "分野": 在经济方面， 経済の面で、
};
const WordKeyRegistrar kRegistrar(kWordKeys);

// The clause's words in order: the source word first, the comma last; 0 when the clause is no
// source clause.
int sourceClauseEnd(CjTransferContext& c, int& first, const ListedKey& openers = kAccordingToKey) {
  if (!c.sentence) return 0;
  first = 0;
  for (int i = 1; i <= c.nodeCount && i < kMaxNodes; ++i) {
    if (isWordNode(*c.sentence, i)) {
      first = i;
      break;
    }
  }
  if (first < 1 || !isListedWord(openers, node(c, first).CHI.view())) return 0;
  if (&openers == &kAccordingToKey && node(c, first).CAT != "I") return 0;
  int last = first;
  for (int i = first + 1; i <= c.nodeCount && i < kMaxNodes; ++i) {
    if (!isWordNode(*c.sentence, i)) continue;
    if (node(c, i).CAT == "P") return isListedWord(kClauseCommaKey, node(c, i).CHI.view()) ? last : 0;
    last = i;
  }
  return 0;
}

// A phrase the word closes already carries a particle (今年的收入 with its は).
bool phraseClosedBy(CjTransferContext& c, int word) {
  int k = word;
  for (int steps = 0; steps < kMaxNodes; ++steps) {
    const int parent = node(c, k).parent;
    if (parent < 1 || node(c, parent).lastChild != k) return false;
    if (!c.targets[parent].att.empty()) return true;
    k = parent;
  }
  return false;
}

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

bool opensWithSource(CjTransferContext& c) {
  int first = 0;
  return sourceClauseEnd(c, first) > first;
}

void sourcesOfReports(CjTransferContext& c) {
  int first = 0;
  const int last = sourceClauseEnd(c, first);
  if (last <= first) return;
  int end = last;
  const std::string_view lastWord = node(c, last).CHI.view();
  if (last > first + 1 && isListedWord(kDroppedWordsKey, lastWord)) {
    // 据专家介绍 → 専門家によると, 据新华社消息 → 新華社によると: the word is left out.
    c.targets[last].alive = 0;
    end = last - 1;
  } else if (isListedWord(kReportNounsKey, lastWord)) {
    // The report as a noun: 報道 of 報道する, never a verb before によると.
    CjTargetNode& t = c.targets[last];
    chooseTranslation(c, last, 'N');
    std::string noun(t.japanese.view());
    if (noun.empty() && !t.candidates.empty()) noun = t.candidates.front().text.view();
    if (endsWith(noun, "する")) noun.resize(noun.size() - std::string_view("する").size());
    if (noun.empty()) return;
    t.japanese = noun;
    t.ruleFlag1 = 0;
    t.ruleFlag2 = 0;
    if (last > first + 1) c.targets[last - 1].att = "の";
  }
  for (int i = first + 1; i < end; ++i) {
    if (isWordNode(*c.sentence, i) && c.targets[i].att == "で") c.targets[i].att.clear();
  }
  if (end <= first) return;
  c.targets[end].att = "によると";
  c.targets[end].vform = 'z';
  c.targets[first].alive = 0;
  // The preposition rule's own postposition (によって) stands on an empty node of the phrase.
  for (int i = 1; i <= c.nodeCount && i < kMaxNodes; ++i) {
    if (node(c, i).CAT.view().empty() && c.targets[i].att == "によって")
      c.targets[i].alive = 0;
  }
}

void aspectsBeforeAClause(CjTransferContext& c) {
  int first = 0;
  const int last = sourceClauseEnd(c, first, kAspectOpenerKey);
  if (last <= first + 1) return;
  static constexpr const char* kRenderings[] = {"面", "分野"};
  const int index = frames::listedIndex(kAspectWordsKey, node(c, last).CHI.view());
  if (index < 0 || index > 1 || !c.targets[last].alive) return;
  // 在 + the field + 方面 / 领域 + comma: 経済の面で、, never 在 the verb of being.
  for (int i = first + 1; i < last; ++i) {
    if (isWordNode(*c.sentence, i) && c.targets[i].alive) c.targets[i].att.clear();
  }
  c.targets[last - 1].att = "の";
  CjTargetNode& t = c.targets[last];
  t.japanese = kRenderings[index];
  t.jcat = "N0000";
  t.ruleFlag1 = 0;
  t.ruleFlag2 = 0;
  t.att = "で";
  t.vform = 'z';
  c.targets[first].alive = 0;
  for (int k = node(c, last).parent, steps = 0; k > 0 && steps < kMaxNodes; k = node(c, k).parent, ++steps) {
    if (c.targets[k].att == "を" || c.targets[k].att == "に") c.targets[k].att.clear();
  }
}

void figuresComparedWithBefore(CjTransferContext& c) {
  if (!c.sentence) return;
  static constexpr const char* kRenderings[] = {"前年同期比", "前期比"};
  for (int a = 1; a <= c.nodeCount && a < kMaxNodes; ++a) {
    if (!isWordNode(*c.sentence, a) || node(c, a).CAT != "F" || !c.targets[a].alive) continue;
    const int index = frames::listedIndex(kComparedWithKey, node(c, a).CHI.view());
    if (index < 0 || index > 1) continue;
    // The verb right after it, then the figure: 同比增长百分之五 → 前年同期比5パーセント増加する.
    int verb = a + 1;
    if (verb > c.nodeCount || !isWordNode(*c.sentence, verb) || node(c, verb).CAT != "V") continue;
    int figure = verb + 1;
    // 了 between, and the words of a figure another rule folded into its last (百分之 五).
    while (figure <= c.nodeCount && figure < kMaxNodes && isWordNode(*c.sentence, figure) &&
           (node(c, figure).CAT == "D" || (node(c, figure).CAT == "U" && !c.targets[figure].alive)))
      ++figure;
    if (figure > c.nodeCount || figure >= kMaxNodes || !isWordNode(*c.sentence, figure) || node(c, figure).CAT != "U" ||
        !c.targets[figure].alive)
      continue;
    c.targets[figure].prefixText = kRenderings[index];
    c.targets[a].alive = 0;
    // A figure of change takes no を (5パーセント減少した), on its word or the phrase that holds it.
    const int verbPhrase = node(c, verb).parent;
    for (int k = figure, steps = 0; k > 0 && k != verbPhrase && steps < kMaxNodes; k = node(c, k).parent, ++steps) {
      if (c.targets[k].att == "を") c.targets[k].att.clear();
    }
    // The noun before the comparison is the clause's subject (利潤は, 今年は利潤が).
    const int subject = a - 1;
    if (subject >= 1 && isWordNode(*c.sentence, subject) && node(c, subject).CAT == "N" && c.targets[subject].alive &&
        c.targets[subject].att.empty() && !phraseClosedBy(c, subject)) {
      // After a topic of its own (今年は) the subject takes が.
      bool topic = false;
      for (int w = 1; w < subject; ++w) topic = topic || (c.targets[w].alive && c.targets[w].att == "は");
      c.targets[subject].att = topic ? "が" : "は";
    }
  }
}

void passivesAfterAgents(CjTransferContext& c) {
  if (!c.sentence) return;
  for (int p = 1; p <= c.nodeCount && p < kMaxNodes; ++p) {
    if (!isWordNode(*c.sentence, p) || node(c, p).CAT != "I" || !isListedWord(kAgentKey, node(c, p).CHI.view())) continue;
    // Only a topic before 由 is what the act is done to (会议由市长主持); 由他负责这个项目 has none.
    const int phrase = node(c, p).parent;
    if (phrase < 1 || node(c, phrase).firstChild != p || node(c, phrase).prev < 1) continue;
    // The agent's phrase is the verb phrase itself (由 市长 主持) or stands before it.
    const int after = node(c, phrase).CAT == "VP" ? phrase : node(c, phrase).next;
    const int verb = after > 0 ? lexicalHead(*c.sentence, after) : 0;
    if (verb <= p || verb >= kMaxNodes || node(c, verb).CAT != "V" || !c.targets[verb].alive) continue;
    if (isListedWord(kAgentActsKey, node(c, verb).CHI.view()) || isListedWord(kAgentActsKey, node(c, verb - 1).CHI.view()))
      continue;
    // A verb with its own object after it is no passive.
    bool object = false;
    for (int w = verb + 1; w <= c.nodeCount && w < kMaxNodes && !object; ++w) {
      if (!isWordNode(*c.sentence, w)) continue;
      const char cat = node(c, w).CAT.view().empty() ? 0 : node(c, w).CAT[0];
      if (cat == 'P') break;
      object = cat == 'N' || cat == 'R' || cat == 'U' || cat == 'V';
    }
    if (object) continue;
    c.targets[verb].voi = 1;
    c.targets[after].voi = 1;
  }
}

}  // namespace cj
