#pragma once
// Which window listens for which application event. Windows are keyed by an opaque id so a
// reloaded or destroyed window can drop all of its listeners at once.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace host {

// Event names the host accepts: letters, digits and "-", "/", ":", "_".
bool is_valid_event_name(std::string_view name);

class EventListeners {
 public:
  using WindowId = uint64_t;

  // Answers the new listener's id.
  uint64_t listen(WindowId window, const std::string& event);
  void unlisten(WindowId window, const std::string& event, uint64_t id);
  void forget_window(WindowId window);

  bool listens(WindowId window, const std::string& event) const;

 private:
  uint64_t next_id_ = 1;
  std::map<std::string, std::map<WindowId, std::set<uint64_t>>> by_event_;
};

}  // namespace host
