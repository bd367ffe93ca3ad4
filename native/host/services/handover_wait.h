#pragma once
// What a second launch does while the running instance has its hand-over message. It waits as
// long as that instance lives and answers, however busy; it gives up on one the system has
// reported as not responding for longer than its patience; and when the running instance leaves
// without taking the message, the launch runs itself instead of being lost.

#include <chrono>

namespace host {

enum class HandoverDelivery {
  pending,
  taken,
  // Came back unread: the hand-over window went away first.
  refused,
};

struct HandoverWatch {
  HandoverDelivery delivery = HandoverDelivery::pending;
  // The running instance's mutex has come to this launch: that instance has ended.
  bool running_instance_ended = false;
  // How long the system has reported the running instance as not responding, without a break.
  std::chrono::milliseconds not_responding{0};
  // How long ago the message was refused.
  std::chrono::milliseconds since_refused{0};
};

enum class HandoverStep {
  keep_waiting,
  // Handed over: the launch ends with 0.
  done,
  // The running instance has ended without the message: this launch is the first instance now.
  run_as_first,
  // The hand-over window is gone but its instance holds on to the mutex: run in full, without a
  // hand-over window, as beside an instance that is still starting.
  run_unguarded,
  // The running instance hangs: start-up stops with an error.
  give_up,
};

HandoverStep next_handover_step(const HandoverWatch& watch, std::chrono::milliseconds patience);

}  // namespace host
