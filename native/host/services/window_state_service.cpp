/*
 * Keeps the remembered window positions in memory for one run. It reads the state file at setup,
 * restores each tracked window when it becomes ready and follows its moves. It writes the file at
 * exit or on save_window_state. windows_ holds every entry, including entries for windows not open
 * now. tracked_ names the windows opened in this run that receive updates. restoring_ holds the
 * position each window was just sent to, so the move event that follows is not taken for a user's
 * move.
 */
#include "host/services/window_state_service.h"

#include <map>
#include <set>

#include "host/api/call_args.h"
#include "host/services/window_state_file.h"
#include "host/services/window_state_rules.h"

namespace host {

namespace {

// Only an integer from 0 to UINT32_MAX is accepted; a missing field, a float or -1 gives nullopt,
// and the caller then reports the flags as invalid.
std::optional<uint32_t> flags_argument(const nlohmann::json& args) {
  if (!args.is_object()) return std::nullopt;
  auto it = args.find("flags");
  if (it == args.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<int64_t>();
  if (value < 0 || value > int64_t{UINT32_MAX}) return std::nullopt;
  return static_cast<uint32_t>(value);
}

class WindowStateService final : public Service {
 public:
  explicit WindowStateService(std::unique_ptr<WindowStateStorage> storage)
      : storage_(std::move(storage)) {}

  std::string_view name() const override { return kWindowStateService; }

  Status setup(App& app) override {
    identifier_ = app.identity().identifier;
    // A missing file and one that fails to parse both leave windows_ empty, so the next save
    // writes the file afresh.
    if (auto text = storage_->read(identifier_)) {
      if (auto parsed = parse_window_state(*text)) windows_ = std::move(*parsed);
    }
    // A hand-edited file must not bring the untracked windows back into it.
    std::erase_if(windows_, [](const auto& item) { return is_untracked_window(item.first); });
    return ok();
  }

  void on_window_ready(App& app, Window& window) override {
    const std::string& label = window.label();
    if (is_untracked_window(label)) return;
    (void)restore(app, window, kTrackedStateFlags);
    // try_emplace keeps an existing entry and otherwise adds an all-default one, which
    // restore_position ignores until a move fills it in.
    windows_.try_emplace(label);
    tracked_.insert(label);
  }

  void on_window_event(App&, Window& window, const WindowEvent& event) override {
    const std::string& label = window.label();
    // Events from untracked windows, or from windows not yet ready, are ignored.
    if (!tracked_.contains(label)) return;
    auto entry = windows_.find(label);
    if (entry == windows_.end()) return;
    switch (event.kind) {
      case WindowEventKind::Moved:
        moved(window, entry->second);
        break;
      case WindowEventKind::CloseRequested:
        // The entry is refreshed from the live window before it closes; on_exit writes it later.
        refresh(window, entry->second, kTrackedStateFlags);
        break;
      case WindowEventKind::Destroyed:
        // The entry stays in windows_, so it is still written at save.
        tracked_.erase(label);
        restoring_.erase(label);
        break;
      default:
        break;
    }
  }

  void on_exit(App& app) override { (void)save(app, kTrackedStateFlags); }

  bool handle(CommandCall& call) override {
    if (call.name == "filename")
      call.respond(nlohmann::json(std::string(kWindowStateFileName)));
    else if (call.name == "restore_state")
      call.respond(restore_command(call));
    else if (call.name == "save_window_state")
      call.respond(save_command(call));
    else
      return false;
    return true;
  }

 private:
  Result<nlohmann::json> restore_command(CommandCall& call) {
    const nlohmann::json* label = nullptr;
    // operator[] runs only after contains has found the key, so it never adds to the args.
    if (call.args.is_object() && call.args.contains("label")) label = &call.args["label"];
    if (!label || !label->is_string()) return invalid_argument(call.name, "label");
    const auto flags = flags_argument(call.args);
    if (!flags) return invalid_argument(call.name, "flags");
    Window* window = call.app.window(label->get<std::string>());
    // A label with no open window, or the label of an untracked window, succeeds without doing
    // anything.
    if (window && !is_untracked_window(window->label())) {
      if (auto s = restore(call.app, *window, *flags); !s.ok()) return Error{s.error()};
    }
    return nlohmann::json(nullptr);
  }

  Result<nlohmann::json> save_command(CommandCall& call) {
    const auto flags = flags_argument(call.args);
    if (!flags) return invalid_argument(call.name, "flags");
    if (auto s = save(call.app, *flags); !s.ok()) return Error{s.error()};
    return nlohmann::json(nullptr);
  }

  Status restore(App& app, Window& window, uint32_t flags) {
    auto entry = windows_.find(window.label());
    if (entry == windows_.end()) return ok();
    // The flags are masked with kTrackedStateFlags, so a request for size alone restores nothing.
    auto target =
        restore_position(entry->second, app.available_monitors(), flags & kTrackedStateFlags);
    if (!target) return ok();
    // The window system reports the move later; that report is the restore, not a user's move.
    restoring_[window.label()] = *target;
    auto moved = window.set_outer_position(*target);
    // A failed move brings no event, so the pending position is dropped here; otherwise it could
    // swallow a later real move.
    if (!moved.ok()) restoring_.erase(window.label());
    return moved;
  }

  void moved(Window& window, RememberedWindow& entry) {
    auto now = window.outer_position();
    if (!now.ok()) return;
    if (auto pending = restoring_.find(window.label()); pending != restoring_.end()) {
      // Only an exact match counts as the restore itself; a window that ended up elsewhere has its
      // move recorded. Either way, the pending position is used only once.
      const bool arrived = pending->second == *now;
      restoring_.erase(pending);
      if (arrived) return;
    }
    // A minimized window reports a position that is not its own, so that position is not recorded.
    if (window.is_minimized()) return;
    record_move(entry, *now);
  }

  void refresh(Window& window, RememberedWindow& entry, uint32_t flags) {
    auto position = window.outer_position();
    if (!position.ok()) return;
    refresh_entry(entry, *position, window.is_maximized(), window.is_minimized(), flags);
  }

  Status save(App& app, uint32_t flags) {
    for (Window* window : app.windows()) {
      // A hidden window's position is not where the user left it but where the window system
      // would place it; it keeps what it had while shown.
      if (!tracked_.contains(window->label()) || !window->is_visible()) continue;
      if (auto entry = windows_.find(window->label()); entry != windows_.end())
        refresh(*window, entry->second, flags & kTrackedStateFlags);
    }
    // The whole map is written, including windows not open now. A write failure goes back to
    // save_window_state and is dropped at exit.
    return storage_->write(identifier_, window_state_json(windows_));
  }

  std::unique_ptr<WindowStateStorage> storage_;
  std::string identifier_;
  WindowStateMap windows_;
  std::set<std::string, std::less<>> tracked_;
  std::map<std::string, PhysicalPosition, std::less<>> restoring_;
};

}  // namespace

std::unique_ptr<Service> make_window_state_service(std::unique_ptr<WindowStateStorage> storage) {
  return std::make_unique<WindowStateService>(std::move(storage));
}

}  // namespace host
