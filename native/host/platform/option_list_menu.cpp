#include "host/platform/option_list_menu.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/services/list_type_ahead.h"

namespace host::platform {

namespace {

constexpr char kOptionIndex[] = "option-index";
// As far as the engine's own list sets a group's items in from its heading.
constexpr int kGroupIndent = 12;

// One open list: the engine's options, the menu showing them and what the user chose there.
struct OpenList {
  WebKitWebView* view = nullptr;        // a reference of ours while the menu is open
  WebKitOptionMenu* options = nullptr;  // one of ours too
  GtkWidget* menu = nullptr;            // a reference of ours too
  std::vector<GtkWidget*> items;        // by option index
  std::vector<services::TypeAheadItem> texts;
  services::TypeAhead typed;
  std::optional<guint> chosen;
  bool closed_by_engine = false;
  guint finishing = 0;
};

std::string folded(const char* text) {
  gchar* normal = g_utf8_normalize(text ? text : "", -1, G_NORMALIZE_ALL);
  gchar* fold = g_utf8_casefold(normal ? normal : "", -1);
  std::string out = fold;
  g_free(fold);
  g_free(normal);
  return out;
}

GtkWidget* menu_item(WebKitOptionMenuItem* option) {
  const char* text = webkit_option_menu_item_get_label(option);
  GtkWidget* label = gtk_label_new(nullptr);
  if (webkit_option_menu_item_is_group_label(option)) {
    gchar* markup = g_markup_printf_escaped("<b>%s</b>", text ? text : "");
    gtk_label_set_markup(GTK_LABEL(label), markup);
    g_free(markup);
  } else {
    gtk_label_set_text(GTK_LABEL(label), text ? text : "");
  }
  // Start-aligned: the toolkit turns the start to the right in a right-to-left language.
  gtk_label_set_xalign(GTK_LABEL(label), 0.0F);
  if (webkit_option_menu_item_is_group_child(option))
    gtk_widget_set_margin_start(label, kGroupIndent);
  GtkWidget* item = gtk_menu_item_new();
  gtk_container_add(GTK_CONTAINER(item), label);
  const char* tooltip = webkit_option_menu_item_get_tooltip(option);
  if (tooltip && *tooltip) gtk_widget_set_tooltip_text(item, tooltip);
  gtk_widget_set_sensitive(item, webkit_option_menu_item_is_enabled(option) &&
                                     !webkit_option_menu_item_is_group_label(option));
  gtk_widget_show_all(item);
  return item;
}

gboolean finish(gpointer data) {
  std::unique_ptr<OpenList> list(static_cast<OpenList*>(data));
  g_signal_handlers_disconnect_by_data(list->options, list.get());
  g_signal_handlers_disconnect_by_data(list->menu, list.get());
  g_signal_handlers_disconnect_by_data(list->view, list.get());
  if (!list->closed_by_engine) {
    if (list->chosen) webkit_option_menu_activate_item(list->options, *list->chosen);
    // Without an item activated the select keeps its value.
    webkit_option_menu_close(list->options);
  }
  gtk_widget_destroy(list->menu);
  g_object_unref(list->menu);
  g_object_unref(list->options);
  g_object_unref(list->view);
  return G_SOURCE_REMOVE;
}

// The menu closes before an item's activation is told: the engine hears of both once both are.
void on_deactivate(GtkMenuShell*, gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  if (!list->finishing) list->finishing = g_idle_add(finish, list);
}

void on_item_activate(GtkMenuItem* item, gpointer data) {
  static_cast<OpenList*>(data)->chosen =
      GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), kOptionIndex));
}

// The page took the list away (the select went, the page moved on).
void on_engine_close(WebKitOptionMenu*, gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  list->closed_by_engine = true;
  gtk_menu_shell_deactivate(GTK_MENU_SHELL(list->menu));
  on_deactivate(nullptr, list);
}

// A list does not stay open over a window that was hidden; the select keeps its value.
void on_view_unmap(GtkWidget*, gpointer data) {
  gtk_menu_shell_deactivate(GTK_MENU_SHELL(static_cast<OpenList*>(data)->menu));
}

std::optional<size_t> shown_index(const OpenList& list) {
  GtkWidget* shown = gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(list.menu));
  for (size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i] == shown) return i;
  return std::nullopt;
}

// Letters typed move to the item they start, as in the engine's own list.
gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* list = static_cast<OpenList*>(data);
  if (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK)) return FALSE;
  const gunichar character = gdk_keyval_to_unicode(event->keyval);
  // Space and Enter choose, as in any menu.
  if (!character || !g_unichar_isgraph(character)) return FALSE;
  gchar utf8[8] = {};
  g_unichar_to_utf8(character, utf8);
  const auto target =
      services::type_ahead(list->typed, folded(utf8), event->time, list->texts, shown_index(*list));
  if (target) gtk_menu_shell_select_item(GTK_MENU_SHELL(list->menu), list->items[*target]);
  return TRUE;
}

// A list opened from the keyboard comes without the event that opened it (the page saw the key,
// not the toolkit): the menu takes the keyboard and pointer as after a key press.
GdkEvent* key_trigger(GdkWindow* window) {
  GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
  key->key.window = GDK_WINDOW(g_object_ref(window));
  key->key.time = gtk_get_current_event_time();
  gdk_event_set_device(
      key, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_window_get_display(window))));
  return key;
}

gboolean on_show_option_menu(WebKitWebView* view, WebKitOptionMenu* options, GdkEvent*,
                             GdkRectangle* rectangle, gpointer) {
  auto* list = new OpenList;
  list->view = WEBKIT_WEB_VIEW(g_object_ref(view));
  list->options = WEBKIT_OPTION_MENU(g_object_ref(options));
  list->menu = GTK_WIDGET(g_object_ref_sink(gtk_menu_new()));
  // No item is a check or radio item: their texts start at the menu's edge, as in the engine's.
  gtk_menu_set_reserve_toggle_size(GTK_MENU(list->menu), FALSE);
  std::optional<size_t> selected;
  const guint count = webkit_option_menu_get_n_items(options);
  for (guint i = 0; i < count; ++i) {
    WebKitOptionMenuItem* option = webkit_option_menu_get_item(options, i);
    GtkWidget* item = menu_item(option);
    g_object_set_data(G_OBJECT(item), kOptionIndex, GUINT_TO_POINTER(i));
    g_signal_connect(item, "activate", G_CALLBACK(on_item_activate), list);
    gtk_menu_shell_append(GTK_MENU_SHELL(list->menu), item);
    list->items.push_back(item);
    list->texts.push_back({folded(webkit_option_menu_item_get_label(option)),
                           gtk_widget_get_sensitive(item) == TRUE});
    if (webkit_option_menu_item_is_selected(option) && list->texts.back().choosable) selected = i;
  }
  gtk_menu_attach_to_widget(GTK_MENU(list->menu), GTK_WIDGET(view), nullptr);
  g_signal_connect(list->menu, "deactivate", G_CALLBACK(on_deactivate), list);
  g_signal_connect(list->menu, "key-press-event", G_CALLBACK(on_key_press), list);
  g_signal_connect(options, "close", G_CALLBACK(on_engine_close), list);
  g_signal_connect(view, "unmap", G_CALLBACK(on_view_unmap), list);

  // Under the select and at least as wide, or above it where the screen has no room below.
  GdkRectangle at = *rectangle;
  if (!gtk_widget_get_has_window(GTK_WIDGET(view))) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(GTK_WIDGET(view), &allocation);
    at.x += allocation.x;
    at.y += allocation.y;
  }
  gtk_widget_set_size_request(list->menu, rectangle->width, -1);
  // A long list never covers its select: it is cut to the room there is and scrolls.
  g_object_set(list->menu, "anchor-hints",
               GDK_ANCHOR_FLIP_Y | GDK_ANCHOR_SLIDE_X | GDK_ANCHOR_RESIZE_Y, nullptr);
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view));
  GdkEvent* trigger = webkit_option_menu_get_event(options);
  GdkEvent* key = trigger ? nullptr : key_trigger(window);
  gtk_menu_popup_at_rect(GTK_MENU(list->menu), window, &at, GDK_GRAVITY_SOUTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, trigger ? trigger : key);
  if (key) gdk_event_free(key);
  // A menu that could not take the pointer and keyboard is not shown: the select is told so.
  if (!gtk_widget_get_visible(list->menu))
    on_deactivate(nullptr, list);
  else if (selected)
    gtk_menu_shell_select_item(GTK_MENU_SHELL(list->menu), list->items[*selected]);
  return TRUE;
}

}  // namespace

void show_option_lists_in_menus(WebKitWebView* view) {
  g_signal_connect(view, "show-option-menu", G_CALLBACK(on_show_option_menu), nullptr);
}

}  // namespace host::platform
