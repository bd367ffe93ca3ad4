// Runs the tests, or plays one of the roles the tests start as other processes.

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include "host/windows/wide_text.h"
#include "probes.h"

int main(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments(wide, wide + count);
  LocalFree(wide);
  if (arguments.size() >= 2) {
    const std::string role = host::platform::to_utf8_lossy(arguments[1]);
    const std::vector<std::wstring> own(arguments.begin() + 2, arguments.end());
    if (role == test::kCommandLineRole) return test::command_line_probe(own);
    if (role == test::kSingleInstanceRole) return test::single_instance_probe(own);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
