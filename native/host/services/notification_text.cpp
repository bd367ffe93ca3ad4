/*
 * Decides from the server's listed capabilities whether the body is escaped as markup, and builds
 * the summary and body to send; the summary always goes unescaped.
 */
#include "host/services/notification_text.h"

#include <algorithm>

#include "host/services/markup_text.h"

namespace host::services {

bool reads_body_markup(std::span<const std::string> capabilities) {
  return std::find(capabilities.begin(), capabilities.end(), kBodyMarkupCapability) !=
         capabilities.end();
}

NotificationText notification_text(std::string_view title, std::string_view body,
                                   bool server_reads_markup) {
  return {std::string(title), server_reads_markup ? escape_markup(body) : std::string(body)};
}

}  // namespace host::services
