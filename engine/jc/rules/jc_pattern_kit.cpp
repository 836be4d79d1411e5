/*
 * Shared helpers for the pattern rules. They search for several written forms and stop at the
 * first form that is found. They test whether a word's surface or base form is in a list, with or
 * without the live test. They write guarded fields on a word's rule target, and they rebuild a
 * negation rendering with its tense. Every field write goes through ruleTarget and does nothing
 * when it finds no target. RuleWordList keeps a pointer into the rendering table and fetches it
 * again whenever renderingTableGeneration changes.
 */
#include "engine/jc/rules/jc_pattern_kit.h"

#include "engine/jc/rules/jc_suffix_rules.h"

namespace jc::pattern {

std::string_view RuleWordList::operator[](std::size_t k) const {
  const unsigned now = renderingTableGeneration();
  // The lookup runs on the first use and again after any table generation change, so a vector
  // pointer from an earlier generation is never read.
  if (!words_ || generation_ != now) {
    words_ = &renderings(key_);
    generation_ = now;
  }
  // An index past the end gives an empty view instead of going out of bounds.
  return k < words_->size() ? std::string_view((*words_)[k]) : std::string_view();
}

int findFirstSurface(const JcSentence* s, int i, Forms forms) {
  for (std::string_view f : forms) {
    // A result of 0 means "not found", so only positive indices count as hits. Forms are tried in
    // list order: with forms {A, B}, A at word 9 beats B at word 3.
    if (int k = findLiveSurface(s, i, f)) return k;
  }
  return 0;
}

int findFirstBase(const JcSentence* s, int i, Forms forms) {
  for (std::string_view f : forms) {
    if (int k = findLiveBaseForm(s, i, f)) return k;
  }
  return 0;
}

bool liveSurfaceIn(const JcSentence* s, int i, Forms forms) {
  for (std::string_view f : forms) {
    if (isLiveSurface(s, i, f)) return true;
  }
  return false;
}

bool liveBaseIn(const JcSentence* s, int i, Forms forms) {
  for (std::string_view f : forms) {
    if (isLiveBaseForm(s, i, f)) return true;
  }
  return false;
}

bool surfaceIn(const JcSentence* s, int i, Forms forms) {
  for (std::string_view f : forms) {
    if (isSurface(s, i, f)) return true;
  }
  return false;
}

bool isVolitionalVerb(const JcSentence* s, int i) {
  return live(s, i) && isVerb(s, i) && s->nodes[i].conjForm == "4";
}

void setCode(JcSentence* s, int i, std::string_view code) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->code = code;
}
void setHeadText(JcSentence* s, int i, std::string_view text) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->headText = text;
}
void appendHeadText(JcSentence* s, int i, std::string_view text) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->headText.append(text);
}
void setHeadText2(JcSentence* s, int i, std::string_view text) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->headText2 = text;
}
void setText3(JcSentence* s, int i, std::string_view text) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->text3 = text;
}
void setText5(JcSentence* s, int i, std::string_view text) {
  if (JcTargetNode* t = ruleTarget(s, i)) t->text5 = text;
}

void releaseTemplateMark(JcSentence* s, int i) {
  // Only the mark "K" is changed; any other mark is left as it is.
  if (JcTargetNode* t = ruleTarget(s, i); t && t->mark == "K") t->mark = "*";
}

void renderPairedAdverb(JcSentence* s, int i, std::string_view text) {
  setOwnRendering(s, i, text);
  setCode(s, i, "F");
}

bool isRendered(const JcSentence* s, int i) {
  const JcTargetNode* t = ruleTarget(s, i);
  return t && !targetSlot(*t, Slot::kOwnRendering).empty();
}

std::string negationWithTense(const JcSentence* s, int negation, std::string_view word) {
  static const RuleWord wNot(suffix_keys::kNot), wPast(suffix_keys::kPast);
  std::string out(word);
  // The negation counts as past when it is in a past form itself or is followed by た or でした.
  const bool past = isPastForm(s, negation) || surfaceIn(s, negation + 1, {"た", "でした"});
  // In a polite negation, ませ sits between the verb and the negation, so the verb is two words back
  // instead of one.
  const int verb = isSurface(s, negation - 1, "ませ") ? negation - 2 : negation - 1;
  // A non-past negation, a non-verb, or できる keeps the word unchanged.
  if (!past || !isVerb(s, verb) || isBaseForm(s, verb, "できる")) return out;
  const std::string_view no = wNot.text(), was = wPast.text();
  // If either rendering is empty, nothing is replaced, because an empty search text would match at
  // every position.
  if (no.empty() || was.empty()) return out;
  std::size_t last = std::string::npos;
  // The scan steps two bytes past any byte of 0x80 or above and one byte otherwise, so matches are
  // only tested at those positions. Each match overwrites `last`, so only the final occurrence is
  // kept.
  for (std::size_t at = 0; at < out.size(); at += static_cast<unsigned char>(out[at]) >= 0x80 ? 2 : 1)
    if (std::string_view(out).substr(at, no.size()) == no) last = at;
  if (last != std::string::npos) out.replace(last, no.size(), was);
  return out;
}

}  // namespace jc::pattern
