/*
 * Exercises the command dispatcher, the capture hotkey and the second-launch handler against a
 * fake app and a fake desktop platform. The fixture gives a main window and a capture window on
 * one 1920x1080 monitor. Each call records whether the dispatcher took the name and the one answer
 * it sent. The fake store answers at once, so every answer is in place when call returns.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "fake_app.h"
#include "src/app_commands.h"
#include "src/capture_shortcut.h"
#include "src/second_instance.h"

namespace {

// An unhandled call has handled false and no result, and that is what leaves it for the host.
struct Answer {
  bool handled = false;
  std::optional<host::Result<nlohmann::json>> result;
};

// A store in memory; `failure` makes every operation fail with that text.
class MemoryStore : public host::SecretStore {
 public:
  // Each operation calls done before returning, so no answer is left pending in these tests.
  void write(const std::string& secret, Written done) override {
    // A failed set leaves stored as it was; StoreFailuresArePassedOnUnchanged checks this.
    if (failure) return done(host::error(*failure));
    stored = secret;
    done(host::ok());
  }
  void read(Read done) override {
    if (failure) return done(host::error(*failure));
    done(stored);
  }
  void erase(Written done) override {
    if (failure) return done(host::error(*failure));
    stored.reset();
    done(host::ok());
  }
  std::optional<std::string> stored;
  std::optional<std::string> failure;
};

struct FakePlatform {
  MemoryStore store;
  std::vector<std::string> launched;
  std::optional<std::string> launch_failure;
  std::optional<host::InputTicks> ticks;
  // The lambdas capture this, so a FakePlatform must stay where it was built; a copy would still
  // call into the original.
  shell::DesktopPlatform platform{store,
                                  [this](const std::string& url) -> host::Status {
                                    if (launch_failure) return host::error(*launch_failure);
                                    launched.push_back(url);
                                    return host::ok();
                                  },
                                  [this]() -> host::Result<host::InputTicks> {
                                    // With ticks unset, the reading fails with a text that the
                                    // dispatcher replaces with its own.
                                    if (!ticks) return host::error("no screen-saver extension");
                                    return *ticks;
                                  }};
};

Answer call(fake::App& app, FakePlatform& platform, std::string_view name,
            const nlohmann::json& args) {
  // Every call comes from the main window, so a fixture must add that window before calling.
  fake::Window& caller = static_cast<fake::Window&>(*app.window("main"));
  Answer answer;
  host::CommandCall c{name, args, caller, app,
                      [&](host::Result<nlohmann::json> r) { answer.result.emplace(std::move(r)); }};
  answer.handled = shell::app_commands(c, platform.platform);
  return answer;
}

class AppCommandsTest : public testing::Test {
 protected:
  fake::App app;
  FakePlatform desktop;
  Answer call(std::string_view name, const nlohmann::json& args) {
    return ::call(app, desktop, name, args);
  }
  void SetUp() override {
    app.add_window("main", {900, 640});
    app.add_window("capture", {600, 88});
    // With the pointer on this single monitor, capture centres at 660, 496, from (1920-600)/2 and
    // (1080-88)/2.
    app.monitors = {fake::monitor(0, 0, 1920, 1080)};
    app.pointer = host::PointerPosition{100, 100};
  }
};

TEST_F(AppCommandsTest, QuitAsksForExitCodeZeroAndAnswersNull) {
  auto a = call("quit", nlohmann::json::object());
  ASSERT_TRUE(a.handled);
  ASSERT_TRUE(a.result && a.result->ok());
  EXPECT_TRUE(a.result->value().is_null());
  EXPECT_EQ(app.exit_code, 0);
}

TEST_F(AppCommandsTest, OpenWindowShowsByLabelAndAnswersNull) {
  auto a = call("open_window", {{"label", "capture"}});
  ASSERT_TRUE(a.handled && a.result && a.result->ok());
  EXPECT_TRUE(a.result->value().is_null());
  EXPECT_TRUE(static_cast<fake::Window*>(app.window("capture"))->visible);
  // The single event is window:opened, sent because capture is a popup.
  EXPECT_EQ(app.emitted.size(), 1u);
}

TEST_F(AppCommandsTest, OpenWindowWithUnknownLabelAnswersNullAndShowsNothing) {
  // Labels match exactly, so Main with a capital letter is as unknown as nothing.
  for (const char* label : {"Main", "nothing"}) {
    auto a = call("open_window", {{"label", label}});
    ASSERT_TRUE(a.handled && a.result && a.result->ok()) << label;
  }
  EXPECT_TRUE(app.log.empty());
}

TEST_F(AppCommandsTest, OpenWindowPassesTheHostsErrorOn) {
  static_cast<fake::Window*>(app.window("capture"))->fail.show = true;
  auto a = call("open_window", {{"label", "capture"}});
  ASSERT_TRUE(a.handled && a.result);
  ASSERT_FALSE(a.result->ok());
  // The fake window's failure text comes back unchanged as the command's error.
  EXPECT_EQ(a.result->error(), "cannot show");
}

TEST_F(AppCommandsTest, MissingOrNonTextArgumentIsRefusedBeforeRunning) {
  // Covers a missing key, a number, and arguments that are not an object at all.
  for (const auto& args : {nlohmann::json::object(), nlohmann::json{{"label", 3}},
                           nlohmann::json(nullptr), nlohmann::json::array()}) {
    auto a = call("open_window", args);
    ASSERT_TRUE(a.handled && a.result) << args;
    EXPECT_FALSE(a.result->ok()) << args;
  }
  EXPECT_TRUE(app.log.empty());
}

TEST_F(AppCommandsTest, OtherNamesAreLeftToTheHostUnanswered) {
  // Some of these names have a command's length but not its spelling, such as Quit and
  // open_windows, so they reach a length case and still miss.
  for (const char* name : {"", "qui", "Quit", "quit ", "open_windows", "OPEN_WINDOW",
                           "host:core:window|show", "a_very_long_command_name"}) {
    auto a = call(name, nlohmann::json::object());
    EXPECT_FALSE(a.handled) << name;
    EXPECT_FALSE(a.result.has_value()) << name;
  }
  // An unset exit code shows that quit never ran.
  EXPECT_FALSE(app.exit_code.has_value());
}

TEST_F(AppCommandsTest, AllSevenNamesAreHandled) {
  // 5000 ms since the last input answers 5 seconds; without ticks, idle_seconds would fail.
  desktop.ticks = host::InputTicks{5000, 0};
  // One argument object serves all seven commands; main is not a popup, so nothing is centred and
  // no event is sent.
  const nlohmann::json args = {{"url", "https://a"}, {"token", "t"}, {"label", "main"}};
  for (const char* name : {"quit", "open_url", "token_set", "token_get", "token_delete",
                           "open_window", "idle_seconds"}) {
    auto a = call(name, args);
    EXPECT_TRUE(a.handled) << name;
    ASSERT_TRUE(a.result && a.result->ok()) << name;
  }
}

TEST_F(AppCommandsTest, TokenLivesOnlyInTheStore) {
  auto value = [&](std::string_view name, const nlohmann::json& args) {
    auto a = call(name, args);
    EXPECT_TRUE(a.handled && a.result && a.result->ok()) << name;
    return a.result && a.result->ok() ? a.result->value() : nlohmann::json("failed");
  };
  EXPECT_TRUE(value("token_get", nlohmann::json::object()).is_null());
  // A token with a space, quotes and bytes outside ASCII must come back byte for byte.
  const std::string token = "dev_01J9ZK-\xd7\xa9 \"x\"";
  EXPECT_TRUE(value("token_set", {{"token", token}}).is_null());
  EXPECT_EQ(desktop.store.stored, token);
  EXPECT_EQ(value("token_get", nlohmann::json::object()), nlohmann::json(token));
  // Deleting twice answers null both times, because erasing an absent token is not an error.
  EXPECT_TRUE(value("token_delete", nlohmann::json::object()).is_null());
  EXPECT_TRUE(value("token_delete", nlohmann::json::object()).is_null());
  EXPECT_TRUE(value("token_get", nlohmann::json::object()).is_null());
}

TEST_F(AppCommandsTest, StoreFailuresArePassedOnUnchanged) {
  desktop.store.stored = "kept";
  // Every store operation now fails with this text, which must reach the page unchanged.
  desktop.store.failure = "Cannot create an item in a locked collection";
  for (const char* name : {"token_set", "token_get", "token_delete"}) {
    auto a = call(name, {{"token", "new"}});
    ASSERT_TRUE(a.handled && a.result) << name;
    ASSERT_FALSE(a.result->ok()) << name;
    EXPECT_EQ(a.result->error(), *desktop.store.failure) << name;
  }
  // The failed token_set left the earlier value in place.
  EXPECT_EQ(desktop.store.stored, "kept");
}

TEST_F(AppCommandsTest, TokenSetWithoutTextTokenIsRefusedAndStoresNothing) {
  // A null token counts as missing text and is refused just like a number.
  for (const auto& args : {nlohmann::json::object(), nlohmann::json{{"token", nullptr}},
                           nlohmann::json{{"token", 42}}}) {
    auto a = call("token_set", args);
    ASSERT_TRUE(a.handled && a.result) << args;
    EXPECT_FALSE(a.result->ok()) << args;
  }
  EXPECT_FALSE(desktop.store.stored.has_value());
}

TEST_F(AppCommandsTest, OpenUrlLaunchesOnlyAcceptedUrls) {
  // A file URL fails the prefix rule and never reaches the launcher, which records only the mailto
  // URL.
  auto refused = call("open_url", {{"url", "file:///etc/passwd"}});
  ASSERT_TRUE(refused.handled && refused.result && !refused.result->ok());
  EXPECT_EQ(refused.result->error(), "only http(s) and mailto URLs can be opened");
  auto opened = call("open_url", {{"url", "mailto:help@example.org"}});
  ASSERT_TRUE(opened.result && opened.result->ok());
  EXPECT_TRUE(opened.result->value().is_null());
  EXPECT_EQ(desktop.launched, std::vector<std::string>{"mailto:help@example.org"});
}

TEST_F(AppCommandsTest, OpenUrlPassesTheLaunchErrorOn) {
  // The launcher's text passes through as the command's error.
  desktop.launch_failure = "Failed to find default application for content type";
  auto a = call("open_url", {{"url", "https://example.org"}});
  ASSERT_TRUE(a.result && !a.result->ok());
  EXPECT_EQ(a.result->error(), *desktop.launch_failure);
}

TEST_F(AppCommandsTest, IdleSecondsAnswersWholeSecondsOrTheFixedFailureText) {
  // 100500 - 10000 = 90500 ms, which truncates to 90 seconds.
  desktop.ticks = host::InputTicks{100500, 10000};
  auto a = call("idle_seconds", nlohmann::json::object());
  ASSERT_TRUE(a.result && a.result->ok());
  EXPECT_EQ(a.result->value(), nlohmann::json(90));
  desktop.ticks.reset();
  auto failed = call("idle_seconds", nlohmann::json::object());
  ASSERT_TRUE(failed.result && !failed.result->ok());
  EXPECT_EQ(failed.result->error(), "GetLastInputInfo failed");
}

TEST(CaptureShortcut, IsControlShiftSpaceWithDerivedIdentifier) {
  // The expected id holds the modifiers in the upper 16 bits and the key in the lower 16: 0x208 <<
  // 16 | 62 (0x3E) = 0x0208003E.
  EXPECT_EQ(shell::capture_shortcut.modifiers, 0x208u);
  EXPECT_EQ(shell::capture_shortcut.key, 62u);
  EXPECT_EQ(shell::capture_shortcut.id, 0x0208003Eu);
}

TEST(CaptureShortcut, RefusedRegistrationIsReportedButStartUpGoesOn) {
  fake::App app;
  app.hotkeys.refuse = true;
  // Standard error is captured so the single reported line can be checked.
  testing::internal::CaptureStderr();
  auto status = shell::register_capture_shortcut(app, shell::capture_shortcut);
  std::string err = testing::internal::GetCapturedStderr();
  // Start-up sees success even though the key was refused.
  EXPECT_TRUE(status.ok());
  EXPECT_EQ(err, "capture hotkey not registered: key held by another client\n");
}

TEST(CaptureShortcut, RegistersWithTheService) {
  fake::App app;
  ASSERT_TRUE(shell::register_capture_shortcut(app, shell::capture_shortcut).ok());
  ASSERT_EQ(app.hotkeys.registered.size(), 1u);
  EXPECT_EQ(app.hotkeys.registered[0], shell::capture_shortcut);
}

TEST(CaptureShortcut, OnlyKeyDownOfTheBoundShortcutShowsCapture) {
  fake::App app;
  auto& capture = app.add_window("capture", {600, 88});
  auto other = host::make_shortcut(host::modifier::kControl, host::key_code::kSpace);
  // A release of the bound shortcut and a press of Ctrl+Space alone both leave capture hidden.
  shell::on_capture_shortcut(app, shell::capture_shortcut, shell::capture_shortcut,
                             host::ShortcutState::Released);
  shell::on_capture_shortcut(app, shell::capture_shortcut, other, host::ShortcutState::Pressed);
  EXPECT_FALSE(capture.visible);
  shell::on_capture_shortcut(app, shell::capture_shortcut, shell::capture_shortcut,
                             host::ShortcutState::Pressed);
  EXPECT_TRUE(capture.visible);
}

TEST(SecondInstance, BringsMainForwardIgnoringArguments) {
  fake::App app;
  auto& main = app.add_window("main", {900, 640});
  shell::on_second_instance(app, {"--anything", "|"}, "/nowhere");
  EXPECT_TRUE(main.visible);
  // main is not a popup, so it is shown without being moved.
  EXPECT_FALSE(main.position.has_value());
}

}  // namespace
