#pragma once
// The texts of a notification as the notification server is sent them. By the freedesktop
// notification standard the summary is plain text, so it goes as written (a server would show an
// escaped "&amp;" as typed). Only a server that lists "body-markup" among its capabilities reads
// the body as markup; for it alone the body is escaped, so that server text reaches the user as
// written there too.

#include <span>
#include <string>
#include <string_view>

namespace host::services {

inline constexpr std::string_view kBodyMarkupCapability = "body-markup";

bool reads_body_markup(std::span<const std::string> capabilities);

struct NotificationText {
  std::string summary;
  std::string body;
  bool operator==(const NotificationText&) const = default;
};

NotificationText notification_text(std::string_view title, std::string_view body,
                                   bool server_reads_markup);

}  // namespace host::services
