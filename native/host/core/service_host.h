#pragma once
// What the host's built-in services act on: beside the app, its page windows, its table of
// resources and its configuration. The host implements it; the services know nothing more of it.

#include <string_view>
#include <vector>

#include "host/api/app.h"
#include "host/api/host_config.h"
#include "host/api/resource_table.h"
#include "host/core/web_window.h"

namespace host::core {

class ServiceHost : public App {
 public:
  virtual WebWindow* web_window(std::string_view label) = 0;
  virtual std::vector<WebWindow*> web_windows() = 0;
  // Fails when a window already has the label.
  virtual Status create_page_window(const WindowConfig& config) = 0;
  virtual void destroy_window(WebWindow& window) = 0;
  virtual ResourceTable& resources() = 0;
  virtual const HostConfig& config() const = 0;
};

}  // namespace host::core
