#pragma once
// System notifications through the desktop's notification server (org.freedesktop.Notifications
// on the session bus, spoken to with GDBus). "Permission" is whether a server answers there.
// Every bus call is asynchronous and bounded in time: a server that holds the name but never
// answers must not hold the main loop, which every window shares.
// Needs: GIO.

#include <memory>

#include "host/api/service.h"

namespace host::platform {

std::unique_ptr<Service> make_notification_service();

}  // namespace host::platform
