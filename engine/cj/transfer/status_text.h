// The engine's status codes in words, for the programs that report them.
#pragma once
#include <string>
#include <string_view>

namespace cj {

// What a status code of the Chinese-to-Japanese engine means ("ok" for 0, "unknown status" for a
// code the engine does not set).
const char* statusText(int code);

// The summary of a start that failed with code: the file the detail line names ("transfer.ruc:
// line 3 ...") when it names one, so that both lines point at one file; else statusText(code).
std::string startFailureText(int code, std::string_view detail);

}  // namespace cj
