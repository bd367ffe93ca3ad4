// Which way a page's drop-down list reads, from the directions of its items.
#include "host/services/option_list_direction.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::services::option_list_direction;
using host::services::OptionItem;
using host::services::WritingDirection;

constexpr auto N = WritingDirection::neutral;
constexpr auto L = WritingDirection::left_to_right;
constexpr auto R = WritingDirection::right_to_left;

// items pairs each item's direction with whether it is the selected one; list is the expected
// direction of the whole list.
struct Case {
  const char* what;
  std::vector<OptionItem> items;
  WritingDirection list;
};

// Neutral items are not counted, and the direction with more items wins: N, N, L, selected R, R
// gives R by two to one. On a tie the selected item decides; if it is neutral or nothing is
// selected, the first item with a direction decides. With no directional item at all the list is
// neutral.
TEST(OptionListDirection, TheListReadsAsMostItemsAndATieAsTheSelectedOne) {
  const Case cases[] = {
      {"Hebrew texts", {{R, true}, {R, false}, {R, false}}, R},
      {"English texts", {{L, false}, {L, true}}, L},
      {"most items win over the selected one", {{L, true}, {R, false}, {R, false}}, R},
      {"items without letters do not count",
       {{N, false}, {N, false}, {L, false}, {R, true}, {R, false}},
       R},
      // The languages' own names: one of each, so the language in use decides.
      {"names of languages, Hebrew chosen", {{R, true}, {L, false}}, R},
      {"names of languages, English chosen", {{R, false}, {L, true}}, L},
      {"a tie with a chosen item without letters: the first with a direction",
       {{N, true}, {L, false}, {R, false}},
       L},
      {"a tie and nothing chosen", {{R, false}, {L, false}}, R},
      {"no letters anywhere", {{N, true}, {N, false}}, N},
      {"no items", {}, N},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(option_list_direction(c.items), c.list);
  }
}

}  // namespace
