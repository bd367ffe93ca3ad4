#pragma once
// Screen geometry as the host reports it: physical pixels, positions in virtual-screen
// coordinates.

#include <cstdint>
#include <string>

namespace host {

struct PhysicalPosition {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const PhysicalPosition&) const = default;
};

struct PhysicalSize {
  uint32_t width = 0;
  uint32_t height = 0;
  bool operator==(const PhysicalSize&) const = default;
};

struct Monitor {
  std::string name;
  PhysicalPosition position;  // top-left corner of the full rectangle
  PhysicalSize size;          // the full rectangle, task bar included
  double scale_factor = 1.0;
};

struct PointerPosition {
  double x = 0;
  double y = 0;
};

}  // namespace host
