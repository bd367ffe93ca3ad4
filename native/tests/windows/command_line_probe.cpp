/*
 * Helper role started by the tests. It waits up to ten seconds for a named go event, writes its
 * arguments to a file and then sets a done event. Exit codes 1 to 3 mark too few arguments, no
 * signal and a failed write.
 */
#include <windows.h>

#include <fstream>

#include "host/windows/wide_text.h"
#include "probes.h"

namespace test {

int command_line_probe(const std::vector<std::wstring>& arguments) {
  if (arguments.size() < 2) return 1;
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, arguments[1].c_str());
  const bool set = WaitForSingleObject(go, 10'000) == WAIT_OBJECT_0;
  CloseHandle(go);
  if (!set) return 2;
  {
    std::ofstream out(arguments[0].c_str(), std::ios::binary);
    // Each argument from index 2 goes out as UTF-8 ending in a zero byte, so spaces and quotes
    // survive splitting. The block closes the file before done is set.
    for (size_t i = 2; i < arguments.size(); ++i)
      out << host::platform::to_utf8_lossy(arguments[i]) << '\0';
    if (!out) return 3;
  }
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, (arguments[1] + L"-done").c_str());
  SetEvent(done);
  CloseHandle(done);
  return 0;
}

}  // namespace test
