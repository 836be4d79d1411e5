// Static tables of the GB2312 / engine-code conversion.
#pragma once
#include "engine/common/engine_code_placement.h"

namespace dbcs {

// Derived from code pages 936 and 932 when the engine is built (deriveEngineCodeTables), carried
// in the program.
const EngineCodeTables& engineCodeTables();

}  // namespace dbcs
