/*
 * Turns the hub's state event into a text direction, checking the sender, the event name and that
 * the payload is an object before reading its locale. Only exact locale names match: "he" gives
 * right to left, "en" gives left to right, and "he-IL" gives nothing.
 */
#include "src/language_direction.h"

namespace shell {

std::optional<host::TextDirection> announced_direction(std::string_view sender,
                                                       std::string_view event,
                                                       const nlohmann::json& payload) {
  if (sender != kHubLabel || event != kHubStateEvent || !payload.is_object()) return std::nullopt;
  const auto locale = payload.find("locale");
  if (locale == payload.end() || !locale->is_string()) return std::nullopt;
  const auto& name = locale->get_ref<const std::string&>();
  if (name == "he") return host::TextDirection::right_to_left;
  if (name == "en") return host::TextDirection::left_to_right;
  return std::nullopt;
}

}  // namespace shell
