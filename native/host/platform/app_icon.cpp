/*
 * Supplies the default window icon from PNG images built into the executable. load picks the
 * embedded image nearest above the requested side and decodes it with gdk-pixbuf. It then scales
 * the image to the exact requested size, adds alpha where missing, and repacks it as unpadded BGRA
 * rows with a fully opaque mask. metrics reports a 32-pixel square.
 */
#include "host/platform/app_icon.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace host::platform {

namespace {

// The size the platform's own window icons use.
constexpr int32_t kDefaultIconSide = 32;

// Takes the smallest image at least side pixels wide, so that scaling usually shrinks; failing
// that, it takes the largest. With images of 16, 32 and 64, side 48 gives 64, and side 128 also
// gives 64. Null is returned only when no image is embedded.
const EmbeddedPng* best_image(uint32_t side) {
  const EmbeddedPng* best = nullptr;
  for (const auto& png : embedded_app_icons()) {
    if (png.size >= side && (!best || png.size < best->size)) best = &png;
  }
  if (best) return best;
  for (const auto& png : embedded_app_icons())
    if (!best || png.size > best->size) best = &png;
  return best;
}

GdkPixbuf* decode(const EmbeddedPng& png) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!loader) return nullptr;
  bool ok = gdk_pixbuf_loader_write(loader, png.bytes.data(), png.bytes.size(), nullptr);
  // Close runs even after a failed write so the loader is finished; both steps must succeed.
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // The pixbuf belongs to the loader, so a reference is taken before the loader is released.
  if (pixbuf) g_object_ref(pixbuf);
  g_object_unref(loader);
  return pixbuf;
}

// Rows top to bottom without padding, blue, green, red, alpha: the layout the pixel rules read.
std::vector<uint8_t> bgra_pixels(GdkPixbuf* rgba) {
  const int width = gdk_pixbuf_get_width(rgba), height = gdk_pixbuf_get_height(rgba);
  const int stride = gdk_pixbuf_get_rowstride(rgba);
  const guint8* pixels = gdk_pixbuf_read_pixels(rgba);
  std::vector<uint8_t> out(size_t(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows are addressed by rowstride, which may exceed width times four. Each pixel is read as
      // four bytes, which load ensures by adding alpha.
      const guint8* p = pixels + size_t(y) * stride + size_t(x) * 4;
      uint8_t* q = out.data() + (size_t(y) * width + x) * 4;
      // Red and blue swap places; green and alpha stay.
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
      q[3] = p[3];
    }
  }
  return out;
}

class PixbufIconLoader final : public IconLoader {
 public:
  IconMetrics metrics() override { return {kDefaultIconSide, kDefaultIconSide}; }

  Result<IconBitmaps> load(IconSize size) override {
    const EmbeddedPng* png = best_image(std::max(size.width, size.height));
    if (!png) return host::error("the executable has no application icon");
    GdkPixbuf* decoded = decode(*png);
    if (!decoded) return host::error("the application icon cannot be decoded");
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(decoded, static_cast<int>(size.width),
                                                static_cast<int>(size.height), GDK_INTERP_HYPER);
    g_object_unref(decoded);
    if (!scaled) return host::error("the application icon cannot be scaled");
    // Either branch leaves one reference owned here, so rgba is released the same way in both
    // cases.
    GdkPixbuf* rgba = gdk_pixbuf_get_has_alpha(scaled)
                          ? g_object_ref(scaled)
                          : gdk_pixbuf_add_alpha(scaled, FALSE, 0, 0, 0);
    g_object_unref(scaled);
    IconBitmaps bitmaps;
    bitmaps.colour = bgra_pixels(rgba);
    g_object_unref(rgba);
    // PNG images carry their own alpha; an all-transparent one has nothing to mask.
    const size_t count = size_t{size.width} * size.height * 4;
    bitmaps.read_mask = [count]() -> host::Result<std::vector<uint8_t>> {
      return std::vector<uint8_t>(count, 0xFF);
    };
    return bitmaps;
  }
};

}  // namespace

std::unique_ptr<IconLoader> make_app_icon_loader() { return std::make_unique<PixbufIconLoader>(); }

}  // namespace host::platform
