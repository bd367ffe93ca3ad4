#pragma once
// System-wide hotkeys: a shortcut is a modifier set and a physical key, with an identifier derived
// from both.

#include <cstdint>
#include <functional>

#include "host/api/result.h"

namespace host {

namespace modifier {
inline constexpr uint32_t kControl = 0x8;
inline constexpr uint32_t kShift = 0x200;
}  // namespace modifier

namespace key_code {
inline constexpr uint32_t kSpace = 62;
}  // namespace key_code

struct Shortcut {
  uint32_t modifiers = 0;
  uint32_t key = 0;
  uint32_t id = 0;
  bool operator==(const Shortcut&) const = default;
};

constexpr Shortcut make_shortcut(uint32_t modifiers, uint32_t key) {
  return Shortcut{modifiers, key, (modifiers << 16) + key};
}

enum class ShortcutState { Pressed, Released };

class App;
using ShortcutHandler = std::function<void(App&, const Shortcut&, ShortcutState)>;

class GlobalHotkeys {
 public:
  virtual ~GlobalHotkeys() = default;
  // Fails with a text of the service's own when the system refuses the key.
  virtual Status register_shortcut(const Shortcut& shortcut) = 0;
};

}  // namespace host
