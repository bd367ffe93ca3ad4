#include <gtest/gtest.h>

#include <windows.h>

#include "host/windows/input_ticks.h"
#include "src/idle_time.h"

namespace {

using host::platform::InputClock;
using host::platform::read_input_ticks;

// A stand-in clock for the two system calls: each reading moves it on by one system tick, and
// an input happens at each reading of the last input.
struct FakeClock {
  static inline DWORD now = 0;
  static inline DWORD last_input = 0;
  static inline bool input_moves = false;
  static inline bool fails = false;

  static BOOL WINAPI read_last_input(PLASTINPUTINFO info) {
    // The system refuses any other structure size.
    if (fails || info->cbSize != 8) return FALSE;
    if (input_moves) last_input = now += 16;
    info->dwTime = last_input;
    return TRUE;
  }
  static DWORD WINAPI read_now() { return input_moves ? now += 16 : now; }
};

class InputTicks : public testing::Test {
 protected:
  void SetUp() override {
    FakeClock::now = FakeClock::last_input = 0;
    FakeClock::input_moves = FakeClock::fails = false;
  }
  InputClock clock{&FakeClock::read_last_input, &FakeClock::read_now};
};

TEST_F(InputTicks, IdleTimeFollowsTheWrappingCounter) {
  FakeClock::now = 1500;
  FakeClock::last_input = 0xFFFFFC18u;  // 1000 ms before the counter wrapped
  auto ticks = read_input_ticks(clock);
  ASSERT_TRUE(ticks.ok()) << ticks.error();
  EXPECT_EQ(shell::idle_seconds(*ticks), 2u);
}

TEST_F(InputTicks, InputBetweenTheReadingsNeverReadsAsDaysOfIdleness) {
  FakeClock::now = 90'000;
  FakeClock::input_moves = true;
  auto ticks = read_input_ticks(clock);
  ASSERT_TRUE(ticks.ok());
  EXPECT_EQ(shell::idle_seconds(*ticks), 0u);
}

TEST_F(InputTicks, UnreadableLastInputGivesTheFixedText) {
  FakeClock::fails = true;
  auto ticks = read_input_ticks(clock);
  ASSERT_FALSE(ticks.ok());
  EXPECT_EQ(ticks.error(), "GetLastInputInfo failed");
}

TEST(SystemInputTicks, AKeyPressJustNowReadsAsNoIdleTime) {
  INPUT keys[2]{};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_SHIFT;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
  auto ticks = read_input_ticks();
  ASSERT_TRUE(ticks.ok()) << ticks.error();
  EXPECT_EQ(shell::idle_seconds(*ticks), 0u);
}

}  // namespace
