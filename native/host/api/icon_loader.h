#pragma once
// The application icon as the platform reads it: its bitmaps at a requested size. The pixel rules
// that turn them into an image belong to the application.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/api/result.h"

namespace host {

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
  std::function<Result<std::vector<uint8_t>>()> read_mask;
};

class IconLoader {
 public:
  virtual ~IconLoader() = default;
  virtual IconMetrics metrics() = 0;
  // The application icon scaled to `size`; an error when there is none. Whatever the loader
  // opened for this is released by the time the whole step ends.
  virtual Result<IconBitmaps> load(IconSize size) = 0;
};

}  // namespace host
