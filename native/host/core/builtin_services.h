#pragma once
// The host's own services, added by the host itself: windows, web views, application information,
// images, resource handles, paths, menus and the tray.

#include <memory>
#include <vector>

#include "host/api/service.h"

namespace host::core {

class Host;

std::vector<std::unique_ptr<Service>> make_builtin_services(Host& host);

}  // namespace host::core
