#pragma once
// The tray icon (StatusNotifierItem through libayatana-appindicator3) and its GTK menus, as the
// two services `core:tray` and `core:menu`. They share one table of resources, so a tray can
// take a menu made by the menu service. A click on an item reaches the window that created the
// item as the event `tray:menu` {id}.
// Needs: ayatana-appindicator3-0.1, gtk+-3.0.

#include <memory>

#include "host/api/service.h"
#include "host/services/tray_menu_options.h"

namespace host::platform {

struct TrayMenuServices {
  std::unique_ptr<Service> tray;
  std::unique_ptr<Service> menu;
};

// Icons are given as pixels or as image ids of the host's `core:image` service.
TrayMenuServices make_tray_menu_services();

}  // namespace host::platform
