#pragma once
// The HTTP client's cookie file ".cookies" in LocalAppData\<identifier>.
// Needs: shell32, ole32.

#include <cstdint>
#include <string>
#include <vector>

#include "host/api/result.h"
#include "host/services/cookie_file.h"

namespace host::platform {

// Creates the folder and its parents and the file (empty) when missing, and answers the file's
// path. An error when the folder cannot be found or created or the file cannot be opened: the
// HTTP client cannot start then.
Result<std::wstring> open_cookie_file(const std::string& identifier);

// The cookies of the file still valid at `now` (seconds since the epoch).
std::vector<services::StoredCookie> load_cookies(const std::wstring& path, int64_t now);

Status save_cookies(const std::wstring& path, const std::vector<services::StoredCookie>& cookies,
                    int64_t now);

}  // namespace host::platform
