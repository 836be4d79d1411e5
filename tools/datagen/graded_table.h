// The files of hand grades (data/graded): tab-separated rows under comment lines ('#'), the last
// comment line before the first row naming the columns ("# word\ttranslation\tcheck through
// English\tgrade (right, rough, wrong)"). Every row has as many fields as the header; a column whose
// name begins with "grade" holds one of the grades of the one scale.
#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace datagen {

// right: a translation a reader takes as it stands; rough: understood, not natural; wrong: meaning
// lost or turned, worse than none.
inline constexpr std::array<std::string_view, 3> kGrades = {"right", "rough", "wrong"};
// A row whose translation is "-" grades a word the card leaves without one (printed as it stands):
// "none", or "wrong" where a translation was wanted.
inline constexpr std::string_view kNoTranslation = "-";
inline constexpr std::string_view kNoneGrade = "none";

struct GradedRow {
  int line = 0;  // from 1
  std::vector<std::string> fields;
};
struct GradedTable {
  std::string name;  // the file's name, for messages
  std::vector<std::string> columns;
  std::vector<int> gradeColumns;  // indexes into columns
  std::vector<GradedRow> rows;
  // The index of the first column whose name begins with `head`, -1 for none.
  int column(std::string_view head) const;
};

// Parses a graded file; false with "name:line: what" in `error` for a file without a header, a row
// of another width or a grade off the scale (a "-" row's grade none or wrong).
bool parseGradedTable(std::string_view text, const std::string& name, GradedTable& out, std::string* error = nullptr);

// The pairs a table of word grades (columns word, translation, grade) gives each grade: the wrong
// ones, and the right and rough ones ("-" rows give neither); the first row grading each pair wrong in `wrongOrigins`
// ("name:line"). False with `error` when the table lacks those columns.
struct GradedPairSets {
  std::set<std::pair<std::string, std::string>> wrong, accepted;
  std::map<std::pair<std::string, std::string>, std::string> wrongOrigins;
};
bool addGradedPairs(const GradedTable& table, GradedPairSets& out, std::string* error = nullptr);

}  // namespace datagen
