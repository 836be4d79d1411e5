// Why a word of the full card translates as it does: its lines on the card, with the heading of the
// stage that wrote them, and every change a later pass made to them, with the pass and the source
// line (from provenance.tsv, which datagen_fullcard writes beside the card's sources).
//   full_card_why CARD-SOURCE WORD...
// CARD-SOURCE is the card's readable sources (fullcard/source); a Japanese word is found by its
// lexicon key, a verb or adjective by its stem too.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/common/tool_arguments.h"
#include "tools/common/tool_files.h"
#include "tools/datagen/full_card_pipeline.h"

int main(int argc, char** argv) {
  if (!tools::argumentsFit(argc, argv, 2, -1, "CARD-SOURCE WORD...")) return tools::kUsageExit;
  const std::string card = argv[1];
  const std::string beside = std::filesystem::path(card).parent_path().string();
  const std::string paths[] = {card + "/cj/words.txt", card + "/jc/lexicon.txt",
                               (beside.empty() ? std::string(".") : beside) + "/provenance.tsv"};
  std::string text[3];
  for (int i = 0; i < 3; ++i) {
    if (!tools::readFile(paths[i], text[i])) {
      std::fprintf(stderr, "full_card_why: cannot read %s\n", paths[i].c_str());
      return 1;
    }
  }
  for (int i = 2; i < argc; ++i) std::printf("%s%s", i > 2 ? "\n" : "", datagen::whyText(text[0], text[1], text[2], argv[i]).c_str());
  return 0;
}
