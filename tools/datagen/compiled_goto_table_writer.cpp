#include "tools/datagen/compiled_goto_table_writer.h"

#include "engine/common/compiled_word_table.h"

namespace datagen {

namespace {

void put(std::string& out, std::uint64_t v, int size) {
  for (int k = 0; k < size; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

}  // namespace

std::string writeCompiledGotoTable(std::string_view dacBytes, const cj::CompiledGotoGroups& groups) {
  std::string body;
  for (const auto& lines : groups) {
    if (lines.size() > 0xFFFFFFFFu) return {};
    put(body, lines.size(), 4);
    for (const cj::CompiledGotoLine& l : lines) {
      for (const std::string* field : {&l.state, &l.symbol, &l.target}) {
        if (field->size() > 0xFF) return {};
        put(body, field->size(), 1);
        body += *field;
      }
    }
  }
  std::string out(cj::kCompiledGotoMagic);
  put(out, cj::kCompiledGotoVersion, 4);
  put(out, dacBytes.size(), 8);
  put(out, dbcs::wordTableHash(dacBytes), 8);
  put(out, dbcs::wordTableHash(body), 8);
  put(out, groups.size(), 4);
  return out + body;
}

}  // namespace datagen
