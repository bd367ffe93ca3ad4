#include "src/run.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "host/api/builder.h"
#include "host/core/automation_switch.h"
#include "host/core/host.h"
#include "host/platform/x11_hotkeys.h"
#include "src/app_commands.h"
#include "src/capture_shortcut.h"
#include "src/embedded_page_table.h"
#include "src/startup_thread.h"
#include "src/window_presentation.h"

namespace shell {

namespace {

constexpr int kStartupFailed = 101;

host::Builder assemble_builder() {
  host::Builder builder;
  builder.add_service(host::platform::make_global_hotkey_service(
      [bound = capture_shortcut](host::App& app, const host::Shortcut& fired,
                                 host::ShortcutState state) {
        on_capture_shortcut(app, bound, fired, state);
      }));
  builder.setup([shortcut = capture_shortcut](host::App& app) {
    return register_capture_shortcut(app, shortcut);
  });
  builder.on_window_event(hide_on_close);
  builder.invoke_handler(app_commands);
  return builder;
}

int fail(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return kStartupFailed;
}

}  // namespace

int run(int argc, char** argv) {
  const bool automation = host::core::automation_requested(argc, argv);
  host::Builder builder = assemble_builder();
  auto pages = std::make_unique<EmbeddedPageTable>(generated_page_table());
  config::ConfigurationRecord record =
      create_context_on_startup_thread(std::move(pages), /*icons=*/nullptr);

  // Positioning, the hotkey and idle time need X11.
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(&argc, &argv))
    return fail("error while running the desktop app: cannot open the X11 display");
  auto host = host::core::Host::build(std::move(builder), std::move(record), {automation});
  if (!host.ok()) return fail("error while running the desktop app: " + host.error());
  auto code = (*host)->run();
  if (!code.ok()) return fail(code.error());
  return *code;
}

}  // namespace shell
