/*
 * Table-tests next_handover_step, which turns what is known about a sent handover into the
 * sender's next move. The watch holds the delivery state, whether the receiving instance has
 * ended, and two durations that the cases use as time spent not responding and time since a
 * refusal. A taken message is done even if its instance has left since. An ended instance that
 * never took the message sends the launch on as the first. Otherwise a pending message gives up,
 * and a refused one runs unguarded, once its duration reaches the patience.
 */
#include <gtest/gtest.h>

#include "host/services/handover_wait.h"

namespace {

using host::HandoverDelivery;
using host::HandoverStep;
using std::chrono::milliseconds;

// Boundary cases sit at kPatience and one millisecond under it, so reaching the patience exactly
// ends the wait: 10 000 ms pending gives give_up, while 9 999 ms keeps waiting.
constexpr milliseconds kPatience{10'000};

// name becomes the gtest parameter name, so each must be unique and made only of letters, digits
// or underscores.
struct WaitCase {
  const char* name;
  host::HandoverWatch watch;
  HandoverStep expected;
};

class HandoverWait : public testing::TestWithParam<WaitCase> {};

TEST_P(HandoverWait, DecidesTheNextStep) {
  EXPECT_EQ(host::next_handover_step(GetParam().watch, kPatience), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandoverWait,
    testing::Values(WaitCase{"JustSent", {}, HandoverStep::keep_waiting},
                    WaitCase{"Taken", {HandoverDelivery::taken}, HandoverStep::done},
                    // Busy past the system's own 5 s but not past the patience: still waited for.
                    WaitCase{"NotRespondingAWhile",
                             {HandoverDelivery::pending, false, kPatience - milliseconds(1)},
                             HandoverStep::keep_waiting},
                    WaitCase{"NotRespondingForThePatience",
                             {HandoverDelivery::pending, false, kPatience},
                             HandoverStep::give_up},
                    WaitCase{"TakenByAnInstanceThatHasLeftSince",
                             {HandoverDelivery::taken, true},
                             HandoverStep::done},
                    WaitCase{"EndedWithTheMessageUnread",
                             {HandoverDelivery::pending, true},
                             HandoverStep::run_as_first},
                    WaitCase{"EndedAfterRefusing",
                             {HandoverDelivery::refused, true, milliseconds(0), kPatience * 2},
                             HandoverStep::run_as_first},
                    WaitCase{"EndedWhileNotResponding",
                             {HandoverDelivery::pending, true, kPatience * 2},
                             HandoverStep::run_as_first},
                    // Refused: the window went first and its instance is leaving.
                    WaitCase{"RefusedAndLeaving",
                             {HandoverDelivery::refused, false, milliseconds(0),
                              kPatience - milliseconds(1)},
                             HandoverStep::keep_waiting},
                    WaitCase{"RefusedButHoldingTheMutex",
                             {HandoverDelivery::refused, false, milliseconds(0), kPatience},
                             HandoverStep::run_unguarded}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

}  // namespace
