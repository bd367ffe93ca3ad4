#pragma once
// The global hotkey service on X11: a passive grab on the root window for every lock-key variant,
// with detectable auto-repeat so that holding the keys reports one key-down.
// Needs: libx11, gtk+-3.0 (X11 backend).

#include <memory>
#include <vector>

#include "host/api/hotkey.h"
#include "host/api/service.h"

namespace host::platform {

std::unique_ptr<Service> make_global_hotkey_service(ShortcutHandler handler);

// The service's hotkey interface, or null when `service` is not the hotkey service.
GlobalHotkeys* as_global_hotkeys(Service& service);

}  // namespace host::platform
