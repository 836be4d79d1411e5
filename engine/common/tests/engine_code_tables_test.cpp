// The engine-code tables the build carries are the ones the code pages give.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/common/engine_code_tables.h"

namespace {

TEST(EngineCodeTables, CarriedTablesAreTheDerivedOnes) {
  const dbcs::EngineCodeTables& carried = dbcs::engineCodeTables();
  const dbcs::EngineCodeTables derived = dbcs::deriveEngineCodeTables();
  EXPECT_EQ(carried.extensionGb, derived.extensionGb);
  EXPECT_EQ(carried.extensionEngine, derived.extensionEngine);
  EXPECT_EQ(carried.symbolRows, derived.symbolRows);
  EXPECT_EQ(carried.letterRows, derived.letterRows);
  EXPECT_EQ(carried.lastHanziRows, derived.lastHanziRows);
  EXPECT_EQ(carried.gbSymbolRows, derived.gbSymbolRows);
  EXPECT_EQ(carried.gbA8AdRows, derived.gbA8AdRows);
  EXPECT_EQ(std::memcmp(&carried, &derived, sizeof derived), 0);
  // A few placements the arithmetic fixes: the pinyin letters are single bytes.
  EXPECT_EQ(carried.letterRows[0][0], 0xA620);
}

}  // namespace
