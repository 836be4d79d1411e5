// Writer of the goto tables' compiled form (engine/cj/analysis/compiled_goto_table.h), written
// beside transfer.dac so that the engine starts without parsing it.
#pragma once
#include <string>
#include <string_view>

#include "engine/cj/analysis/compiled_goto_table.h"

namespace datagen {

// The compiled form of `dacBytes` (the file as stored) holding `groups`; empty when a field is too
// long for its size byte.
std::string writeCompiledGotoTable(std::string_view dacBytes, const cj::CompiledGotoGroups& groups);

}  // namespace datagen
