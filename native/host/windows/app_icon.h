#pragma once
// The application's own icon, for the default window icon: the executable's icon group resource
// 32512, loaded by the system at the system's icon size and read back as bitmaps.
// Needs: user32, gdi32.

#include <windows.h>

#include <memory>

#include "host/api/icon_loader.h"

namespace host::platform {

inline constexpr WORD kAppIconResource = 32512;

// Reads the icon of the running executable.
std::unique_ptr<IconLoader> make_app_icon_loader();
// Reads the icon of another loaded module.
std::unique_ptr<IconLoader> make_app_icon_loader(HMODULE module);

// The colour and mask bitmaps of `icon` at `size`, for the pixel rules. Takes the icon over:
// it and its bitmaps are released once the bitmaps are no longer held.
Result<IconBitmaps> icon_bitmaps(HICON icon, IconSize size);

}  // namespace host::platform
