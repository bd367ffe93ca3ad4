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
#include "src/embedded_page_table.h"

namespace {

host::HostConfig empty_shell_config() {
  host::HostConfig config;
  config.app = {"Velmora", "0.1.0", "app.velmora.empty-shell", "velmora-empty-shell"};
  config.windows = config::window_table("Velmora");
  config.pages = std::make_unique<shell::EmbeddedPageTable>(shell::generated_page_table());
  config.page_policy = config::content_security_policy();
  return config;
}

// The engine variables the client sets before GTK starts; keep them in step with its start-up.
void set_engine_variables() {
  gdk_set_allowed_backends("x11");
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
}

}  // namespace

int main(int argc, char** argv) {
  const bool automation = host::core::automation_requested(argc, argv);
  set_engine_variables();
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
