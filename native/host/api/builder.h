#pragma once
// Everything handed to the window host before it is built. A fresh builder carries the host's
// defaults: a set-up step that succeeds, no window-event or app-event handler, a dispatcher that
// declines.

#include <memory>
#include <utility>
#include <vector>

#include "host/api/app.h"
#include "host/api/service.h"

namespace host {

class Builder {
 public:
  Builder& add_service(std::unique_ptr<Service> service) {
    services_.push_back(std::move(service));
    return *this;
  }
  Builder& setup(SetupStep step) {
    setup_ = std::move(step);
    return *this;
  }
  Builder& on_window_event(WindowEventHandler handler) {
    window_event_handlers_.push_back(std::move(handler));
    return *this;
  }
  // Called on the main thread for every event a page emits, to all windows or to one; it runs
  // on each emit, so it must be quick.
  Builder& on_app_event(AppEventHandler handler) {
    app_event_handlers_.push_back(std::move(handler));
    return *this;
  }
  Builder& invoke_handler(CommandDispatcher dispatcher) {
    dispatcher_ = std::move(dispatcher);
    return *this;
  }

  std::vector<std::unique_ptr<Service>>& services() { return services_; }
  SetupStep& setup_step() { return setup_; }
  std::vector<WindowEventHandler>& window_event_handlers() { return window_event_handlers_; }
  std::vector<AppEventHandler>& app_event_handlers() { return app_event_handlers_; }
  CommandDispatcher& dispatcher() { return dispatcher_; }

 private:
  std::vector<std::unique_ptr<Service>> services_;
  SetupStep setup_ = [](App&) { return ok(); };
  std::vector<WindowEventHandler> window_event_handlers_;
  std::vector<AppEventHandler> app_event_handlers_;
  CommandDispatcher dispatcher_ = [](CommandCall&) { return false; };
};

}  // namespace host
