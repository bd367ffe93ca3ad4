// Window and tray options as pages send them, through the same body check as every call: window
// creation, menus, tray icons and their pixels. A position or size that is accepted is one a
// window can have.

#include "fuzz_input.h"
#include "host/api/call_body.h"
#include "host/api/window_options.h"
#include "host/services/tray_menu_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto args = host::parse_call_body(fuzz::text_of(data, size));
  if (!args) return 0;

  if (auto window = host::window_config_from_options(*args)) {
    for (auto value : {window->x, window->y})
      if (value)
        fuzz::require(host::window_coordinate(*value).has_value(),
                      "an accepted position is one a window can have");
    for (auto value :
         {window->min_width, window->min_height, window->max_width, window->max_height})
      if (value)
        fuzz::require(*value >= 0 && *value <= host::kMaxWindowSide,
                      "an accepted size limit is one a window can have");
    fuzz::require(window->width > 0 && window->width <= host::kMaxWindowSide &&
                      window->height > 0 && window->height <= host::kMaxWindowSide,
                  "an accepted size is one a window can have");
    fuzz::require(host::is_own_page_path(window->url), "a window opens only the own pages");
  }
  if (args->is_object())
    if (auto options = args->find("options"); options != args->end())
      (void)host::window_config_from_options(*options);

  (void)host::services::parse_menu_entry(*args);
  (void)host::services::parse_tray(*args);
  if (auto icon = host::services::parse_icon(*args); icon && !icon->image_id) {
    const auto& pixels = icon->pixels;
    fuzz::require(pixels.width <= host::services::kMaxIconSide &&
                      pixels.height <= host::services::kMaxIconSide,
                  "an accepted icon is within the side limit");
    fuzz::require(pixels.rgba.size() == size_t{pixels.width} * pixels.height * 4,
                  "an accepted icon has all its pixels");
  }
  return 0;
}
