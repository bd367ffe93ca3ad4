/*
 * Reads page JSON for the menu and tray services into MenuEntrySpec, IconSpec and TraySpec values,
 * checking every field it reads and returning the first error found. Menu entries parse
 * recursively: parse_entry reads one entry's fields by kind and, for a menu, hands its `items` to
 * parse_items. parse_items turns each element into either an existing entry's id or a nested entry
 * one level deeper. Helpers treat a JSON null as absent and word every error as "invalid `x`:
 * expected y". Numbers go through whole_number and resource_id, which the icon and tray readers
 * share.
 */
#include "host/services/tray_menu_options.h"

namespace host::services {

namespace {

Error invalid(std::string_view what, std::string_view expected) {
  return error("invalid `" + std::string(what) + "`: expected " + std::string(expected));
}

// A key holding JSON null counts as missing, so `"id": null` takes the default.
bool has(const nlohmann::json& object, const char* key) {
  return object.is_object() && object.contains(key) && !object[key].is_null();
}

// Absence gives an empty optional, not an empty string; a present value that is not text is an
// error naming the key.
Result<std::optional<std::string>> optional_text(const nlohmann::json& object, const char* key) {
  if (!has(object, key)) return std::optional<std::string>();
  if (!object[key].is_string()) return invalid(key, "a text");
  return std::optional<std::string>(object[key].get<std::string>());
}

// The fallback applies only when the key is absent or null; `"enabled": 1` is an error, not true.
Result<bool> optional_flag(const nlohmann::json& object, const char* key, bool fallback) {
  if (!has(object, key)) return fallback;
  if (!object[key].is_boolean()) return invalid(key, "true or false");
  return object[key].get<bool>();
}

// Declared ahead because parse_items and parse_entry call each other.
Result<MenuEntrySpec> parse_entry(MenuKind kind, const nlohmann::json& options, int depth);

// Missing or null `items` gives an empty list. A number above zero is taken as an existing entry's
// id before anything else; 0 and negatives fall to the object check and are refused.
Result<std::vector<std::variant<uint64_t, MenuEntrySpec>>> parse_items(
    const nlohmann::json& options, int depth) {
  std::vector<std::variant<uint64_t, MenuEntrySpec>> items;
  if (!has(options, "items")) return items;
  const auto& list = options["items"];
  if (!list.is_array()) return invalid("items", "a list");
  for (const auto& item : list) {
    if (auto rid = resource_id(item)) {
      items.emplace_back(*rid);
      continue;
    }
    if (!item.is_object()) return invalid("items", "resource ids or item descriptions");
    // Nested items carry their kind inside the item; a missing, non-text or unknown kind all give
    // the same error.
    auto kind = item.contains("kind") && item["kind"].is_string()
                    ? menu_kind_from_name(item["kind"].get<std::string>())
                    : std::nullopt;
    if (!kind) return invalid("kind", "menu, item, check or separator");
    // The nested call runs at depth 1 or more, where parse_entry refuses kind menu, so nesting
    // stops after one level.
    auto entry = parse_entry(*kind, item, depth + 1);
    if (!entry.ok()) return Error{entry.error()};
    items.emplace_back(std::move(*entry));
  }
  return items;
}

Result<MenuEntrySpec> parse_entry(MenuKind kind, const nlohmann::json& options, int depth) {
  // Submenus are not offered; a menu holds items only.
  if (kind == MenuKind::Menu && depth > 0) return invalid("kind", "item, check or separator");
  // Null options are allowed, since the top level passes null when `options` is absent; every
  // field then takes its default.
  if (!options.is_null() && !options.is_object()) return invalid("options", "an object");
  MenuEntrySpec spec;
  spec.kind = kind;
  auto id = optional_text(options, "id");
  if (!id.ok()) return Error{id.error()};
  spec.id = id->value_or("");
  // Text and enabled are read only for items and checks; on a separator or menu these keys are not
  // looked at, so a wrong type there is no error.
  if (kind == MenuKind::Item || kind == MenuKind::Check) {
    auto text = optional_text(options, "text");
    if (!text.ok()) return Error{text.error()};
    spec.text = text->value_or("");
    auto enabled = optional_flag(options, "enabled", true);
    if (!enabled.ok()) return Error{enabled.error()};
    spec.enabled = *enabled;
  }
  if (kind == MenuKind::Check) {
    auto checked = optional_flag(options, "checked", false);
    if (!checked.ok()) return Error{checked.error()};
    spec.checked = *checked;
  }
  if (kind == MenuKind::Menu) {
    auto items = parse_items(options, depth);
    if (!items.ok()) return Error{items.error()};
    spec.items = std::move(*items);
  }
  return spec;
}

}  // namespace

std::optional<MenuKind> menu_kind_from_name(std::string_view name) {
  if (name == "menu") return MenuKind::Menu;
  if (name == "item") return MenuKind::Item;
  if (name == "check") return MenuKind::Check;
  if (name == "separator") return MenuKind::Separator;
  return std::nullopt;
}

std::string_view menu_kind_name(MenuKind kind) {
  switch (kind) {
    case MenuKind::Menu:
      return "menu";
    case MenuKind::Item:
      return "item";
    case MenuKind::Check:
      return "check";
    case MenuKind::Separator:
      return "separator";
  }
  // Reached only for a value outside the four enumerators, such as one cast from an integer; it
  // then reads as "item".
  return "item";
}

// Top-level entries start at depth 0, the only depth where kind menu is allowed. `none` is a local
// null, so parse_entry gets a reference whether or not `options` exists.
Result<MenuEntrySpec> parse_menu_entry(const nlohmann::json& args) {
  if (!args.is_object() || !args.contains("kind") || !args["kind"].is_string())
    return invalid("kind", "menu, item, check or separator");
  auto kind = menu_kind_from_name(args["kind"].get<std::string>());
  if (!kind) return invalid("kind", "menu, item, check or separator");
  const nlohmann::json none;
  return parse_entry(*kind, args.contains("options") ? args["options"] : none, 0);
}

// Unsigned JSON integers are taken whole and signed ones only when not negative; floats, even 2.0,
// and non-numbers give nothing.
std::optional<uint64_t> whole_number(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>();
  if (value.is_number_integer() && value.get<int64_t>() >= 0)
    return static_cast<uint64_t>(value.get<int64_t>());
  return std::nullopt;
}

// Unlike whole_number, 0 is refused.
std::optional<uint64_t> resource_id(const nlohmann::json& value) {
  auto rid = whole_number(value);
  if (!rid || *rid == 0) return std::nullopt;
  return rid;
}

Result<IconSpec> parse_icon(const nlohmann::json& value) {
  // A positive whole number is taken as an image id before the object form is tried.
  if (auto rid = resource_id(value)) return IconSpec{rid, {}};
  const char* expected = "an image resource id or {rgba, width, height}";
  if (!value.is_object()) return invalid("icon", expected);
  const auto width = value.find("width");
  const auto height = value.find("height");
  const auto rgba = value.find("rgba");
  if (width == value.end() || height == value.end() || rgba == value.end() || !rgba->is_array())
    return invalid("icon", expected);
  // A width or height that is not a whole number becomes 0 and is then refused by the range check.
  const auto w = whole_number(*width).value_or(0);
  const auto h = whole_number(*height).value_or(0);
  IconPixels pixels;
  if (w == 0 || h == 0 || w > kMaxIconSide || h > kMaxIconSide)
    return invalid("icon", "a width and height from 1 to 1024");
  // The sides are bounded first, so w × h × 4 is at most 4194304 and cannot overflow; a 2 × 3 icon
  // needs exactly 24 entries.
  if (rgba->size() != w * h * 4) return invalid("icon", "width × height × 4 RGBA bytes");
  pixels.width = static_cast<uint32_t>(w);
  pixels.height = static_cast<uint32_t>(h);
  pixels.rgba.reserve(rgba->size());
  // Each entry must be a whole number from 0 to 255; the reserve above is exact because the length
  // is already checked.
  for (const auto& byte : *rgba) {
    const auto level = whole_number(byte);
    if (!level || *level > 255) return invalid("icon", "RGBA bytes from 0 to 255");
    pixels.rgba.push_back(static_cast<uint8_t>(*level));
  }
  return IconSpec{std::nullopt, std::move(pixels)};
}

// The id must be non-empty text. A present `menu` must be a positive id, tooltip and title stay
// empty optionals when absent, and visible defaults to true.
Result<TraySpec> parse_tray(const nlohmann::json& args) {
  if (!args.is_object()) return invalid("options", "an object");
  TraySpec spec;
  if (!args.contains("id") || !args["id"].is_string() || args["id"].get<std::string>().empty())
    return invalid("id", "a text that is not empty");
  spec.id = args["id"].get<std::string>();
  if (has(args, "menu")) {
    spec.menu = resource_id(args["menu"]);
    if (!spec.menu) return invalid("menu", "a menu resource id");
  }
  if (has(args, "icon")) {
    auto icon = parse_icon(args["icon"]);
    if (!icon.ok()) return Error{icon.error()};
    spec.icon = std::move(*icon);
  }
  auto tooltip = optional_text(args, "tooltip");
  if (!tooltip.ok()) return Error{tooltip.error()};
  spec.tooltip = std::move(*tooltip);
  auto title = optional_text(args, "title");
  if (!title.ok()) return Error{title.error()};
  spec.title = std::move(*title);
  auto visible = optional_flag(args, "visible", true);
  if (!visible.ok()) return Error{visible.error()};
  spec.visible = *visible;
  return spec;
}

}  // namespace host::services
