#pragma once
// The default window icon: the application's own icon at the platform's default icon size, as
// RGBA pixels. The platform layer reads the icon's bitmaps through `IconLoader`; the pixel rules
// here turn them into the image. Loading is best effort: every failure leaves no icon.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "config/image.h"
#include "host/api/result.h"

namespace config {

// The default icon size as the platform reports it; 0 or negative when it reports none.
struct IconMetrics {
  int32_t width = 0;
  int32_t height = 0;
};

struct IconSize {
  uint32_t width = 0;
  uint32_t height = 0;
  bool operator==(const IconSize&) const = default;
};

// The icon's bitmaps at the requested size, pixels in blue, green, red, alpha order, rows top to
// bottom, no padding: width x height x 4 bytes when read in full.
struct IconBitmaps {
  // Absent for a monochrome icon, which has no colour bitmap.
  std::optional<std::vector<uint8_t>> colour;
  // Reads the mask bitmap in the same layout (black, first byte 0, marks an opaque pixel). Only
  // called when every alpha byte of the colour pixels is 0.
  std::function<host::Result<std::vector<uint8_t>>()> read_mask;
};

class IconLoader {
 public:
  virtual ~IconLoader() = default;
  virtual IconMetrics metrics() = 0;
  // The application icon scaled to `size`; an error when there is none. Whatever the loader
  // opened for this is released by the time the whole step ends.
  virtual host::Result<IconBitmaps> load(IconSize size) = 0;
};

// Each side is the platform's metric, or 32 when that is 0 or negative.
IconSize icon_size(IconMetrics metrics);

// The pixel rules: refuse a monochrome icon, require the pixels in full, take alpha from the mask
// when every alpha byte is 0, and turn BGRA into RGBA.
host::Result<Image> icon_image(IconSize size, IconBitmaps bitmaps);

// The whole step; no loader or any failure gives no icon.
std::optional<Image> load_window_icon(IconLoader* loader);

}  // namespace config
