/*
 * Checks a compiled goto table against the transfer.dac bytes it names and, only when the header,
 * both hashes and every per-group and per-line limit hold, fills one line list per grammar group
 * from it. All reads go in file order through one reader, whose ok flag is tested after each batch
 * of reads.
 */
#include "engine/cj/analysis/compiled_goto_table.h"

#include "engine/cj/analysis/grammar_shapes.h"
#include "engine/common/compiled_word_table.h"

namespace cj {

bool readCompiledGotoTable(std::string_view dacBytes, std::string_view compiled, GotoGroupLines<std::string_view>& out) {
  dbcs::CompiledReader r{compiled};
  if (r.text(kCompiledGotoMagic.size()) != kCompiledGotoMagic || r.number(4) != kCompiledGotoVersion ||
      r.number(8) != dacBytes.size() || r.number(8) != dbcs::wordTableHash(dacBytes)) {
    return false;
  }
  const std::uint64_t bodyHash = r.number(8);
  // The body hash covers every byte after the group count, so damage anywhere past the header is
  // caught before any line is parsed.
  if (r.number(4) != static_cast<std::uint64_t>(kGroupCount) || !r.ok ||
      dbcs::wordTableHash(compiled.substr(r.at)) != bodyHash) {
    return false;
  }
  for (std::size_t g = 0; g < out.size(); ++g) {
    auto& lines = out[g];
    const std::uint64_t count = r.number(4);
    // Room for the lines and the end mark behind them, as the text loader allows; each line takes
    // three bytes at least.
    if (!r.ok || count + 1 > static_cast<std::uint64_t>(kCjGrammarGroupShapes[g].gotos) ||
        count > (compiled.size() - r.at) / 3)
      return false;
    // This replaces what the group already held. If a later group fails, the groups read before it
    // stay filled, so a false return leaves out partly written.
    lines.clear();
    lines.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t k = 0; k < count; ++k) {
      CompiledGotoLineView l;
      l.state = r.text(static_cast<std::size_t>(r.number(1)));
      l.symbol = r.text(static_cast<std::size_t>(r.number(1)));
      l.target = r.text(static_cast<std::size_t>(r.number(1)));
      // Nothing the loader would have cut.
      if (!r.ok || l.state.size() > kCjGotoStateLimit || l.symbol.size() > kCjGotoSymbolBytes ||
          l.target.size() > kCjGotoTargetLimit) {
        return false;
      }
      lines.push_back(l);
    }
  }
  // Bytes left over after the last group also reject the table.
  return r.ok && r.at == compiled.size();
}

}  // namespace cj
