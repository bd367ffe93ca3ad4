/*
 * Watches a web window's view and calls the ended callback with the window's address when the view
 * commits a new page or is destroyed. Each watched window gets one heap Watch holding the owner,
 * the window's identity and the view; it is the signal handlers' user data, and the map owns it
 * until forget or destruction disconnects and deletes it.
 */
#include "host/platform/window_lifetime.h"

#include <webkit2/webkit2.h>

#include "host/core/web_window.h"

namespace host::platform {

struct WindowLifetime::Watch {
  WindowLifetime* owner;
  const void* window;
  WebKitWebView* view;
};

WindowLifetime::~WindowLifetime() {
  for (auto& [window, watch] : watches_) {
    g_signal_handlers_disconnect_by_data(watch->view, watch);
    delete watch;
  }
}

void WindowLifetime::watch(Window& window) {
  if (watches_.count(&window)) return;
  auto* web = dynamic_cast<core::WebWindow*>(&window);
  // A window that is not a web window, or has no view yet, is not watched and is not recorded, so
  // a later call can try again.
  if (!web || !web->view()) return;
  auto* watch = new Watch{this, &window, web->view()};
  watches_.emplace(&window, watch);
  g_signal_connect(watch->view, "load-changed", G_CALLBACK(&WindowLifetime::on_load_changed),
                   watch);
  g_signal_connect(watch->view, "destroy", G_CALLBACK(&WindowLifetime::on_destroy), watch);
}

void WindowLifetime::on_load_changed(void*, int event, Watch* watch) {
  // Once the new page is committed the old one, and everything it was waiting for, is gone.
  if (event == WEBKIT_LOAD_COMMITTED) watch->owner->ended_(watch->window);
}

void WindowLifetime::on_destroy(void*, Watch* watch) {
  // Both fields are copied out first because forget deletes this Watch; the callback runs after
  // the entry is gone, so watching the same address again starts afresh.
  WindowLifetime* owner = watch->owner;
  const void* window = watch->window;
  owner->forget(window);
  owner->ended_(window);
}

void WindowLifetime::forget(const void* window) {
  auto it = watches_.find(window);
  if (it == watches_.end()) return;
  g_signal_handlers_disconnect_by_data(it->second->view, it->second);
  delete it->second;
  watches_.erase(it);
}

}  // namespace host::platform
