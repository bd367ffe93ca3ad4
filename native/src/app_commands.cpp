#include "src/app_commands.h"

#include <string>

#include "src/window_presentation.h"

namespace shell {

namespace {

// Pages pass named text arguments; anything else is refused before the command runs.
const std::string* text_argument(host::CommandCall& call, const char* key) {
  if (!call.args.is_object()) return nullptr;
  auto it = call.args.find(key);
  if (it == call.args.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

void refuse_argument(host::CommandCall& call, const char* key) {
  call.respond(host::error("invalid args `" + std::string(key) + "` for command `" +
                           std::string(call.name) + "`: expected a text"));
}

void quit(host::CommandCall& call) {
  call.app.exit(0);
  call.respond(nlohmann::json(nullptr));
}

void open_window(host::CommandCall& call) {
  const std::string* label = text_argument(call, "label");
  if (!label) return refuse_argument(call, "label");
  auto shown = show_window(call.app, *label);
  if (shown.ok())
    call.respond(nlohmann::json(nullptr));
  else
    call.respond(host::error(shown.error()));
}

}  // namespace

bool app_commands(host::CommandCall& call) {
  const std::string_view name = call.name;
  if (name.size() < 4 || name.size() > 12) return false;
  if (name == "quit") return quit(call), true;
  if (name == "open_window") return open_window(call), true;
  return false;
}

}  // namespace shell
