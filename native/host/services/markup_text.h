#pragma once
// Notification daemons read the summary and body as markup; text from the server must reach the
// user as written, so it is escaped the way GLib's g_markup_escape_text does.

#include <string>
#include <string_view>

namespace host::services {

std::string escape_markup(std::string_view text);

}  // namespace host::services
