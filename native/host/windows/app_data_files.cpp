/*
 * Windows file helpers for the application's data. They find the application's folder under a
 * known folder, create folders and read a whole file. They replace a file by writing a temporary
 * file and moving it over. FileHandle closes the handle it owns when it goes out of scope, so
 * every early return releases the file. Each error carries the path and the system's text for the
 * error code.
 */
#include "host/windows/app_data_files.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "host/windows/wide_text.h"

namespace host::platform {

namespace {

std::string failure(std::string_view what, const std::wstring& path, DWORD code) {
  return std::string(what) + " " + to_utf8_lossy(path) + ": " + system_error_text(code);
}

// Gives an empty string when the path has no slash or backslash; for C:\a\b.txt it gives C:\a.
std::wstring parent_of(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes early and marks the handle invalid, so the destructor does not close it a second time.
  void close() {
    if (valid()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

}  // namespace

Result<std::wstring> app_data_folder(AppDataFolder folder, std::string_view identifier) {
  const KNOWNFOLDERID& id =
      folder == AppDataFolder::Roaming ? FOLDERID_RoamingAppData : FOLDERID_LocalAppData;
  // The shell allocates the returned string. It is freed with CoTaskMemFree whether or not the
  // call succeeded, and freeing null does nothing.
  PWSTR known = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &known);
  std::wstring path = SUCCEEDED(result) && known ? known : L"";
  CoTaskMemFree(known);
  if (path.empty())
    return error("the application-data folder is unknown: " +
                 system_error_text(static_cast<unsigned long>(result)));
  return path + L"\\" + to_wide(identifier);
}

Status create_folder(const std::wstring& folder) {
  const int result = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  // SHCreateDirectoryExW fails on a folder that already exists, so the attributes are checked and
  // an existing directory is accepted.
  if (result == ERROR_SUCCESS) return ok();
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return ok();
  return error(failure("cannot create", folder, static_cast<DWORD>(result)));
}

std::optional<std::string> read_file(const std::wstring& path) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return std::nullopt;
  LARGE_INTEGER size{};
  // Files larger than INT32_MAX bytes are refused, which also keeps each read length within a
  // DWORD.
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > INT32_MAX) return std::nullopt;
  std::string contents(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < contents.size()) {
    DWORD read = 0;
    if (!ReadFile(file.get(), contents.data() + done, static_cast<DWORD>(contents.size() - done),
                  &read, nullptr))
      return std::nullopt;
    // A zero-byte read means the file ended early, for example because it shrank after its size
    // was taken; the string is then cut to what was read.
    if (read == 0) break;
    done += read;
  }
  contents.resize(done);
  return contents;
}

Status replace_file(const std::wstring& path, const std::string& contents) {
  if (auto made = create_folder(parent_of(path)); !made) return made;
  // The temporary file sits in the same folder as the target, so the move below stays on one
  // volume.
  const std::wstring temporary = path + L".new";
  FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return error(failure("cannot write", temporary, GetLastError()));
  DWORD written = 0;
  const bool complete = WriteFile(file.get(), contents.data(), static_cast<DWORD>(contents.size()),
                                  &written, nullptr) &&
                        written == contents.size() && FlushFileBuffers(file.get());
  // The error code is taken before close, because CloseHandle could overwrite it.
  const DWORD code = GetLastError();
  file.close();
  if (!complete) {
    // The partial temporary file is deleted so that it is not left beside the file.
    DeleteFileW(temporary.c_str());
    return error(failure("cannot write", temporary, code));
  }
  if (!MoveFileExW(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD moved = GetLastError();
    DeleteFileW(temporary.c_str());
    return error(failure("cannot replace", path, moved));
  }
  return ok();
}

}  // namespace host::platform
