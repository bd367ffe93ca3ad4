#pragma once
// The application's own icon: PNG images of several sizes built into the executable, read with
// gdk-pixbuf at the platform's default icon size, for the default window icon.

#include <cstdint>
#include <memory>
#include <span>

#include "host/api/icon_loader.h"

namespace host::platform {

struct EmbeddedPng {
  uint32_t size;  // square side in pixels
  std::span<const unsigned char> bytes;
};

// Generated at build time from native/resources/icons.
std::span<const EmbeddedPng> embedded_app_icons();

std::unique_ptr<IconLoader> make_app_icon_loader();

}  // namespace host::platform
