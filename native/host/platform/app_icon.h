#pragma once
// The application's own icon: PNG images of several sizes built into the executable, read with
// gdk-pixbuf at the platform's default icon size for the configuration's window icon.

#include <cstdint>
#include <memory>
#include <span>

#include "config/window_icon.h"

namespace host::platform {

struct EmbeddedPng {
  uint32_t size;  // square side in pixels
  std::span<const unsigned char> bytes;
};

// Generated at build time from native/resources/icons.
std::span<const EmbeddedPng> embedded_app_icons();

std::unique_ptr<config::IconLoader> make_app_icon_loader();

}  // namespace host::platform
