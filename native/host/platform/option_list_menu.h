#pragma once
// A page's drop-down lists shown in a menu of the toolkit's. The engine's own list gives every
// row the height of its last row, and a row's height is that of the fonts its text falls to
// (Latin, Hebrew, Thai, CJK, emoji each another), so a list mixing scripts could open too short
// and hide its last items. A menu sizes each row by its own text.

#include <webkit2/webkit2.h>

namespace host::platform {

// From now on the view's drop-down lists open in such menus.
void show_option_lists_in_menus(WebKitWebView* view);

}  // namespace host::platform
