/*
 * Counts items of each strong direction and returns the larger count; neutral items do not count,
 * and ties fall through to the selected item, then the first directional item, then neutral.
 */
#include "host/services/option_list_direction.h"

namespace host::services {

WritingDirection option_list_direction(std::span<const OptionItem> items) {
  int left_to_right = 0, right_to_left = 0;
  for (const OptionItem& item : items) {
    if (item.direction == WritingDirection::left_to_right) ++left_to_right;
    if (item.direction == WritingDirection::right_to_left) ++right_to_left;
  }
  if (left_to_right != right_to_left)
    return left_to_right > right_to_left ? WritingDirection::left_to_right
                                         : WritingDirection::right_to_left;
  // Example: one English and one Hebrew item with the Hebrew one selected gives right_to_left;
  // with none selected, the first directional item decides.
  for (const OptionItem& item : items)
    if (item.selected && item.direction != WritingDirection::neutral) return item.direction;
  for (const OptionItem& item : items)
    if (item.direction != WritingDirection::neutral) return item.direction;
  return WritingDirection::neutral;
}

}  // namespace host::services
