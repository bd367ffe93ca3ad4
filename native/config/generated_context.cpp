/*
 * Builds the configuration record under a fail-fast allocation scope, so running out of memory
 * aborts while a built-in text that does not convert returns as an error. Each fallible step
 * returns before the record exists, and parts are moved into it only at the end.
 * `generated_context` turns an error into a line on standard error and exit code 101.
 */
#include <cstdio>
#include <cstdlib>

#include "config/configuration_record.h"
#include "config/fatal_allocation.h"

namespace config {

host::Result<ConfigurationRecord> try_generated_context(std::unique_ptr<host::PageSource> pages,
                                                        host::IconLoader* icons,
                                                        const BuiltinTexts& texts) {
  FatalAllocationScope fail_fast;

  AppSettings settings = app_settings();
  auto build = build_settings(texts.dev_url);
  if (!build) return host::error(build.error());
  settings.build = std::move(*build);

  std::unique_ptr<host::PageSource> page_source = std::move(pages);
  std::optional<host::Image> window_icon = load_window_icon(icons);

  auto identity = build_package_identity(texts.version);
  if (!identity) return host::error(identity.error());

  PermissionCatalogue catalogue = build_permission_catalogue();
  // The set is built from the catalogue here, before the catalogue is moved into the authority, so
  // this order must hold.
  auto set = build_permission_set(catalogue, texts.window_labels);
  if (!set) return host::error(set.error());

  ConfigurationRecord record;
  record.appSettings = std::move(settings);
  record.pageSource = std::move(page_source);
  record.windowIcon = std::move(window_icon);
  record.packageIdentity = std::move(*identity);
  record.permissionAuthority = make_permission_authority(std::move(catalogue), std::move(*set));
  return record;
}

std::string configuration_failure_line(std::string_view error) {
  return "the generated configuration failed during its creation: " + std::string(error);
}

ConfigurationRecord generated_context(std::unique_ptr<host::PageSource> pages,
                                      host::IconLoader* icons, const BuiltinTexts& texts) {
  auto record = try_generated_context(std::move(pages), icons, texts);
  if (!record) {
    const std::string line = configuration_failure_line(record.error()) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    // `_Exit` skips stdio cleanup, so the line is flushed first.
    std::fflush(stderr);
    std::_Exit(101);
  }
  return std::move(*record);
}

}  // namespace config
