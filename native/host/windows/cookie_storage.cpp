/*
 * Places the cookie file in the application's local data folder and reads and writes it through
 * the whole-file helpers. The cookie text format comes from read_cookie_file and
 * write_cookie_file.
 */
#include "host/windows/cookie_storage.h"

#include <windows.h>

#include "host/windows/app_data_files.h"
#include "host/windows/wide_text.h"

namespace host::platform {

Result<std::wstring> open_cookie_file(const std::string& identifier) {
  auto folder = app_data_folder(AppDataFolder::Local, identifier);
  if (!folder) return folder;
  if (auto made = create_folder(*folder); !made) return Error{made.error()};
  const std::wstring path = *folder + L"\\" + to_wide(services::kCookieFileName);
  // OPEN_ALWAYS creates a missing file and leaves an existing one as it is. The handle is closed
  // at once, so this step only makes sure the file exists and can be opened.
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ | FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return error("cannot open the cookie file " + to_utf8_lossy(path) + ": " +
                 system_error_text(GetLastError()));
  CloseHandle(file);
  return path;
}

std::vector<services::StoredCookie> load_cookies(const std::wstring& path, int64_t now) {
  auto text = read_file(path);
  // A missing or unreadable file gives no cookies rather than an error.
  if (!text) return {};
  return services::read_cookie_file(*text, now);
}

Status save_cookies(const std::wstring& path, const std::vector<services::StoredCookie>& cookies,
                    int64_t now) {
  // Every save rewrites the whole file through replace_file, passing now on to the writer.
  return replace_file(path, services::write_cookie_file(cookies, now));
}

}  // namespace host::platform
