#include <windows.h>

#include <cstdio>
#include <fstream>

#include "fake_app.h"
#include "host/windows/single_instance.h"
#include "host/windows/wide_text.h"
#include "probes.h"

namespace test {

namespace {

constexpr UINT kNoHandoverMs = 20'000;
constexpr DWORD kNoMessageMs = 20'000;
// Longer than the 5 s after which the system calls an instance not responding.
constexpr DWORD kBusyMs = 6'500;
constexpr std::chrono::milliseconds kImpatience{1'000};

// Returns once a message has been sent to this thread, without taking it.
bool wait_for_sent_message() {
  return MsgWaitForMultipleObjects(0, nullptr, FALSE, kNoMessageMs, QS_SENDMESSAGE) ==
         WAIT_OBJECT_0;
}

bool has_own_handover_window(const std::string& identifier) {
  const HWND window = FindWindowW(host::platform::to_wide(identifier + "-sic").c_str(),
                                  host::platform::to_wide(identifier + "-siw").c_str());
  DWORD owner = 0;
  if (window) GetWindowThreadProcessId(window, &owner);
  return owner == GetCurrentProcessId();
}

// Until one hand-over or the time limit.
void take_messages() {
  SetTimer(nullptr, 0, kNoHandoverMs, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    DispatchMessageW(&message);
  }
}

}  // namespace

int single_instance_probe(const std::vector<std::wstring>& arguments) {
  if (arguments.size() < 2) return 1;
  const std::wstring& mode = arguments[0];
  const std::wstring& identifier = arguments[1];

  fake::App app;
  app.app_identity.identifier = host::platform::to_utf8_lossy(identifier);
  bool handed_over = false;
  auto guard = host::platform::make_single_instance_guard(
      [&](host::App&, std::vector<std::string> received, std::string folder) {
        std::ofstream out(arguments.size() > 2 ? arguments[2].c_str() : L"", std::ios::binary);
        out << folder << '\0';
        for (const auto& argument : received) out << argument << '\0';
        handed_over = true;
        PostQuitMessage(0);
      },
      mode == L"impatient" ? kImpatience : host::platform::kHungInstancePatience);
  if (auto set_up = guard->setup(app); !set_up.ok()) {
    std::fprintf(stderr, "%s\n", set_up.error().c_str());
    return 4;
  }
  if (mode == L"second" || mode == L"impatient")
    return has_own_handover_window(app.app_identity.identifier) ? 6 : 5;

  // Past its start, as a running instance is: the system does not count one that has never
  // looked for messages as not responding.
  MSG none;
  PeekMessageW(&none, nullptr, 0, 0, PM_NOREMOVE);
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, (identifier + L"-ready").c_str());
  SetEvent(ready);
  if (mode == L"hung") {
    Sleep(INFINITE);
  } else if (mode == L"leaving") {
    // Leaves with the message unread, as an instance that is quitting.
    const bool sent = wait_for_sent_message();
    guard->on_exit(app);
    CloseHandle(ready);
    return sent ? 0 : 3;
  } else if (mode == L"busy") {
    if (wait_for_sent_message()) Sleep(kBusyMs);
  }
  take_messages();
  guard->on_exit(app);
  CloseHandle(ready);
  return handed_over ? 0 : 3;
}

}  // namespace test
