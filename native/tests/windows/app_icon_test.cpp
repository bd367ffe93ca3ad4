/*
 * Tests how an icon becomes an RGBA image. It loads the executable's icon at the size the system
 * metrics ask for, and converts hand-built icons where alpha, the mask or colour depth decide the
 * result. make_icon builds 2 by 2 icons so that each pixel's outcome can be checked on its own.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstring>

#include "config/window_icon.h"
#include "host/windows/app_icon.h"

namespace {

using host::IconSize;

// Each pixel is 4 bytes and rows are width pixels with no padding. At width 32, pixel (2, 16)
// starts at byte (16 * 32 + 2) * 4 = 2056. size_t{y} widens the value before the multiply.
std::array<uint8_t, 4> pixel(const host::Image& image, uint32_t x, uint32_t y) {
  const uint8_t* p = image.rgba.data() + (size_t{y} * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// The test program carries the application icon as its resource 32512.
TEST(AppIcon, IsTheExecutablesIconAtTheSystemsIconSize) {
  auto loader = host::platform::make_app_icon_loader();
  const IconSize size = config::icon_size(loader->metrics());
  auto image = config::load_window_icon(loader.get());
  // A missing icon gives an empty optional, which stops the test before the size checks.
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, size.width);
  EXPECT_EQ(image->height, size.height);
  // The buffer holds exactly width times height pixels of 4 bytes each.
  ASSERT_EQ(image->rgba.size(), size_t{size.width} * size.height * 4);
  // A rounded square: a transparent corner, the brand colour at the left edge.
  EXPECT_EQ(pixel(*image, 0, 0)[3], 0);
  // Other sizes get only the corner check.
  if (size == IconSize{32, 32}) {
    EXPECT_EQ(pixel(*image, 2, 16), (std::array<uint8_t, 4>{79, 70, 229, 255}));
  }
}

TEST(AppIcon, AModuleWithoutTheIconGivesNone) {
  // This module lacks the application icon, so load fails and load_window_icon turns that failure
  // into an empty optional.
  auto loader = host::platform::make_app_icon_loader(GetModuleHandleW(L"kernel32.dll"));
  EXPECT_FALSE(loader->load({32, 32}).ok());
  EXPECT_EQ(config::load_window_icon(loader.get()), std::nullopt);
}

// A 2 x 2 icon from blue, green, red, alpha pixels and a mask (1 = transparent), rows top down.
HICON make_icon(const std::array<uint32_t, 4>& bgra, const std::array<int, 4>& mask_bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 2;
  // A negative height makes the bitmap top-down, so the first row in memory is the top row, as in
  // the mask.
  info.bmiHeader.biHeight = -2;
  info.bmiHeader.biPlanes = 1;
  // 32 bits per pixel, stored as blue, green, red and alpha bytes. On little-endian Windows,
  // 0x00FF0000 puts FF in the red byte.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::memcpy(bits, bgra.data(), sizeof bgra);
  // One bit a pixel, rows padded to 16 bits.
  const uint8_t rows[4] = {static_cast<uint8_t>(mask_bits[0] << 7 | mask_bits[1] << 6), 0,
                           static_cast<uint8_t>(mask_bits[2] << 7 | mask_bits[3] << 6), 0};
  // A monochrome mask where a 1 bit marks a pixel as transparent.
  HBITMAP mask = CreateBitmap(2, 2, 1, 1, rows);
  // fIcon is TRUE and the hotspot is 0, 0. CreateIconIndirect copies the bitmaps, so both can be
  // deleted straight after.
  ICONINFO parts{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&parts);
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

TEST(AppIcon, WithoutAlphaTheMaskSaysWhatIsOpaque) {
  // red, green, blue, white; all alpha 0
  HICON icon = make_icon({0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF}, {0, 1, 0, 1});
  ASSERT_NE(icon, nullptr);
  auto bitmaps = host::platform::icon_bitmaps(icon, {2, 2});
  ASSERT_TRUE(bitmaps.ok()) << bitmaps.error();
  auto image = config::icon_image({2, 2}, std::move(*bitmaps));
  ASSERT_TRUE(image.ok()) << image.error();
  // With every alpha at 0 the mask decides: mask 0 gives alpha 255 and mask 1 gives alpha 0. The
  // colour bytes come out reordered as red, green, blue.
  EXPECT_EQ(pixel(*image, 0, 0), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(*image, 1, 0), (std::array<uint8_t, 4>{0, 255, 0, 0}));
  EXPECT_EQ(pixel(*image, 0, 1), (std::array<uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(pixel(*image, 1, 1), (std::array<uint8_t, 4>{255, 255, 255, 0}));
}

TEST(AppIcon, AlphaOfTheImageIsKeptWhateverTheMaskSays) {
  // Nonzero alpha in the image means its alpha is used as it is and the all-transparent mask is
  // ignored. So 0xFF0000FF stays opaque blue and 0x01000000 keeps alpha 1.
  HICON icon = make_icon({0x80FF0000, 0x00000000, 0xFF0000FF, 0x01000000}, {1, 1, 1, 1});
  ASSERT_NE(icon, nullptr);
  auto bitmaps = host::platform::icon_bitmaps(icon, {2, 2});
  ASSERT_TRUE(bitmaps.ok());
  auto image = config::icon_image({2, 2}, std::move(*bitmaps));
  ASSERT_TRUE(image.ok());
  EXPECT_EQ(pixel(*image, 0, 0), (std::array<uint8_t, 4>{255, 0, 0, 0x80}));
  EXPECT_EQ(pixel(*image, 1, 0)[3], 0);
  EXPECT_EQ(pixel(*image, 0, 1), (std::array<uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(pixel(*image, 1, 1)[3], 1);
}

TEST(AppIcon, AMonochromeIconIsRefused) {
  // AND mask over XOR mask, one bit a pixel, 16-bit rows: a monochrome icon has no colour bitmap.
  const uint8_t and_bits[4] = {0, 0, 0, 0};
  const uint8_t xor_bits[4] = {0xC0, 0, 0x40, 0};
  // One plane at 1 bit per pixel makes a monochrome icon, which has no colour bitmap.
  HICON icon = CreateIcon(GetModuleHandleW(nullptr), 2, 2, 1, 1, and_bits, xor_bits);
  ASSERT_NE(icon, nullptr);
  auto bitmaps = host::platform::icon_bitmaps(icon, {2, 2});
  // Reading the bitmaps still succeeds; the refusal comes from icon_image.
  ASSERT_TRUE(bitmaps.ok());
  auto image = config::icon_image({2, 2}, std::move(*bitmaps));
  ASSERT_FALSE(image.ok());
  EXPECT_EQ(image.error(), "monochrome icons are not supported");
}

}  // namespace
