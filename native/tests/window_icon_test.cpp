/*
 * Tests turning a platform icon's bitmaps into an RGBA window image. The helper bitmaps builds
 * IconBitmaps from given colour bytes plus a mask that is read lazily through a callback. That
 * callback can count its calls, so tests can see when icon_image consults the mask. Colour pixels
 * arrive as blue, green, red, alpha and are reordered. Alpha is taken from the mask only when
 * every colour alpha is zero. FakeLoader records the size it is asked for and can be made to fail,
 * which shows what load_window_icon requests and how it reports failure.
 */
#include "config/window_icon.h"

#include <gtest/gtest.h>

namespace {

using host::IconBitmaps;
using host::IconSize;
using Bytes = std::vector<uint8_t>;

// A missing mask makes read_mask return an error. mask_reads, when given, counts every call. The
// lambda captures mask by value, so the returned bitmaps do not depend on the caller's variables.
IconBitmaps bitmaps(Bytes colour, std::optional<Bytes> mask = std::nullopt,
                    int* mask_reads = nullptr) {
  IconBitmaps b;
  b.colour = std::move(colour);
  b.read_mask = [mask, mask_reads]() -> host::Result<Bytes> {
    if (mask_reads) ++*mask_reads;
    if (!mask) return host::error("mask unreadable");
    return *mask;
  };
  return b;
}

// A width or height of zero or less is replaced by 32 on that side only.
TEST(WindowIcon, SizeFallsBackToThirtyTwoPerSide) {
  EXPECT_EQ(config::icon_size({48, 48}), (IconSize{48, 48}));
  EXPECT_EQ(config::icon_size({0, 24}), (IconSize{32, 24}));
  EXPECT_EQ(config::icon_size({16, -1}), (IconSize{16, 32}));
  EXPECT_EQ(config::icon_size({-5, 0}), (IconSize{32, 32}));
}

TEST(WindowIcon, SwapsBlueAndRedAndKeepsAlpha) {
  // Blue, green, red, alpha: a pure red pixel and a half-transparent blue one.
  int mask_reads = 0;
  auto image =
      config::icon_image({2, 1}, bitmaps({0, 0, 255, 255, 255, 0, 0, 128},
                                         Bytes{255, 255, 255, 0, 255, 255, 255, 0}, &mask_reads));
  ASSERT_TRUE(image.ok()) << image.error();
  EXPECT_EQ(image->rgba, (Bytes{255, 0, 0, 255, 0, 0, 255, 128}));
  EXPECT_EQ(image->width, 2u);
  EXPECT_EQ(image->height, 1u);
  // Some alpha is set, so the mask is never read, even where it marks pixels transparent.
  EXPECT_EQ(mask_reads, 0);
}

TEST(WindowIcon, AllAlphaZeroTakesAlphaFromTheMask) {
  // Mask pixels 0,0,0,0 and 0,9,9,9 come out opaque (255), while 255,255,255,0 comes out
  // transparent (0). Colours are still swapped to red, green, blue.
  auto image = config::icon_image({3, 1}, bitmaps({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0},
                                                  Bytes{0, 0, 0, 0, 255, 255, 255, 0, 0, 9, 9, 9}));
  ASSERT_TRUE(image.ok()) << image.error();
  EXPECT_EQ(image->rgba, (Bytes{3, 2, 1, 255, 6, 5, 4, 0, 9, 8, 7, 255}));
}

TEST(WindowIcon, FailuresGiveNoImage) {
  IconBitmaps monochrome;
  monochrome.read_mask = [] { return host::Result<Bytes>(Bytes(16)); };
  // An empty colour bitmap is refused as monochrome, even though the mask would be readable.
  auto refused = config::icon_image({2, 2}, std::move(monochrome));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "monochrome icons are not supported");

  // Eight bytes are one scan line of a 2-by-2 icon at four bytes per pixel, so the error reports 1
  // of 2 lines.
  auto short_colour = config::icon_image({2, 2}, bitmaps(Bytes(8, 1)));
  ASSERT_FALSE(short_colour.ok());
  EXPECT_EQ(short_colour.error(), "icon bitmap copied 1 of 2 scan lines");

  // All-zero alpha forces a mask read, so an unreadable mask fails the icon. On the next line, 4
  // mask bytes are only half of what a 2-by-1 icon needs.
  EXPECT_FALSE(config::icon_image({1, 1}, bitmaps(Bytes(4, 0))).ok());  // mask unreadable
  EXPECT_FALSE(config::icon_image({2, 1}, bitmaps(Bytes(8, 0), Bytes(4, 0))).ok());  // mask short
}

class FakeLoader : public host::IconLoader {
 public:
  // Zero metrics make the size fall back to 32 by 32, which the test below expects as the
  // requested size.
  host::IconMetrics metrics() override { return {0, 0}; }
  host::Result<IconBitmaps> load(IconSize size) override {
    requested = size;
    if (fail) return host::error("no icon resource");
    return bitmaps(Bytes(size.width * size.height * 4, 255));
  }
  IconSize requested;
  bool fail = false;
};

// A failing loader, or no loader at all, yields an empty result rather than an error.
TEST(WindowIcon, TheStepAsksForTheMetricSizeAndSwallowsFailures) {
  FakeLoader loader;
  auto icon = config::load_window_icon(&loader);
  EXPECT_EQ(loader.requested, (IconSize{32, 32}));
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->rgba.size(), 32u * 32u * 4u);

  loader.fail = true;
  EXPECT_FALSE(config::load_window_icon(&loader));
  EXPECT_FALSE(config::load_window_icon(nullptr));
}

}  // namespace
