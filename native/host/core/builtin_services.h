#pragma once
// The host's own services, added by the host itself: windows, web views, application information,
// images, resource handles, paths, menus and the tray.

#include <memory>
#include <vector>

#include "host/api/service.h"
#include "host/core/service_host.h"

namespace host::core {

std::vector<std::unique_ptr<Service>> make_builtin_services(ServiceHost& host);

}  // namespace host::core
