#pragma once
// Other processes for the tests: the test program again in a helper role, started with quoted
// arguments in a chosen folder (its standard error into a file, if asked), and waited for with a
// limit.

#include <windows.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/windows/command_line.h"
#include "host/windows/wide_text.h"

namespace test {

// The test program itself, which the tests start again in one of its helper roles.
inline std::wstring own_path() {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
  return self;
}

// A new empty folder under the temporary folder.
inline std::wstring fresh_folder(const std::wstring& name) {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  std::wstring folder = std::wstring(base) + name;
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

// The whole file, empty when it cannot be read.
inline std::string file_text(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Child {
 public:
  // `arguments` start with the name the program is called by.
  Child(const std::wstring& program, const std::vector<std::string>& arguments,
        const std::wstring& folder = L"", const std::wstring& error_file = L"") {
    std::wstring line = host::platform::to_wide(host::platform::command_line(arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    HANDLE errors = INVALID_HANDLE_VALUE;
    if (!error_file.empty()) {
      SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
      errors = CreateFileW(error_file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
      startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
      startup.hStdError = errors;
    }
    PROCESS_INFORMATION started{};
    if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr,
                       errors != INVALID_HANDLE_VALUE, 0, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
      CloseHandle(started.hThread);
      process_ = started.hProcess;
    }
    if (errors != INVALID_HANDLE_VALUE) CloseHandle(errors);
  }
  ~Child() {
    if (process_) {
      TerminateProcess(process_, 99);
      CloseHandle(process_);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return process_ != nullptr; }
  HANDLE handle() const { return process_; }

  // The exit code, or nothing when it is still running after `ms`.
  std::optional<DWORD> wait(DWORD ms) {
    if (!process_ || WaitForSingleObject(process_, ms) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    CloseHandle(process_);
    process_ = nullptr;
    return code;
  }

 private:
  HANDLE process_ = nullptr;
};

}  // namespace test
