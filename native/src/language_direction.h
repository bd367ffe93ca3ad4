#pragma once
// The app's language is one for all its windows. The hub page owns it and broadcasts its whole
// state, the language among it, after every change (every second while a focus session runs).
// What the toolkit draws for the pages, a drop-down list's items, reads in that language's
// direction, whatever the language of the items' own texts. Any page may emit an event of the
// hub's name: only the hub's own window is believed.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/api/text_direction.h"

namespace shell {

inline constexpr std::string_view kHubLabel = "hub";
inline constexpr std::string_view kHubStateEvent = "hub:state";

// The direction of the language a state from the hub names; none for any other event or sender,
// and for a state that names no language this app has (the direction then stays as it is).
std::optional<host::TextDirection> announced_direction(std::string_view sender,
                                                       std::string_view event,
                                                       const nlohmann::json& payload);

}  // namespace shell
