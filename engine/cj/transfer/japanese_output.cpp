/*
 * Turns a sentence's analysed target tree into Japanese text. generateJapanese gets a transfer
 * context, either the engine's spare one or a new one, and sets it up with initTransferContext. It
 * then runs the structural transfer, and writeJapaneseOutput walks each top-level tree depth-first
 * into c.result, which is finally widened from the system code page. The walk keeps an explicit
 * frame stack: walkTargetTree pushes a frame on entering a phrase, nextFrameChild moves along its
 * children, and leaving a phrase writes its particle. The frame stack always keeps one bottom
 * frame, so frameStackEmpty treats a size of one as empty.
 */
#include "engine/cj/transfer/japanese_output.h"

#include <memory>
#include <new>

#include "engine/cj/analysis/engine_data.h"
#include "engine/cj/analysis/node_build.h"
#include "engine/cj/transfer/category_codes.h"
#include "engine/cj/transfer/dictionary_lookup.h"
#include "engine/cj/transfer/jp_text.h"
#include "engine/cj/transfer/predicate_generation.h"
#include "engine/cj/transfer/role_link_queries.h"
#include "engine/cj/transfer/rule_actions.h"
#include "engine/cj/transfer/structural_transfer.h"
#include "platform/core/codepage.h"
#include "platform/core/fail_point.h"
#include "engine/cj/transfer/rule_watch.h"

namespace cj {
namespace {

// On a failed allocation this shows the out-of-memory message and returns false, and the walk then
// stops where it is.
bool pushOutputFrame(CjTransferContext& c, int n) {
  CjTransferFrame f;
  f.node = n;
  try {
    c.frameStack.push_back(f);
  } catch (const std::bad_alloc&) {
    showTransferOutOfMemory();
    return false;
  }
  return true;
}

// Only a word whose category starts with 'A' first tries the special word 'a'. For vform 't'
// without negation, a hit also sets the tense to 'B'. For 'y' or 'd', a hit leaves the tense
// alone. Every other case, and every miss, falls back to chooseTranslation with the category
// letter.
void chooseFirstTranslation(CjTransferContext& c, int i) {
  CjTargetNode& t = c.targets[i];
  const char letter = node(c, i).CAT[0];
  if (letter != 'A') {
    chooseTranslation(c, i, letter);
    return;
  }
  if (t.vform == 't' && t.neg == 0) {
    if (translateSpecialWord(c, i, 'a')) {
      t.ten = 'B';
    } else {
      chooseTranslation(c, i, 'A');
    }
  } else if (t.vform == 'y' || t.vform == 'd') {
    if (!translateSpecialWord(c, i, 'a')) chooseTranslation(c, i, 'A');
  } else {
    chooseTranslation(c, i, 'A');
  }
}

}  // namespace

// The frame stack is seeded with one empty bottom frame, which frameStackEmpty ignores. The
// out-of-memory message is shown only when copyRoleLinks succeeded and a later step failed. On any
// failure the saved header, frame stack and order list are freed, so no half-built state is left.
bool initTransferContext(CjTransferContext& c, CjSentence* sentence, std::vector<CjRoleLink>* roleLinks,
                         CjSentenceSummary* summary) {
  c.result.clear();
  c.sentence = sentence;
  c.roleLinks = roleLinks;
  c.summary = summary;
  initTargetNodes(c);
  bool ok = copyRoleLinks(c) != 0;
  if (ok) {
    ok = !plat::failPointHit(kWalkListsFailPoint);
    if (ok) {
      try {
        c.savedHeader = std::make_unique<CjSentenceSummary>();
        c.frameStack.assign(1, CjTransferFrame{});
        c.orderList.clear();
        c.orderList.reserve(8);
      } catch (const std::bad_alloc&) {
        ok = false;
      }
    }
    if (!ok) showTransferOutOfMemory();
  }
  if (!ok) {
    c.savedHeader.reset();
    freeFrameStack(c);
    freeOrderList(c);
  }
  return ok;
}

// A sentence without its context: its engine learns why (a missing sentence has none to tell).
static void reportOutOfMemory(CjSentence* sentence) {
  if (sentence && sentence->engine) sentence->engine->engineStatus = kStatusOutOfMemory;
}

// The caller's output and line state are changed only on success. A null engine still gets a new
// context, but that context is freed at the end instead of being kept.
void generateJapanese(CjSentence* sentence, std::vector<CjRoleLink>* roleLinks, CjSentenceSummary* summary,
                      std::u16string& output, CjLineState& line) {
  CjEngine* engine = sentence ? sentence->engine : nullptr;
  std::unique_ptr<CjTransferContext> c;
  if (!plat::failPointHit(kContextFailPoint)) {
    if (engine && engine->spareContext) {
      c.reset(engine->spareContext.release());
    } else {
      c.reset(new (std::nothrow) CjTransferContext);
    }
  }
  if (!c) {
    showTransferOutOfMemory();
    reportOutOfMemory(sentence);
    return;
  }
  // A missing sentence, role-link list or summary is reported as out of memory, like a failed
  // setup.
  if (!sentence || !roleLinks || !summary || !initTransferContext(*c, sentence, roleLinks, summary)) {
    reportOutOfMemory(sentence);
    freeTransferContext(c, 1);
    return;
  }
  // The line state goes into the context before transfer and comes back after it. This is how
  // reporting-verb state passes from one sentence to the next.
  c->line = line;
  declareTransferRules();
  transferStructure(*c);
  writeJapaneseOutput(*c);
  line = c->line;
  output = plat::multiByteToWide(plat::kSystemCodePage, c->result);
  if (!engine) {
    freeTransferContext(c, 1);
    return;
  }
  // Kept for the engine's next sentence, which sets it up again.
  noteTargetsInUse(*c);
  engine->spareContext = {c.release(), [](CjTransferContext* kept) { delete kept; }};
}

void writeJapaneseOutput(CjTransferContext& c) {
  int steps = 0;
  // Index 0 ends the sibling chain. The step bound stops a chain that loops back on itself.
  for (int n = c.firstTop; n > 0 && n < kMaxNodes && steps < kMaxNodes; n = c.targets[n].nextSibling, ++steps) {
    walkTargetTree(c, n);
  }
}

bool frameStackEmpty(const CjTransferContext& c) { return c.frameStack.size() <= 1; }

// The counter is raised before use, so the first call returns the second child. The first child
// was already entered through firstChild. For example, with children A, B and C, the calls give B,
// then C, then 0, provided a new frame's counter starts at 0.
int nextFrameChild(CjTransferContext& c) {
  if (c.frameStack.empty()) return 0;
  CjTransferFrame& f = c.frameStack.back();
  const int k = ++f.childCounter;
  const CjTargetNode* t = targetNode(c, f.node);
  int n = t ? t->firstChild : 0;
  for (int step = 0; step < k && n > 0 && n < kMaxNodes; ++step) n = c.targets[n].nextSibling;
  return n > 0 && n < kMaxNodes ? n : 0;
}

namespace {

// The phrase's output ends in a word written in its adnominal rendering (code RETAI): 每个 writes 毎 and
// its classifier nothing.
bool endsInAdnominal(const CjTransferContext& c, int phrase) {
  // This searches depth-first over the phrase's descendants with a fixed stack of kMaxNodes
  // entries. A word with no chosen text is judged by its first non-empty candidate. Any live word
  // coded RETAI whose text ends the result counts, not only the last word.
  int stack[kMaxNodes];
  int top = 0;
  if (c.targets[phrase].firstChild > 0) stack[top++] = c.targets[phrase].firstChild;
  for (int steps = 0; top > 0 && steps < kMaxNodes; ++steps) {
    const int n = stack[--top];
    if (n < 1 || n >= kMaxNodes) continue;
    const CjTargetNode& t = c.targets[n];
    if (t.nextSibling > 0 && top < kMaxNodes) stack[top++] = t.nextSibling;
    if (!isTargetWord(c, n)) {
      if (t.firstChild > 0 && top < kMaxNodes) stack[top++] = t.firstChild;
      continue;
    }
    if (!t.alive) continue;
    std::string_view text = t.japanese.view();
    std::string_view code = t.jcat.view();
    if (text.empty()) {
      for (const CjCandidate& k : t.candidates) {
        if (k.text.empty()) continue;
        text = k.text.view();
        code = k.code.view();
        break;
      }
    }
    if (code == "RETAI" && !text.empty() && textEndsWith(c.result, text)) return true;
  }
  return false;
}

// A phrase's particle after its words; an adnominal ending joins its noun without の.
void appendPhraseAtt(CjTransferContext& c, int phrase) {
  constexpr std::string_view kNo = "の";
  CjTargetNode& t = c.targets[phrase];
  // When the particle starts with の after an adnominal ending, only the rest of the particle is
  // written. A bare "の" particle therefore writes nothing.
  if (phrase > 0 && phrase < kMaxNodes && t.att.view().substr(0, kNo.size()) == kNo && endsInAdnominal(c, phrase)) {
    c.result += t.att.view().substr(kNo.size());
    return;
  }
  appendAttToResult(c, phrase);
}

}  // namespace

// Each round descends through phrase nodes to a word and renders it. It then pops every finished
// frame, writing its particle, until some frame yields another child. The walk returns once only
// the bottom frame is left.
void walkTargetTree(CjTransferContext& c, int n) {
  if (n < 1 || n >= kMaxNodes) return;
  if (c.frameStack.empty() && !pushOutputFrame(c, 0)) return;
  // Every node is entered once per tree; the bound guards a damaged sibling chain.
  for (int guard = 0; guard < 4 * kMaxNodes; ++guard) {
    bool childless = false;
    while (!isTargetWord(c, n)) {
      appendPrefixToResult(c, n);
      if (!pushOutputFrame(c, n)) return;
      n = c.targets[n].firstChild;
      if (n == 0) {
        // A phrase whose children were all unlinked is closed at once.
        appendPhraseAtt(c, c.frameStack.back().node);
        c.frameStack.pop_back();
        childless = true;
        break;
      }
    }
    if (!childless) {
      appendPrefixToResult(c, n);
      renderWord(c, n);
    }
    n = 0;
    while (!frameStackEmpty(c)) {
      n = nextFrameChild(c);
      if (n != 0) break;
      appendPhraseAtt(c, c.frameStack.back().node);
      c.frameStack.pop_back();
    }
    if (n == 0) return;
  }
}

// An A-not-A phrase heading the question's predicate (这样好不好？) has written its か already.
static bool askedByPhrase(const CjTransferContext& c, int i) {
  if (!c.sentence) return false;
  // This follows the headChild chain from i. It stops at a self-link or a non-positive head, and
  // counts a structure-class '3' node built by rule 7 or 33.
  for (int k = i, steps = 0; k > 0 && k < kMaxNodes && steps < kMaxNodes; ++steps) {
    const CjNode& n = c.sentence->nodes[k];
    if (n.structureClass == '3' && (n.ruleNumber == 7 || n.ruleNumber == 33)) return true;
    const int h = c.targets[k].headChild;
    if (h == k || h <= 0) break;
    k = h;
  }
  return false;
}

namespace {

// A supposition right after a na-adjective, which then drops its だ (静かでしょう, not 静かだでしょう).
bool supposesAfterNaAdjective(CjTransferContext& c, int i, std::string_view text) {
  constexpr std::string_view kSupposition = "でしょう";
  // The previous node must be a word. Its chosen code is used, or its first candidate's code when
  // no text was chosen.
  if (text.substr(0, kSupposition.size()) != kSupposition || i < 2 || !c.sentence || !isWordNode(*c.sentence, i - 1)) return false;
  const CjTargetNode& p = c.targets[i - 1];
  if (!p.japanese.empty()) return isNaAdjectiveCode(p.jcat.view());
  return !p.candidates.empty() && isNaAdjectiveCode(p.candidates.front().code.view());
}

}  // namespace

// A dead word writes only its particle, and only if it has a substitute. A translation is chosen
// here only when the word has neither text nor candidates. Choosing it can also kill the word,
// which is why alive is checked again.
void renderWord(CjTransferContext& c, int i) {
  if (i < 1 || i >= kMaxNodes) return;
  CjTargetNode& t = c.targets[i];
  if (!t.alive) {
    if (t.substitute != 0) appendAttToResult(c, i);
    return;
  }
  if (t.japanese.empty() && t.candidates.empty()) chooseFirstTranslation(c, i);
  if (!t.alive) return;
  generatePredicate(c, i);
  const CjNode& n = node(c, i);
  if (t.japanese == "?" || t.japanese == "？") {
    const CjNode& prev = node(c, t.prevSibling);
    const std::string_view before = prev.CAT.view();
    // After a final particle (吗 written か, 吧, 呢) the particle has asked already: no second か.
    const bool afterParticle = before == "E" || (prev.CHI == "ma" && before == "P");
    // A plain ？ follows an S, K or E word, a 吗-type P word, or an A-not-A head. Otherwise か？ is
    // written when questionNeedsKa agrees and the result does not already end in か.
    if (t.prevSibling > 0 && (before == "S" || before == "K" || afterParticle || askedByPhrase(c, t.prevSibling))) {
      c.result += "？";
    } else {
      // A choice already asked with its own か takes no second one.
      const bool asked = c.result.ends_with("か");
      c.result += !asked && questionNeedsKa(c, c.govWork) ? "か？" : "？";
    }
    appendAttToResult(c, i);
  } else if (n.CHI == "ma" && n.CAT == "P") {
    c.result += "か";
    appendAttToResult(c, i);
  } else if (t.japanese.empty()) {
    for (CjCandidate& k : t.candidates) {
      // Candidates holding … are emptied unless the word keeps its ellipsis. Only the first
      // remaining candidate is written.
      if (!t.keepEllipsis && containsAtBoundary(k.text.view(), "…")) k.text.clear();
      if (!k.text.empty()) {
        if (supposesAfterNaAdjective(c, i, k.text.view())) replaceSuffix(c.result, "だ", "");
        // The sentence's conjecture form already given before it says it twice: the plain form then.
        if (k.text.view().substr(0, std::string_view("でしょう").size()) == "でしょう" &&
            !replaceSuffix(c.result, "だろう", "")) {
          // When no だろう was there to drop, an i-adjective's かろう turns back to い. For example, 高かろう
          // followed by でしょう becomes 高いでしょう.
          replaceSuffix(c.result, "かろう", "い");
        }
        c.result += k.text.view();
        break;
      }
    }
    appendAttToResult(c, i);
  } else if (n.CAT == "W") {
    c.result += t.japanese.view();
    appendAttToResult(c, i);
  } else {
    if (t.japanese == "," || t.japanese == "，") {
      // While a reporting clause is held back (state 1), a comma closes the line with a full stop.
      c.result += c.line.reportingVerbState == 1 ? "。" : "、";
    } else if (c.line.reportingVerbState == 1 && (t.japanese == ":" || t.japanese == "：")) {
      // A reporting clause held behind its quotation ends the line: its colon becomes the full stop.
      c.result += "。";
    } else {
      c.result += t.japanese.view();
    }
    appendAttToResult(c, i);
  }
}

// When g's head already has text, the governing node's chosen code and text decide. If govNode is
// 0, the code stays empty and the answer is true. Otherwise the head's first candidate decides,
// and a missing head or an empty candidate list gives true. Codes Q1, Q2 and NA never take か. Code
// 00 or a DOKU code takes か only after text ending in た or です.
bool questionNeedsKa(CjTransferContext& c, int g) {
  const int h = targetHead(c, g);
  std::string code, text;
  if (h > 0 && !c.targets[h].japanese.empty()) {
    const CjTargetNode* gov = c.govNode > 0 ? targetNode(c, c.govNode) : nullptr;
    if (gov) {
      code = gov->jcat.str();
      text = gov->japanese.str();
    }
  } else {
    if (h < 1 || c.targets[h].candidates.empty()) return true;
    code = c.targets[h].candidates.front().code.str();
    text = c.targets[h].candidates.front().text.str();
  }
  if (code == "Q1" || code == "Q2" || code == "NA") return false;
  if (code == "00" || code.rfind("DOKU", 0) == 0) return textEndsWith(text, "た") || textEndsWith(text, "です");
  return true;
}

}  // namespace cj
