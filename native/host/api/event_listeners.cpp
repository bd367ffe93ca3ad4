/*
 * Keeps listeners as event name, then window id, then listener ids. unlisten and forget_window
 * erase inner maps as they empty, so `listens` is true only while the window holds at least one
 * listener for that event.
 */
#include "host/api/event_listeners.h"

namespace host {

bool is_valid_event_name(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '/' || c == ':' || c == '_';
    if (!ok) return false;
  }
  return true;
}

uint64_t EventListeners::listen(WindowId window, const std::string& event) {
  // Ids count up across all events and windows, so each listen call gets a different id.
  uint64_t id = next_id_++;
  by_event_[event][window].insert(id);
  return id;
}

void EventListeners::unlisten(WindowId window, const std::string& event, uint64_t id) {
  auto e = by_event_.find(event);
  if (e == by_event_.end()) return;
  auto w = e->second.find(window);
  if (w == e->second.end()) return;
  // An unknown id, or an id given with the wrong window or event, changes nothing.
  w->second.erase(id);
  if (w->second.empty()) e->second.erase(w);
  if (e->second.empty()) by_event_.erase(e);
}

void EventListeners::forget_window(WindowId window) {
  for (auto e = by_event_.begin(); e != by_event_.end();) {
    e->second.erase(window);
    e = e->second.empty() ? by_event_.erase(e) : std::next(e);
  }
}

bool EventListeners::listens(WindowId window, const std::string& event) const {
  auto e = by_event_.find(event);
  return e != by_event_.end() && e->second.count(window) > 0;
}

}  // namespace host
