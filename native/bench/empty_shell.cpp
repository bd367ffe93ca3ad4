// The floor the client's figures are weighed against: the same window host and engine set-up
// (one web context, related views, the same view settings, scheme and page policy), the same
// four windows, each showing an empty page from a Brotli page table built the same way, and no
// services or pages of the application. scripts/bench starts it beside the client.
//
//   velmora-empty-shell [--automation]

#include <gtk/gtk.h>

#include <cstdio>
#include <memory>

#include "config/security_policy.h"
#include "config/window_table.h"
#include "host/api/builder.h"
#include "host/core/automation_switch.h"
#include "host/core/host.h"
#include "host/platform/engine_variables.h"
#include "src/embedded_page_table.h"

namespace {

host::HostConfig empty_shell_config() {
  host::HostConfig config;
  config.app = {"Velmora", "0.1.0", "app.velmora.empty-shell", "velmora-empty-shell"};
  config.windows = config::window_table("Velmora");
  // On screen as the client's main window is when signed out: the engine's cost of drawing a
  // window belongs to the floor, not to the page in it.
  for (auto& w : config.windows)
    if (w.label == "main") w.visible = true;
  config.pages = std::make_unique<shell::EmbeddedPageTable>(shell::generated_page_table());
  config.page_policy = config::content_security_policy();
  return config;
}

}  // namespace

int main(int argc, char** argv) {
  const bool automation = host::core::automation_requested(argc, argv);
  host::platform::set_engine_variables();
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "empty shell: cannot open the X11 display\n");
    return 1;
  }
  auto host = host::core::Host::build(host::Builder{}, empty_shell_config(), {automation});
  if (!host.ok()) {
    std::fprintf(stderr, "empty shell: %s\n", host.error().c_str());
    return 1;
  }
  auto code = (*host)->run();
  return code.ok() ? *code : 1;
}
