/*
 * Tests window position memory in two layers. The first is the pure rules: whether a remembered
 * position may be restored, and how moves and refreshes change an entry. The second is the whole
 * service, driven through window events, commands and exit against in-memory storage and a fake
 * app. Each service test starts the service with some file text, makes windows ready, feeds
 * events, and reads back what on_exit wrote by parsing the stored text. The Disk record is shared
 * by reference with the storage, so tests can inspect every identifier used and make writes fail.
 */
#include <gtest/gtest.h>

#include "fake_app.h"
#include "host/services/window_state_file.h"
#include "host/services/window_state_rules.h"
#include "host/services/window_state_service.h"

namespace {

using host::PhysicalPosition;
using host::RememberedWindow;

// Builds an entry with only the position set and every other field at its default, which lets
// later expectations compare whole entries against at(...).
RememberedWindow at(int32_t x, int32_t y) {
  RememberedWindow w;
  w.x = x;
  w.y = y;
  return w;
}

// One row of the restore table; expected is empty when the entry must not be applied at all.
struct RestoreCase {
  const char* name;
  RememberedWindow entry;
  std::vector<host::Monitor> monitors;
  std::optional<PhysicalPosition> expected;
};

class RestoreRule : public testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreRule, PlacesOnlyOntoAMonitor) {
  const auto& c = GetParam();
  EXPECT_EQ(host::restore_position(c.entry, c.monitors, host::kTrackedStateFlags), c.expected);
}

// A maximized entry keeps the position the window had before it was maximized in prev_x and
// prev_y, and that previous position, not x and y, is what the restore case expects.
RememberedWindow maximized_at(int32_t x, int32_t y, int32_t px, int32_t py) {
  RememberedWindow w = at(x, y);
  w.prev_x = px;
  w.prev_y = py;
  w.maximized = true;
  return w;
}

RememberedWindow sized_at(int32_t x, int32_t y, uint32_t width, uint32_t height) {
  RememberedWindow w = at(x, y);
  w.width = width;
  w.height = height;
  return w;
}

// Two side-by-side monitors: the second starts at x 1920, so x 2000 lies on it here but on no
// monitor of kOne.
const std::vector<host::Monitor> kTwo = {fake::monitor(0, 0, 1920, 1080),
                                         fake::monitor(1920, 0, 1280, 1024)};
const std::vector<host::Monitor> kOne = {fake::monitor(0, 0, 1920, 1080)};

// With kOne covering x 0 to 1919, x 1920 is outside, so the right edge is exclusive.
// sized_at(-500, -300, 600, 400) has its far corner at (100, 100) on the monitor and is restored
// at its own top-left. With 400 by 200 the far corner is (-100, -100), so nothing is restored.
// INT32_MAX plus UINT32_MAX would wrap in 32 bits, so the last case checks that the huge size does
// not land a corner back on the monitor.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreRule,
    testing::Values(
        RestoreCase{"OnFirstMonitor", at(37, 41), kTwo, PhysicalPosition{37, 41}},
        RestoreCase{"OnSecondMonitor", at(2000, 100), kTwo, PhysicalPosition{2000, 100}},
        RestoreCase{"SecondMonitorRemoved", at(2000, 100), kOne, std::nullopt},
        RestoreCase{"RightEdgeIsOutside", at(1920, 100), kOne, std::nullopt},
        RestoreCase{"NoMonitors", at(37, 41), {}, std::nullopt},
        RestoreCase{"AllDefaultNeverApplied", RememberedWindow{}, kOne, std::nullopt},
        RestoreCase{"MaximizedGoesToPrevious", maximized_at(0, 0, 300, 200), kOne,
                    PhysicalPosition{300, 200}},
        RestoreCase{"OnlyTheFarCornerOnAMonitor", sized_at(-500, -300, 600, 400), kOne,
                    PhysicalPosition{-500, -300}},
        RestoreCase{"NoCornerOnAMonitor", sized_at(-500, -300, 400, 200), kOne, std::nullopt},
        RestoreCase{"HugeSizeDoesNotWrap", sized_at(INT32_MAX, INT32_MAX, UINT32_MAX, 1), kOne,
                    std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A position that lies on the monitor is still not restored when the flags hold only the size
// flag.
TEST(RestoreRule, NothingWithoutThePositionFlag) {
  EXPECT_FALSE(host::restore_position(at(37, 41), kOne, host::state_flag::kSize));
}

TEST(TrackingRule, MoveKeepsTheOldPositionAsPrevious) {
  RememberedWindow w = at(10, 20);
  host::record_move(w, {30, 40});
  // After the move the current position is 30, 40 and the old 10, 20 has become the previous
  // position.
  EXPECT_EQ(w, (RememberedWindow{0, 0, 30, 40, 10, 20, false, true, true, false}));
  host::record_move(w, {30, 40});  // the same position reported again
  // A repeated report is not a move, so the previous position stays 10 instead of becoming 30.
  EXPECT_EQ(w.prev_x, 10);
}

TEST(TrackingRule, RefreshSkipsMaximizedAndMinimizedWindows) {
  RememberedWindow w = at(10, 20);
  host::refresh_entry(w, {1, 2}, /*maximized=*/true, false, host::kTrackedStateFlags);
  host::refresh_entry(w, {1, 2}, false, /*minimized=*/true, host::kTrackedStateFlags);
  // Both skipped refreshes leave the entry untouched; the next one only copies 1, 2 into the
  // position, so the entry equals at(1, 2) with no previous position set.
  EXPECT_EQ(w, at(10, 20));
  host::refresh_entry(w, {1, 2}, false, false, host::kTrackedStateFlags);
  EXPECT_EQ(w, at(1, 2));
}

// Matching is by whole label and exact case: a label that merely contains capture, or differs only
// in case, is still tracked.
TEST(TrackingRule, SkipListIsExact) {
  for (const char* label : {"capture", "alert", "hub"})
    EXPECT_TRUE(host::is_untracked_window(label));
  for (const char* label : {"main", "widget", "widget-capture", "Hub"})
    EXPECT_FALSE(host::is_untracked_window(label));
}

// The service against an in-memory file and host.

struct Disk {
  // The stored text; an empty optional means no file exists yet.
  std::optional<std::string> file;
  // Every identifier passed to read or write, in call order.
  std::vector<std::string> identifiers;
  // When set, write fails with "disk full" and the old text stays.
  bool fail_write = false;
};

// Storage over a Disk that the fixture owns, so the test can see each read and write the service
// makes.
class MemoryStorage : public host::WindowStateStorage {
 public:
  explicit MemoryStorage(Disk& disk) : disk_(disk) {}
  std::optional<std::string> read(const std::string& identifier) override {
    disk_.identifiers.push_back(identifier);
    return disk_.file;
  }
  host::Status write(const std::string& identifier, const std::string& text) override {
    disk_.identifiers.push_back(identifier);
    if (disk_.fail_write) return host::error("disk full");
    disk_.file = text;
    return host::ok();
  }

 private:
  Disk& disk_;
};

class WindowStateService : public testing::Test {
 protected:
  // The file text is placed before the service is made, because setup is where the service reads
  // it.
  void start(std::optional<std::string> file) {
    disk.file = std::move(file);
    service = host::make_window_state_service(std::make_unique<MemoryStorage>(disk));
    app.monitors = kOne;
    ASSERT_TRUE(service->setup(app).ok());
  }
  // A window on screen; the tests that need a hidden one hide it.
  fake::Window& ready(const std::string& label) {
    // Every window is made 900 by 640 and visible before the service sees it as ready.
    auto& w = app.add_window(label, {900, 640});
    w.visible = true;
    service->on_window_ready(app, w);
    return w;
  }
  void event(fake::Window& w, host::WindowEventKind kind) {
    service->on_window_event(app, w, host::WindowEvent{kind});
  }
  void moved(fake::Window& w, PhysicalPosition to) {
    w.position = to;
    event(w, host::WindowEventKind::Moved);
  }
  // Saving happens on exit, so this calls on_exit first and then parses whatever text the storage
  // holds afterwards.
  host::WindowStateMap saved() {
    service->on_exit(app);
    return host::parse_window_state(disk.file.value_or("")).value();
  }
  // Runs a command and returns the answer given to the reply callback. value() throws if the
  // service did not reply before handle returned, and EXPECT_TRUE checks that the service claimed
  // the command.
  host::Result<nlohmann::json> call(std::string_view name, const nlohmann::json& args,
                                    fake::Window& from) {
    std::optional<host::Result<nlohmann::json>> answer;
    host::CommandCall c{name, args, from, app, [&](host::Result<nlohmann::json> r) { answer = r; }};
    EXPECT_TRUE(service->handle(c));
    return answer.value();
  }

  Disk disk;
  fake::App app;
  std::unique_ptr<host::Service> service;
};

TEST_F(WindowStateService, RestoresARememberedPositionOnAMonitor) {
  start(host::window_state_json({{"main", at(37, 41)}}));
  EXPECT_EQ(ready("main").position, (PhysicalPosition{37, 41}));
  // Setup reads the file once under the app identifier, and nothing is written before exit.
  EXPECT_EQ(disk.identifiers, std::vector<std::string>{"app.velmora.desktop"});
}

TEST_F(WindowStateService, LeavesAWindowWhoseMonitorIsGone) {
  start(host::window_state_json({{"main", at(2000, 100)}}));
  auto& main = ready("main");
  // 2000 lies beyond the single 1920-wide monitor, so the window's position is never set.
  EXPECT_FALSE(main.position);
  main.position = PhysicalPosition{510, 220};  // where the host put it
  // On exit the entry is refreshed from where the window is now, replacing the stale 2000, 100.
  EXPECT_EQ(saved().at("main"), at(510, 220));
}

TEST_F(WindowStateService, BadFileGivesAnEmptyMemory) {
  start("{not json");
  EXPECT_FALSE(ready("main").position);
  // The unreadable text counts as no entries, and main never got a position, so its saved entry is
  // the default one.
  EXPECT_EQ(saved(), (host::WindowStateMap{{"main", RememberedWindow{}}}));
}

TEST_F(WindowStateService, NeverRemembersCaptureAlertOrHub) {
  start(host::window_state_json({{"hub", at(5, 5)}, {"capture", at(6, 6)}}));
  auto& hub = ready("hub");
  auto& capture = ready("capture");
  ready("alert");
  ready("main");
  EXPECT_FALSE(hub.position);
  moved(capture, {100, 100});
  event(capture, host::WindowEventKind::CloseRequested);
  // Only main is written. The hub and capture entries read from the file are not written back,
  // capture's move and close are ignored, and alert is never added.
  auto file = saved();
  EXPECT_EQ(file.size(), 1u);
  EXPECT_TRUE(file.contains("main"));
}

TEST_F(WindowStateService, TracksMovesButNotTheRestoreOrAMinimizedWindow) {
  start(host::window_state_json({{"main", at(37, 41)}}));
  auto& main = ready("main");
  moved(main, {37, 41});  // the window system reports the restore
  moved(main, {200, 300});
  main.minimized = true;
  // Moves while minimized are ignored, so the -32000 placement never reaches the entry.
  moved(main, {-32000, -32000});
  main.minimized = false;
  main.position = PhysicalPosition{200, 300};
  // The report of 37, 41 matched the restored position and changed nothing. The move to 200, 300
  // then made 37, 41 the previous position.
  RememberedWindow expected = at(200, 300);
  expected.prev_x = 37;
  expected.prev_y = 41;
  EXPECT_EQ(saved().at("main"), expected);
}

TEST_F(WindowStateService, CloseRequestRefreshesUnlessMaximized) {
  start(std::nullopt);
  auto& widget = ready("widget-focus");
  widget.position = PhysicalPosition{50, 60};
  // A close request while not maximized records the current 50, 60.
  event(widget, host::WindowEventKind::CloseRequested);
  widget.maximized = true;
  widget.position = PhysicalPosition{0, 0};
  // While maximized, the close request leaves the entry alone, so 0, 0 is not saved.
  event(widget, host::WindowEventKind::CloseRequested);
  // Destroying the window does not drop its entry; exit still writes 50, 60.
  service->on_window_event(app, widget, host::WindowEvent{host::WindowEventKind::Destroyed});
  EXPECT_EQ(saved().at("widget-focus"), at(50, 60));
}

TEST_F(WindowStateService, AHiddenWindowKeepsThePositionItHadWhileShown) {
  start(std::nullopt);
  auto& main = ready("main");
  moved(main, {37, 41});
  event(main, host::WindowEventKind::CloseRequested);
  // Closed: hidden, and the window system answers its default placement for it now.
  main.visible = false;
  main.position = PhysicalPosition{510, 220};
  auto& widget = ready("widget");
  // A save from another window refreshes shown windows only, so main keeps 37, 41 both in this
  // write and in the one on exit.
  ASSERT_TRUE(call("save_window_state", {{"flags", 2}}, widget).ok());
  EXPECT_EQ(host::parse_window_state(*disk.file)->at("main").x, 37);
  EXPECT_EQ(saved().at("main").y, 41);
}

TEST_F(WindowStateService, SaveCommandWritesAndReportsErrors) {
  start(std::nullopt);
  auto& widget = ready("widget");
  widget.position = PhysicalPosition{10, 20};
  // The save command writes straight away rather than waiting for exit; flags 2 is the value these
  // tests use when the position should be recorded.
  auto answer = call("save_window_state", {{"flags", 2}}, widget);
  ASSERT_TRUE(answer.ok());
  EXPECT_EQ(host::parse_window_state(*disk.file)->at("widget"), at(10, 20));

  disk.fail_write = true;
  answer = call("save_window_state", {{"flags", 2}}, widget);
  ASSERT_FALSE(answer.ok());
  // The storage's error text comes back unchanged as the command's error.
  EXPECT_EQ(answer.error(), "disk full");
  // Negative flags and missing flags are both refused.
  EXPECT_FALSE(call("save_window_state", {{"flags", -2}}, widget).ok());
  EXPECT_FALSE(call("save_window_state", nlohmann::json::object(), widget).ok());
}

TEST_F(WindowStateService, SaveWithoutThePositionFlagRecordsNothing) {
  start(std::nullopt);
  auto& widget = ready("widget");
  widget.position = PhysicalPosition{10, 20};
  ASSERT_TRUE(call("save_window_state", {{"flags", 1}}, widget).ok());
  // With flags 1 the widget still gets an entry, but its position stays at the defaults.
  EXPECT_EQ(host::parse_window_state(*disk.file)->at("widget"), RememberedWindow{});
}

TEST_F(WindowStateService, RestoreCommandAndFileName) {
  start(host::window_state_json({{"main", at(37, 41)}}));
  // With no monitors when the window becomes ready, the remembered position cannot be applied.
  app.monitors.clear();
  auto& main = ready("main");
  EXPECT_FALSE(main.position);
  app.monitors = kOne;
  // Once a monitor exists, the restore command applies the same rule and moves the window.
  ASSERT_TRUE(call("restore_state", {{"label", "main"}, {"flags", 2}}, main).ok());
  EXPECT_EQ(main.position, (PhysicalPosition{37, 41}));
  // A label with no remembered entry is not an error; nothing is moved.
  EXPECT_TRUE(call("restore_state", {{"label", "nobody"}, {"flags", 2}}, main).ok());
  EXPECT_EQ(call("restore_state", {{"flags", 2}}, main).error(),
            "invalid args `label` for command `restore_state`");
  EXPECT_EQ(*call("filename", nlohmann::json::object(), main), ".window-state.json");
  nlohmann::json args = nlohmann::json::object();
  // For a command it does not own, handle returns false so another service may take it, and the
  // reply callback is not needed.
  host::CommandCall unknown{"forget", args, main, app, [](auto) {}};
  EXPECT_FALSE(service->handle(unknown));
}

}  // namespace
