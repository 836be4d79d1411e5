/*
 * Matches a verb's VerbCont records, found by the verb's Chinese word and read in order, against
 * an argument node. A record's condition is "*" (any argument), "!" (any, as a negative) or a list
 * of word endings, where a leading "!" marks a negative. Its frame items must also fit the
 * argument's category and semantic codes. matchCaseFrame reports what fitted and, for a positive
 * fit, rewrites the candidate list from the record. renderByNamedObject uses only records that
 * list word endings and carry a transitive code, and applies the first that fits the object's
 * head.
 */
#include "engine/cj/transfer/case_frames.h"

#include <string_view>

#include "engine/cj/analysis/node_predicates.h"
#include "engine/cj/analysis/verbcont_record.h"
#include "engine/cj/transfer/category_codes.h"

namespace cj {
namespace {

// Some item of the frame fits the argument: its category is the item's letter and, for an item
// with "[x]", its semantic codes hold x.
bool frameFits(const CjNode& a, std::string_view items) {
  // Items are parsed as a category letter, an optional "[x]" of three characters, and one
  // separator. Example: "N[h],V" reads N with h at 0–3, skips the separator at 4, then reads V at
  // 5.
  std::size_t p = 0;
  while (p < items.size()) {
    const char letter = items[p];
    std::size_t next = p + 1;
    bool withSem = false;
    char sem = 0;
    if (next < items.size() && items[next] == '[') {
      withSem = true;
      sem = next + 1 < items.size() ? items[next + 1] : 0;
      next += 3;
    }
    // The argument's category must be a single character, so categories such as "NP" never fit.
    const bool catFits = a.CAT.size() == 1 && a.CAT[0] == letter;
    if (catFits && (!withSem || (sem != 0 && a.features.M_SEM.view().find(sem) != std::string_view::npos))) {
      return true;
    }
    p = next + 1;
  }
  return false;
}

}  // namespace

int matchCaseFrame(CjTransferContext& c, int verb, int argument, std::vector<CjCandidate>* candidates) {
  const CjNode* v = verb > 0 ? sourceNode(c, verb) : nullptr;
  if (!v) return 0;
  // With no argument, a default-constructed node is tested in its place.
  static const CjNode kNone;
  const CjNode* a = argument > 0 ? sourceNode(c, argument) : nullptr;
  if (!a) a = &kNone;
  const std::string_view key = v->CHI.view();
  // The file the engine holds from its start: no file is opened per call.
  VerbContCursor records;
  const int found = findVerbContRecords(*c.sentence->engine, key, records);
  // 0 and negative results from the lookup are passed back as they are.
  if (found <= 0) return found;
  int s = 0;
  VerbContRecord rec;
  // s: 0 nothing yet, 1 a positive fit (the loop breaks), 2 a negative fit (the loop condition
  // ends it).
  while (s != 2 && readVerbContRecord(records, rec)) {
    // Records of one verb are read in a row; the first record of another verb ends the search.
    if (rec.verb != key) break;
    const std::string& cond = rec.condition;
    const bool any = cond == "*";
    const bool anyNegative = cond == "!";
    if (!any && !anyNegative) {
      // Conditions that start with '*' but are not "*" alone are skipped.
      if (!cond.empty() && cond[0] == '*') continue;
      if (!rec.conditionTerminated) return -1;
      const bool negative = !cond.empty() && cond[0] == '!';
      // A leading '!' is cut off before the endings are compared, and a match then yields 2 rather
      // than 1.
      if (endsWithOneOf(a->CHI.view(), negative ? std::string_view(cond).substr(1) : std::string_view(cond))) {
        s = negative ? 2 : 1;
      }
      if (s == 0) continue;
    }
    // A condition match whose frame does not fit is undone, and the search goes on.
    if (!frameFits(*a, rec.frameItems)) {
      s = 0;
      continue;
    }
    if (any) s = 1;
    if (anyNegative) s = 2;
    if (s == 1) break;
  }
  // rec is still the record that set s to 1, because the loop broke on it; all but the last
  // candidate are dropped and that one is overwritten.
  if (s == 1 && candidates && !candidates->empty() && !rec.japanese.empty() && !rec.code.empty()) {
    candidates->erase(candidates->begin(), candidates->end() - 1);
    CjCandidate& kept = candidates->front();
    kept.text = rec.japanese;
    kept.code = rec.code;
    kept.frame = rec.frameChar;
    kept.frame2 = rec.secondField;
  }
  return s;
}

bool renderByNamedObject(CjTransferContext& c, int verb, int object) {
  const CjNode* v = verb > 0 ? sourceNode(c, verb) : nullptr;
  CjTargetNode* vt = v ? targetNode(c, verb) : nullptr;
  if (!vt || object < 1 || !sourceNode(c, object)) return false;
  // A verb whose text is already fixed, or that has no candidates, is left alone.
  if (!vt->japanese.empty() || vt->candidates.empty()) return false;
  // The object's target head is tested when it has one, so a phrase is matched through its head
  // word.
  const int head = targetHead(c, object) ? targetHead(c, object) : object;
  const CjNode& a = *sourceNode(c, head);
  VerbContCursor records;
  if (findVerbContRecords(*c.sentence->engine, v->CHI.view(), records) <= 0) return false;
  VerbContRecord rec;
  while (readVerbContRecord(records, rec)) {
    if (rec.verb != v->CHI.view()) break;
    const std::string& cond = rec.condition;
    // Only a frame that lists its object words: "*" and "!" frames are the particle's business.
    if (cond.empty() || cond[0] == '*' || cond[0] == '!' || !rec.conditionTerminated) continue;
    // An intransitive rendering takes the object into itself (吃饭: 食事する): not for a kept object.
    if (rec.japanese.empty() || !isTransitiveCode(rec.code.c_str())) continue;
    // Both the word endings and the frame items must fit; the first record that passes wins.
    if (!endsWithOneOf(a.CHI.view(), cond) || !frameFits(a, rec.frameItems)) continue;
    vt->candidates.erase(vt->candidates.begin(), vt->candidates.end() - 1);
    CjCandidate& kept = vt->candidates.front();
    kept.text = rec.japanese;
    kept.code = rec.code;
    kept.frame = rec.frameChar;
    kept.frame2 = rec.secondField;
    return true;
  }
  return false;
}

}  // namespace cj
