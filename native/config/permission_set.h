#pragma once
// This application's permission set: every host command granted to the eleven window labels, and
// the URL scope of the HTTP client's commands.

#include <span>
#include <string_view>

#include "config/permission_catalogue.h"
#include "host/api/permission_set.h"
#include "host/api/result.h"

namespace config {

// The labels of the windows that may call host commands: the four configured windows and the
// seven widget windows, in ascending byte order.
std::span<const std::string_view> permitted_window_labels();

// The set that the built-in grant list resolves to over `catalogue`, every grant with its own
// freshly compiled patterns of `window_labels`. Fails when a label pattern does not compile or a
// granted permission is not in the catalogue.
host::Result<host::PermissionSet> build_permission_set(
    const PermissionCatalogue& catalogue, std::span<const std::string_view> window_labels);
host::Result<host::PermissionSet> build_permission_set(const PermissionCatalogue& catalogue);

// The scope of the HTTP client's commands: any http or https address.
host::CommandScope http_url_scope();

}  // namespace config
