#pragma once
// A service added to the host by the shell. Its set-up runs when the host is built, in the order
// the services were added; its exit work runs when the event loop has ended.

#include <string_view>
#include <vector>

#include "host/api/app.h"
#include "host/api/result.h"

namespace host {

class Service {
 public:
  virtual ~Service() = default;
  virtual std::string_view name() const = 0;
  virtual Status setup(App&) { return ok(); }
  virtual void on_exit(App&) {}
  // A window exists and its page is loading: the configured ones when the loop starts, the
  // others when pages create them.
  virtual void on_window_ready(App&, Window&) {}
  // Every event of every window, before the shell's own window-event handlers.
  virtual void on_window_event(App&, Window&, const WindowEvent&) {}
  // A host command of this service (the name without the service prefix); false when unknown.
  virtual bool handle(CommandCall&) { return false; }
};

// The services' exit work, in the reverse order of their set-up: the first one set up (the
// single-instance guard) lets go last, after the others have written their files, so a launch
// that starts meanwhile still hands over instead of reading files about to be rewritten.
void exit_services(const std::vector<Service*>& services, App& app);

}  // namespace host
