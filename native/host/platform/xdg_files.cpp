/*
 * Reads whole files and replaces them through GLib, with the user's config folder taken from
 * GLib's XDG lookup.
 */
#include "host/platform/xdg_files.h"

#include <glib.h>
#include <glib/gstdio.h>

namespace host::platform {

std::string user_config_folder() { return g_get_user_config_dir(); }

std::optional<std::string> read_file(const std::string& path) {
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return std::nullopt;
  std::string out(contents, length);
  g_free(contents);
  return out;
}

Status replace_file(const std::string& path, const std::string& contents) {
  gchar* folder = g_path_get_dirname(path.c_str());
  const int made = g_mkdir_with_parents(folder, 0700);
  // errno is saved at once because the string copy and g_free may change it before the message is
  // built.
  const int err = errno;
  std::string folder_text = folder;
  g_free(folder);
  if (made != 0) return error("cannot create " + folder_text + ": " + g_strerror(err));
  GError* failure = nullptr;
  // The file is written with mode 0600; GLib may report no error object, hence the fallback
  // message.
  if (!g_file_set_contents_full(path.c_str(), contents.data(), static_cast<gssize>(contents.size()),
                                static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                                                   G_FILE_SET_CONTENTS_DURABLE),
                                0600, &failure)) {
    std::string message = failure ? failure->message : "cannot write " + path;
    g_clear_error(&failure);
    return error(message);
  }
  return ok();
}

}  // namespace host::platform
