/*
 * Tests the window state file. window_state_json writes a map from window labels to
 * RememberedWindow values as JSON indented by two spaces, with ten fields in a fixed order.
 * parse_window_state reads such text back into an equal map, or gives nothing when the text is
 * unusable. Parsing ignores unknown fields. It refuses a missing field, a wrong type, a negative
 * size, a fraction, or an integer beyond 32 bits.
 */
#include <gtest/gtest.h>

#include "host/services/window_state_file.h"

namespace {

using host::RememberedWindow;

// Fields not set keep their defaults: zero size, not maximized, visible, decorated and not
// fullscreen, as the expected text shows.
TEST(WindowStateFile, WritesTheTenFieldsInOrderWithTwoSpaces) {
  host::WindowStateMap windows;
  RememberedWindow main;
  main.x = 37;
  main.y = -41;
  main.prev_x = 5;
  main.prev_y = 6;
  windows["main"] = main;
  EXPECT_EQ(host::window_state_json(windows),
            "{\n"
            "  \"main\": {\n"
            "    \"width\": 0,\n"
            "    \"height\": 0,\n"
            "    \"x\": 37,\n"
            "    \"y\": -41,\n"
            "    \"prev_x\": 5,\n"
            "    \"prev_y\": 6,\n"
            "    \"maximized\": false,\n"
            "    \"visible\": true,\n"
            "    \"decorated\": true,\n"
            "    \"fullscreen\": false\n"
            "  }\n"
            "}");
}

TEST(WindowStateFile, ReadsBackWhatItWrote) {
  host::WindowStateMap windows;
  // A negative x, mixed flags and an all-default entry must all survive writing and reading
  // unchanged.
  windows["main"] = RememberedWindow{800, 600, -1920, 10, 3, 4, true, false, false, true};
  windows["widget-focus"] = RememberedWindow{};
  auto parsed = host::parse_window_state(host::window_state_json(windows));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, windows);
}

TEST(WindowStateFile, IgnoresFieldsItDoesNotKnow) {
  auto parsed = host::parse_window_state(
      R"({"main":{"width":0,"height":0,"x":1,"y":2,"prev_x":0,"prev_y":0,"maximized":false,)"
      R"("visible":true,"decorated":true,"fullscreen":false,"extra":[1]}})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->at("main").x, 1);
}

class BadWindowStateFile : public testing::TestWithParam<const char*> {};

TEST_P(BadWindowStateFile, GivesNoMemory) { EXPECT_FALSE(host::parse_window_state(GetParam())); }

// The top level must be an object of objects. 2147483648 is one past the largest signed 32-bit
// value, and any of these cases makes the whole file give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadWindowStateFile,
    testing::Values(
        "", "{", "[]", "null", R"({"main": 3})",
        // a field missing
        R"({"main":{"width":0,"height":0,"x":1,"y":2,"prev_x":0,"prev_y":0,"maximized":false,)"
        R"("visible":true,"decorated":true}})",
        // negative width
        R"({"main":{"width":-1,"height":0,"x":1,"y":2,"prev_x":0,"prev_y":0,"maximized":false,)"
        R"("visible":true,"decorated":true,"fullscreen":false}})",
        // x beyond 32 bits
        R"({"main":{"width":0,"height":0,"x":2147483648,"y":2,"prev_x":0,"prev_y":0,)"
        R"("maximized":false,"visible":true,"decorated":true,"fullscreen":false}})",
        // a fraction
        R"({"main":{"width":0,"height":0,"x":1.5,"y":2,"prev_x":0,"prev_y":0,"maximized":false,)"
        R"("visible":true,"decorated":true,"fullscreen":false}})",
        // a flag as a number
        R"({"main":{"width":0,"height":0,"x":1,"y":2,"prev_x":0,"prev_y":0,"maximized":0,)"
        R"("visible":true,"decorated":true,"fullscreen":false}})"));

}  // namespace
