#pragma once
// What pages send to the tray and menu services, read and checked before anything is built.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/api/result.h"

namespace host::services {

enum class MenuKind { Menu, Item, Check, Separator };

// "menu", "item", "check", "separator".
std::optional<MenuKind> menu_kind_from_name(std::string_view name);
std::string_view menu_kind_name(MenuKind kind);

struct MenuEntrySpec {
  MenuKind kind = MenuKind::Item;
  std::string id;  // empty: the service gives one
  std::string text;
  bool enabled = true;
  bool checked = false;
  // Only for menus: existing entries by resource id, or entries to create in place.
  std::vector<std::variant<uint64_t, MenuEntrySpec>> items;
};

// `{kind, options}` as `new` of the menu service takes it; nested items have their kind inside.
Result<MenuEntrySpec> parse_menu_entry(const nlohmann::json& args);

// Icons as plain pixels: 8-bit RGBA rows, top to bottom.
struct IconPixels {
  std::vector<uint8_t> rgba;
  uint32_t width = 0;
  uint32_t height = 0;
};

inline constexpr uint32_t kMaxIconSide = 1024;

// `{rgba: [bytes], width, height}`, or the id of an image of the host (a whole number).
struct IconSpec {
  std::optional<uint64_t> image_id;  // when set, `pixels` is empty
  IconPixels pixels;
};
Result<IconSpec> parse_icon(const nlohmann::json& value);

struct TraySpec {
  std::string id;
  std::optional<uint64_t> menu;
  std::optional<IconSpec> icon;
  std::optional<std::string> tooltip;
  std::optional<std::string> title;
  bool visible = true;
};

// `new` of the tray service: `{id, menu?, icon?, tooltip?, title?, visible?}`.
Result<TraySpec> parse_tray(const nlohmann::json& args);

// A whole number of zero or more, whether the JSON holds it signed or unsigned.
std::optional<uint64_t> whole_number(const nlohmann::json& value);

// A resource id argument: a whole number above zero.
std::optional<uint64_t> resource_id(const nlohmann::json& value);

}  // namespace host::services
