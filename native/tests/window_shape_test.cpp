#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "host/api/window_shape.h"

namespace {

using host::ShapeRect;

// Whether the centre of pixel (x, y) lies inside the rounded outline: the plain definition the
// bands must cover exactly.
bool centre_inside(int x, int y, int width, int height, double r) {
  const double px = x + 0.5, py = y + 0.5;
  const double cx = std::clamp(px, r, width - r), cy = std::clamp(py, r, height - r);
  return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}

std::vector<std::vector<bool>> covered(const std::vector<ShapeRect>& bands, int width, int height) {
  std::vector<std::vector<bool>> in(height, std::vector<bool>(width, false));
  for (const auto& b : bands)
    for (int y = b.y; y < b.y + b.height; ++y)
      for (int x = b.x; x < b.x + b.width; ++x) {
        EXPECT_FALSE(in.at(y).at(x)) << "pixel " << x << "," << y << " covered twice";
        in.at(y).at(x) = true;
      }
  return in;
}

struct Outline {
  int width, height;
  double radius;
};

class RoundedShape : public testing::TestWithParam<Outline> {};

TEST_P(RoundedShape, CoversExactlyThePixelsWhoseCentresLieInside) {
  const auto [width, height, radius] = GetParam();
  const double r = std::min(radius, std::min(width, height) / 2.0);
  const auto in = covered(host::rounded_rect_shape(width, height, radius), width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(in[y][x], centre_inside(x, y, width, height, r)) << "pixel " << x << "," << y;
}

// The widget sizes with the widget radius, the bar grown by half, a circle, a radius beyond
// half the shorter side.
INSTANTIATE_TEST_SUITE_P(Sizes, RoundedShape,
                         testing::Values(Outline{300, 230, 24}, Outline{340, 110, 24},
                                         Outline{510, 165, 24}, Outline{48, 48, 24},
                                         Outline{10, 4, 24}, Outline{7, 9, 3.3}));

TEST(RoundedShape, JoinsRowsOfOneWidthIntoBands) {
  // Radius 3 cuts only the corner pixels: the first and last rows.
  EXPECT_EQ(host::rounded_rect_shape(10, 10, 3),
            (std::vector<ShapeRect>{{1, 0, 8, 1}, {0, 1, 10, 8}, {1, 9, 8, 1}}));
}

TEST(RoundedShape, SquareWithoutARadius) {
  const std::vector<ShapeRect> whole{{0, 0, 30, 20}};
  for (double radius : {0.0, 0.4, -5.0, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(host::rounded_rect_shape(30, 20, radius), whole) << radius;
}

TEST(RoundedShape, NothingForAnEmptyWindow) {
  EXPECT_TRUE(host::rounded_rect_shape(0, 20, 8).empty());
  EXPECT_TRUE(host::rounded_rect_shape(20, -1, 8).empty());
}

}  // namespace
