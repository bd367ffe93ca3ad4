#pragma once
// The window host: one web context, the configured windows, the page and call schemes, the event
// service and the services the shell added. Everything runs on the GTK main thread.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include "host/api/builder.h"
#include "host/api/event_listeners.h"
#include "host/api/event_mailboxes.h"
#include "host/api/host_config.h"
#include "host/api/resource_table.h"
#include "host/core/service_host.h"
#include "host/core/web_window.h"

namespace host::core {

struct HostOptions {
  bool automation = false;  // only the automation build ever sets this
};

class Host final : public ServiceHost, public WindowOwner {
 public:
  // Runs the services' set-up in the order they were added.
  static Result<std::unique_ptr<Host>> build(Builder builder, HostConfig config,
                                             HostOptions options);
  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Creates the configured windows, runs the set-up step and the event loop; answers the exit
  // code, or an error when a window or the set-up step failed.
  Result<int> run();

  // App
  Window* window(std::string_view label) override;
  std::vector<Window*> windows() override;
  const AppIdentity& identity() const override;
  std::vector<Monitor> available_monitors() override;
  Status emit_to_window(Window& window, std::string_view event,
                        const nlohmann::json& payload) override;
  Result<PointerPosition> cursor_position() override;
  Result<std::optional<Monitor>> monitor_from_point(int32_t x, int32_t y) override;
  Result<std::optional<Monitor>> primary_monitor() override;
  Status emit_to(std::string_view label, std::string_view event,
                 const nlohmann::json& payload) override;
  void exit(int code) override;
  GlobalHotkeys* global_hotkeys() override;

  const Image* image_resource(uint64_t id) const override;

  // ServiceHost
  WebWindow* web_window(std::string_view label) override;
  std::vector<WebWindow*> web_windows() override;
  Status create_page_window(const WindowConfig& config) override;
  void destroy_window(WebWindow& window) override;
  ResourceTable& resources() override { return resources_; }
  const HostConfig& config() const override { return config_; }

  // WindowOwner
  bool window_event(WebWindow& window, WindowEventKind kind) override;
  void page_started(WebWindow& window) override;
  void view_closed(WebWindow& window) override;

 private:
  Host(Builder builder, HostConfig config, HostOptions options);

  void create_context();
  void apply_default_icon();
  Status create_window(const WindowConfig& config);
  void destroy_window_later(WebWindow& window);
  void report_to_page(WebWindow& window, WindowEventKind kind);

  static void on_app_request(WebKitURISchemeRequest* request, gpointer self);
  static void on_ipc_request(WebKitURISchemeRequest* request, gpointer self);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession*, gpointer self);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer self);

  void serve_page(WebKitURISchemeRequest* request);
  void handle_call(WebKitURISchemeRequest* request);
  void route_call(CommandCall& call);
  bool handle_event_command(std::string_view command, CommandCall& call, WebWindow& caller);
  void report_app_event(WebWindow& sender, std::string_view event, const nlohmann::json& payload);

  WebWindow* window_for_view(WebKitWebView* view);
  void deliver(WebWindow& window, std::string_view event, const nlohmann::json& payload);
  void emit_all(std::string_view event, const nlohmann::json& payload);

  Builder builder_;
  HostConfig config_;
  HostOptions options_;
  WebKitWebContext* context_ = nullptr;
  std::vector<std::unique_ptr<WebWindow>> windows_;
  std::vector<std::unique_ptr<WebWindow>> dying_;
  EventListeners listeners_;
  EventMailboxes mailboxes_;
  ResourceTable resources_;
  std::vector<std::unique_ptr<Service>> builtin_services_;
  // The host's own services first, then those the shell added, each in the order of adding.
  std::vector<Service*> services_;
  uint64_t next_window_id_ = 1;
  int exit_code_ = 0;
  bool running_ = false;
  bool exit_requested_before_loop_ = false;
  GlobalHotkeys* hotkeys_ = nullptr;
};

}  // namespace host::core
