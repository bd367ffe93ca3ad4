#pragma once
// An image: RGBA pixels, rows top to bottom, with its size.

#include <cstdint>
#include <vector>

namespace host {

struct Image {
  std::vector<uint8_t> rgba;  // red, green, blue, alpha per pixel; rows top to bottom, no padding
  uint32_t width = 0;
  uint32_t height = 0;
};

}  // namespace host
