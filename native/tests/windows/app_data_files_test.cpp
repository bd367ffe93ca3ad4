/*
 * Tests the Windows file helpers against the real profile folders. It checks where the app data
 * folders resolve, that files are replaced and read back byte for byte, and how the window
 * position memory and the cookie file use those folders. Each test works in a folder named from
 * the test and the process id, so runs and tests do not share files.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "fake_app.h"
#include "host/services/window_state_file.h"
#include "host/windows/app_data_files.h"
#include "host/windows/cookie_storage.h"
#include "host/windows/wide_text.h"
#include "host/windows/window_state_storage.h"

namespace {

using host::platform::app_data_folder;
using host::platform::AppDataFolder;
using host::platform::read_file;
using host::platform::replace_file;
using host::platform::to_wide;

// The returned length bounds the string, so an unset variable gives an empty string.
std::wstring environment(const wchar_t* name) {
  wchar_t value[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
  return std::wstring(value, length);
}

// A folder name of its own for each test, so runs do not see each other's files.
std::string test_identifier() {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  // Adding the process id keeps two runs of the same test apart.
  return std::string("velmora-test.") + test->name() + "." + std::to_string(GetCurrentProcessId());
}

TEST(AppDataFolders, AreTheKnownFoldersJoinedWithTheIdentifier) {
  auto roaming = app_data_folder(AppDataFolder::Roaming, "app.velmora.desktop");
  auto local = app_data_folder(AppDataFolder::Local, "app.velmora.desktop");
  ASSERT_TRUE(roaming.ok() && local.ok());
  // Each folder is the known folder from the environment, a backslash and the identifier, with no
  // trailing separator.
  EXPECT_EQ(*roaming, environment(L"APPDATA") + L"\\app.velmora.desktop");
  EXPECT_EQ(*local, environment(L"LOCALAPPDATA") + L"\\app.velmora.desktop");
}

TEST(AppDataFiles, ReplacingCreatesTheFoldersAndReadingGivesTheBytesBack) {
  const std::wstring folder = *app_data_folder(AppDataFolder::Local, test_identifier());
  const std::wstring file = folder + L"\\inner\\state.json";
  // The inner folder does not exist yet, so reading gives an empty optional rather than an error.
  EXPECT_EQ(read_file(file), std::nullopt);

  // The length is given as 15 so that the embedded zero byte and the trailing CR LF count as
  // content. A read that stopped at the zero or changed line ends would fail the comparison.
  const std::string bytes("{\"a\": \"\xD7\xA9\"}\0\r\n", 15);
  ASSERT_TRUE(replace_file(file, bytes).ok());
  EXPECT_EQ(read_file(file), bytes);
  // Replacing with shorter content must leave nothing of the longer content behind.
  ASSERT_TRUE(replace_file(file, "{}").ok());
  EXPECT_EQ(read_file(file), "{}");
  // Nothing is left beside the file.
  EXPECT_EQ(GetFileAttributesW((file + L".new").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(AppDataFiles, AFileWhereTheFolderShouldBeIsAnError) {
  const std::wstring blocker = *app_data_folder(AppDataFolder::Local, test_identifier());
  // Makes a file named x, so the next path has to pass through a file where a folder belongs.
  ASSERT_TRUE(replace_file(blocker + L"\\x", "").ok());
  const std::wstring under_a_file = blocker + L"\\x\\state.json";
  auto written = replace_file(under_a_file, "{}");
  ASSERT_FALSE(written.ok());
  // The error text names the failing path, which contains the test identifier's prefix.
  EXPECT_NE(written.error().find("velmora-test."), std::string::npos) << written.error();
}

TEST(WindowPositionMemory, KeepsItsFileInRoamingAppData) {
  fake::App app;
  app.app_identity.identifier = test_identifier();
  app.monitors = {fake::monitor(0, 0, 1920, 1080)};
  // The memory keeps a dot-named file in the roaming folder, and it is written here before setup
  // so that setup reads it.
  const std::wstring file = *app_data_folder(AppDataFolder::Roaming, app.app_identity.identifier) +
                            L"\\.window-state.json";
  host::RememberedWindow remembered;
  remembered.x = 37;
  remembered.y = 41;
  ASSERT_TRUE(replace_file(file, host::window_state_json({{"main", remembered}})).ok());

  auto memory = host::platform::make_window_position_memory();
  ASSERT_TRUE(memory->setup(app).ok());
  auto& main = app.add_window("main", {900, 640});
  memory->on_window_ready(app, main);
  EXPECT_EQ(main.position, (host::PhysicalPosition{37, 41}));

  main.position = host::PhysicalPosition{100, 120};
  // A Moved event records 100, 120, and on_exit writes it to the same file.
  memory->on_window_event(app, main, host::WindowEvent{host::WindowEventKind::Moved});
  memory->on_exit(app);
  auto saved = host::parse_window_state(read_file(file).value_or(""));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->at("main").x, 100);
  EXPECT_EQ(saved->at("main").y, 120);
}

TEST(CookieFile, IsCreatedEmptyInLocalAppDataAndKeepsTheCookies) {
  const std::string identifier = test_identifier();
  auto path = host::platform::open_cookie_file(identifier);
  ASSERT_TRUE(path.ok()) << path.error();
  // The cookie file lives in the local folder, unlike the window file in roaming, and it starts
  // empty.
  EXPECT_EQ(*path, environment(L"LOCALAPPDATA") + L"\\" + to_wide(identifier) + L"\\.cookies");
  EXPECT_EQ(read_file(*path), "");

  // now is a fixed count of seconds, and the cookie expires 3600 seconds later, so loading at the
  // same now keeps it.
  const int64_t now = 1'700'000'000;
  const std::vector<host::services::StoredCookie> cookies = {
      {"sid=abc; Path=/; Max-Age=3600", "example.org", "/", now + 3600}};
  ASSERT_TRUE(host::platform::save_cookies(*path, cookies, now).ok());
  EXPECT_EQ(host::platform::load_cookies(*path, now), cookies);
  // Opening again keeps what the file holds.
  ASSERT_TRUE(host::platform::open_cookie_file(identifier).ok());
  EXPECT_EQ(host::platform::load_cookies(*path, now), cookies);
}

TEST(CookieFile, AFolderThatCannotBeMadeIsAnError) {
  const std::string identifier = test_identifier();
  const std::wstring folder = *app_data_folder(AppDataFolder::Local, identifier);
  // A file takes the folder's name.
  ASSERT_TRUE(replace_file(folder, "").ok());
  auto path = host::platform::open_cookie_file(identifier);
  // Opening must report that the folder could not be made, rather than return a path.
  ASSERT_FALSE(path.ok());
  EXPECT_FALSE(path.error().empty());
}

}  // namespace
