/*
 * Implements the menu and tray command services over one shared TrayMenuState. That state owns
 * every GTK menu widget and app indicator, under resource ids drawn from one counter. Menu
 * commands build entries, attach and detach them inside menus, and read or change their label,
 * sensitivity and check mark. Tray commands create indicators, give them a menu or an empty
 * placeholder, and show icons that IconFolder writes as PNG files. A click on an item or check
 * item reaches the state through a heap-allocated ClickTarget and is sent as tray:menu to the
 * window that created the entry. Both services attach the state at set-up and clear it at exit.
 */
#include "host/platform/tray_menus.h"

#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace host::platform {

namespace {

using services::MenuEntrySpec;
using services::MenuKind;

// Returned by commands that succeed with nothing to report, and read where an argument is absent.
const nlohmann::json kNull = nlohmann::json(nullptr);
constexpr const char* kClickEvent = "tray:menu";
constexpr const char* kDefaultIconName = "application-x-executable";

// These names are claimed by the service but answered with a not-available error, so they do not
// fall through to other services.
constexpr std::array<std::string_view, 8> kMenuUnsupported = {
    "popup",           "create_default",      "set_as_app_menu",  "set_as_window_menu",
    "set_accelerator", "set_as_windows_menu", "set_as_help_menu", "set_icon"};
constexpr std::array<std::string_view, 4> kTrayUnsupported = {
    "set_temp_dir_path", "set_icon_as_template", "set_image_as_template",
    "set_show_menu_on_left_click"};

template <size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

Error not_here(std::string_view service, std::string_view command) {
  return error(std::string(service) + " `" + std::string(command) +
               "` is not available on this desktop");
}

Error invalid(std::string_view what, std::string_view expected) {
  return error("invalid `" + std::string(what) + "`: expected " + std::string(expected));
}

// parent is 0 while the entry is in no menu; ids start at 1, so 0 never names an entry. children
// holds ids in shown order, in step with the GTK menu shell.
struct MenuEntry {
  MenuKind kind;
  std::string id;
  std::string creator;  // label of the window that made it
  GtkWidget* widget = nullptr;
  uint64_t parent = 0;
  std::vector<uint64_t> children;
};

// menu is 0 while the placeholder menu is set.
struct Tray {
  std::string id;
  AppIndicator* indicator = nullptr;
  uint64_t menu = 0;
  GtkWidget* placeholder_menu = nullptr;  // the indicator exports nothing without a menu
  std::string icon_file;
};

// Icons given as pixels become PNG files in a private folder the indicator is pointed at.
class IconFolder {
 public:
  // Written icons are unlinked first, since g_rmdir removes only an empty folder.
  ~IconFolder() {
    for (const auto& file : files_) g_unlink(file.c_str());
    if (!path_.empty()) g_rmdir(path_.c_str());
  }

  Result<std::string> write(const services::IconPixels& pixels) {
    if (path_.empty()) {
      // The folder is made with the first icon, mode 0700, under the user runtime folder.
      // g_mkdtemp_full fills in the X's in place, so made points into templ and is copied before
      // templ is freed.
      gchar* templ = g_build_filename(g_get_user_runtime_dir(), "velmora-tray-XXXXXX", nullptr);
      gchar* made = g_mkdtemp_full(templ, 0700);
      if (made) path_ = made;
      g_free(templ);
      if (path_.empty()) return error("no folder for the tray icon");
    }
    // The counter gives each written icon a file name never used before in this folder.
    const std::string name = "tray-icon-" + std::to_string(++count_);
    const std::string file = path_ + "/" + name + ".png";
    GBytes* bytes = g_bytes_new(pixels.rgba.data(), pixels.rgba.size());
    // Rows are width*4 bytes of 8-bit RGBA with alpha. show_icon checks that the buffer matches
    // before this runs.
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(
        bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(pixels.width),
        static_cast<int>(pixels.height), static_cast<int>(pixels.width * 4));
    // The pixbuf keeps its own reference to the bytes, so this one is dropped at once.
    g_bytes_unref(bytes);
    GError* failure = nullptr;
    const bool saved = gdk_pixbuf_save(pixbuf, file.c_str(), "png", &failure, nullptr);
    g_object_unref(pixbuf);
    if (!saved) {
      std::string text = failure ? failure->message : "the tray icon could not be written";
      if (failure) g_error_free(failure);
      return error(std::move(text));
    }
    files_.push_back(file);
    // The bare name is returned; the indicator finds the file through the icon theme path set to
    // this folder.
    return name;
  }

  void forget(const std::string& name) {
    const std::string file = path_ + "/" + name + ".png";
    // Only files this folder wrote are unlinked; an unknown name does nothing.
    auto it = std::find(files_.begin(), files_.end(), file);
    if (it == files_.end()) return;
    g_unlink(file.c_str());
    files_.erase(it);
  }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> files_;
  unsigned count_ = 0;
};

struct ClickTarget;

void on_activate(GtkMenuItem*, gpointer data);

// GTK activates a check item whose mark changes, as if it were clicked; a mark set by the page
// must not come back to it as the user's click.
void set_mark(GtkWidget* item, bool checked) {
  // Blocks only the handlers whose function is on_activate, so the ClickTarget attached to them
  // need not be known here.
  g_signal_handlers_block_matched(item, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                  reinterpret_cast<gpointer>(on_activate), nullptr);
  gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked);
  g_signal_handlers_unblock_matched(item, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                    reinterpret_cast<gpointer>(on_activate), nullptr);
}

// The resources of both services. Everything runs on the main thread.
class TrayMenuState {
 public:
  TrayMenuState() = default;
  ~TrayMenuState() { clear(); }
  TrayMenuState(const TrayMenuState&) = delete;
  TrayMenuState& operator=(const TrayMenuState&) = delete;

  void attach(App& app) { app_ = &app; }

  // Trays are released first. Then the reference each entry widget took from g_object_ref_sink in
  // build is dropped.
  void clear() {
    for (auto& [rid, tray] : trays_) release(tray);
    trays_.clear();
    for (auto& [rid, entry] : entries_) g_object_unref(entry.widget);
    entries_.clear();
  }

  // ---- menus

  Result<nlohmann::json> create(const MenuEntrySpec& spec, const std::string& creator) {
    // Check every referenced item before building anything, so a refusal leaves nothing behind.
    std::vector<uint64_t> taken;
    // Each referenced id must name an entry that is not a menu, has no parent and appears only
    // once in this spec.
    for (const auto& item : spec.items) {
      if (const auto* rid = std::get_if<uint64_t>(&item)) {
        auto found = entries_.find(*rid);
        if (found == entries_.end() || found->second.kind == MenuKind::Menu)
          return error("no menu item with the resource id " + std::to_string(*rid));
        if (found->second.parent != 0 || std::find(taken.begin(), taken.end(), *rid) != taken.end())
          return error("the menu item " + std::to_string(*rid) + " is already in a menu");
        taken.push_back(*rid);
      }
    }
    // Building starts only after every check has passed. Nested specs are built one at a time and
    // attached in spec order.
    const uint64_t rid = build(spec, creator);
    for (const auto& item : spec.items) {
      const uint64_t child = std::holds_alternative<uint64_t>(item)
                                 ? std::get<uint64_t>(item)
                                 : build(std::get<MenuEntrySpec>(item), creator);
      // children.size() grows with each attach, so each child goes at the end.
      attach_child(rid, child, entries_[rid].children.size());
    }
    return describe(rid);
  }

  Result<nlohmann::json> add(const nlohmann::json& args, std::string_view command) {
    auto menu = menu_arg(args);
    if (!menu.ok()) return Error{menu.error()};
    std::vector<uint64_t> items;
    const nlohmann::json& given =
        args.is_object() && args.contains("items") ? args["items"] : kNull;
    // Either a single id or an array of ids is accepted.
    if (auto one = services::resource_id(given)) {
      items.push_back(*one);
    } else if (given.is_array()) {
      for (const auto& item : given) {
        auto rid = services::resource_id(item);
        if (!rid) return invalid("items", "menu item resource ids");
        items.push_back(*rid);
      }
    } else {
      return invalid("items", "menu item resource ids");
    }
    for (size_t i = 0; i < items.size(); ++i) {
      auto found = entries_.find(items[i]);
      if (found == entries_.end() || found->second.kind == MenuKind::Menu)
        return error("no menu item with the resource id " + std::to_string(items[i]));
      // std::count refuses an id given twice in one call.
      if (found->second.parent != 0 || std::count(items.begin(), items.end(), items[i]) > 1)
        return error("the menu item " + std::to_string(items[i]) + " is already in a menu");
    }
    // prepend keeps position 0, so the items go to the front in the order given. insert clamps to
    // the end: with children [a, b], inserting [x, y] at 5 gives [a, b, x, y].
    size_t position = 0;
    auto& children = entries_[*menu].children;
    if (command == "append") {
      position = children.size();
    } else if (command == "insert") {
      auto at = args.contains("position") ? services::whole_number(args["position"]) : std::nullopt;
      if (!at) return invalid("position", "a whole number");
      position = std::min<size_t>(*at, children.size());
    }
    for (uint64_t item : items) attach_child(*menu, item, position++);
    return kNull;
  }

  Result<nlohmann::json> remove(const nlohmann::json& args, bool at_position) {
    auto menu = menu_arg(args);
    if (!menu.ok()) return Error{menu.error()};
    auto& children = entries_[*menu].children;
    uint64_t item = 0;
    if (at_position) {
      auto at = args.contains("position") ? services::whole_number(args["position"]) : std::nullopt;
      if (!at) return invalid("position", "a whole number");
      // A position past the end removes nothing and answers null rather than an error.
      if (*at >= children.size()) return kNull;
      item = children[*at];
    } else {
      auto rid = args.contains("item") ? services::resource_id(args["item"]) : std::nullopt;
      if (!rid) return invalid("item", "a menu item resource id");
      if (std::find(children.begin(), children.end(), *rid) == children.end())
        return error("the item is not in this menu");
      item = *rid;
    }
    detach_child(*menu, item);
    // The detached entry keeps its widget and id, so it can later be added to another menu.
    return describe(item);
  }

  Result<nlohmann::json> items(const nlohmann::json& args) {
    auto menu = menu_arg(args);
    if (!menu.ok()) return Error{menu.error()};
    nlohmann::json list = nlohmann::json::array();
    for (uint64_t child : entries_[*menu].children) list.push_back(describe(child));
    return list;
  }

  Result<nlohmann::json> get(const nlohmann::json& args) {
    auto menu = menu_arg(args);
    if (!menu.ok()) return Error{menu.error()};
    if (!args.contains("id") || !args["id"].is_string()) return invalid("id", "a text");
    const auto id = args["id"].get<std::string>();
    // Only direct children are searched, and the first child with a matching id wins.
    for (uint64_t child : entries_[*menu].children)
      if (entries_[child].id == id) return describe(child);
    return kNull;
  }

  Result<nlohmann::json> item_state(const nlohmann::json& args, std::string_view command) {
    auto item = item_arg(args);
    if (!item.ok()) return Error{item.error()};
    MenuEntry& entry = entries_[*item];
    // Separators and menus have no label or sensitivity here.
    const bool labelled = entry.kind == MenuKind::Item || entry.kind == MenuKind::Check;
    if (!labelled) return error("`" + std::string(command) + "` applies to items and check items");
    if (command == "text") return nlohmann::json(entry_text(entry));
    if (command == "is_enabled")
      return nlohmann::json(bool(gtk_widget_get_sensitive(entry.widget)));
    if (command == "set_text") {
      if (!args.contains("text") || !args["text"].is_string()) return invalid("text", "a text");
      // Shown as written: no mnemonics, no markup.
      gtk_menu_item_set_label(GTK_MENU_ITEM(entry.widget), args["text"].get<std::string>().c_str());
      return kNull;
    }
    if (command == "set_enabled") {
      if (!args.contains("enabled") || !args["enabled"].is_boolean())
        return invalid("enabled", "true or false");
      gtk_widget_set_sensitive(entry.widget, args["enabled"].get<bool>());
      return kNull;
    }
    // Only is_checked and set_checked remain, and they need a check item.
    if (entry.kind != MenuKind::Check)
      return error("`" + std::string(command) + "` applies to check items");
    if (command == "is_checked")
      return nlohmann::json(
          bool(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(entry.widget))));
    if (!args.contains("checked") || !args["checked"].is_boolean())
      return invalid("checked", "true or false");
    // set_mark keeps this change from being reported back as a click.
    set_mark(entry.widget, args["checked"].get<bool>());
    return kNull;
  }

  // ---- trays

  Result<nlohmann::json> new_tray(const services::TraySpec& spec) {
    // Tray ids must be unique; the search is linear over trays_.
    for (const auto& [rid, tray] : trays_)
      if (tray.id == spec.id) return error("a tray icon with the id " + spec.id + " exists");
    // The menu and icon are resolved before any indicator is made, so a bad argument creates
    // nothing.
    if (spec.menu) {
      auto menu = as_menu(*spec.menu);
      if (!menu.ok()) return Error{menu.error()};
    }
    std::optional<services::IconPixels> pixels;
    if (spec.icon) {
      auto resolved = icon_pixels(*spec.icon);
      if (!resolved.ok()) return Error{resolved.error()};
      pixels = std::move(*resolved);
    }
    const uint64_t rid = next_rid_++;
    Tray& tray = trays_[rid];
    tray.id = spec.id;
    tray.indicator = app_indicator_new(spec.id.c_str(), kDefaultIconName,
                                       APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
    // The placeholder is sunk so the tray owns it; release drops it.
    tray.placeholder_menu = GTK_WIDGET(g_object_ref_sink(gtk_menu_new()));
    set_menu(tray, spec.menu.value_or(0));
    if (pixels) {
      // If the icon cannot be written, the tray that was just made is released and removed again.
      if (auto shown = show_icon(tray, *pixels); !shown.ok()) {
        release(tray);
        trays_.erase(rid);
        return Error{shown.error()};
      }
    }
    // Hosts show the title as the tooltip; see change_tray.
    app_indicator_set_title(tray.indicator, spec.tooltip.value_or("").c_str());
    if (spec.title) app_indicator_set_label(tray.indicator, spec.title->c_str(), "");
    app_indicator_set_status(
        tray.indicator, spec.visible ? APP_INDICATOR_STATUS_ACTIVE : APP_INDICATOR_STATUS_PASSIVE);
    return nlohmann::json{{"rid", rid}, {"id", spec.id}};
  }

  Result<nlohmann::json> tray_by_id(const nlohmann::json& args, bool remove) {
    if (!args.is_object() || !args.contains("id") || !args["id"].is_string())
      return invalid("id", "a text");
    const auto id = args["id"].get<std::string>();
    for (auto it = trays_.begin(); it != trays_.end(); ++it) {
      if (it->second.id != id) continue;
      // An unknown id is not an error: both get and remove answer null.
      if (!remove) return nlohmann::json{{"rid", it->first}, {"id", id}};
      release(it->second);
      trays_.erase(it);
      return kNull;
    }
    return kNull;
  }

  Result<nlohmann::json> change_tray(const nlohmann::json& args, std::string_view command) {
    auto rid = args.is_object() && args.contains("rid") ? services::resource_id(args["rid"])
                                                        : std::nullopt;
    auto found = rid ? trays_.find(*rid) : trays_.end();
    if (found == trays_.end()) return error("no tray icon with this resource id");
    Tray& tray = found->second;
    // Picks the argument named after the command, so set_icon reads "icon"; a missing key reads as
    // null.
    const nlohmann::json& value = [&]() -> const nlohmann::json& {
      static const char* keys[] = {"icon", "menu", "tooltip", "title", "visible"};
      for (const char* key : keys)
        if (command == std::string("set_") + key && args.contains(key)) return args[key];
      return kNull;
    }();
    if (command == "set_icon") {
      // Null goes back to the default icon name and deletes the tray's PNG file.
      if (value.is_null()) {
        app_indicator_set_icon_full(tray.indicator, kDefaultIconName, "");
        forget_icon(tray);
        return kNull;
      }
      auto icon = services::parse_icon(value);
      if (!icon.ok()) return Error{icon.error()};
      auto pixels = icon_pixels(*icon);
      if (!pixels.ok()) return Error{pixels.error()};
      auto shown = show_icon(tray, *pixels);
      if (!shown.ok()) return Error{shown.error()};
      return kNull;
    }
    if (command == "set_menu") {
      uint64_t menu = 0;
      // Null removes the menu, and the placeholder is shown instead.
      if (!value.is_null()) {
        auto rid_of_menu = services::resource_id(value);
        if (!rid_of_menu) return invalid("menu", "a menu resource id");
        auto ok_menu = as_menu(*rid_of_menu);
        if (!ok_menu.ok()) return Error{ok_menu.error()};
        menu = *rid_of_menu;
      }
      set_menu(tray, menu);
      return kNull;
    }
    if (command == "set_tooltip" || command == "set_title") {
      // substr(4) drops "set_", so the error names "tooltip" or "title". Null clears the text.
      if (!value.is_null() && !value.is_string()) return invalid(command.substr(4), "a text");
      const std::string text = value.is_string() ? value.get<std::string>() : "";
      // The indicator has no tooltip of its own; hosts show its title there. The tray protocol
      // makes the title plain text (only a tooltip's description may hold markup), so it goes as
      // written, like the label.
      if (command == "set_tooltip")
        app_indicator_set_title(tray.indicator, text.c_str());
      else
        app_indicator_set_label(tray.indicator, text.c_str(), "");
      return kNull;
    }
    if (command == "set_visible") {
      if (!value.is_boolean()) return invalid("visible", "true or false");
      app_indicator_set_status(tray.indicator, value.get<bool>() ? APP_INDICATOR_STATUS_ACTIVE
                                                                 : APP_INDICATOR_STATUS_PASSIVE);
      return kNull;
    }
    return error("unknown tray change");
  }

  void clicked(uint64_t rid) {
    auto found = entries_.find(rid);
    if (!app_ || found == entries_.end()) return;
    // The click goes only to the window that created the entry, found by its label. If that window
    // is gone, the click is dropped.
    Window* window = app_->window(found->second.creator);
    if (!window) return;
    (void)app_->emit_to_window(*window, kClickEvent, nlohmann::json{{"id", found->second.id}});
  }

 private:
  uint64_t build(const MenuEntrySpec& spec, const std::string& creator);

  // Uses operator[], so callers must pass ids they have already checked exist.
  nlohmann::json describe(uint64_t rid) {
    const MenuEntry& entry = entries_[rid];
    return nlohmann::json{
        {"rid", rid}, {"id", entry.id}, {"kind", services::menu_kind_name(entry.kind)}};
  }

  static std::string entry_text(const MenuEntry& entry) {
    const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(entry.widget));
    return label ? label : "";
  }

  Result<uint64_t> as_menu(uint64_t rid) {
    auto found = entries_.find(rid);
    if (found == entries_.end() || found->second.kind != MenuKind::Menu)
      return error("no menu with the resource id " + std::to_string(rid));
    return rid;
  }

  Result<uint64_t> menu_arg(const nlohmann::json& args) {
    auto rid = args.is_object() && args.contains("rid") ? services::resource_id(args["rid"])
                                                        : std::nullopt;
    if (!rid) return invalid("rid", "a menu resource id");
    return as_menu(*rid);
  }

  Result<uint64_t> item_arg(const nlohmann::json& args) {
    auto rid = args.is_object() && args.contains("rid") ? services::resource_id(args["rid"])
                                                        : std::nullopt;
    if (!rid || !entries_.contains(*rid)) return invalid("rid", "a menu item resource id");
    return *rid;
  }

  // The same clamped index goes to the GTK shell and to children, which keeps the two in the same
  // order.
  void attach_child(uint64_t menu, uint64_t item, size_t position) {
    MenuEntry& parent = entries_[menu];
    MenuEntry& child = entries_[item];
    position = std::min(position, parent.children.size());
    gtk_menu_shell_insert(GTK_MENU_SHELL(parent.widget), child.widget, static_cast<int>(position));
    parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(position), item);
    child.parent = menu;
  }

  void detach_child(uint64_t menu, uint64_t item) {
    MenuEntry& parent = entries_[menu];
    MenuEntry& child = entries_[item];
    // gtk_container_remove drops the menu shell's reference; the reference taken in build keeps
    // the widget alive.
    gtk_container_remove(GTK_CONTAINER(parent.widget), child.widget);
    std::erase(parent.children, item);
    child.parent = 0;
  }

  void set_menu(Tray& tray, uint64_t menu) {
    tray.menu = menu;
    // GTK_MENU casts the stored widget; with no menu the placeholder is passed.
    GtkWidget* widget = menu ? entries_[menu].widget : tray.placeholder_menu;
    app_indicator_set_menu(tray.indicator, GTK_MENU(widget));
  }

  Result<services::IconPixels> icon_pixels(const services::IconSpec& icon) {
    // With no image id, the spec's own pixels are used.
    if (!icon.image_id) return icon.pixels;
    const uint64_t rid = *icon.image_id;
    // Image ids belong to the host's resource table, not to the ids of trays and menus.
    if (const Image* image = app_ ? app_->image_resource(rid) : nullptr)
      return services::IconPixels{image->rgba, image->width, image->height};
    return error("no image with the resource id " + std::to_string(rid));
  }

  Status show_icon(Tray& tray, const services::IconPixels& pixels) {
    // Example: a 16×16 icon needs 16*16*4 = 1024 bytes. The product is computed in size_t.
    if (pixels.width == 0 || pixels.height == 0 ||
        pixels.rgba.size() != size_t{pixels.width} * pixels.height * 4)
      return error("the icon's pixels do not match its size");
    auto name = icons_.write(pixels);
    if (!name.ok()) return Error{name.error()};
    // The theme path and the new name are set first; the old file is deleted only after the
    // indicator has switched to the new one.
    app_indicator_set_icon_theme_path(tray.indicator, icons_.path().c_str());
    app_indicator_set_icon_full(tray.indicator, name->c_str(), "");
    forget_icon(tray);
    tray.icon_file = *name;
    return ok();
  }

  void forget_icon(Tray& tray) {
    if (!tray.icon_file.empty()) icons_.forget(tray.icon_file);
    tray.icon_file.clear();
  }

  void release(Tray& tray) {
    if (tray.indicator) {
      // The indicator is made passive before its reference is dropped.
      app_indicator_set_status(tray.indicator, APP_INDICATOR_STATUS_PASSIVE);
      g_object_unref(tray.indicator);
      tray.indicator = nullptr;
    }
    if (tray.placeholder_menu) g_object_unref(tray.placeholder_menu);
    tray.placeholder_menu = nullptr;
    forget_icon(tray);
  }

  App* app_ = nullptr;
  // Starts at 1 and is shared by menu entries and trays, so 0 can mean none in parent and menu.
  uint64_t next_rid_ = 1;
  std::map<uint64_t, MenuEntry> entries_;
  std::map<uint64_t, Tray> trays_;
  IconFolder icons_;
};

struct ClickTarget {
  TrayMenuState* state;
  uint64_t rid;
};

void on_activate(GtkMenuItem*, gpointer data) {
  auto* target = static_cast<ClickTarget*>(data);
  target->state->clicked(target->rid);
}

// Every widget is sunk, so entries_ owns a reference of its own whatever menu the widget is in.
uint64_t TrayMenuState::build(const MenuEntrySpec& spec, const std::string& creator) {
  const uint64_t rid = next_rid_++;
  GtkWidget* widget = nullptr;
  switch (spec.kind) {
    case MenuKind::Menu:
      widget = gtk_menu_new();
      break;
    // Labels without mnemonics: texts are shown exactly as received.
    case MenuKind::Item:
      widget = gtk_menu_item_new_with_label(spec.text.c_str());
      break;
    case MenuKind::Check:
      widget = gtk_check_menu_item_new_with_label(spec.text.c_str());
      // The mark is set before the activate handler is connected, so the starting mark is not
      // reported as a click.
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), spec.checked);
      break;
    case MenuKind::Separator:
      widget = gtk_separator_menu_item_new();
      break;
  }
  g_object_ref_sink(widget);
  if (spec.kind != MenuKind::Menu) {
    gtk_widget_set_sensitive(widget, spec.enabled);
    // Items are shown so they appear once attached; menus are shown by the indicator.
    gtk_widget_show(widget);
  }
  // The closure's destroy notify frees the ClickTarget when the handler goes away with the widget.
  if (spec.kind == MenuKind::Item || spec.kind == MenuKind::Check)
    g_signal_connect_data(
        widget, "activate", G_CALLBACK(on_activate), new ClickTarget{this, rid},
        [](gpointer data, GClosure*) { delete static_cast<ClickTarget*>(data); }, GConnectFlags(0));
  entries_[rid] =
      MenuEntry{spec.kind, spec.id.empty() ? std::to_string(rid) : spec.id, creator, widget, 0, {}};
  return rid;
}

// The menu and tray services share one table of ids, bound to the app at set-up.
class SharedStateService : public Service {
 public:
  explicit SharedStateService(std::shared_ptr<TrayMenuState> state) : state_(std::move(state)) {}
  Status setup(App& app) override {
    state_->attach(app);
    return ok();
  }
  // Both services call clear at exit; the second call finds empty maps.
  void on_exit(App&) override { state_->clear(); }

 protected:
  std::shared_ptr<TrayMenuState> state_;
};

class MenuService final : public SharedStateService {
 public:
  using SharedStateService::SharedStateService;
  std::string_view name() const override { return "core:menu"; }

  bool handle(CommandCall& call) override {
    const std::string_view c = call.name;
    const nlohmann::json& args = call.args;
    if (c == "new") {
      auto spec = services::parse_menu_entry(args);
      // The creating window's label is recorded so that clicks go back to that window.
      call.respond(spec.ok() ? state_->create(*spec, call.window.label())
                             : Result<nlohmann::json>(Error{spec.error()}));
    } else if (c == "append" || c == "prepend" || c == "insert") {
      call.respond(state_->add(args, c));
    } else if (c == "remove" || c == "remove_at") {
      call.respond(state_->remove(args, c == "remove_at"));
    } else if (c == "items") {
      call.respond(state_->items(args));
    } else if (c == "get") {
      call.respond(state_->get(args));
    } else if (c == "text" || c == "set_text" || c == "is_enabled" || c == "set_enabled" ||
               c == "is_checked" || c == "set_checked") {
      call.respond(state_->item_state(args, c));
    } else if (listed(kMenuUnsupported, c)) {
      call.respond(not_here("menu", c));
    } else {
      // Unknown names return false, so another service can take the call.
      return false;
    }
    return true;
  }
};

class TrayService final : public SharedStateService {
 public:
  using SharedStateService::SharedStateService;
  std::string_view name() const override { return "core:tray"; }

  bool handle(CommandCall& call) override {
    const std::string_view c = call.name;
    if (c == "new") {
      auto spec = services::parse_tray(call.args);
      call.respond(spec.ok() ? state_->new_tray(*spec)
                             : Result<nlohmann::json>(Error{spec.error()}));
    } else if (c == "get_by_id" || c == "remove_by_id") {
      call.respond(state_->tray_by_id(call.args, c == "remove_by_id"));
    } else if (c == "set_icon" || c == "set_menu" || c == "set_tooltip" || c == "set_title" ||
               c == "set_visible") {
      call.respond(state_->change_tray(call.args, c));
    } else if (listed(kTrayUnsupported, c)) {
      call.respond(not_here("tray", c));
    } else {
      return false;
    }
    return true;
  }
};

}  // namespace

TrayMenuServices make_tray_menu_services() {
  auto state = std::make_shared<TrayMenuState>();
  // Both services hold the one state through shared_ptr, so it lives until both are gone.
  return {std::make_unique<TrayService>(state), std::make_unique<MenuService>(state)};
}

}  // namespace host::platform
