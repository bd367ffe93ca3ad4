/*
 * Turns start at login on and off for the current user by writing, removing and reading a Run
 * value and Explorer's approval value, both named after the package name. setup must run first: it
 * reads the executable's path once and builds the command and value name every command uses.
 * handle answers enable, disable and is_enabled and returns false for any other name. How the two
 * values are read is left to the rules in startup_approval.
 */
#include "host/windows/registry_autostart.h"

#include <windows.h>

#include <optional>

#include "host/services/autostart_entry.h"
#include "host/windows/startup_approval.h"
#include "host/windows/wide_text.h"

namespace host::platform {

namespace {

// Starts at MAX_PATH characters and doubles while the result fills the whole buffer, since a
// truncated path comes back with the buffer's full length. For example, a 300-character path fills
// the 260-character buffer, then fits in 520, and the string is cut to 300.
Result<std::string> executable_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      return error("cannot find the executable's path: " + system_error_text(GetLastError()));
    if (length < path.size()) {
      path.resize(length);
      return to_utf8_lossy(path);
    }
    path.resize(path.size() * 2);
  }
}

// Owns one open key under HKEY_CURRENT_USER and closes it on destruction; copying is deleted, so
// each key is closed once.
class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() {
    if (key_) RegCloseKey(key_);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  // ERROR_SUCCESS or the system's code.
  LONG open(const wchar_t* path, REGSAM access) {
    return RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, access, &key_);
  }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

Error registry_error(const char* what, LONG code) {
  return error(std::string(what) + ": " + system_error_text(static_cast<unsigned long>(code)));
}

class RegistryAutostart final : public Service {
 public:
  std::string_view name() const override { return kAutostartService; }

  Status setup(App& app) override {
    // Read once: the path must name the program that runs now.
    auto path = executable_path();
    if (!path) return Error{path.error()};
    command_ = to_wide(run_entry_command(*path));
    value_name_ = to_wide(app.identity().package_name);
    return ok();
  }

  bool handle(CommandCall& call) override {
    if (call.name == "enable")
      call.respond(enable());
    else if (call.name == "disable")
      call.respond(disable());
    else if (call.name == "is_enabled")
      call.respond(is_enabled());
    else
      return false;
    return true;
  }

 private:
  Result<nlohmann::json> enable() {
    RegistryKey run;
    if (LONG code = run.open(kRunKey, KEY_SET_VALUE); code != ERROR_SUCCESS)
      return registry_error("cannot open the Run key", code);
    // The size counts the terminating zero of REG_SZ data, in bytes: a 10-character command takes
    // 22 bytes.
    const DWORD bytes = static_cast<DWORD>((command_.size() + 1) * sizeof(wchar_t));
    if (LONG code = RegSetValueExW(run.get(), value_name_.c_str(), 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(command_.c_str()), bytes);
        code != ERROR_SUCCESS)
      return registry_error("cannot write the Run value", code);
    // Without Explorer's approval key there is nothing to approve.
    RegistryKey approval;
    // An approval key that cannot be opened is skipped. A failed write to an open approval key
    // fails enable after the Run value has already been written.
    if (approval.open(kApprovalKey, KEY_SET_VALUE) == ERROR_SUCCESS) {
      if (LONG code = RegSetValueExW(approval.get(), value_name_.c_str(), 0, REG_BINARY,
                                     kApprovedEntry.data(), kApprovedEntry.size());
          code != ERROR_SUCCESS)
        return registry_error("cannot write the approval value", code);
    }
    return nlohmann::json(nullptr);
  }

  Result<nlohmann::json> disable() {
    RegistryKey run;
    LONG code = run.open(kRunKey, KEY_SET_VALUE);
    // A missing Run key and a missing value both end as ERROR_FILE_NOT_FOUND, and both count as
    // already disabled.
    if (code == ERROR_SUCCESS) code = RegDeleteValueW(run.get(), value_name_.c_str());
    if (code != ERROR_SUCCESS && code != ERROR_FILE_NOT_FOUND)
      return registry_error("cannot remove the Run value", code);
    return nlohmann::json(nullptr);
  }

  Result<nlohmann::json> is_enabled() {
    std::optional<unsigned long> run_type;
    RegistryKey run;
    LONG code = run.open(kRunKey, KEY_QUERY_VALUE);
    if (code == ERROR_SUCCESS) {
      DWORD type = 0;
      // Only the value's type is asked for, with no data, because autostart_enabled needs the type
      // to tell a text value from any other.
      code = RegQueryValueExW(run.get(), value_name_.c_str(), nullptr, &type, nullptr, nullptr);
      if (code == ERROR_SUCCESS) run_type = type;
    }
    if (code != ERROR_SUCCESS && code != ERROR_FILE_NOT_FOUND)
      return registry_error("cannot read the Run value", code);
    // Without a Run value, the approval key is not read at all.
    if (!run_type) return nlohmann::json(false);

    auto approval = approval_value();
    if (!approval) return Error{approval.error()};
    return nlohmann::json(autostart_enabled(run_type, *approval));
  }

  // Nullopt when the key or the value is missing.
  Result<std::optional<std::string>> approval_value() {
    RegistryKey key;
    LONG code = key.open(kApprovalKey, KEY_QUERY_VALUE);
    if (code == ERROR_FILE_NOT_FOUND) return std::optional<std::string>();
    if (code != ERROR_SUCCESS) return registry_error("cannot open the approval key", code);
    for (;;) {
      DWORD size = 0;
      // The first query asks only for the size. The second reads into a buffer of that size and
      // sets size to the bytes actually written.
      code = RegQueryValueExW(key.get(), value_name_.c_str(), nullptr, nullptr, nullptr, &size);
      if (code == ERROR_FILE_NOT_FOUND) return std::optional<std::string>();
      if (code != ERROR_SUCCESS) return registry_error("cannot read the approval value", code);
      std::string bytes(size, '\0');
      code = RegQueryValueExW(key.get(), value_name_.c_str(), nullptr, nullptr,
                              reinterpret_cast<BYTE*>(bytes.data()), &size);
      // Changed between the two reads: ask again.
      if (code == ERROR_MORE_DATA) continue;
      if (code == ERROR_FILE_NOT_FOUND) return std::optional<std::string>();
      if (code != ERROR_SUCCESS) return registry_error("cannot read the approval value", code);
      bytes.resize(size);
      return std::optional<std::string>(std::move(bytes));
    }
  }

  std::wstring value_name_;
  std::wstring command_;
};

}  // namespace

std::unique_ptr<Service> make_autostart_service() { return std::make_unique<RegistryAutostart>(); }

}  // namespace host::platform
