#pragma once
// The outline of a window with rounded corners as the rectangles a window shape is made of.
// A window whose page paints every pixel opaque gets its round corners from the shape, so no
// part of it needs to be see-through.

#include <vector>

namespace host {

struct ShapeRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ShapeRect&) const = default;
};

// Bands of whole pixels, top to bottom, that cover a `width` by `height` rectangle with its
// corners rounded to `radius`: a pixel belongs to the shape when its centre lies inside the
// outline. The radius is cut to half the shorter side; none, or a radius under half a pixel,
// gives the whole rectangle, and an empty rectangle gives nothing.
std::vector<ShapeRect> rounded_rect_shape(int width, int height, double radius);

}  // namespace host
