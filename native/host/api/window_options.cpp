/*
 * Turns the JSON options a page sends into a WindowConfig and validates them. Keys are read by
 * read and read_optional, which keep the default when a key is missing or null and record the key
 * in problem when its type is wrong. Range checks, the label, the page path and the size are then
 * checked in turn, and an empty url or title gets a default. window_coordinate is also used by the
 * window commands to turn requested positions into whole pixels.
 */
#include "host/api/window_options.h"

#include "host/api/event_listeners.h"
#include "host/api/origins.h"

namespace host {

namespace {

template <class T>
bool read(const nlohmann::json& options, const char* key, T& into, std::string& problem) {
  auto it = options.find(key);
  if (it == options.end() || it->is_null()) return true;
  if constexpr (std::is_same_v<T, bool>) {
    // The comma expression records the offending key and returns false in one statement.
    if (!it->is_boolean()) return problem = key, false;
    into = it->get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return problem = key, false;
    into = it->get<std::string>();
  } else {
    if (!it->is_number()) return problem = key, false;
    // Any JSON number, integer or not, is read as a double. This covers width, height and
    // cornerRadius.
    into = it->get<double>();
  }
  return true;
}

// Positions and size limits within what a window can have; a number outside names its key.
bool within(const std::optional<double>& value, double min, double max) {
  // An absent optional always passes, so only numbers that were given are bounded.
  return !value || (*value >= min && *value <= max);
}

bool read_optional(const nlohmann::json& options, const char* key, std::optional<double>& into,
                   std::string& problem) {
  auto it = options.find(key);
  if (it == options.end() || it->is_null()) return true;
  if (!it->is_number()) return problem = key, false;
  into = it->get<double>();
  return true;
}

}  // namespace

std::optional<int32_t> window_coordinate(double value) {
  // Written so that NaN fails the test too.
  if (!(value >= kMinWindowCoordinate && value <= kMaxWindowCoordinate)) return std::nullopt;
  // The range check above keeps this cast defined. The cast cuts toward zero, so -1.7 gives -1 and
  // 2.9 gives 2.
  return static_cast<int32_t>(value);
}

bool is_valid_window_label(std::string_view label) { return is_valid_event_name(label); }

bool is_own_page_path(std::string_view url) {
  if (url.empty() || url.front() == '/' || url.front() == '\\') return false;
  // "//" anywhere is refused, whether as a leading authority or inside the path.
  if (url.find("//") != std::string_view::npos) return false;
  // Anything before the first "/", "?" or "#" with a ":" would be a scheme.
  auto end = url.find_first_of("/?#");
  // "widget.html?next=a:b" passes because its ':' comes after the '?', while "javascript:x" is
  // refused.
  return url.substr(0, end).find(':') == std::string_view::npos;
}

bool is_own_page_uri(std::string_view uri) {
  const std::string_view origin = kPageOrigin;
  // Requiring '/' or the end of the string after the prefix stops an address whose host merely
  // begins with the origin's text.
  return uri.substr(0, origin.size()) == origin &&
         (uri.size() == origin.size() || uri[origin.size()] == '/');
}

Result<WindowConfig> window_config_from_options(const nlohmann::json& options) {
  if (!options.is_object()) return error("window options must be an object");
  WindowConfig c;
  // A created window shows unless told otherwise; the configured flags' defaults hold otherwise.
  c.visible = true;
  std::string problem;
  // The && chain stops at the first failing read, so problem names only the first bad key and
  // later keys are not read.
  bool ok =
      read(options, "label", c.label, problem) && read(options, "url", c.url, problem) &&
      read(options, "title", c.title, problem) && read(options, "width", c.width, problem) &&
      read(options, "height", c.height, problem) &&
      read_optional(options, "minWidth", c.min_width, problem) &&
      read_optional(options, "minHeight", c.min_height, problem) &&
      read_optional(options, "maxWidth", c.max_width, problem) &&
      read_optional(options, "maxHeight", c.max_height, problem) &&
      read_optional(options, "x", c.x, problem) && read_optional(options, "y", c.y, problem) &&
      read(options, "center", c.center, problem) && read(options, "visible", c.visible, problem) &&
      read(options, "focus", c.focus, problem) &&
      read(options, "resizable", c.resizable, problem) &&
      read(options, "maximizable", c.maximizable, problem) &&
      read(options, "minimizable", c.minimizable, problem) &&
      read(options, "closable", c.closable, problem) &&
      read(options, "decorations", c.decorations, problem) &&
      read(options, "alwaysOnTop", c.always_on_top, problem) &&
      read(options, "alwaysOnBottom", c.always_on_bottom, problem) &&
      read(options, "skipTaskbar", c.skip_taskbar, problem) &&
      read(options, "shadow", c.shadow, problem) &&
      read(options, "transparent", c.transparent, problem) &&
      read(options, "cornerRadius", c.corner_radius, problem) &&
      read(options, "maximized", c.maximized, problem) &&
      read(options, "fullscreen", c.fullscreen, problem);
  if (!ok) return error("invalid window option `" + problem + "`");
  // Each entry holds a reference into c, so the table checks the values that were just read.
  const struct {
    const char* key;
    const std::optional<double>& value;
    double min, max;
  } ranges[] = {{"x", c.x, kMinWindowCoordinate, kMaxWindowCoordinate},
                {"y", c.y, kMinWindowCoordinate, kMaxWindowCoordinate},
                {"minWidth", c.min_width, 0, kMaxWindowSide},
                {"minHeight", c.min_height, 0, kMaxWindowSide},
                {"maxWidth", c.max_width, 0, kMaxWindowSide},
                {"maxHeight", c.max_height, 0, kMaxWindowSide}};
  for (const auto& range : ranges)
    if (!within(range.value, range.min, range.max))
      return error(std::string("window option `") + range.key + "` is out of range");
  // corner_radius is a plain double, wrapped here into a temporary optional, so it is always
  // checked.
  if (!within(c.corner_radius, 0, kMaxWindowSide))
    return error("window option `cornerRadius` is out of range");
  if (!is_valid_window_label(c.label)) return error("invalid window label");
  // The default page is filled in before the path check, so an omitted url is accepted.
  if (c.url.empty()) c.url = "index.html";
  if (!is_own_page_path(c.url)) return error("only the application's own pages can be opened");
  // Written in this form so that NaN sizes fail too, while zero and negative sizes are refused.
  if (!(c.width > 0 && c.height > 0 && c.width <= kMaxWindowSide && c.height <= kMaxWindowSide))
    return error("invalid window size");
  // The label is validated above, so a defaulted title is always a valid label.
  if (c.title.empty()) c.title = c.label;
  return c;
}

}  // namespace host
