// Verbs with a result or direction complement (吃完, 写错, 拿走, 关上) written as words of their own,
// so that the analyser reads them whole and the generator conjugates them as one Japanese verb
// (食べ終わった, 書き間違えなかった, 持って行く, 閉める).
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace datagen {

// The Japanese continuative (書き), te-form (書いて) and potential (書ける) of a verb by its dictionary
// form and conjugation code (TG000 consonant, TI000 vowel, SHT00 noun + する); empty when the form
// does not end as its code says.
std::string japaneseContinuative(std::string_view verb, std::string_view code);
std::string japaneseTeForm(std::string_view verb, std::string_view code);
std::string japanesePotential(std::string_view verb, std::string_view code);

// `words` (cj/words.txt lines) with a line for each compound of `table` that it lacks. Table lines:
//   complement<TAB>reading<TAB>kind<TAB>tail<TAB>tail class<TAB>verbs (space separated)
// kind: stem (continuative + tail: 食べ終わる), te (te-form + tail: 持って行く), potential (買える),
// alone (the verb's own Japanese: 关上 閉める); tail class G or I, the tail's conjugation.
//   =<TAB>compound<TAB>reading<TAB>Japanese<TAB>code
// gives one compound its Japanese by hand (考好 うまくできる). A compound's verb takes the first
// line and translation of `words` that names it; a verb it lacks, or a form that cannot be made,
// is skipped and counted in `skipped`. `added` counts the lines written.
// With `keep`, a compound that `words` holds already takes the table's line in place of its first
// line, unless `keep` says to keep it (hand-made lines); without it, lines already there hold.
std::string withResultCompounds(std::string_view words, std::string_view table, int& added, int& skipped,
                                const std::function<bool(const std::string&)>& keep = nullptr);

}  // namespace datagen
