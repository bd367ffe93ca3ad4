#pragma once
// The websocket client service (`websocket`): pages open connections through libsoup on the main
// loop and send text and close frames; what arrives goes to the window that connected, as the
// event `websocket:message`.
// Needs: libsoup-3.0, webkit2gtk-4.1 (for the window lifetime).

#include <memory>

#include "host/api/service.h"

namespace host::platform {

std::unique_ptr<Service> make_websocket_client_service();

}  // namespace host::platform
