// The direction of an item's text, as the drop-down list's rule reads it.
#include "host/platform/option_menu_direction.h"

#include <gtest/gtest.h>

namespace {

using host::platform::text_direction;
using host::services::WritingDirection;

struct Case {
  const char* text;
  WritingDirection direction;
};

TEST(OptionMenuDirection, ATextReadsAsItsFirstLetterOfAStrongDirection) {
  const Case cases[] = {
      {"English", WritingDirection::left_to_right},
      {"עברית", WritingDirection::right_to_left},
      {"العربية", WritingDirection::right_to_left},
      {"Ελληνικά", WritingDirection::left_to_right},
      {"日本語", WritingDirection::left_to_right},
      // Digits, punctuation and symbols before the first letter do not decide.
      {"25 דק׳", WritingDirection::right_to_left},
      {"🔔 (3) Call mom", WritingDirection::left_to_right},
      {"קודם: Call mom", WritingDirection::right_to_left},
      {"Call mom: קודם", WritingDirection::left_to_right},
      // A mark says what its text cannot.
      {"\u200F12:00", WritingDirection::right_to_left},
      {"12:00", WritingDirection::neutral},
      {"— 🔔 —", WritingDirection::neutral},
      {"", WritingDirection::neutral},
      {nullptr, WritingDirection::neutral},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_EQ(text_direction(c.text), c.direction);
  }
}

}  // namespace
