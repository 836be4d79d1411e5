// Writes the full card's readable sources: the sample folder with its word lists grown from open
// dictionaries, the hand pairs' reports and the provenance of every line a pass changed beside it.
//   datagen_fullcard --sample DIR --lists DIR --graded DIR --word-list FILE --ipadic FILE
//                    --unihan-variants FILE --unihan-other FILE --chinese-variants FILE
//                    --japanese-forms FILE --hanzi FILE --cap N [--edict FILE --cedict FILE] --out DIR
// --lists is data/full and --graded data/graded; --ipadic the IPA dictionary's CSV files joined, in
// UTF-8; --cap the number of most frequent list words looked at; --hanzi the generated reading table
// of the hanzi; --edict the Japanese-English dictionary in UTF-8 and --cedict CC-CEDICT's lines,
// both or neither: with both, the words the characters do not pair are paired through English, and
// the Chinese words take CC-CEDICT's readings.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/datagen/full_card_pipeline.h"

int main(int argc, char** argv) {
  return datagen::fullCardWriter(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
