// Typing in an open drop-down list: which item each key moves to.
#include "host/services/list_type_ahead.h"

#include <gtest/gtest.h>

namespace {

using host::services::TypeAhead;
using host::services::TypeAheadItem;

// As the toolkit hands them over: folded to lower case.
const std::vector<TypeAheadItem> kItems = {
    {"alpha one", true},    // 0
    {"group", false},       // 1: a group's heading
    {"beta two", true},     // 2
    {"gamma off", false},   // 3: disabled
    {"gamma three", true},  // 4
    {"golf five", true},    // 5
    {"  delta", true},      // 6
    {"משהו חדש", true},     // 7
};

// A typed text and the clock reading, in milliseconds, when it was typed.
struct Key {
  const char* text;
  int64_t at_ms;
};

struct Case {
  const char* what;
  // The item shown before the first key; nullopt means none is shown.
  std::optional<size_t> current;
  std::vector<Key> keys;
  // The item shown after each key; the list stays where it was when a key finds nothing.
  std::vector<std::optional<size_t>> shown;
};

TEST(ListTypeAhead, KeysMoveToTheItemTheirTextStartsWith) {
  // Traced from item 0: g finds 4, and g again moves to 5. A third g passes 6, 7, 0, the heading
  // at 1 and the disabled item at 3 to land on 4. In another case b at 1000 ms extends g to gb,
  // which no item starts with, so 4 stays; b at 1001 ms starts anew and finds 2.
  const Case cases[] = {
      {"a letter finds the next item starting with it", 4, {{"g", 0}}, {5}},
      {"past the last it goes round, over disabled items", 5, {{"g", 0}}, {4}},
      {"the same letter again moves on", 0, {{"g", 0}, {"g", 200}, {"g", 400}}, {4, 5, 4}},
      {"letters in quick succession spell a word", 0, {{"g", 0}, {"o", 300}}, {4, 5}},
      {"a word the current item starts with keeps it", 0, {{"g", 0}, {"a", 300}}, {4, 4}},
      {"after a pause a letter starts anew", 0, {{"g", 0}, {"b", 1001}}, {4, 2}},
      {"a letter within the pause goes on with the word", 0, {{"g", 0}, {"b", 1000}}, {4, 4}},
      {"a heading is never chosen", 0, {{"g", 0}, {"r", 100}}, {4, 4}},
      {"no item starts with it: the list stays", 2, {{"z", 0}}, {2}},
      {"spaces before a text do not count", 0, {{"d", 0}}, {6}},
      {"with nothing chosen the search starts at the top", std::nullopt, {{"a", 0}}, {0}},
      {"letters of any script", 0, {{"מ", 0}, {"ש", 100}}, {7, 7}},
      {"a key that cannot be a letter changes nothing", 2, {{"", 0}}, {2}},
      {"a clock that went back starts anew", 0, {{"g", 5000}, {"b", 4000}}, {4, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh state for each case, so a word typed in one case cannot carry into the next.
    TypeAhead state;
    std::optional<size_t> current = c.current;
    std::vector<std::optional<size_t>> shown;
    for (const auto& key : c.keys) {
      // Only a found item moves the list; when nothing is found, current stays as it was.
      if (auto target = host::services::type_ahead(state, key.text, key.at_ms, kItems, current))
        current = target;
      shown.push_back(current);
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(ListTypeAhead, AnEmptyListFindsNothing) {
  TypeAhead state;
  EXPECT_EQ(host::services::type_ahead(state, "a", 0, {}, std::nullopt), std::nullopt);
}

}  // namespace
