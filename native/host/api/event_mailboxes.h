#pragma once
// Events on their way to a window's page. The page keeps one call open, answered with every
// event queued for its window, so the shell never runs a script in a page to reach it: running
// one from the shell process starts a script engine there too, megabytes kept for the process's
// whole life. Events sent before the page asks (while it loads) wait here, in order.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

#include "host/api/result.h"

namespace host {

class EventMailboxes {
 public:
  using WindowId = uint64_t;
  using Answer = std::function<void(Result<nlohmann::json>)>;

  // A page that never asks (one that failed to load) must not grow its queue without end; the
  // oldest event goes first.
  static constexpr size_t kMaxQueued = 1000;
  // The answer to a call that a newer call of the same window replaced: the page stops
  // collecting on it, so that two collectors never take turns.
  static constexpr const char* kReplaced = "events are collected by a newer call";

  // Answers the window's open call with the event, or queues it.
  void post(WindowId window, nlohmann::json event);
  // Answers at once with the queued events (a JSON array, oldest first) or keeps the call open
  // until the next event.
  void collect(WindowId window, Answer answer);
  // The window's page is gone: its queue and its open call go too.
  void forget_window(WindowId window);

  size_t queued(WindowId window) const;

 private:
  struct Mailbox {
    std::deque<nlohmann::json> events;
    Answer open_call;
  };
  std::map<WindowId, Mailbox> boxes_;
};

}  // namespace host
