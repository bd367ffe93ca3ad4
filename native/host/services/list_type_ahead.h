#pragma once
// Typing in an open drop-down list moves to an item, as in the engine's own list: letters typed
// in quick succession spell the start of an item's text, searched from the item shown as chosen;
// the same letter typed again moves on to the next item starting with it. Texts and keys arrive
// case-folded, so the rule compares bytes of UTF-8.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::services {

// Longer than this between two keys and the next key starts a new search.
inline constexpr int64_t kTypeAheadPauseMs = 1000;

struct TypeAheadItem {
  std::string folded_text;
  bool choosable = true;  // neither a group's heading nor a disabled item
};

// What was typed so far in one open list.
struct TypeAhead {
  std::string typed;
  std::optional<int64_t> last_key_ms;
};

// Adds one typed character (`key`, case-folded) at `now_ms` and answers the item to move to,
// searched after `current` (or from the top with none); nothing when no item matches.
std::optional<size_t> type_ahead(TypeAhead& state, std::string_view key, int64_t now_ms,
                                 const std::vector<TypeAheadItem>& items,
                                 std::optional<size_t> current);

}  // namespace host::services
