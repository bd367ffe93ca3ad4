#pragma once
// The HTTP client service (`http`): pages prepare, send, read and cancel requests through
// libsoup on the main loop; cookies live in memory and in ".cookies" of the application's data
// folder, read at set-up and written back at exit.
// Needs: libsoup-3.0, webkit2gtk-4.1 (for the window lifetime).

#include <memory>

#include "host/api/service.h"

namespace host::platform {

// A request is admitted only to the addresses of the scope that comes with the call's grant.
std::unique_ptr<Service> make_http_client_service();

}  // namespace host::platform
