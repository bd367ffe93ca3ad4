#include "host/windows/single_instance.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "host/services/handover_message.h"
#include "host/windows/handover_sender.h"
#include "host/windows/wide_text.h"

namespace host::platform {

namespace {

std::optional<std::string> working_folder() {
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  if (length == 0) return std::nullopt;
  std::wstring folder(length, L'\0');
  const DWORD written = GetCurrentDirectoryW(length, folder.data());
  if (written == 0 || written >= length) return std::nullopt;
  folder.resize(written);
  return to_utf8(folder);
}

std::vector<std::string> command_line_arguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  for (int i = 0; arguments && i < count; ++i) out.push_back(to_utf8_lossy(arguments[i]));
  LocalFree(arguments);
  return out;
}

// The text up to its first zero byte, never past the bytes that were sent.
std::string_view sent_text(const COPYDATASTRUCT& data) {
  if (!data.lpData) return {};
  std::string_view bytes(static_cast<const char*>(data.lpData), data.cbData);
  return bytes.substr(0, bytes.find('\0'));
}

class SingleInstanceGuard final : public Service {
 public:
  SingleInstanceGuard(SecondInstanceCallback callback, std::chrono::milliseconds patience)
      : callback_(std::move(callback)), patience_(patience) {}
  ~SingleInstanceGuard() override { release(); }
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

  std::string_view name() const override { return "single-instance"; }

  Status setup(App& app) override {
    app_ = &app;
    const std::string& id = app.identity().identifier;
    const std::wstring class_name = to_wide(single_instance_class_name(id));
    const std::wstring title = to_wide(single_instance_window_title(id));
    SetLastError(ERROR_SUCCESS);
    mutex_ = CreateMutexW(nullptr, TRUE, to_wide(single_instance_mutex_name(id)).c_str());
    // Without a mutex the process runs unguarded, as a first instance.
    if (!mutex_) return ok();
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
      const HWND running = FindWindowW(class_name.c_str(), title.c_str());
      // The running instance is still starting (no window yet): this one runs in full, without
      // a hand-over window of its own.
      if (!running) return leave_unguarded(ok());
      auto step = hand_over(running);
      if (!step.ok()) return leave_unguarded(error(step.error()));
      // Unless the running instance has ended without the message (its mutex is this launch's
      // now, so this one goes on as the first instance), the launch ends here.
      if (*step != HandoverStep::run_as_first) return finish_handover(*step);
    }
    create_window(class_name, title);
    return ok();
  }

  void on_exit(App&) override { release(); }

 private:
  Result<HandoverStep> hand_over(HWND running) {
    DWORD process = 0;
    GetWindowThreadProcessId(running, &process);
    // The running instance may then bring its window to the front.
    if (process != 0) AllowSetForegroundWindow(process);
    return send_handover(running, mutex_, handover_text(working_folder(), command_line_arguments()),
                         patience_);
  }

  Status finish_handover(HandoverStep step) {
    if (step == HandoverStep::done) {
      std::fflush(nullptr);
      std::_Exit(0);
    }
    if (step == HandoverStep::give_up)
      return leave_unguarded(error(
          "the running instance is not responding, so this launch was not handed over to it"));
    // The hand-over window went away but its instance holds on to the mutex: as while it starts.
    return leave_unguarded(ok());
  }

  Status leave_unguarded(Status status) {
    CloseHandle(mutex_);
    mutex_ = nullptr;
    return status;
  }

  void create_window(const std::wstring& class_name, const std::wstring& title) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &SingleInstanceGuard::window_procedure;
    window_class.hInstance = instance;
    window_class.lpszClassName = class_name.c_str();
    if (!RegisterClassExW(&window_class)) return;
    class_name_ = class_name;
    // Layered without layer attributes and of no size: found by a second launch, never seen and
    // never focused.
    window_ = CreateWindowExW(
        WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, class_name.c_str(),
        title.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
    if (window_) SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
  }

  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    } else if (message == WM_COPYDATA) {
      auto* self = reinterpret_cast<SingleInstanceGuard*>(GetWindowLongPtrW(window, GWLP_USERDATA));
      auto* data = reinterpret_cast<const COPYDATASTRUCT*>(l);
      if (self && data && data->dwData == kHandoverTag) self->received(sent_text(*data));
      return 1;
    }
    return DefWindowProcW(window, message, w, l);
  }

  void received(std::string_view text) {
    auto handover = parse_handover_text(text);
    if (handover && app_ && callback_)
      callback_(*app_, std::move(handover->arguments), std::move(handover->working_folder));
  }

  // The window goes first: a launch in between finds no window to hand over to and starts in
  // full, instead of handing over to an instance that is leaving.
  void release() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    if (!class_name_.empty()) UnregisterClassW(class_name_.c_str(), GetModuleHandleW(nullptr));
    class_name_.clear();
    if (mutex_) {
      ReleaseMutex(mutex_);
      CloseHandle(mutex_);
      mutex_ = nullptr;
    }
  }

  SecondInstanceCallback callback_;
  std::chrono::milliseconds patience_;
  App* app_ = nullptr;
  HANDLE mutex_ = nullptr;
  HWND window_ = nullptr;
  std::wstring class_name_;
};

}  // namespace

std::string single_instance_mutex_name(std::string_view identifier) {
  return std::string(identifier) + "-sim";
}

std::string single_instance_class_name(std::string_view identifier) {
  return std::string(identifier) + "-sic";
}

std::string single_instance_window_title(std::string_view identifier) {
  return std::string(identifier) + "-siw";
}

std::unique_ptr<Service> make_single_instance_guard(
    SecondInstanceCallback callback, std::chrono::milliseconds hung_instance_patience) {
  return std::make_unique<SingleInstanceGuard>(std::move(callback), hung_instance_patience);
}

}  // namespace host::platform
