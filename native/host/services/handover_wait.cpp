#include "host/services/handover_wait.h"

namespace host {

HandoverStep next_handover_step(const HandoverWatch& watch, std::chrono::milliseconds patience) {
  // A message taken counts even when its instance has left since.
  if (watch.delivery == HandoverDelivery::taken) return HandoverStep::done;
  if (watch.running_instance_ended) return HandoverStep::run_as_first;
  if (watch.delivery == HandoverDelivery::refused)
    return watch.since_refused >= patience ? HandoverStep::run_unguarded
                                           : HandoverStep::keep_waiting;
  return watch.not_responding >= patience ? HandoverStep::give_up : HandoverStep::keep_waiting;
}

}  // namespace host
