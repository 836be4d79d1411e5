// Consonant (五段) verbs: the kana of each row's five vowels and its te- and ta-forms, by the
// lexicon's conjugation type; the one table the card writer conjugates such verbs by.
#pragma once
#include <string_view>

namespace datagen {

struct GodanRow {
  int type;         // the lexicon's conjugation type
  const char* cls;  // its class name (五段か ...)
  const char* a;
  const char* i;
  const char* u;
  const char* e;
  const char* o;
  const char* te;
  const char* ta;
};

inline constexpr GodanRow kGodan[] = {
    {2, "五段か", "か", "き", "く", "け", "こ", "いて", "いた"},
    {3, "五段か促音便", "か", "き", "く", "け", "こ", "って", "った"},
    {4, "五段が", "が", "ぎ", "ぐ", "げ", "ご", "いで", "いだ"},
    {5, "五段さ", "さ", "し", "す", "せ", "そ", "して", "した"},
    {6, "五段た", "た", "ち", "つ", "て", "と", "って", "った"},
    {7, "五段な", "な", "に", "ぬ", "ね", "の", "んで", "んだ"},
    {8, "五段ば", "ば", "び", "ぶ", "べ", "ぼ", "んで", "んだ"},
    {9, "五段ま", "ま", "み", "む", "め", "も", "んで", "んだ"},
    {10, "五段ら", "ら", "り", "る", "れ", "ろ", "って", "った"},
    {12, "五段わ", "わ", "い", "う", "え", "お", "って", "った"},
};

// The row of a conjugation type, or null for a type of no consonant verb.
inline const GodanRow* godanRowOfType(int type) {
  for (const GodanRow& g : kGodan)
    if (g.type == type) return &g;
  return nullptr;
}

// The row of a verb in its dictionary form by its last kana (く as 五段か: 行く is the caller's), or null.
inline const GodanRow* godanRowOfVerb(std::string_view verb) {
  for (const GodanRow& g : kGodan) {
    const std::string_view u = g.u;
    if (verb.size() >= u.size() && verb.substr(verb.size() - u.size()) == u) return &g;
  }
  return nullptr;
}

}  // namespace datagen
