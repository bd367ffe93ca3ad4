#include "host/api/window_shape.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// How many pixels of a row lie outside a corner of radius `r` on each side; `row` counts from
// the nearer of the top and bottom edges.
int corner_inset(int row, double r) {
  const double dy = r - (row + 0.5);
  if (dy <= 0) return 0;
  const double dx = std::sqrt(r * r - dy * dy);
  // Column c is inside when its centre, c + 0.5, lies at or beyond r - dx.
  return std::max(0, static_cast<int>(std::ceil(r - dx - 0.5)));
}

}  // namespace

std::vector<ShapeRect> rounded_rect_shape(int width, int height, double radius) {
  std::vector<ShapeRect> bands;
  if (width <= 0 || height <= 0) return bands;
  // Written so that NaN gives square corners.
  const double r = radius >= 0.5 ? std::min(radius, std::min(width, height) / 2.0) : 0;
  for (int y = 0; y < height; ++y) {
    const int inset = corner_inset(std::min(y, height - 1 - y), r);
    if (width - 2 * inset <= 0) continue;
    // Rows with the same inset join into one band.
    if (!bands.empty() && bands.back().x == inset && bands.back().y + bands.back().height == y)
      ++bands.back().height;
    else
      bands.push_back({inset, y, width - 2 * inset, 1});
  }
  return bands;
}

}  // namespace host
