#pragma once
// System notifications through the desktop's notification server (org.freedesktop.Notifications,
// libnotify). "Permission" is whether a server answers on the session bus.
// Needs: libnotify.

#include <memory>

#include "host/api/service.h"

namespace host::platform {

std::unique_ptr<Service> make_notification_service();

}  // namespace host::platform
