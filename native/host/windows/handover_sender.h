#pragma once
// A second launch's side of the hand-over: the message goes out once, on a thread of its own,
// while the launch watches the delivery, the running instance's mutex and whether the system
// reports that instance as responding, until next_handover_step decides what comes next.
// Needs: user32.

#include <windows.h>

#include <chrono>
#include <string>

#include "host/api/result.h"
#include "host/services/handover_wait.h"

namespace host::platform {

// `mutex` is this launch's handle to the running instance's mutex. After run_as_first this thread
// owns the mutex. An error when the watch cannot be kept up (no thread, no wait).
Result<HandoverStep> send_handover(HWND running, HANDLE mutex, std::string text,
                                   std::chrono::milliseconds hung_instance_patience);

}  // namespace host::platform
