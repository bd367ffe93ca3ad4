/*
 * Checks the parsers that turn JSON arguments into specs: parse_menu_entry, parse_tray and
 * parse_icon. Each returns a result that holds either the spec or an error. Menu items are either
 * inline entry objects, read into MenuEntrySpec, or bare positive numbers, kept as uint64_t. A
 * tray needs a non-empty id, and an icon is either a number or an object of width, height and RGBA
 * bytes that fit that size.
 */
#include <gtest/gtest.h>

#include "host/services/tray_menu_options.h"

namespace {

using host::services::IconPixels;
using host::services::MenuEntrySpec;
using host::services::MenuKind;
using nlohmann::json;

TEST(MenuOptions, MenuWithInlineItemsAndExistingOnes) {
  json items = json::array();
  items.push_back({{"kind", "item"}, {"id", "open"}, {"text", "_Open & <go>"}});
  items.push_back({{"kind", "check"}, {"id", "click-through"}, {"text", "x"}, {"checked", true}});
  items.push_back({{"kind", "separator"}});
  // A bare number stays a number item; 0 and -3 are refused further down.
  items.push_back(7);
  json options = json::object();
  options["items"] = items;
  auto spec = host::services::parse_menu_entry({{"kind", "menu"}, {"options", options}});
  ASSERT_TRUE(spec.ok()) << spec.error();
  ASSERT_EQ(spec->items.size(), 4u);
  const auto& open = std::get<MenuEntrySpec>(spec->items[0]);
  EXPECT_EQ(open.kind, MenuKind::Item);
  // Neither the underscore, the ampersand nor the angle brackets are escaped or removed.
  EXPECT_EQ(open.text, "_Open & <go>");  // kept exactly as received
  EXPECT_TRUE(open.enabled);
  EXPECT_TRUE(std::get<MenuEntrySpec>(spec->items[1]).checked);
  EXPECT_EQ(std::get<MenuEntrySpec>(spec->items[2]).kind, MenuKind::Separator);
  EXPECT_EQ(std::get<uint64_t>(spec->items[3]), 7u);
}

TEST(MenuOptions, RefusesWhatCannotBeBuilt) {
  for (const auto& args : {
           // Refused: "Menu" in the wrong case, no kind at all, mistyped text, enabled or checked
           // values, a menu nested inside items, zero or negative numbers, and items that are not
           // an array.
           json{{"kind", "Menu"}},
           json{{"options", json::object()}},
           json{{"kind", "item"}, {"options", {{"text", 3}}}},
           json{{"kind", "item"}, {"options", {{"enabled", "yes"}}}},
           json{{"kind", "check"}, {"options", {{"checked", 1}}}},
           json{{"kind", "menu"}, {"options", {{"items", {{{"kind", "menu"}}}}}}},
           json{{"kind", "menu"}, {"options", {{"items", {0}}}}},
           json{{"kind", "menu"}, {"options", {{"items", {-3}}}}},
           json{{"kind", "menu"}, {"options", {{"items", "open"}}}},
       }) {
    EXPECT_FALSE(host::services::parse_menu_entry(args).ok()) << args;
  }
}

TEST(TrayOptions, ReadsEveryField) {
  // A number for icon becomes its image_id, and a null title leaves the optional title empty.
  auto spec = host::services::parse_tray({{"id", "vantic-tray"},
                                          {"menu", 3},
                                          {"icon", 12},
                                          {"tooltip", "Velmora"},
                                          {"title", nullptr},
                                          {"visible", false}});
  ASSERT_TRUE(spec.ok()) << spec.error();
  EXPECT_EQ(spec->id, "vantic-tray");
  EXPECT_EQ(spec->menu, 3u);
  EXPECT_EQ(spec->icon->image_id, 12u);
  EXPECT_EQ(spec->tooltip, "Velmora");
  EXPECT_FALSE(spec->title.has_value());
  EXPECT_FALSE(spec->visible);
}

TEST(TrayOptions, NeedsAnIdAndAMenuResource) {
  // Every one of these lacks a usable id or a menu number.
  EXPECT_FALSE(host::services::parse_tray(json::object()).ok());
  EXPECT_FALSE(host::services::parse_tray({{"id", ""}}).ok());
  EXPECT_FALSE(host::services::parse_tray({{"id", "t"}, {"menu", "m"}}).ok());
  EXPECT_FALSE(host::services::parse_tray({{"id", "t"}, {"tooltip", 1}}).ok());
}

TEST(IconOptions, PixelsMustMatchTheirSize) {
  // 2 × 1 pixels need 2 × 4 = 8 bytes; rgba[7] = 128 is the second pixel's alpha.
  auto good = host::services::parse_icon(
      {{"width", 2}, {"height", 1}, {"rgba", {255, 0, 0, 255, 0, 0, 255, 128}}});
  ASSERT_TRUE(good.ok()) << good.error();
  EXPECT_FALSE(good->image_id.has_value());
  const IconPixels& pixels = good->pixels;
  EXPECT_EQ(pixels.width, 2u);
  EXPECT_EQ(pixels.rgba[7], 128);
  for (const auto& bad : {
           // Refused: 4 bytes for 2 pixels, a value above 255, a zero size, a width of 2000,
           // missing bytes, and a string or a number in place of an object.
           json{{"width", 2}, {"height", 1}, {"rgba", {1, 2, 3, 4}}},
           json{{"width", 1}, {"height", 1}, {"rgba", {1, 2, 3, 256}}},
           json{{"width", 0}, {"height", 0}, {"rgba", json::array()}},
           json{{"width", 2000}, {"height", 1}, {"rgba", json::array()}},
           json{{"width", 1}, {"height", 1}},
           json("icon.png"),
           json(0),
       }) {
    EXPECT_FALSE(host::services::parse_icon(bad).ok()) << bad;
  }
}

}  // namespace
