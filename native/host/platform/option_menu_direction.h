#pragma once
// A page's drop-down lists open in the direction their items are written in (the rule is in
// host/services/option_list_direction.h). The engine builds a <select>'s list as a window of the
// toolkit's, which reads in the toolkit's default direction whatever the page's; the window
// takes the input grab from the view once it is built and placed, before it is shown, and there
// it is given the items' direction.

#include <webkit2/webkit2.h>

#include "host/services/option_list_direction.h"

namespace host::platform {

// A text's direction by its first letter of a strong direction (Unicode's bidirectional classes).
services::WritingDirection text_direction(const char* text);

// Makes `view`'s drop-down lists open in their items' direction.
void follow_option_list_direction(WebKitWebView* view);

}  // namespace host::platform
