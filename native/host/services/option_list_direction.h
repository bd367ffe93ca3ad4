#pragma once
// The writing direction a page's drop-down list opens in. The engine shows a <select>'s items in a
// list of its own that takes the toolkit's direction, never the page's, and tells the host nothing
// of the page's direction; the items' own texts are what the host sees. A list reads in the
// direction most of its items are written in, so a Hebrew page's lists open right to left and an
// English page's left to right, and a language switch turns them with their texts.

#include <span>

namespace host::services {

// A text's direction by its first letter of a strong direction; neutral when it has none (digits,
// punctuation and symbols alone).
enum class WritingDirection { neutral, left_to_right, right_to_left };

struct OptionItem {
  WritingDirection direction;
  bool selected;
};

// The direction most items are written in. A tie goes to the selected item, or else to the first
// item with a direction: a list of its languages' own names ("English", "עברית") reads as the
// language in use. Neutral when no item has a direction: the toolkit's own then stands.
WritingDirection option_list_direction(std::span<const OptionItem> items);

}  // namespace host::services
