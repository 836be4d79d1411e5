/*
 * Reads files of hand grades into GradedTable and turns word tables into sets of graded pairs.
 * parseGradedTable walks numbered lines and keeps the latest comment as the candidate header until
 * the first row arrives. That first row fixes the columns and grade columns, and every row after
 * it is checked for width and grade; the first failure stops all later lines. addGradedPairs reads
 * a parsed table's word, translation and grade columns and merges its rows into GradedPairSets, so
 * several tables can be added into the same sets.
 */
#include "tools/datagen/graded_table.h"

#include <algorithm>

#include "tools/datagen/full_card_sources.h"

namespace datagen {

// Matches by prefix (rfind at 0), so "grade" finds "grade (right, rough, wrong)"; the first
// matching column wins.
int GradedTable::column(std::string_view head) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].rfind(head, 0) == 0) return static_cast<int>(i);
  return -1;
}

bool parseGradedTable(std::string_view text, const std::string& name, GradedTable& out, std::string* error) {
  // Starts from an empty table so rows from an earlier use of `out` never mix in.
  out = GradedTable{};
  out.name = name;
  const auto fail = [&](int line, const std::string& what) {
    if (error) *error = name + ":" + std::to_string(line) + ": " + what;
    return false;
  };
  std::string header;  // the last comment line so far, without its '#'
  bool ok = true;
  eachNumberedLine(text, [&](int number, std::string_view line) {
    // Once a row has failed, every later line is ignored, so `error` names the first fault.
    if (!ok || line.empty()) return;
    if (line[0] == '#') {
      // Comments after the header is fixed leave it untouched.
      if (out.columns.empty()) {
        line.remove_prefix(1);
        while (!line.empty() && line[0] == ' ') line.remove_prefix(1);
        header = std::string(line);
      }
      return;
    }
    if (out.columns.empty()) {
      // Only a comment holding a tab counts as a header, so prose comments before the rows are
      // passed over.
      if (header.find('\t') == std::string::npos)
        return void(ok = fail(number, "no header of columns (a comment line of tab-separated names) before the first row"));
      out.columns = splitOn(header, '\t');
      for (std::size_t i = 0; i < out.columns.size(); ++i)
        if (out.columns[i].rfind("grade", 0) == 0) out.gradeColumns.push_back(static_cast<int>(i));
      if (out.gradeColumns.empty()) return void(ok = fail(number, "the header names no grade column"));
    }
    GradedRow row{number, splitOn(line, '\t')};
    if (row.fields.size() != out.columns.size())
      return void(ok = fail(number, std::to_string(row.fields.size()) + " fields, the header names " +
                                        std::to_string(out.columns.size())));
    // A translation "-" grades a word left without one: none, or wrong where it wants one.
    const int translation = out.column("translation");
    // A "-" row is recognised only when the table has a translation column.
    const bool nothing = translation >= 0 && row.fields[translation] == kNoTranslation;
    for (int c : out.gradeColumns) {
      const std::string& g = row.fields[c];
      if (nothing && g != kNoneGrade && g != "wrong")
        return void(ok = fail(number, "grade \"" + g + "\" in column " + std::to_string(c + 1) +
                                          " of no translation (-) is neither none nor wrong"));
      // Grades outside "-" rows must be right, rough or wrong; "none" is refused here.
      if (!nothing && std::find(kGrades.begin(), kGrades.end(), g) == kGrades.end())
        return void(ok = fail(number, "grade \"" + g + "\" in column " + std::to_string(c + 1) +
                                          " is none of right, rough, wrong"));
    }
    out.rows.push_back(std::move(row));
  });
  return ok;
}

bool addGradedPairs(const GradedTable& table, GradedPairSets& out, std::string* error) {
  const int word = table.column("word"), translation = table.column("translation"), grade = table.column("grade");
  if (word < 0 || translation < 0 || grade < 0) {
    if (error) *error = table.name + ": needs the columns word, translation and grade";
    return false;
  }
  for (const GradedRow& row : table.rows) {
    if (row.fields[translation] == kNoTranslation) continue;  // no pair to keep or leave out
    std::pair<std::string, std::string> pair{row.fields[word], row.fields[translation]};
    // Right and rough both count as accepted.
    if (row.fields[grade] != "wrong") {
      out.accepted.insert(std::move(pair));
      continue;
    }
    out.wrong.insert(pair);
    // emplace keeps the first origin, so a later row grading the same pair wrong leaves the
    // message pointing at the first.
    out.wrongOrigins.emplace(std::move(pair), table.name + ":" + std::to_string(row.line));
  }
  return true;
}

}  // namespace datagen
