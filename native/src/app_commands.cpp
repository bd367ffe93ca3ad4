/*
 * Runs the shell's seven page commands, each chosen by its exact name and each reading at most one
 * text argument. The dispatcher returns true once it has passed a call to a handler, and false for
 * any other name, which leaves that call unanswered for the host. Handlers answer null on success
 * and otherwise the failing step's text. The token commands answer from the store's callback,
 * which may come after the dispatcher has returned.
 */
#include "src/app_commands.h"

#include <string>

#include "host/api/call_args.h"
#include "src/idle_time.h"
#include "src/url_rule.h"
#include "src/window_presentation.h"

namespace shell {

namespace {

// The shared success answer for every command that has no value to give back.
const nlohmann::json kNull = nlohmann::json(nullptr);

// Pages pass named text arguments; anything else is refused before the command runs.
const std::string* text_argument(host::CommandCall& call, const char* key) {
  return host::text_arg(call.args, key);
}

void refuse_argument(host::CommandCall& call, const char* key) {
  call.respond(host::invalid_argument(call.name, key, "expected a text"));
}

// The store may answer later; the responder outlives the call.
host::SecretStore::Written answer_null(const host::Responder& respond) {
  // The callback keeps its own copy of the responder, so it does not depend on the call object.
  return [respond](host::Status done) {
    if (done.ok())
      respond(kNull);
    else
      respond(host::error(done.error()));
  };
}

void quit(host::CommandCall& call) {
  // The null answer is sent after the exit request, not before it.
  call.app.exit(0);
  call.respond(kNull);
}

void open_url(host::CommandCall& call, DesktopPlatform& platform) {
  const std::string* url = text_argument(call, "url");
  if (!url) return refuse_argument(call, "url");
  // Order matters: a url that is not text is refused as an argument before the prefix rule runs,
  // and a URL the rule refuses never reaches the launcher.
  if (!may_open_url(*url)) return call.respond(host::error(kUrlRefused));
  auto launched = platform.launch_url(*url);
  if (launched.ok())
    call.respond(kNull);
  else
    call.respond(host::error(launched.error()));
}

void token_set(host::CommandCall& call, DesktopPlatform& platform) {
  const std::string* token = text_argument(call, "token");
  if (!token) return refuse_argument(call, "token");
  platform.credentials.write(*token, answer_null(call.respond));
}

void token_get(host::CommandCall& call, DesktopPlatform& platform) {
  platform.credentials.read(
      [respond = call.respond](host::Result<std::optional<std::string>> found) {
        // There are three outcomes: a store failure passes its text on, an absent token answers
        // null, and a stored token answers as a JSON string.
        if (!found.ok()) return respond(host::error(found.error()));
        if (!found.value()) return respond(kNull);
        respond(nlohmann::json(*found.value()));
      });
}

void token_delete(host::CommandCall& call, DesktopPlatform& platform) {
  platform.credentials.erase(answer_null(call.respond));
}

void open_window(host::CommandCall& call) {
  const std::string* label = text_argument(call, "label");
  if (!label) return refuse_argument(call, "label");
  auto shown = show_window(call.app, *label);
  if (shown.ok())
    call.respond(kNull);
  else
    call.respond(host::error(shown.error()));
}

void idle_seconds(host::CommandCall& call, DesktopPlatform& platform) {
  auto ticks = platform.input_ticks();
  // The platform's own failure text is dropped in favour of the fixed kIdleUnknown text.
  if (!ticks.ok()) return call.respond(host::error(kIdleUnknown));
  call.respond(nlohmann::json(shell::idle_seconds(*ticks)));
}

}  // namespace

bool app_commands(host::CommandCall& call, DesktopPlatform& platform) {
  const std::string_view name = call.name;
  // Narrow by length first: a name of any other length needs no comparison.
  switch (name.size()) {
    case 4:
      if (name == "quit") return quit(call), true;
      return false;
    case 8:
      if (name == "open_url") return open_url(call, platform), true;
      return false;
    case 9:
      if (name == "token_get") return token_get(call, platform), true;
      if (name == "token_set") return token_set(call, platform), true;
      return false;
    case 11:
      if (name == "open_window") return open_window(call), true;
      return false;
    case 12:
      if (name == "token_delete") return token_delete(call, platform), true;
      if (name == "idle_seconds") return idle_seconds(call, platform), true;
      return false;
    default:
      return false;
  }
}

}  // namespace shell
