#include <gtest/gtest.h>

#include <optional>

#include "fake_app.h"
#include "src/app_commands.h"
#include "src/capture_shortcut.h"
#include "src/second_instance.h"

namespace {

struct Answer {
  bool handled = false;
  std::optional<host::Result<nlohmann::json>> result;
};

Answer call(fake::App& app, std::string_view name, const nlohmann::json& args) {
  fake::Window& caller = static_cast<fake::Window&>(*app.window("main"));
  Answer answer;
  host::CommandCall c{name, args, caller, app,
                      [&](host::Result<nlohmann::json> r) { answer.result.emplace(std::move(r)); }};
  answer.handled = shell::app_commands(c);
  return answer;
}

class AppCommandsTest : public testing::Test {
 protected:
  fake::App app;
  void SetUp() override {
    app.add_window("main", {900, 640});
    app.add_window("capture", {600, 88});
    app.monitors = {fake::monitor(0, 0, 1920, 1080)};
    app.pointer = host::PointerPosition{100, 100};
  }
};

TEST_F(AppCommandsTest, QuitAsksForExitCodeZeroAndAnswersNull) {
  auto a = call(app, "quit", nlohmann::json::object());
  ASSERT_TRUE(a.handled);
  ASSERT_TRUE(a.result && a.result->ok());
  EXPECT_TRUE(a.result->value().is_null());
  EXPECT_EQ(app.exit_code, 0);
}

TEST_F(AppCommandsTest, OpenWindowShowsByLabelAndAnswersNull) {
  auto a = call(app, "open_window", {{"label", "capture"}});
  ASSERT_TRUE(a.handled && a.result && a.result->ok());
  EXPECT_TRUE(a.result->value().is_null());
  EXPECT_TRUE(static_cast<fake::Window*>(app.window("capture"))->visible);
  EXPECT_EQ(app.emitted.size(), 1u);
}

TEST_F(AppCommandsTest, OpenWindowWithUnknownLabelAnswersNullAndShowsNothing) {
  for (const char* label : {"Main", "nothing"}) {
    auto a = call(app, "open_window", {{"label", label}});
    ASSERT_TRUE(a.handled && a.result && a.result->ok()) << label;
  }
  EXPECT_TRUE(app.log.empty());
}

TEST_F(AppCommandsTest, OpenWindowPassesTheHostsErrorOn) {
  static_cast<fake::Window*>(app.window("capture"))->fail.show = true;
  auto a = call(app, "open_window", {{"label", "capture"}});
  ASSERT_TRUE(a.handled && a.result);
  ASSERT_FALSE(a.result->ok());
  EXPECT_EQ(a.result->error(), "cannot show");
}

TEST_F(AppCommandsTest, MissingOrNonTextArgumentIsRefusedBeforeRunning) {
  for (const auto& args : {nlohmann::json::object(), nlohmann::json{{"label", 3}},
                           nlohmann::json(nullptr), nlohmann::json::array()}) {
    auto a = call(app, "open_window", args);
    ASSERT_TRUE(a.handled && a.result) << args;
    EXPECT_FALSE(a.result->ok()) << args;
  }
  EXPECT_TRUE(app.log.empty());
}

TEST_F(AppCommandsTest, OtherNamesAreLeftToTheHostUnanswered) {
  for (const char* name : {"", "qui", "Quit", "quit ", "open_windows", "OPEN_WINDOW",
                           "host:core:window|show", "a_very_long_command_name"}) {
    auto a = call(app, name, nlohmann::json::object());
    EXPECT_FALSE(a.handled) << name;
    EXPECT_FALSE(a.result.has_value()) << name;
  }
  EXPECT_FALSE(app.exit_code.has_value());
}

TEST(CaptureShortcut, IsControlShiftSpaceWithDerivedIdentifier) {
  EXPECT_EQ(shell::capture_shortcut.modifiers, 0x208u);
  EXPECT_EQ(shell::capture_shortcut.key, 62u);
  EXPECT_EQ(shell::capture_shortcut.id, 0x0208003Eu);
}

TEST(CaptureShortcut, RefusedRegistrationIsReportedButStartUpGoesOn) {
  fake::App app;
  app.hotkeys.refuse = true;
  testing::internal::CaptureStderr();
  auto status = shell::register_capture_shortcut(app, shell::capture_shortcut);
  std::string err = testing::internal::GetCapturedStderr();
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
  EXPECT_FALSE(main.position.has_value());
}

}  // namespace
