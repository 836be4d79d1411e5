// The compiled goto tables that the card writer puts beside transfer.dac: the engine reads back from
// them exactly the tables the text gives, and reads the text wherever the compiled form is not of
// that text, is damaged or does not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cj/analysis/compiled_goto_table.h"
#include "engine/cj/analysis/engine_data.h"
#include "engine/cj/analysis/grammar.h"
#include "engine/cj/analysis/grammar_shapes.h"
#include "platform/core/codepage.h"
#include "platform/core/device.h"
#include "platform/core/files.h"
#include "tools/datagen/card/card_inputs.h"
#include "tools/datagen/cj_data_folder.h"
#include "tools/datagen/compiled_goto_table_writer.h"
#include "tools/datagen/sample_card.h"
#include "tools/datagen/temp_device.h"

namespace {

// Sample sources from which writeSampleCard builds a fresh card for the test below.
constexpr const char* kSample = SUITE_TEST_SOURCE_DIR "/data/sample";

// The engine's goto tables loaded from a data folder, with the load's status.
struct LoadedGotos {
  // The engine's engineStatus after the load; the test expects cj::kStatusOk whether the compiled
  // form or the text was read.
  int status = 0;
  // The engine's dataFileProblem, compared between loads so that a bad compiled form beside the
  // text adds no fault of its own.
  std::string problem;
  std::vector<std::vector<cj::CjGotoEntry>> groups;
};

// Each call uses a fresh CjEngine, so nothing carries over between loads. loadGotoFile reads the
// folder, taking the compiled form beside transfer.dac when it fits and the text otherwise. The
// goto lines of all kGroupCount groups are then copied out for comparison.
LoadedGotos loadGotos(const std::string& folder) {
  cj::CjEngine engine;
  engine.dataFolderPath = plat::utf8ToWide(folder);
  cj::loadGotoFile(engine);
  LoadedGotos out{engine.engineStatus, engine.dataFileProblem, {}};
  for (int g = 0; g < cj::kGroupCount; ++g) out.groups.push_back(cj::ruleGroup(engine, g).gotos);
  return out;
}

// Compares every field of every entry, down to the compiled terms. The size checks are ASSERTs so
// that a mismatch stops before indexing past the shorter vector.
void expectSameTables(const LoadedGotos& a, const LoadedGotos& b, const std::string& what) {
  EXPECT_EQ(a.status, b.status) << what;
  EXPECT_EQ(a.problem, b.problem) << what;
  ASSERT_EQ(a.groups.size(), b.groups.size()) << what;
  for (std::size_t g = 0; g < a.groups.size(); ++g) {
    ASSERT_EQ(a.groups[g].size(), b.groups[g].size()) << what << " group " << g;
    for (std::size_t k = 0; k < a.groups[g].size(); ++k) {
      const cj::CjGotoEntry& x = a.groups[g][k];
      const cj::CjGotoEntry& y = b.groups[g][k];
      const std::string at = what + " group " + std::to_string(g) + " entry " + std::to_string(k);
      EXPECT_EQ(x.state, y.state) << at;
      EXPECT_EQ(x.symbol, y.symbol) << at;
      EXPECT_EQ(x.target, y.target) << at;
      EXPECT_EQ(x.stateKey, y.stateKey) << at;
      EXPECT_EQ(x.targetKey, y.targetKey) << at;
      EXPECT_EQ(x.stateNumber, y.stateNumber) << at;
      EXPECT_EQ(x.targetNumber, y.targetNumber) << at;
      EXPECT_EQ(x.ruleNumber, y.ruleNumber) << at;
      EXPECT_EQ(x.action, y.action) << at;
      EXPECT_EQ(x.always, y.always) << at;
      EXPECT_EQ(x.runEnd, y.runEnd) << at;
      EXPECT_EQ(x.targetEntry, y.targetEntry) << at;
      EXPECT_EQ(x.compiled.ready, y.compiled.ready) << at;
      EXPECT_EQ(x.compiled.endsWithSentenceStart, y.compiled.endsWithSentenceStart) << at;
      ASSERT_EQ(x.compiled.terms.size(), y.compiled.terms.size()) << at;
      for (std::size_t t = 0; t < x.compiled.terms.size(); ++t) {
        EXPECT_EQ(x.compiled.terms[t].name, y.compiled.terms[t].name) << at;
        EXPECT_EQ(x.compiled.terms[t].value, y.compiled.terms[t].value) << at;
        EXPECT_EQ(x.compiled.terms[t].op, y.compiled.terms[t].op) << at;
        EXPECT_EQ(x.compiled.terms[t].feature, y.compiled.terms[t].feature) << at;
      }
    }
  }
}

TEST(CompiledGotoTables, ReadBackAsTheTextAndTheTextReadWhenTheyDoNotFit) {
  datagen::TempDevice device;
  std::string error;
  // engineCardInputs sets the goto compiler, so the card carries the compiled goto file read
  // below.
  ASSERT_TRUE(datagen::writeSampleCard(kSample, device.card(), datagen::engineCardInputs(), nullptr, &error)) << error;
  const std::string folder = datagen::cjDataFolder(device.card());
  const std::string binPath = folder + cj::kCompiledGotoFileName;
  std::string dac, compiled;
  ASSERT_TRUE(plat::readWholeFile(folder + "transfer.dac", dac));
  ASSERT_TRUE(plat::readWholeFile(binPath, compiled));

  // The writer's output as the card carries it, and the tables of the text alone.
  cj::CompiledGotoGroups groups;
  ASSERT_TRUE(cj::compileGotoText(dac, groups));
  // Compiling the card's transfer.dac again and writing it must reproduce the card's compiled
  // bytes exactly, so the writer's output depends only on the text and its tables.
  EXPECT_EQ(datagen::writeCompiledGotoTable(dac, groups), compiled);
  std::size_t lines = 0;
  for (const auto& g : groups) lines += g.size();
  // More than 50 lines keeps the comparisons below from passing on nearly empty tables.
  EXPECT_GT(lines, 50u);
  const LoadedGotos fromCompiled = loadGotos(folder);
  EXPECT_EQ(fromCompiled.status, cj::kStatusOk);
  // With the compiled file gone, the next load can only read the text, so the two loads set the
  // compiled path against the text path.
  ASSERT_TRUE(plat::removeFile(binPath));
  const LoadedGotos fromText = loadGotos(folder);
  EXPECT_EQ(fromText.status, cj::kStatusOk);
  expectSameTables(fromText, fromCompiled, "compiled");

  // The engine takes what the compiled form says: a target changed in it shows in the table.
  cj::CompiledGotoGroups changed = groups;
  // Uses group S, or VP1 if S has no lines; the same choice is repeated when the loaded table is
  // checked.
  auto& some = changed[cj::kGroupS].empty() ? changed[cj::kGroupVP1] : changed[cj::kGroupS];
  ASSERT_FALSE(some.empty());
  // Swaps the target so it always differs from before: "F" becomes "R1", anything else becomes
  // "F".
  some.front().target = some.front().target == "F" ? "R1" : "F";
  ASSERT_TRUE(plat::writeWholeFile(binPath, datagen::writeCompiledGotoTable(dac, changed)));
  const LoadedGotos fromChanged = loadGotos(folder);
  const int changedGroup = changed[cj::kGroupS].empty() ? cj::kGroupVP1 : cj::kGroupS;
  EXPECT_EQ(fromChanged.groups[changedGroup].front().target, some.front().target);

  // Not of this text, damaged, or more lines than a group holds: the text is read, with the same
  // tables and no fault.
  std::string edited = dac;
  // Flipping the low bit of one text byte makes the compiled form no longer of this text; a text
  // one byte shorter must be refused too.
  edited[edited.size() / 2] ^= 0x01;
  cj::GotoGroupLines<std::string_view> views;
  EXPECT_FALSE(cj::readCompiledGotoTable(edited, compiled, views));
  EXPECT_FALSE(cj::readCompiledGotoTable(dac.substr(0, dac.size() - 1), compiled, views));
  // The untouched pair is accepted, so the refusals above come from the edits alone.
  EXPECT_TRUE(cj::readCompiledGotoTable(dac, compiled, views));
  std::vector<std::pair<std::string, std::string>> beside;
  // Cuts: empty, 3 bytes, exactly the header, half, and one byte short.
  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, cj::kCompiledGotoHeaderSize, compiled.size() / 2,
                          compiled.size() - 1})
    beside.emplace_back("cut at " + std::to_string(cut), compiled.substr(0, cut));
  // Flips the 0x20 bit at offsets inside the header, just past it, and at the last byte.
  for (std::size_t at : {std::size_t{5}, std::size_t{20}, cj::kCompiledGotoHeaderSize + 1, compiled.size() - 1}) {
    std::string damaged = compiled;
    damaged[at] ^= 0x20;
    beside.emplace_back("byte " + std::to_string(at) + " flipped", damaged);
  }
  beside.emplace_back("a byte added", compiled + "x");
  cj::CompiledGotoGroups overfull = groups;
  // Pads NP2 with (1,*,F) lines up to its shape's goto count, which the reader must refuse as more
  // than the group holds.
  overfull[cj::kGroupNP2].resize(static_cast<std::size_t>(cj::kCjGrammarGroupShapes[cj::kGroupNP2].gotos),
                                 {"1", "*", "F"});
  beside.emplace_back("a group over its room", datagen::writeCompiledGotoTable(dac, overfull));
  cj::CompiledGotoGroups longState = groups;
  // A six-digit state, longer than the loader keeps for a state.
  longState[cj::kGroupNP2].push_back({"123456", "*", "F"});
  beside.emplace_back("a state longer than the loader keeps", datagen::writeCompiledGotoTable(dac, longState));
  // Each bad form must be refused by the reader on its own, and a folder load with it beside the
  // text must equal the text-only load, status and problem included.
  for (const auto& [what, bytes] : beside) {
    EXPECT_FALSE(cj::readCompiledGotoTable(dac, bytes, views)) << what;
    ASSERT_TRUE(plat::writeWholeFile(binPath, bytes));
    expectSameTables(fromText, loadGotos(folder), what);
  }
}

}  // namespace
