// A verb whose Japanese depends on their object, through the console driver on both cards: 打 with a
// call, an umbrella, a ball game or typed characters, plain, with 了, with a count and after 给 + person.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/cjtranslate/tests/both_cards.h"

namespace {

class ObjectRendering : public cjtests::BothCardsTest {};

TEST_F(ObjectRendering, HitOnlyWhatIsHit) {
  ASSERT_TRUE(cardBuilt_);
  struct Object {
    std::string noun, japanese, plain, past;
  };
  const std::vector<Object> objects = {{"电话", "電話", "かける", "かけた"},
                                       {"伞", "傘", "差す", "差した"},
                                       {"雨伞", "傘", "差す", "差した"},
                                       {"篮球", "バスケットボール", "する", "した"},
                                       {"网球", "テニス", "する", "した"}};
  std::vector<std::string> lines, expected;
  for (const Object& o : objects) {
    // 打电话 is one word of its own: 電話する.
    lines.push_back("他打" + o.noun + "。");
    expected.push_back(o.noun == "电话" ? "彼は電話する。" : "彼は" + o.japanese + "を" + o.plain + "。");
    lines.push_back("他打了" + o.noun + "。");
    expected.push_back("彼は" + o.japanese + "を" + o.past + "。");
  }
  // A call counted, and made to someone.
  for (const auto& [chinese, japanese] : std::vector<std::pair<std::string, std::string>>{
           {"他打了一个电话。", "彼は電話をかけた。"},
           {"他给我打了一个电话。", "彼は私に電話をかけた。"},
           {"我给妈妈打了电话。", "私はお母さんに電話をかけた。"}}) {
    lines.push_back(chinese);
    expected.push_back(japanese);
  }
  // A person or a thing that is no listed object is still hit.
  lines.push_back("他打了我。");
  expected.push_back("彼は私を殴った。");
  lines.push_back("他打了孩子。");
  expected.push_back("彼は子供を殴った。");
  expectExactly(lines, expected);
}

}  // namespace
