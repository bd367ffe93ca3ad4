#include <windows.h>

#include <fstream>

#include "fake_app.h"
#include "host/windows/single_instance.h"
#include "host/windows/wide_text.h"
#include "probes.h"

namespace test {

namespace {
constexpr UINT kNoHandoverMs = 20'000;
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
      });
  if (!guard->setup(app).ok()) return 4;
  if (mode != L"first") return 5;

  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, (identifier + L"-ready").c_str());
  SetEvent(ready);
  SetTimer(nullptr, 0, kNoHandoverMs, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    DispatchMessageW(&message);
  }
  guard->on_exit(app);
  CloseHandle(ready);
  return handed_over ? 0 : 3;
}

}  // namespace test
