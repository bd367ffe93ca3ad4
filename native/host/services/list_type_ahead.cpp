#include "host/services/list_type_ahead.h"

namespace host::services {

namespace {

// A text's start as typed: spaces before it do not count.
std::string_view typed_start(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

bool repeats(std::string_view typed, std::string_view key) {
  if (key.empty() || typed.size() % key.size() != 0) return false;
  for (size_t at = 0; at < typed.size(); at += key.size())
    if (typed.compare(at, key.size(), key) != 0) return false;
  return true;
}

// The first choosable item from `first` on, going round, whose text starts with `prefix`.
std::optional<size_t> first_match(const std::vector<TypeAheadItem>& items, size_t first,
                                  std::string_view prefix) {
  for (size_t step = 0; step < items.size(); ++step) {
    const size_t at = (first + step) % items.size();
    if (items[at].choosable &&
        typed_start(items[at].folded_text).substr(0, prefix.size()) == prefix)
      return at;
  }
  return std::nullopt;
}

}  // namespace

std::optional<size_t> type_ahead(TypeAhead& state, std::string_view key, int64_t now_ms,
                                 const std::vector<TypeAheadItem>& items,
                                 std::optional<size_t> current) {
  if (key.empty()) return std::nullopt;
  if (!state.last_key_ms || now_ms - *state.last_key_ms > kTypeAheadPauseMs ||
      now_ms < *state.last_key_ms)
    state.typed.clear();
  state.last_key_ms = now_ms;
  state.typed.append(key);
  if (items.empty()) return std::nullopt;
  const size_t here = current.value_or(items.size() - 1) % items.size();
  // One letter, or the same letter again: the next item starting with it, after the current.
  if (repeats(state.typed, key)) return first_match(items, here + 1, key);
  // A longer word: the current item still fits while it starts with all that was typed.
  return first_match(items, current.value_or(0) % items.size(), state.typed);
}

}  // namespace host::services
