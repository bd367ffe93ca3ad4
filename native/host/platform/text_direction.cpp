#include "host/platform/text_direction.h"

#include <gtk/gtk.h>

namespace host::platform {

void use_text_direction(TextDirection direction) {
  const GtkTextDirection wanted =
      direction == TextDirection::right_to_left ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR;
  // The same direction again changes nothing; a new one walks every window's widgets.
  if (gtk_widget_get_default_direction() != wanted) gtk_widget_set_default_direction(wanted);
}

}  // namespace host::platform
