// The compiled form of the goto tables ("transfer.dac.bin" beside "transfer.dac"): each group's
// goto lines as a clean load of the text files them (state, symbol and target, cut as the loader
// cuts them), so that a start reads them without descrambling and parsing the text. It names the
// text it was compiled from (size and hash); a reader takes it only while that text stands, its own
// hash holds and every group fits its table, and reads the text otherwise. Little-endian:
//   "KGTB", u32 version, u64 text size, u64 text hash, u64 body hash, u32 group count;
//   the body: per group u32 line count, per line u8 size and bytes of state, symbol and target.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cj/analysis/grammar.h"

namespace cj {

inline constexpr std::string_view kCompiledGotoMagic = "KGTB";
inline constexpr std::uint32_t kCompiledGotoVersion = 1;
inline constexpr std::size_t kCompiledGotoHeaderSize = 4 + 4 + 8 + 8 + 8 + 4;
inline constexpr const char* kCompiledGotoFileName = "transfer.dac.bin";

// One goto line as loaded.
template <typename Text>
struct GotoLineFields {
  Text state;
  Text symbol;
  Text target;
};
using CompiledGotoLine = GotoLineFields<std::string>;
using CompiledGotoLineView = GotoLineFields<std::string_view>;
template <typename Text>
using GotoGroupLines = std::array<std::vector<GotoLineFields<Text>>, kGroupCount>;
using CompiledGotoGroups = GotoGroupLines<std::string>;

// The goto lines of a transfer.dac file (its bytes as stored) as the engine loads them; false when
// the load reports a fault, whose file is then read as text at every start.
bool compileGotoText(std::string_view dacBytes, CompiledGotoGroups& out);

// The lines of a compiled form of `dacBytes`, as views into `compiled`; false when it is not of
// that text, is damaged, or holds a line or a group the loader could not.
bool readCompiledGotoTable(std::string_view dacBytes, std::string_view compiled,
                           GotoGroupLines<std::string_view>& out);

}  // namespace cj
