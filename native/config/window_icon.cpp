/*
 * Turns the platform's icon bitmaps into an RGBA image. The size comes from the platform metrics,
 * the loader supplies BGRA colour pixels and, on demand, a mask, and icon_image checks and
 * converts them. load_window_icon chains these steps and turns every failure into no icon.
 */
#include "config/window_icon.h"

#include <algorithm>

namespace config {

namespace {

uint32_t side(int32_t metric) { return metric > 0 ? static_cast<uint32_t>(metric) : 32; }

// The bitmap must hold every line that was asked for.
host::Status require_full(const std::vector<uint8_t>& pixels, host::IconSize size) {
  // Four bytes per pixel, so a 32 by 32 icon needs exactly 4096 bytes; 3000 bytes would be
  // reported as 23 of 32 scan lines.
  const uint64_t row = static_cast<uint64_t>(size.width) * 4;
  const uint64_t expected = row * size.height;
  if (pixels.size() == expected) return host::ok();
  // A zero width gives a zero row, so the division is skipped and 0 lines are reported.
  const uint64_t lines = row == 0 ? 0 : std::min<uint64_t>(pixels.size() / row, size.height);
  return host::error("icon bitmap copied " + std::to_string(lines) + " of " +
                     std::to_string(size.height) + " scan lines");
}

}  // namespace

host::IconSize icon_size(host::IconMetrics metrics) {
  return {side(metrics.width), side(metrics.height)};
}

host::Result<host::Image> icon_image(host::IconSize size, host::IconBitmaps bitmaps) {
  if (!bitmaps.colour) return host::error("monochrome icons are not supported");
  std::vector<uint8_t> pixels = std::move(*bitmaps.colour);
  if (auto full = require_full(pixels, size); !full) return host::error(full.error());

  bool any_alpha = false;
  // Stops at the first non-zero alpha byte; the mask is read only when every alpha byte is zero.
  for (size_t i = 3; i < pixels.size() && !any_alpha; i += 4) any_alpha = pixels[i] != 0;
  if (!any_alpha) {
    // An image without an alpha channel: the mask says which pixels are opaque.
    if (!bitmaps.read_mask) return host::error("icon has no mask bitmap");
    auto mask = bitmaps.read_mask();
    if (!mask) return host::error(mask.error());
    if (auto full = require_full(*mask, size); !full) return host::error(full.error());
    const size_t count = std::min(pixels.size(), mask->size()) / 4;
    // Reads the first byte of each mask pixel: zero there makes the pixel opaque, and anything
    // else makes it fully transparent.
    for (size_t i = 0; i < count; ++i) pixels[i * 4 + 3] = (*mask)[i * 4] == 0 ? 255 : 0;
  }

  // Swaps the first and third byte of each pixel to turn BGRA into RGBA, after alpha has been
  // settled.
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
  return host::Image{std::move(pixels), size.width, size.height};
}

std::optional<host::Image> load_window_icon(host::IconLoader* loader) {
  if (!loader) return std::nullopt;
  const host::IconSize size = icon_size(loader->metrics());
  auto bitmaps = loader->load(size);
  if (!bitmaps) return std::nullopt;
  auto image = icon_image(size, std::move(*bitmaps));
  if (!image) return std::nullopt;
  return std::move(*image);
}

}  // namespace config
