/*
 * Gives a page's drop-down list the writing direction of its items, in two steps joined by data
 * stored on the view. When the engine is about to show a list, each item's label is classed by
 * text_direction. The classes and the selection go to services::option_list_direction, and the
 * result is parked on the view under kWaitingDirection. When a grab then shadows the view, the
 * parked direction is taken off it and set on the grabbing window and everything inside that
 * window. follow_option_list_direction connects both handlers.
 */
#include "host/platform/option_menu_direction.h"

#include <fribidi.h>

#include <vector>

namespace host::platform {

namespace {

using services::WritingDirection;

// The direction waiting on a view between the engine's question and its list's grab.
constexpr char kWaitingDirection[] = "option-list-direction";

// Returning FALSE lets the default handler build and show the list; this handler only records the
// direction for on_grab_notify.
gboolean on_show_option_menu(WebKitWebView* view, WebKitOptionMenu* menu, GdkEvent*, GdkRectangle*,
                             gpointer) {
  const guint count = webkit_option_menu_get_n_items(menu);
  std::vector<services::OptionItem> items;
  items.reserve(count);
  for (guint i = 0; i < count; ++i) {
    WebKitOptionMenuItem* item = webkit_option_menu_get_item(menu, i);
    items.push_back({text_direction(webkit_option_menu_item_get_label(item)),
                     webkit_option_menu_item_is_selected(item) == TRUE});
  }
  const WritingDirection direction = services::option_list_direction(items);
  // The enum travels as a pointer-sized integer; a later list on the same view overwrites a value
  // that no grab has used yet.
  g_object_set_data(G_OBJECT(view), kWaitingDirection,
                    GINT_TO_POINTER(static_cast<int>(direction)));
  return FALSE;  // the engine shows its own list
}

// gtk_container_forall, unlike foreach, also reaches a container's internal children.
void set_direction_within(GtkWidget* widget, gpointer direction) {
  gtk_widget_set_direction(widget, static_cast<GtkTextDirection>(GPOINTER_TO_INT(direction)));
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(GTK_CONTAINER(widget), set_direction_within, direction);
}

void on_grab_notify(GtkWidget* view, gboolean was_grabbed, gpointer) {
  // was_grabbed is false when another widget's grab shadows the view, which is the moment the list
  // window takes the grab.
  if (was_grabbed) return;
  // Stealing removes the value from the view, so each recorded direction is applied to one grab at
  // most.
  const auto direction = static_cast<WritingDirection>(
      GPOINTER_TO_INT(g_object_steal_data(G_OBJECT(view), kWaitingDirection)));
  GtkWidget* grab = gtk_grab_get_current();
  // Only a toolkit window attached to this view counts as the list. A neutral result leaves the
  // toolkit's default in place.
  if (direction == WritingDirection::neutral || !grab || !GTK_IS_WINDOW(grab) ||
      gtk_window_get_attached_to(GTK_WINDOW(grab)) != view)
    return;
  // Children read the toolkit's default, not their parent's direction: each is set.
  set_direction_within(
      grab, GINT_TO_POINTER(direction == WritingDirection::right_to_left ? GTK_TEXT_DIR_RTL
                                                                         : GTK_TEXT_DIR_LTR));
}

}  // namespace

WritingDirection text_direction(const char* text) {
  if (!text) return WritingDirection::neutral;
  glong length = 0;
  // length is the number of code points, and the array of bidi classes is sized to it.
  gunichar* chars = g_utf8_to_ucs4_fast(text, -1, &length);
  std::vector<FriBidiCharType> types(static_cast<size_t>(length));
  fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(length), types.data());
  g_free(chars);
  // The paragraph direction comes from the first strong character; a label of only digits, spaces
  // or punctuation has none and ends as neutral.
  switch (fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(length))) {
    case FRIBIDI_PAR_RTL:
      return WritingDirection::right_to_left;
    case FRIBIDI_PAR_LTR:
      return WritingDirection::left_to_right;
    default:
      return WritingDirection::neutral;
  }
}

void follow_option_list_direction(WebKitWebView* view) {
  g_signal_connect(view, "show-option-menu", G_CALLBACK(on_show_option_menu), nullptr);
  g_signal_connect(view, "grab-notify", G_CALLBACK(on_grab_notify), nullptr);
}

}  // namespace host::platform
