/*
 * Turns the engine's status codes into English messages and builds a start-failure summary that
 * prefers the file named in a detail line.
 */
#include "engine/cj/transfer/status_text.h"

#include "engine/cj/analysis/engine_data.h"
#include "engine/cj/transfer/japanese_output.h"

namespace cj {

// Each result is a string literal, so it lives for the whole program. Any code not listed gives
// "unknown status".
const char* statusText(int code) {
  switch (code) {
    case kStatusOk: return "ok";
    case kStatusEntryReadFailed: return "a word dictionary entry could not be read, or no memory for its senses";
    case kStatusScanFailed: return "the parser found no way on through the sentence";
    case kStatusFmemdicMissing: return "fmemdic.dat or fmemdicp.dat is missing or damaged";
    case kStatusZmemdicMissing: return "zmemdic.dat, zmemdicp.dat or a segmentation index is missing or damaged";
    case kStatusCwcdicMissing: return "cwcdic.dic or cwcdicp.dic is missing or damaged";
    case kStatusCwcjdicMissing: return "cwcjdic.dic, VerbCont.idx or VerbCont.dat is missing or damaged";
    case kStatusOutOfMemory: return "out of memory";
    case kStatusListMissing: return "lst.dat, PinKaChu.tbl or transfer.ruc is missing or damaged";
    case kStatusGotoFileMissing: return "transfer.dac is missing or damaged, or a grammar rule's left-hand side is too long";
    case kStatusNumberTagTooLong: return "a grammar number tag is too long, or no memory for a Japanese candidate";
    case kStatusTagTooLong: return "a grammar tag is too long";
    case kStatusGotoStateTooLong: return "a grammar goto table is full or a state is too long";
    case kStatusGotoSymbolTooLong: return "a grammar goto symbol is too long";
    case kStatusGotoTargetTooLong: return "a grammar goto target is too long";
    case kStatusHanziMissing: return "pinyindic\\hanzi.dat is missing or damaged, or the grammar has too many rules";
    case kStatusReadingTableMissing: return "pinyindic\\PinKaChu.tbl is missing or damaged, or a grammar preamble line is too long";
    case kStatusWordTableFailed: return "the word table cjwords.txt is missing or refused";
    default: return "unknown status";
  }
}

std::string startFailureText(int code, std::string_view detail) {
  const std::size_t colon = detail.find(": ");
  const std::string_view file = detail.substr(0, colon);
  // A file name: no blank in it, an extension after its last folder.
  if (colon == std::string_view::npos || file.empty() || file.find(' ') != std::string_view::npos ||
      file.find('.', file.find_last_of('\\') == std::string_view::npos ? 0 : file.find_last_of('\\')) ==
          std::string_view::npos)
    return statusText(code);
  return std::string(file) + " is missing or damaged";
}

}  // namespace cj
