#pragma once
// The default window icon: the application's own icon at the platform's default icon size, as
// RGBA pixels. The platform layer reads the icon's bitmaps through `host::IconLoader`; the pixel
// rules here turn them into the image. Loading is best effort: every failure leaves no icon.

#include <optional>

#include "host/api/icon_loader.h"
#include "host/api/image.h"
#include "host/api/result.h"

namespace config {

// Each side is the platform's metric, or 32 when that is 0 or negative.
host::IconSize icon_size(host::IconMetrics metrics);

// The pixel rules: refuse a monochrome icon, require the pixels in full, take alpha from the mask
// when every alpha byte is 0, and turn BGRA into RGBA.
host::Result<host::Image> icon_image(host::IconSize size, host::IconBitmaps bitmaps);

// The whole step; no loader or any failure gives no icon.
std::optional<host::Image> load_window_icon(host::IconLoader* loader);

}  // namespace config
