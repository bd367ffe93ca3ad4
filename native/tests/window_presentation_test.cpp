/*
 * Tests how the shell places and shows windows, running against fake::App and fake::Window. These
 * fakes record positions, the order of calls and emitted events, and each step can be made to
 * fail. For the two popup labels, show_window centres the window on the monitor under the pointer,
 * falling back to the window's own monitor and then the primary. It then shows, unminimises and
 * focuses the window, and emits window:opened only after focus succeeds. If no monitor can be
 * found, or the size cannot be read, or the move fails, the popup is still shown where it is. A
 * failed focus comes back as an error. main is shown without moving, and unknown labels are
 * ignored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fake_app.h"
#include "src/window_centring.h"
#include "src/window_presentation.h"

namespace {

struct CentringCase {
  const char* name;
  host::Monitor monitor;
  host::PhysicalSize window;
  host::PhysicalPosition expected;
};

class CentringTest : public testing::TestWithParam<CentringCase> {};

TEST_P(CentringTest, PlacesWindow) {
  const auto& c = GetParam();
  EXPECT_EQ(shell::centred_position(c.monitor, c.window), c.expected);
}

// Each position is the monitor origin plus half the size difference, cut toward zero. For example,
// (1920-600)/2 = 660 and (1080-88)/2 = 496, and on the second monitor 1920 + (2560-900)/2 = 2750.
// A window larger than the monitor gets a negative offset, such as (720-963)/2 = -121.5, which
// gives -121.
INSTANTIATE_TEST_SUITE_P(
    Examples, CentringTest,
    testing::Values(
        CentringCase{"CaptureOnFullHd", fake::monitor(0, 0, 1920, 1080), {600, 88}, {660, 496}},
        CentringCase{"AlertOnFullHd", fake::monitor(0, 0, 1920, 1080), {480, 220}, {720, 430}},
        CentringCase{"ScaledCaptureOnSecondMonitor",
                     fake::monitor(1920, 0, 2560, 1440),
                     {900, 132},
                     {2750, 654}},
        CentringCase{"WiderThanMonitorStartsLeftOfIt",
                     fake::monitor(0, 0, 1280, 720),
                     {1400, 100},
                     {-60, 310}},
        CentringCase{"TallerThanMonitorStartsAboveIt",
                     fake::monitor(0, 0, 1280, 720),
                     {100, 963},
                     {590, -121}},
        CentringCase{
            "OddDifferenceTruncates", fake::monitor(0, 0, 1366, 768), {601, 88}, {382, 340}},
        CentringCase{
            "MonitorLeftOfPrimary", fake::monitor(-1920, 0, 1920, 1080), {600, 88}, {-1260, 496}},
        CentringCase{
            "MonitorAbovePrimary", fake::monitor(0, -1080, 1920, 1080), {480, 220}, {720, -650}}),
    [](const auto& info) { return info.param.name; });

TEST(WholePixel, CutsTowardZeroClampsAndTakesNanAsZero) {
  EXPECT_EQ(shell::whole_pixel(12.9), 12);
  EXPECT_EQ(shell::whole_pixel(-12.9), -12);
  EXPECT_EQ(shell::whole_pixel(std::nan("")), 0);
  EXPECT_EQ(shell::whole_pixel(1e12), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(shell::whole_pixel(-1e12), std::numeric_limits<int32_t>::min());
}

// Only the exact lowercase labels count; case and a trailing space both matter.
TEST(PopupLabels, OnlyCaptureAndAlertExactly) {
  EXPECT_TRUE(shell::is_popup_label("capture"));
  EXPECT_TRUE(shell::is_popup_label("alert"));
  for (const char* other : {"Capture", "main", "hub", "widget", "capture ", ""})
    EXPECT_FALSE(shell::is_popup_label(other)) << other;
}

// Members are initialised in declaration order, so app exists before the two windows are added to
// it. SetUp then places two monitors side by side and puts the pointer on the second one.
class ShowWindowTest : public testing::Test {
 protected:
  fake::App app;
  fake::Window& capture = app.add_window("capture", {600, 88});
  fake::Window& main = app.add_window("main", {900, 640});

  void SetUp() override {
    app.monitors = {fake::monitor(0, 0, 1920, 1080), fake::monitor(1920, 0, 2560, 1440)};
    app.pointer = host::PointerPosition{2000.7, 10.2};
  }
};

// The pointer (2000.7, 10.2) is cut to (2000, 10) and lies on the second monitor. Centring 600 by
// 88 there gives 1920 + 980 = 2900 and (1440-88)/2 = 676.
TEST_F(ShowWindowTest, PopupCentredUnderPointerShownFocusedAndTold) {
  ASSERT_TRUE(shell::show_window(app, "capture").ok());
  ASSERT_TRUE(capture.position.has_value());
  EXPECT_EQ(*capture.position, (host::PhysicalPosition{2900, 676}));
  EXPECT_EQ(app.asked_points.back(), (host::PhysicalPosition{2000, 10}));
  EXPECT_EQ(app.log, (std::vector<std::string>{"capture:move", "capture:show", "capture:unminimize",
                                               "capture:focus"}));
  ASSERT_EQ(app.emitted.size(), 1u);
  EXPECT_EQ(app.emitted[0].label, "capture");
  EXPECT_EQ(app.emitted[0].event, "window:opened");
  EXPECT_TRUE(app.emitted[0].payload.is_null());
}

// The position is recomputed on every call. With the pointer now on the first monitor, the popup
// moves to 660, 496 and the event is sent again.
TEST_F(ShowWindowTest, EveryShowingCentresAndTellsAgain) {
  ASSERT_TRUE(shell::show_window(app, "capture").ok());
  app.pointer = host::PointerPosition{5, 5};
  ASSERT_TRUE(shell::show_window(app, "capture").ok());
  EXPECT_EQ(*capture.position, (host::PhysicalPosition{660, 496}));
  EXPECT_EQ(app.emitted.size(), 2u);
}

TEST_F(ShowWindowTest, MainIsShownButNeverMovedNorTold) {
  main.minimized = true;
  ASSERT_TRUE(shell::show_window(app, "main").ok());
  EXPECT_FALSE(main.position.has_value());
  EXPECT_FALSE(main.minimized);
  EXPECT_TRUE(main.visible);
  EXPECT_TRUE(app.emitted.empty());
}

// Labels match case-sensitively, and unknown ones return success without any window call.
TEST_F(ShowWindowTest, UnknownOrMiscasedLabelDoesNothing) {
  for (const char* label : {"Main", "Capture", "nothing", ""}) {
    EXPECT_TRUE(shell::show_window(app, label).ok()) << label;
  }
  EXPECT_TRUE(app.log.empty());
  EXPECT_TRUE(app.emitted.empty());
}

// The window's own monitor is used only because no monitor holds the pointer.
TEST_F(ShowWindowTest, PointerOffEveryMonitorFallsBackToWindowsOwnMonitor) {
  app.pointer = host::PointerPosition{-5000, -5000};
  capture.own_monitor = fake::monitor(1920, 0, 2560, 1440);
  ASSERT_TRUE(shell::show_window(app, "capture").ok());
  EXPECT_EQ(*capture.position, (host::PhysicalPosition{2900, 676}));
}

TEST_F(ShowWindowTest, NoPointerNoOwnMonitorUsesPrimary) {
  app.pointer.reset();
  ASSERT_TRUE(shell::show_window(app, "capture").ok());
  EXPECT_EQ(*capture.position, (host::PhysicalPosition{660, 496}));
}

// With no pointer and a failed primary-monitor lookup, no position is set, but the window is still
// shown and the event still goes out.
TEST_F(ShowWindowTest, NoMonitorAtAllShowsWhereItIs) {
  app.pointer.reset();
  app.primary_fails = true;
  ASSERT_TRUE(shell::show_window(app, "capture").ok());
  EXPECT_FALSE(capture.position.has_value());
  EXPECT_TRUE(capture.visible);
  EXPECT_EQ(app.emitted.size(), 1u);
}

// The two rounds fail the size read and then the move. Each round first resets visibility and
// events, so that round is judged on its own.
TEST_F(ShowWindowTest, PopupThatCannotBeCentredStillShowsWhereItIs) {
  for (bool size_fails : {true, false}) {
    capture.fail.outer_size = size_fails;
    capture.fail.set_position = !size_fails;
    capture.visible = false;
    app.emitted.clear();
    ASSERT_TRUE(shell::show_window(app, "capture").ok());
    EXPECT_FALSE(capture.position.has_value());
    EXPECT_TRUE(capture.visible);
    EXPECT_EQ(app.emitted.size(), 1u);
  }
}

// Showing has already happened when focus fails, so the window stays visible, the error is
// returned, and no event is sent.
TEST_F(ShowWindowTest, FailedFocusSendsNoEvent) {
  capture.fail.focus = true;
  auto shown = shell::show_window(app, "capture");
  ASSERT_FALSE(shown.ok());
  EXPECT_EQ(shown.error(), "cannot focus");
  EXPECT_TRUE(capture.visible);
  EXPECT_TRUE(app.emitted.empty());
}

// Only CloseRequested is intercepted: it is marked as prevented and the window is hidden. Other
// events, such as Moved, leave both untouched.
TEST(HideOnClose, CloseRequestIsCancelledAndWindowHidden) {
  fake::App app;
  auto& hub = app.add_window("hub", {200, 100});
  hub.visible = true;
  host::WindowEvent close{host::WindowEventKind::CloseRequested};
  shell::hide_on_close(hub, close);
  EXPECT_TRUE(close.close_prevented);
  EXPECT_FALSE(hub.visible);

  hub.visible = true;
  host::WindowEvent moved{host::WindowEventKind::Moved};
  shell::hide_on_close(hub, moved);
  EXPECT_FALSE(moved.close_prevented);
  EXPECT_TRUE(hub.visible);
}

}  // namespace
