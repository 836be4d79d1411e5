// Writes the engine-code tables, derived from code pages 936 and 932, as a source file of the
// engine: the engine then carries them instead of deriving them at every start.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/common/engine_code_placement.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  static_assert(sizeof(dbcs::EngineCodeTables) % sizeof(std::uint16_t) == 0);
  const dbcs::EngineCodeTables tables = dbcs::deriveEngineCodeTables();
  std::vector<std::uint16_t> words(sizeof tables / sizeof(std::uint16_t));
  std::memcpy(words.data(), &tables, sizeof tables);
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "// Made at build time by engine_code_tables_source; not to be edited.\n");
  std::fprintf(out, "#include <cstddef>\n#include <cstdint>\n\nnamespace dbcs {\n\n");
  std::fprintf(out, "extern const std::size_t kBuiltEngineCodeTableWords = %zu;\n", words.size());
  std::fprintf(out, "extern const std::uint16_t kBuiltEngineCodeTables[%zu] = {", words.size());
  for (std::size_t i = 0; i < words.size(); ++i) std::fprintf(out, "%s0x%04X,", i % 12 == 0 ? "\n    " : " ", words[i]);
  std::fprintf(out, "\n};\n\n}  // namespace dbcs\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
