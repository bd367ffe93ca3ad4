/*
 * Starts programs without waiting for them, and opens a URL by starting the system folder's
 * rundll32 with url.dll's FileProtocolHandler and the URL as arguments.
 */
#include "host/windows/url_launcher.h"

#include <windows.h>

#include "host/windows/command_line.h"
#include "host/windows/wide_text.h"

namespace host::platform {

namespace {

// Named by its full path: a bare "rundll32" is looked up in the program's own folder and the
// current folder before the system's.
Result<std::string> system_program(const wchar_t* file) {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // A length of MAX_PATH or more means the buffer was too small; that case is reported as an error
  // too.
  if (length == 0 || length >= MAX_PATH) return error(system_error_text(GetLastError()));
  return to_utf8_lossy(std::wstring(folder, length) + L"\\" + file);
}

}  // namespace

Status start_detached(const std::string& program, const std::vector<std::string>& arguments) {
  const std::wstring application = to_wide(program);
  // CreateProcessW may write into its command line, so the line is kept in a modifiable string.
  std::wstring line = to_wide(command_line(arguments));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started))
    return error(system_error_text(GetLastError()));
  // Both handles are closed at once; the process keeps running, and nothing here waits for it.
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return ok();
}

Status launch_default_for_uri(const std::string& uri) {
  auto rundll32 = system_program(L"rundll32.exe");
  if (!rundll32) return Error{rundll32.error()};
  return start_detached(*rundll32, {"rundll32", "url.dll,FileProtocolHandler", uri});
}

}  // namespace host::platform
