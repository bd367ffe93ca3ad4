#pragma once
// Where the host serves the pages and where it receives their calls.

namespace host {

inline constexpr const char* kPageOrigin = "app://localhost";
inline constexpr const char* kIpcOrigin = "ipc://localhost";

}  // namespace host
