#include "engine/common/engine_code_tables.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace dbcs {

// deriveEngineCodeTables() as the build derived it (engine_code_tables_built.cpp).
extern const std::size_t kBuiltEngineCodeTableWords;
extern const std::uint16_t kBuiltEngineCodeTables[];

namespace {

static_assert(std::is_trivially_copyable_v<EngineCodeTables>);

EngineCodeTables builtTables() {
  // A table of another shape than this build's is derived here instead.
  if (kBuiltEngineCodeTableWords * sizeof(std::uint16_t) != sizeof(EngineCodeTables)) return deriveEngineCodeTables();
  EngineCodeTables t;
  std::memcpy(&t, kBuiltEngineCodeTables, sizeof t);
  return t;
}

}  // namespace

const EngineCodeTables& engineCodeTables() {
  static const EngineCodeTables tables = builtTables();
  return tables;
}

}  // namespace dbcs
