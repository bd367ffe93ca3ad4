/*
 * Builds a manifest for each host service and resolves a permission identifier into the service
 * commands it allows. Each manifest holds one allowing and one denying single-command permission
 * per command, plus a default set. build_permission_catalogue keys each manifest by its service
 * key. resolve_permission walks default sets and groups recursively through resolve_into,
 * appending the allow commands of each permission it reaches to one output vector in member order.
 * A lookup succeeds only when the identifier's part before its last colon is a catalogue key.
 */
#include "config/permission_catalogue.h"

#include "config/host_commands.h"

namespace config {

namespace {

// Builds a permission naming exactly one command, placed in its allow list or its deny list; the
// other list stays empty.
NamedPermission single_command(std::string identifier, std::string_view command, bool allow) {
  NamedPermission p;
  p.identifier = std::move(identifier);
  (allow ? p.allowCommands : p.denyCommands).emplace_back(command);
  return p;
}

ServiceManifest manifest(const HostService& service) {
  ServiceManifest m;
  PermissionGroup defaults;
  defaults.identifier = default_set_id(service.key);
  defaults.members.reserve(service.default_set.size());
  // A combined service's default set lists other services' default sets by id instead of its own
  // allow permissions, and resolve_into follows each of those one level further.
  for (std::string_view member : service.default_set)
    defaults.members.push_back(service.combined ? default_set_id(member)
                                                : allow_permission_id(service.key, member));
  m.defaultSet = std::move(defaults);

  for (std::string_view command : service.commands) {
    std::string id = allow_permission_id(service.key, command);
    // The key is copied before the id is moved into the permission, so the map key and the
    // identifier hold the same text; emplace keeps the first entry when a command repeats.
    std::string key = id;
    m.permissions.emplace(std::move(key), single_command(std::move(id), command, true));
  }
  // Deny permissions are stored, but resolve_into reads only allowCommands, so resolving one
  // yields no commands.
  for (std::string_view command : service.commands) {
    std::string id = deny_permission_id(service.key, command);
    std::string key = id;
    m.permissions.emplace(std::move(key), single_command(std::move(id), command, false));
  }
  return m;
}

// "<service>:<name>": the service key is everything before the last ':'.
std::pair<std::string_view, std::string_view> split_identifier(std::string_view identifier) {
  // Splitting at the last colon turns "core:window:allow-hide" into service "core:window" and name
  // "allow-hide"; without a colon the service is empty and the catalogue lookup fails.
  const size_t colon = identifier.rfind(':');
  if (colon == std::string_view::npos) return {{}, identifier};
  return {identifier.substr(0, colon), identifier.substr(colon + 1)};
}

host::Status resolve_into(const PermissionCatalogue& catalogue, std::string_view identifier,
                          int depth, std::vector<ServiceCommand>& out) {
  auto unknown = [&] { return host::error("unknown permission " + std::string(identifier)); };
  // Default sets hold permissions or other services' default sets, never deeper.
  if (depth > 2) return unknown();
  const auto [service, name] = split_identifier(identifier);
  auto entry = catalogue.find(service);
  if (entry == catalogue.end()) return unknown();
  const ServiceManifest& m = entry->second;

  // A default set is matched before groups and permissions, so an identifier equal to the set's id
  // never reaches the permission lookup.
  if (m.defaultSet && m.defaultSet->identifier == identifier) {
    for (const std::string& member : m.defaultSet->members) {
      auto status = resolve_into(catalogue, member, depth + 1, out);
      // The first failing member stops resolution; commands already appended stay in out, but
      // resolve_permission drops them and returns only the error.
      if (!status) return status;
    }
    return host::ok();
  }
  if (auto group = m.groups.find(identifier); group != m.groups.end()) {
    for (const std::string& member : group->second.members) {
      auto status = resolve_into(catalogue, member, depth + 1, out);
      if (!status) return status;
    }
    return host::ok();
  }
  auto permission = m.permissions.find(identifier);
  if (permission == m.permissions.end()) return unknown();
  // Only allow commands are collected, each paired with the manifest's service key taken from the
  // identifier.
  for (const std::string& command : permission->second.allowCommands)
    out.push_back(ServiceCommand{std::string(service), command});
  return host::ok();
}

}  // namespace

PermissionCatalogue build_permission_catalogue() {
  PermissionCatalogue catalogue;
  for (const HostService& service : host_services())
    catalogue.emplace(std::string(service.key), manifest(service));
  return catalogue;
}

host::Result<std::vector<ServiceCommand>> resolve_permission(const PermissionCatalogue& catalogue,
                                                             std::string_view identifier) {
  std::vector<ServiceCommand> commands;
  auto status = resolve_into(catalogue, identifier, 0, commands);
  if (!status) return host::error(status.error());
  return commands;
}

}  // namespace config
