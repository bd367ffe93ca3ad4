/*
 * In-memory implementations of the host interfaces for tests. App owns Windows by label and serves
 * monitors, the pointer and hotkeys from public fields that tests set directly. It also keeps
 * every emitted event in one list. Each Window appends "label:action" to the App's shared log
 * after a successful change, so tests can check the order of moves, shows and focuses across
 * windows. Failures flags make chosen operations fail on one window; primary_fails, an empty
 * pointer, with_hotkeys and Hotkeys::refuse do the same at app level.
 */
#pragma once
// An in-memory host for the shell's callbacks: windows by label, monitors, and a record of what
// was done to them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/app_settings.h"
#include "host/api/app.h"

namespace fake {

// Each flag makes the matching Window method return an error, with no change to its state and
// nothing logged.
struct Failures {
  bool outer_size = false;
  bool set_position = false;
  bool show = false;
  bool focus = false;
};

class Window : public host::Window {
 public:
  // log points at the owning App's log, which the Window only appends to.
  Window(std::string label, host::PhysicalSize size, std::vector<std::string>* log)
      : label_(std::move(label)), size_(size), log_(log) {}

  const std::string& label() const override { return label_; }
  host::Result<host::PhysicalSize> outer_size() const override {
    if (fail.outer_size) return host::error("size unreadable");
    return size_;
  }
  host::Result<host::PhysicalPosition> outer_position() const override {
    // With no position set, it reads as the default position and never fails.
    return position.value_or(host::PhysicalPosition{});
  }
  bool is_visible() const override { return visible; }
  bool is_maximized() const override { return maximized; }
  bool is_minimized() const override { return minimized; }
  // On success it both stores the position and logs ":move", so a test can check where the window
  // went and in what order.
  host::Status set_outer_position(host::PhysicalPosition p) override {
    if (fail.set_position) return host::error("cannot move");
    position = p;
    log_->push_back(label_ + ":move");
    return host::ok();
  }
  host::Status show() override {
    if (fail.show) return host::error("cannot show");
    visible = true;
    log_->push_back(label_ + ":show");
    return host::ok();
  }
  // hide and unminimize cannot be made to fail.
  host::Status hide() override {
    visible = false;
    log_->push_back(label_ + ":hide");
    return host::ok();
  }
  host::Status unminimize() override {
    minimized = false;
    log_->push_back(label_ + ":unminimize");
    return host::ok();
  }
  // Focus is only logged; no field records which window has it.
  host::Status set_focus() override {
    if (fail.focus) return host::error("cannot focus");
    log_->push_back(label_ + ":focus");
    return host::ok();
  }
  // Returns own_monitor as the test set it, empty by default, and never an error.
  host::Result<std::optional<host::Monitor>> current_monitor() const override {
    return own_monitor;
  }

  Failures fail;
  bool visible = false;
  bool minimized = false;
  bool maximized = false;
  std::optional<host::PhysicalPosition> position;
  std::optional<host::Monitor> own_monitor;

 private:
  std::string label_;
  host::PhysicalSize size_;
  std::vector<std::string>* log_;
};

class Hotkeys : public host::GlobalHotkeys {
 public:
  // While refuse is set, every registration fails and nothing is recorded.
  host::Status register_shortcut(const host::Shortcut& s) override {
    if (refuse) return host::error("key held by another client");
    registered.push_back(s);
    return host::ok();
  }
  bool refuse = false;
  std::vector<host::Shortcut> registered;
};

struct Emitted {
  std::string label, event;
  nlohmann::json payload;
};

class App : public host::App {
 public:
  // Windows are keyed by label, so adding the same label twice replaces the earlier window. The
  // returned reference lets the test set the window's fields.
  Window& add_window(const std::string& label, host::PhysicalSize size) {
    auto w = std::make_unique<Window>(label, size, &log);
    auto& ref = *w;
    windows_[label] = std::move(w);
    return ref;
  }
  // Windows come back in the map's order, which is sorted by label rather than by when they were
  // added.
  std::vector<host::Window*> windows() override {
    std::vector<host::Window*> out;
    for (auto& [label, w] : windows_) out.push_back(w.get());
    return out;
  }
  const host::AppIdentity& identity() const override { return app_identity; }
  std::vector<host::Monitor> available_monitors() override { return monitors; }
  // emit_to_window and emit_to both append to emitted and never fail.
  host::Status emit_to_window(host::Window& window, std::string_view event,
                              const nlohmann::json& payload) override {
    emitted.push_back({window.label(), std::string(event), payload});
    return host::ok();
  }
  host::Window* window(std::string_view label) override {
    auto it = windows_.find(std::string(label));
    return it == windows_.end() ? nullptr : it->second.get();
  }
  host::Result<host::PointerPosition> cursor_position() override {
    if (!pointer) return host::error("no pointer");
    return *pointer;
  }
  // Every query is recorded first. The first monitor in list order whose half-open rectangle holds
  // the point is returned; a point on no monitor gives an empty optional, not an error. The 64-bit
  // sums keep a monitor near the coordinate limits from overflowing; a monitor at x 1920 with
  // width 1920 covers x 1920 to 3839.
  host::Result<std::optional<host::Monitor>> monitor_from_point(int32_t x, int32_t y) override {
    asked_points.push_back({x, y});
    for (const auto& m : monitors) {
      if (x >= m.position.x && y >= m.position.y &&
          int64_t{x} < int64_t{m.position.x} + m.size.width &&
          int64_t{y} < int64_t{m.position.y} + m.size.height)
        return std::optional<host::Monitor>(m);
    }
    return std::optional<host::Monitor>();
  }
  // The primary is the first monitor in the list.
  host::Result<std::optional<host::Monitor>> primary_monitor() override {
    if (primary_fails) return host::error("no primary");
    if (monitors.empty()) return std::optional<host::Monitor>();
    return std::optional<host::Monitor>(monitors.front());
  }
  host::Status emit_to(std::string_view label, std::string_view event,
                       const nlohmann::json& payload) override {
    emitted.push_back({std::string(label), std::string(event), payload});
    return host::ok();
  }
  void exit(int code) override { exit_code = code; }
  // Setting with_hotkeys to false makes the host report no global hotkeys at all.
  host::GlobalHotkeys* global_hotkeys() override { return with_hotkeys ? &hotkeys : nullptr; }

  host::AppIdentity app_identity{config::kProductName, config::kVersion, config::kIdentifier,
                                 config::kPackageName};
  std::optional<host::PointerPosition> pointer;
  std::vector<host::Monitor> monitors;
  bool primary_fails = false;
  std::vector<host::PhysicalPosition> asked_points;
  std::vector<Emitted> emitted;
  std::vector<std::string> log;
  std::optional<int> exit_code;
  Hotkeys hotkeys;
  bool with_hotkeys = true;

 private:
  std::map<std::string, std::unique_ptr<Window>> windows_;
};

// Builds a monitor named "m" at the given position and size, with 1.0 as its last field; for
// example, monitor(0, 0, 1920, 1080).
inline host::Monitor monitor(int32_t x, int32_t y, uint32_t w, uint32_t h) {
  return host::Monitor{"m", {x, y}, {w, h}, 1.0};
}

}  // namespace fake
