/*
 * Each window's box holds queued events or one open collect call, never both. post answers an open
 * call at once with a one-element array. collect answers with the drained queue, or stores its
 * answer when the queue is empty.
 */
#include "host/api/event_mailboxes.h"

#include <utility>

namespace host {

void EventMailboxes::post(WindowId window, nlohmann::json event) {
  Mailbox& box = boxes_[window];
  if (box.open_call) {
    // The call is moved out and cleared before it runs, so an answer that posts or collects again
    // for this window finds the box free.
    Answer answer = std::move(box.open_call);
    box.open_call = nullptr;
    answer(nlohmann::json::array({std::move(event)}));
    return;
  }
  if (box.events.size() >= kMaxQueued) box.events.pop_front();
  box.events.push_back(std::move(event));
}

void EventMailboxes::collect(WindowId window, Answer answer) {
  Mailbox& box = boxes_[window];
  if (box.open_call) {
    Answer replaced = std::move(box.open_call);
    box.open_call = nullptr;
    replaced(error(kReplaced));
  }
  if (box.events.empty()) {
    box.open_call = std::move(answer);
    return;
  }
  nlohmann::json events = nlohmann::json::array();
  for (auto& event : box.events) events.push_back(std::move(event));
  box.events.clear();
  answer(std::move(events));
}

void EventMailboxes::forget_window(WindowId window) { boxes_.erase(window); }

size_t EventMailboxes::queued(WindowId window) const {
  auto it = boxes_.find(window);
  return it == boxes_.end() ? 0 : it->second.events.size();
}

}  // namespace host
