#pragma once
// The direction of what the toolkit draws itself, among it the pages' drop-down lists: a
// <select>'s items are shown in a toolkit menu, which reads in the toolkit's default direction
// whatever the page's direction is.

#include "host/api/text_direction.h"

namespace host::platform {

// Turns the toolkit's default direction; every widget without a direction of its own follows,
// those already shown at once.
void use_text_direction(TextDirection direction);

}  // namespace host::platform
