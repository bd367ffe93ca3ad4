/*
 * Tests the registry-backed autostart service. A table checks the rule that turns a Run value's
 * type and an approval blob into on or off, and another test checks how the Run command is quoted.
 * A fixture drives the service's "enable", "disable" and "is_enabled" commands against the current
 * user's Run and approval keys, then reads the raw bytes back to compare them with what the rule
 * expects. Both values are cleared before and after each test, so no test sees another's entries.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "fake_app.h"
#include "host/windows/registry_autostart.h"
#include "host/windows/startup_approval.h"
#include "host/windows/wide_text.h"

namespace {

using host::platform::kApprovalKey;
using host::platform::kRunKey;

// Builds a byte string from small integers, one char per value, so tables can hold zero bytes and
// bytes above 0x7f; for example {2, 0} gives the two-byte string "\x02\x00".
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// One table row: the Run value's registry type (nullopt when there is no Run value), the approval
// bytes (nullopt when there is no approval) and the expected answer; name becomes the generated
// test's name.
struct EnabledCase {
  const char* name;
  std::optional<unsigned long> run_type;
  std::optional<std::string> approval;
  bool enabled;
};

class EnabledRule : public testing::TestWithParam<EnabledCase> {};

TEST_P(EnabledRule, ReadsTheRunValueAndTheApproval) {
  EXPECT_EQ(host::platform::autostart_enabled(GetParam().run_type, GetParam().approval),
            GetParam().enabled);
}

const std::string kApproved = bytes({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
const std::string kSwitchedOff = bytes({3, 0, 0, 0, 0x10, 0x7e, 0x2c, 0x51, 0x9a, 0x1c, 0xda, 1});

// Besides the two stored blobs, the rows show which approvals the rule ignores: shorter ones and
// empty ones read as on, as does no approval at all. A DWORD or binary Run value, or no Run value,
// reads as off whatever the approval holds.
INSTANTIATE_TEST_SUITE_P(
    Table, EnabledRule,
    testing::Values(
        EnabledCase{"TextNoApproval", REG_SZ, std::nullopt, true},
        EnabledCase{"ExpandText", REG_EXPAND_SZ, kApproved, true},
        EnabledCase{"MultiText", REG_MULTI_SZ, kApproved, true},
        EnabledCase{"NumberIsNotText", REG_DWORD, kApproved, false},
        EnabledCase{"BinaryIsNotText", REG_BINARY, std::nullopt, false},
        EnabledCase{"NoRunValue", std::nullopt, kApproved, false},
        EnabledCase{"SwitchedOffInSettings", REG_SZ, kSwitchedOff, false},
        EnabledCase{"ShortApprovalSaysNothing", REG_SZ, bytes({3, 1, 1, 1, 1, 1, 1}), true},
        EnabledCase{"EightBytesLastNonZero", REG_SZ, bytes({0, 0, 0, 0, 0, 0, 0, 1}), false},
        // Only the time stamp counts, not the first byte.
        EnabledCase{"DisabledFlagWithoutTimeStamp", REG_SZ,
                    bytes({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), true},
        EnabledCase{"EmptyApproval", REG_SZ, std::string(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The command is the executable path followed by exactly one space, and the path is wrapped in
// quotes only when it contains a space, so only the second case gains quotes.
TEST(RunEntryCommand, IsThePathAndOneSpaceQuotedOnlyWhenItHoldsSpace) {
  EXPECT_EQ(host::platform::run_entry_command("C:\\Apps\\velmora.exe"), "C:\\Apps\\velmora.exe ");
  EXPECT_EQ(host::platform::run_entry_command("C:\\Program Files\\Velmora\\velmora.exe"),
            "\"C:\\Program Files\\Velmora\\velmora.exe\" ");
}

// The service against the registry of the test's own Wine prefix, under a name of its own.
class RegistryAutostart : public testing::Test {
 protected:
  // kName must match package_name, because the tests read values back under kName. Leftover values
  // are removed before setup so an entry from an interrupted earlier run cannot decide the result.
  void SetUp() override {
    app.app_identity.package_name = "VelmoraTest";
    app.add_window("main", {900, 640});
    remove_values();
    ASSERT_TRUE(service->setup(app).ok());
  }
  void TearDown() override { remove_values(); }

  // Deletion errors are ignored, since a value that is not there is already the wanted state.
  void remove_values() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kName);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kApprovalKey, kName);
  }
  // Creates or opens the approval key so the service has somewhere to write its approval; this
  // helper never removes the key.
  static void create_approval_key() {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kApprovalKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // The key is Explorer's; only an empty one is removed.
  static bool remove_empty_approval_key() {
    // Returns true when the key is missing, or was empty and got deleted; it returns false when
    // the key holds any value or subkey.
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kApprovalKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
      return true;
    DWORD values = 0, keys = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return values == 0 && keys == 0 && RegDeleteKeyW(HKEY_CURRENT_USER, kApprovalKey) == 0;
  }
  // Makes two calls: the first only asks for the size, the second fills a buffer of that size, and
  // the buffer is then trimmed to what was written. For a REG_SZ value the bytes include the
  // terminating UTF-16 zero. The helper returns nullopt when the value is absent.
  static std::optional<std::string> value(const wchar_t* key, DWORD* type = nullptr) {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key, kName, RRF_RT_ANY, type, nullptr, &size) != 0)
      return std::nullopt;
    std::string data(size, '\0');
    RegGetValueW(HKEY_CURRENT_USER, key, kName, RRF_RT_ANY, type, data.data(), &size);
    data.resize(size);
    return data;
  }
  static void set_binary(const wchar_t* key, const std::string& data) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key, kName, REG_BINARY, data.data(),
                              static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
  }
  // Runs a command with an empty argument object and returns its reply. It relies on the service
  // replying before handle returns, because answer.value() throws std::bad_optional_access when no
  // reply was set.
  host::Result<nlohmann::json> call(std::string_view name) {
    std::optional<host::Result<nlohmann::json>> answer;
    const nlohmann::json args = nlohmann::json::object();
    host::CommandCall c{name, args, *app.window("main"), app,
                        [&](host::Result<nlohmann::json> r) { answer = std::move(r); }};
    EXPECT_TRUE(service->handle(c));
    return answer.value();
  }

  static constexpr const wchar_t* kName = L"VelmoraTest";
  fake::App app;
  std::unique_ptr<host::Service> service = host::platform::make_autostart_service();
};

// Builds the bytes RegGetValueW should return for this program's own Run value: the UTF-16 path,
// one space and the terminating zero. For a path of 20 units that is 22 units, or 44 bytes.
std::string own_command() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring command = std::wstring(path, length) + L" ";
  const auto* raw = reinterpret_cast<const char*>(command.c_str());
  return std::string(raw, (command.size() + 1) * sizeof(wchar_t));
}

// The approval key is created first so the service writes an approval, and "enable" must answer
// null.
TEST_F(RegistryAutostart, SwitchingOnWritesTheRunCommandAndTheApproval) {
  create_approval_key();
  auto on = call("enable");
  ASSERT_TRUE(on.ok()) << on.error();
  EXPECT_EQ(*on, nullptr);
  DWORD type = 0;
  EXPECT_EQ(value(kRunKey, &type), own_command());
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(value(kApprovalKey, &type), kApproved);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(*call("is_enabled"), true);
}

// Skips rather than delete an approval key that holds other values. With the key gone, enabling
// must still succeed without creating the key, and the missing approval reads as on.
TEST_F(RegistryAutostart, WithoutTheApprovalKeySwitchingOnStillSucceeds) {
  if (!remove_empty_approval_key()) GTEST_SKIP() << "the approval key holds other values";
  ASSERT_TRUE(call("enable").ok());
  EXPECT_TRUE(value(kRunKey));
  HKEY key;
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kApprovalKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(*call("is_enabled"), true);
}

// The second "disable", with no Run value left, must still answer null. The approval written by
// "enable" stays in place, so off here comes from the missing Run value alone.
TEST_F(RegistryAutostart, SwitchingOffTwiceSucceedsAndLeavesTheApproval) {
  create_approval_key();
  ASSERT_TRUE(call("enable").ok());
  EXPECT_EQ(*call("disable"), nullptr);
  EXPECT_EQ(*call("disable"), nullptr);
  EXPECT_FALSE(value(kRunKey));
  EXPECT_EQ(value(kApprovalKey), kApproved);
  EXPECT_EQ(*call("is_enabled"), false);
}

TEST_F(RegistryAutostart, SwitchedOffInTheSystemsSettingsReadsAsOff) {
  create_approval_key();
  ASSERT_TRUE(call("enable").ok());
  set_binary(kApprovalKey, kSwitchedOff);
  EXPECT_EQ(*call("is_enabled"), false);
}

// There is no "enable" here: writing a REG_DWORD under the Run key is enough for the state to read
// as off.
TEST_F(RegistryAutostart, ARunValueThatIsNotTextReadsAsOff) {
  const DWORD number = 1;
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kName, REG_DWORD, &number, sizeof number),
            ERROR_SUCCESS);
  EXPECT_EQ(*call("is_enabled"), false);
}

// handle returns false for a command the service does not own, so the empty reply callback is
// never needed.
TEST_F(RegistryAutostart, OtherCommandsAreNotItsOwn) {
  const nlohmann::json args = nlohmann::json::object();
  host::CommandCall c{"toggle", args, *app.window("main"), app, [](auto) {}};
  EXPECT_FALSE(service->handle(c));
}

}  // namespace
