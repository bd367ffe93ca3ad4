/*
 * Opens a URI with GIO's default handler, turning a failure into an error Status and using fixed
 * text when GIO gives no message.
 */
#include "host/platform/url_launcher.h"

#include <gio/gio.h>

namespace host::platform {

Status launch_default_for_uri(const std::string& uri) {
  GError* failure = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &failure)) return ok();
  std::string text = failure && failure->message ? failure->message : "the URL could not be opened";
  if (failure) g_error_free(failure);
  return error(std::move(text));
}

}  // namespace host::platform
