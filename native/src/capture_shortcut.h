#pragma once
// The capture hotkey, Ctrl+Shift+Space: registered once at set-up, it shows `capture`.

#include "host/api/app.h"
#include "host/api/hotkey.h"

namespace shell {

inline constexpr host::Shortcut capture_shortcut =
    host::make_shortcut(host::modifier::kControl | host::modifier::kShift, host::key_code::kSpace);

// Never fails: a refused hotkey is reported on standard error and start-up goes on.
host::Status register_capture_shortcut(host::App& app, const host::Shortcut& shortcut);

void on_capture_shortcut(host::App& app, const host::Shortcut& bound, const host::Shortcut& fired,
                         host::ShortcutState state);

}  // namespace shell
