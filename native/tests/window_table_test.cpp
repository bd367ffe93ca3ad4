/*
 * Pins the window table and security settings built by config: four windows with their order,
 * sizes and behaviour flags, the main window's minimum size and title, and the exact content
 * security policy text.
 */
#include <gtest/gtest.h>

#include "config/app_settings.h"
#include "config/security_policy.h"

namespace {

TEST(WindowTable, FourHiddenWindowsInCreationOrder) {
  auto settings = config::app_settings();
  // The order is part of the contract, since a later test picks main and capture by index 1 and 2.
  // Each window is created at start but hidden.
  ASSERT_EQ(settings.windows.size(), 4u);
  const char* labels[] = {"hub", "main", "capture", "alert"};
  const char* pages[] = {"hub.html", "index.html", "capture.html", "alert.html"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(settings.windows[i].label, labels[i]);
    EXPECT_EQ(settings.windows[i].url, pages[i]);
    EXPECT_TRUE(settings.windows[i].create);
    EXPECT_FALSE(settings.windows[i].visible) << labels[i];
  }
}

// One expected row; the booleans follow the order of the WindowConfig checks below.
struct WindowFlags {
  const char* label;
  double width, height;
  bool center, focus, resizable, minimizable, decorations, always_on_top, skip_taskbar;
};

class WindowFlagsTest : public testing::TestWithParam<WindowFlags> {};

TEST_P(WindowFlagsTest, MatchesTheTable) {
  const auto& want = GetParam();
  auto settings = config::app_settings();
  // Looks the config up by label, so a missing window fails at the ASSERT instead of dereferencing
  // null.
  const host::WindowConfig* w = nullptr;
  for (const auto& c : settings.windows)
    if (c.label == want.label) w = &c;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->width, want.width);
  EXPECT_EQ(w->height, want.height);
  EXPECT_EQ(w->center, want.center);
  EXPECT_EQ(w->focus, want.focus);
  EXPECT_EQ(w->resizable, want.resizable);
  EXPECT_EQ(w->minimizable, want.minimizable);
  EXPECT_EQ(w->decorations, want.decorations);
  EXPECT_EQ(w->always_on_top, want.always_on_top);
  EXPECT_EQ(w->skip_taskbar, want.skip_taskbar);
  // These three are on for every window, so they are not table columns.
  EXPECT_TRUE(w->maximizable);
  EXPECT_TRUE(w->closable);
  EXPECT_TRUE(w->drag_drop_enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Configured, WindowFlagsTest,
    testing::Values(WindowFlags{"hub", 200, 100, false, false, true, true, false, false, true},
                    WindowFlags{"main", 900, 640, true, true, true, true, true, false, false},
                    WindowFlags{"capture", 600, 88, false, true, false, true, false, true, true},
                    WindowFlags{"alert", 480, 220, false, true, false, false, false, true, false}));

TEST(WindowTable, MainHasMinimumSizeAndProductTitle) {
  auto settings = config::app_settings();
  // Index 1 is main, by the order fixed in the first test.
  const auto& main = settings.windows[1];
  EXPECT_EQ(main.title, "Velmora");
  EXPECT_EQ(main.min_width, 640);
  EXPECT_EQ(main.min_height, 420);
  // capture has no minimum width at all, not a zero one.
  EXPECT_FALSE(settings.windows[2].min_width.has_value());
}

TEST(SecurityPolicy, NamesOnlyTheIpcChannelForConnections) {
  // The policy is compared as one whole string, so any change to a source list, even in spacing,
  // fails here.
  EXPECT_EQ(config::content_security_policy(),
            "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
            "connect-src ipc: ipc://localhost");
  auto s = config::security_settings();
  // The other security switches are pinned too, including that no separate development policy is
  // set.
  EXPECT_FALSE(s.freeze_prototype);
  EXPECT_TRUE(s.host_may_extend_csp);
  EXPECT_FALSE(s.asset_protocol_enabled);
  EXPECT_FALSE(s.dev_csp.has_value());
}

}  // namespace
