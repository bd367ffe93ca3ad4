/*
 * Assembles the desktop shell and runs it. The operating-system pieces and command handlers go
 * into a builder, and the configuration is made on its own thread from the embedded pages. Only
 * after that is the toolkit opened and the host built and run. A failure at any of these steps
 * prints one line to standard error and returns exit code 101; otherwise the host's own exit code
 * is returned. The platform, the secret store and the icon loader live in run's frame and are used
 * by reference, so they stay alive while the host runs.
 */
#include "src/run.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "config/host_configuration.h"
#include "host/api/builder.h"
#include "host/core/automation_switch.h"
#include "host/core/host.h"
#include "host/platform/app_icon.h"
#include "host/platform/engine_variables.h"
#include "host/platform/http_client.h"
#include "host/platform/notifications.h"
#include "host/platform/secret_store.h"
#include "host/platform/single_instance.h"
#include "host/platform/text_direction.h"
#include "host/platform/url_launcher.h"
#include "host/platform/websocket_client.h"
#include "host/platform/window_state_storage.h"
#include "host/platform/x11_hotkeys.h"
#include "host/platform/x11_idle.h"
#include "host/platform/xdg_autostart.h"
#include "src/app_commands.h"
#include "src/capture_shortcut.h"
#include "src/credential_store.h"
#include "src/embedded_page_table.h"
#include "src/language_direction.h"
#include "src/second_instance.h"
#include "src/startup_thread.h"
#include "src/window_presentation.h"

namespace shell {

namespace {

// This is the same code the start-up thread uses when the configuration cannot be made.
constexpr int kStartupFailed = 101;

host::Builder assemble_builder(DesktopPlatform& platform) {
  host::Builder builder;
  // The guard comes first: a second launch hands over and leaves before anything else starts.
  builder.add_service(host::platform::make_single_instance_guard(
      [](host::App& app, std::vector<std::string> arguments, std::string working_folder) {
        on_second_instance(app, arguments, working_folder);
      }));
  builder.add_service(host::platform::make_window_position_memory());
  builder.add_service(host::platform::make_autostart_service());
  builder.add_service(host::platform::make_http_client_service());
  builder.add_service(host::platform::make_websocket_client_service());
  builder.add_service(host::platform::make_notification_service());
  // The bound shortcut is copied into the callback, so each event is compared against the
  // registered one.
  builder.add_service(host::platform::make_global_hotkey_service(
      [bound = capture_shortcut](host::App& app, const host::Shortcut& fired,
                                 host::ShortcutState state) {
        on_capture_shortcut(app, bound, fired, state);
      }));
  // Runs at set-up; the status it returns is always ok, so a refused hotkey never stops start-up.
  builder.setup([shortcut = capture_shortcut](host::App& app) {
    return register_capture_shortcut(app, shortcut);
  });
  builder.on_window_event(hide_on_close);
  builder.on_app_event(
      [](host::Window& sender, std::string_view event, const nlohmann::json& payload) {
        // Every window's events arrive here. announced_direction drops those the hub did not send,
        // and nothing changes when no known direction is named.
        if (auto direction = announced_direction(sender.label(), event, payload))
          host::platform::use_text_direction(*direction);
      });
  builder.invoke_handler(
      [&platform](host::CommandCall& call) { return app_commands(call, platform); });
  return builder;
}

int fail(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return kStartupFailed;
}

}  // namespace

int run(int argc, char** argv) {
  // This is read before gtk_init_check, which can remove the toolkit's own options from argc and
  // argv.
  const bool automation = host::core::automation_requested(argc, argv);
  auto credentials = host::platform::make_secret_service_store(device_token_entry());
  DesktopPlatform platform{*credentials, host::platform::launch_default_for_uri,
                           host::platform::read_input_ticks};
  host::Builder builder = assemble_builder(platform);
  auto pages = std::make_unique<EmbeddedPageTable>(generated_page_table());
  auto icons = host::platform::make_app_icon_loader();
  // The record lives as long as the process; the host takes the parts it runs on.
  config::ConfigurationRecord record =
      create_context_on_startup_thread(std::move(pages), icons.get());

  host::platform::set_engine_variables();
  if (!gtk_init_check(&argc, &argv))
    return fail("error while running the desktop app: cannot open the X11 display");
  auto host =
      host::core::Host::build(std::move(builder), config::host_configuration(record), {automation});
  if (!host.ok()) return fail("error while running the desktop app: " + host.error());
  auto code = (*host)->run();
  if (!code.ok()) return fail(code.error());
  return *code;
}

}  // namespace shell
