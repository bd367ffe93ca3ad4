#pragma once
// Which way text reads.

namespace host {

enum class TextDirection { left_to_right, right_to_left };

}  // namespace host
