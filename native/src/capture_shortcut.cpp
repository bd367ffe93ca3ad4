/*
 * Registers the capture hotkey and shows the capture window each time it is pressed.
 */
#include "src/capture_shortcut.h"

#include <cstdio>

#include "src/window_presentation.h"

namespace shell {

host::Status register_capture_shortcut(host::App& app, const host::Shortcut& shortcut) {
  host::GlobalHotkeys* hotkeys = app.global_hotkeys();
  // A missing hotkey service is handled like a refused registration: it is reported, then ignored.
  host::Status registered = hotkeys ? hotkeys->register_shortcut(shortcut)
                                    : host::Status(host::error("no hotkey service"));
  if (!registered.ok())
    std::fprintf(stderr, "capture hotkey not registered: %s\n", registered.error().c_str());
  return host::ok();
}

void on_capture_shortcut(host::App& app, const host::Shortcut& bound, const host::Shortcut& fired,
                         host::ShortcutState state) {
  // Key releases and other shortcuts are ignored.
  if (fired != bound || state != host::ShortcutState::Pressed) return;
  (void)show_window(app, "capture");
}

}  // namespace shell
