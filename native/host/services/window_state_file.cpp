/*
 * Converts the remembered window map to and from the text of the window state file.
 * window_state_json writes all ten fields of every entry under its label, in a fixed order.
 * parse_window_state reads each entry back through read_window, read_integer and read_bool, which
 * refuse any field that is missing, has the wrong type or is out of range. A single bad entry
 * makes the whole parse fail; it does not drop just that window.
 */
#include "host/services/window_state_file.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace host {

namespace {

using nlohmann::ordered_json;

// Unsigned and signed JSON numbers are checked in separate branches, because nlohmann::json stores
// them as different kinds.
template <class T>
bool read_integer(const nlohmann::json& object, const char* key, T& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return false;
  if (it->is_number_unsigned()) {
    const auto v = it->get<uint64_t>();
    // For a uint32_t width, 4294967296 exceeds the maximum and the field is refused.
    if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(v);
    return true;
  }
  const auto v = it->get<int64_t>();
  // For an unsigned T the minimum is 0, so -1 fails here.
  if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
      v > static_cast<int64_t>(std::numeric_limits<T>::max()))
    return false;
  out = static_cast<T>(v);
  return true;
}

bool read_bool(const nlohmann::json& object, const char* key, bool& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

std::optional<RememberedWindow> read_window(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  RememberedWindow w;
  // The chain stops at the first field that fails. w may then be partly filled, but nullopt is
  // returned, so that partial value is never seen.
  if (read_integer(value, "width", w.width) && read_integer(value, "height", w.height) &&
      read_integer(value, "x", w.x) && read_integer(value, "y", w.y) &&
      read_integer(value, "prev_x", w.prev_x) && read_integer(value, "prev_y", w.prev_y) &&
      read_bool(value, "maximized", w.maximized) && read_bool(value, "visible", w.visible) &&
      read_bool(value, "decorated", w.decorated) && read_bool(value, "fullscreen", w.fullscreen))
    return w;
  return std::nullopt;
}

}  // namespace

std::string window_state_json(const WindowStateMap& windows) {
  ordered_json root = ordered_json::object();
  for (const auto& [label, w] : windows) {
    ordered_json entry = ordered_json::object();
    entry["width"] = w.width;
    entry["height"] = w.height;
    entry["x"] = w.x;
    entry["y"] = w.y;
    entry["prev_x"] = w.prev_x;
    entry["prev_y"] = w.prev_y;
    entry["maximized"] = w.maximized;
    entry["visible"] = w.visible;
    entry["decorated"] = w.decorated;
    entry["fullscreen"] = w.fullscreen;
    root[label] = std::move(entry);
  }
  // The output is indented by two spaces, and invalid UTF-8 in a label is replaced instead of
  // throwing.
  return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<WindowStateMap> parse_window_state(std::string_view text) {
  // Exceptions are off, so malformed text gives a discarded value and then nullopt instead of
  // throwing.
  const auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  WindowStateMap windows;
  for (const auto& [label, value] : root.items()) {
    auto w = read_window(value);
    if (!w) return std::nullopt;
    windows.emplace(label, *w);
  }
  return windows;
}

}  // namespace host
