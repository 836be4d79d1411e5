/*
 * Builds Japanese continuative, te-form and potential forms of a verb from its dictionary form and
 * conjugation code, and extends a words text with compound lines read from a complement table.
 * withResultCompounds first takes, through verbsOf, the first V translation of each word and the
 * names it already lists. Each table line then gives, for each of its verbs, a compound whose
 * Japanese comes from a form builder or from the verb itself. A local writer appends the compound
 * when it is new or records it as a replacement, and a last pass puts each replacement in place of
 * its word's first line.
 */
#include "tools/datagen/result_compounds.h"

#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "tools/datagen/jp_godan.h"

namespace datagen {
namespace {

constexpr std::string_view kSuru = "する";
constexpr std::string_view kRu = "る";

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Maps a code to the class the builders switch on: "SHT00" gives 's', "TG000" gives 'G', "ZI000"
// gives 'I', and any other code gives 0, which every builder answers with an empty string.
char verbClass(std::string_view code) {
  if (code.substr(0, 2) == "SH") return 's';
  if (code.size() >= 2 && (code[0] == 'T' || code[0] == 'Z') && (code[1] == 'G' || code[1] == 'I')) return code[1];
  return 0;
}

std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

struct VerbLine {
  std::string entry, reading, japanese, code;
};

// The first V translation of each word's first line.
std::map<std::string, VerbLine> verbsOf(std::string_view words, std::set<std::string>& listed) {
  std::map<std::string, VerbLine> out;
  std::istringstream in{std::string(words)};
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = split(line, '\t');
    // A word with at least four fields goes into listed whether or not it is a verb, and only its
    // first line passes; later lines of the same word are never read.
    if (f.size() < 4 || !listed.insert(f[0]).second) continue;
    if (f[1].empty() || f[1][0] != 'V') continue;
    for (const std::string& t : split(f[3], '|')) {
      std::string item = t;
      while (!item.empty() && item.front() == ' ') item.erase(0, 1);
      std::vector<std::string> parts = split(item, ',');
      if (parts.size() < 3 || parts[0] != "V") continue;
      while (!parts[2].empty() && parts[2].back() == ' ') parts[2].pop_back();
      out[f[0]] = {f[1], f[2], parts[1], parts[2]};
      break;
    }
  }
  return out;
}

// V\U[V]t[1] of the verb, with the transitivity the compound keeps.
std::string compoundEntry(const VerbLine& v) {
  // Takes the character after "t[": an entry holding "t[0]" gives "V\U[V]t[0]", while an entry
  // without "t[", or one ending right after it, gives t[1].
  const std::size_t t = v.entry.find("t[");
  const std::string trans = t != std::string::npos && t + 2 < v.entry.size() ? std::string(1, v.entry[t + 2]) : "1";
  return "V\\U[V]t[" + trans + "]";
}

std::string joinedReading(const std::string& verb, const std::string& complement) {
  if (verb.empty() || verb == "-" || complement.empty() || complement == "-") return "";
  return verb + complement;
}

}  // namespace

// Cuts the code's ending and adds the stem: with 's', "勉強する" becomes "勉強し"; with 'I', "食べる"
// becomes "食べ", and a bare "る" is refused; with 'G', the last three bytes (one kana in UTF-8) give
// way to the row's i string.
std::string japaneseContinuative(std::string_view verb, std::string_view code) {
  switch (verbClass(code)) {
    case 's':
      return endsWith(verb, kSuru) ? std::string(verb.substr(0, verb.size() - kSuru.size())) + "し" : "";
    case 'I':
      return endsWith(verb, kRu) && verb.size() > kRu.size() ? std::string(verb.substr(0, verb.size() - kRu.size())) : "";
    case 'G':
      if (const GodanRow* r = godanRowOfVerb(verb); r && verb.size() > 3)
        return std::string(verb.substr(0, verb.size() - 3)) + r->i;
      return "";
    default:
      return "";
  }
}

std::string japaneseTeForm(std::string_view verb, std::string_view code) {
  // 行く gets its te-form directly, ahead of the class and of any row lookup.
  if (verb == "行く") return "行って";
  switch (verbClass(code)) {
    case 's':
    case 'I': {
      const std::string stem = japaneseContinuative(verb, code);
      return stem.empty() ? "" : stem + "て";
    }
    case 'G':
      if (const GodanRow* r = godanRowOfVerb(verb); r && verb.size() > 3)
        return std::string(verb.substr(0, verb.size() - 3)) + r->te;
      return "";
    default:
      return "";
  }
}

std::string japanesePotential(std::string_view verb, std::string_view code) {
  switch (verbClass(code)) {
    case 's':
      return endsWith(verb, kSuru) ? std::string(verb.substr(0, verb.size() - kSuru.size())) + "できる" : "";
    case 'I':
      return endsWith(verb, kRu) && verb.size() > kRu.size()
                 ? std::string(verb.substr(0, verb.size() - kRu.size())) + "られる"
                 : "";
    case 'G':
      if (const GodanRow* r = godanRowOfVerb(verb); r && verb.size() > 3)
        return std::string(verb.substr(0, verb.size() - 3)) + r->e + "る";
      return "";
    default:
      return "";
  }
}

std::string withResultCompounds(std::string_view words, std::string_view table, int& added, int& skipped,
                                const std::function<bool(const std::string&)>& keep) {
  added = skipped = 0;
  std::set<std::string> listed;
  const std::map<std::string, VerbLine> verbs = verbsOf(words, listed);
  std::map<std::string, std::string> replaced;  // word -> its new line
  std::string added_lines;
  auto write = [&](const std::string& word, const std::string& entry, const std::string& reading,
                   const std::string& japanese, const std::string& code) {
    const std::string line = word + '\t' + entry + '\t' + reading + "\tV," + japanese + ',' + code;
    // A word that is already listed, whether in words or by an earlier table line, is never
    // appended. With keep, it is recorded for replacement unless keep(word) holds, and the first
    // table line for that word wins.
    if (!listed.insert(word).second) {
      if (keep && !keep(word) && !replaced.count(word)) replaced[word] = line;
      return;
    }
    added_lines += line + '\n';
    ++added;
  };
  std::istringstream in{std::string(table)};
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = split(line, '\t');
    // A code starting with Z or SHZ makes the entry intransitive: "ZI000" gives t[0], while
    // "TG000" gives t[1].
    if (f[0] == "=") {
      if (f.size() < 5) continue;
      const bool intransitive = f[4].rfind("Z", 0) == 0 || f[4].rfind("SHZ", 0) == 0;
      write(f[1], intransitive ? "V\\U[V]t[0]" : "V\\U[V]t[1]", f[2], f[3], f[4]);
      continue;
    }
    if (f.size() < 6) continue;
    const std::string &complement = f[0], &reading = f[1], &kind = f[2], &tail = f[3], &tailClass = f[4];
    for (const std::string& verb : split(f[5], ' ')) {
      if (verb.empty()) continue;
      auto it = verbs.find(verb);
      if (it == verbs.end()) {
        ++skipped;
        continue;
      }
      const VerbLine& v = it->second;
      // The verb's transitivity letter is kept: "SHZ00" gives 'Z', "SHT00" gives 'T', "TG000"
      // gives 'T', and an empty code gives 'T'.
      const char transitivity = v.code.substr(0, 2) == "SH" ? (v.code.size() > 2 && v.code[2] == 'Z' ? 'Z' : 'T')
                                                               : (v.code.empty() ? 'T' : v.code[0]);
      std::string japanese, code;
      if (kind == "stem" || kind == "te") {
        const std::string head = kind == "stem" ? japaneseContinuative(v.japanese, v.code) : japaneseTeForm(v.japanese, v.code);
        if (!head.empty()) japanese = head + tail;
        // The tail conjugates, so its class sets the code. 吃 with 食べる (TI000), kind stem and tail
        // 終わる of class G, makes 食べ終わる with code TG000.
        code = std::string(1, transitivity) + tailClass + "000";
      } else if (kind == "potential") {
        japanese = japanesePotential(v.japanese, v.code);
        code = std::string(1, transitivity) + "I000";
      } else if (kind == "alone") {
        japanese = v.japanese;
        code = v.code;
      }
      if (japanese.empty()) {
        ++skipped;
        continue;
      }
      write(verb + complement, compoundEntry(v), joinedReading(v.reading, reading), japanese, code);
    }
  }
  // The words' lines, the first line of a replaced compound in its place, then the new ones.
  std::string out;
  std::set<std::string> done;
  std::istringstream lines{std::string(words)};
  for (std::string line; std::getline(lines, line);) {
    const std::string word = line.substr(0, line.find('\t'));
    auto it = replaced.find(word);
    // Only the first content line of a replaced word is swapped and counted. Comment lines, lines
    // without a tab and later lines of that word are copied unchanged.
    if (it != replaced.end() && line[0] != '#' && line.find('\t') != std::string::npos && done.insert(word).second) {
      out += it->second + '\n';
      ++added;
      continue;
    }
    out += line + '\n';
  }
  return out + added_lines;
}

}  // namespace datagen
