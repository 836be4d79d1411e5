// The paradigm table: every form of every conjugation class, each in a sentence with a subject,
// built from the verbs and adjectives of a card's Japanese lexicon, and the check of a
// translation of such a sentence (no kana, no 〓, the marks its form asks for).
#pragma once
#include <set>
#include <string>
#include <vector>

namespace datagen {

// Marks a form's Chinese must carry.
enum ParadigmMark : unsigned {
  kMarkNegation = 1,   // 不 / 没 / 别
  kMarkPast = 2,       // 了 / 过, or 没 of a negative past
  kMarkPotential = 4,  // 能 / 会 / 可以
  kMarkPassive = 8,    // 被 / 让 / 叫
  kMarkCausative = 16, // 让 / 叫 / 使
  kMarkWish = 32,      // 想 / 要
  kMarkJoin = 64,      // 又 / 而且 / 也: two adjectives of one subject joined
  kMarkVolitional = 128,   // 吧
  kMarkVoiceNegated = 256, // the negation before 被 / 让 / 叫 / 使, never after it
  kMarkAgent = 512,        // the agent or causee right after its 被 / 让 / 叫 / 给 / 使 (被老师, 让他)
  kMarkChanged = 1024,     // a change that holds: 了 and no 着
  kMarkMadeTo = 2048,      // the causative-passive: 被迫, or 被 + agent + 逼着
  kMarkState = 4096,       // an adjective's or a copula's past is a state then, no change: no 了, no 变
  kMarkExperience = 1u << 13,  // たことがある / ない: 过
  kMarkBeforehand = 1u << 14,  // ておく: 先 / 好
  kMarkTry = 1u << 15,         // てみる: 看 / 试
  kMarkMust = 1u << 16,        // なければならない, なきゃ: 必须 / 得 / 要, and no negation
  kMarkMustNot = 1u << 17,     // てはいけない / いけません: 不要 / 不能 / 别 / 不许 / 不可
  kMarkMay = 1u << 18,         // てもいい: 可以
  kMarkAdvice = 1u << 19,      // ほうがいい: 最好
  kMarkTooMuch = 1u << 20,     // すぎる: 太 / 过
  kMarkSeeming = 1u << 21,     // the continuative with そうだ: 好像 / 看来 / 快要 / 似乎
  kMarkHearsay = 1u << 22,     // a plain form with そうだ: 听说 / 据说
  kMarkEasy = 1u << 23,        // やすい: 容易 / 好
  kMarkHard = 1u << 24,        // にくい: 难 / 不好
  kMarkNoPast = 1u << 25,      // advice, a wish: no 了
  kMarkBeforeNoun = 1u << 26,  // a verb before its noun: 的, and no 想 or 个 (食べた人 吃的人)
};

struct ParadigmRow {
  std::string cls;       // the conjugation class (五段か, 一段, カ変, サ変, サ変名詞, 形容詞, 形容動詞, 判定詞)
  std::string word;      // the dictionary form
  std::string form;      // the form's name (neg, past, potential ...)
  std::string sentence;  // UTF-8, ending in 。
  unsigned marks = 0;
  std::string agent;     // kMarkAgent: the Chinese of the agent or causee (老师, 他)
  std::string holds;     // a word the Chinese must hold (来 of てくる, 去 of ていく), or ""
  bool noPassive = false;// no 被 (the potential of a てくる verb is no passive)
};

// Rows for up to perClass words of each class from the lexicon text (data/sample/jc/lexicon.txt
// lines), in the order the lexicon lists them; words whose key is in skip are passed over.
// Stems written in kana only are left out, but for verbs whose stem has two kana or more (ほめ of
// ほめる, だま of だます), drawn as a class of their own (their class name after 仮名).
std::vector<ParadigmRow> paradigmRows(const std::string& lexicon, int perClass, const std::set<std::string>& skip = {});

// The keys of a lexicon's entries (stems and whole words).
std::set<std::string> lexiconKeys(const std::string& lexicon);

// What is wrong with a translation of the row's sentence: "" when nothing, else the first fault
// ("kana", "〓", "no negation", "no past", ...).
std::string paradigmFault(const ParadigmRow& row, const std::string& chinese);

}  // namespace datagen
