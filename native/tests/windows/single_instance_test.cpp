/*
 * Tests the single-instance guard across real processes. Each test starts this test program in the
 * single-instance probe role, first as a running instance that writes whatever is handed to it
 * into a result file. It then starts second launches, whose exit codes tell whether they handed
 * over, gave up or ran in full. The guard's mutex, window class and window title are all named
 * from a per-process identifier, so concurrent runs never meet. The HandoverWindow fixture instead
 * sets the guard up in this process and sends WM_COPYDATA messages to its window directly.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>

#include "child_process.h"
#include "fake_app.h"
#include "host/services/handover_message.h"
#include "host/windows/command_line.h"
#include "host/windows/single_instance.h"
#include "host/windows/wide_text.h"
#include "probes.h"

namespace {

using host::platform::to_utf8_lossy;
using host::platform::to_wide;

// Appends the process id so two test runs at once do not share a guard; for example, "handover" in
// process 1234 gives an identifier ending in ".handover.1234".
std::string unique_identifier(const char* what) {
  return std::string("velmora-test.") + what + "." + std::to_string(GetCurrentProcessId());
}

// Splits the file at each zero byte. Each piece the probe writes ends with one, so "a\0b\0" gives
// {"a", "b"}; any text after the last zero byte is dropped.
std::vector<std::string> zero_separated(const std::wstring& path) {
  const std::string all = test::file_text(path);
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
    pieces.push_back(all.substr(start, end - start));
  return pieces;
}

// What the first instance writes for a hand-over from `folder` with `arguments`.
std::vector<std::string> received_as(const std::wstring& folder,
                                     const std::vector<std::string>& arguments) {
  // The folder comes first because the probe writes it before the arguments.
  std::vector<std::string> pieces = {to_utf8_lossy(folder)};
  pieces.insert(pieces.end(), arguments.begin(), arguments.end());
  return pieces;
}

// Opens or creates the event the first instance sets once guarded, so it does not matter which
// side creates it first. It also waits on the first process, so a probe that dies early fails at
// once instead of after 20 s. Returns true only when the ready event was signalled.
bool wait_ready(const std::string& identifier, test::Child& first) {
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, (to_wide(identifier) + L"-ready").c_str());
  HANDLE both[2] = {ready, first.handle()};
  const DWORD which = WaitForMultipleObjects(2, both, FALSE, 20'000);
  CloseHandle(ready);
  return which == WAIT_OBJECT_0;
}

// A running probe instance in one of its first-instance modes, and second launches against it.
class TwoLaunches {
 public:
  // Members are initialised in declaration order (id, folder, result, first), and this list
  // depends on it: folder is built from id, result from folder, and the first instance is started
  // last, using both.
  TwoLaunches(const char* what, const char* first_mode)
      : id(unique_identifier(what)),
        folder(test::fresh_folder(to_wide(id))),
        result(folder + L"\\handover"),
        first(test::own_path(),
              {"probe", test::kSingleInstanceRole, first_mode, id, to_utf8_lossy(result)}) {}

  // Its arguments as the running instance receives them: the probe's own, then `extra`.
  std::vector<std::string> second_arguments(const char* mode,
                                            const std::vector<std::string>& extra) const {
    // Starts with the same leading arguments the first instance got, so the running instance also
    // receives the role, mode and identifier.
    std::vector<std::string> arguments = {"probe", test::kSingleInstanceRole, mode, id};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  }

  std::optional<DWORD> launch(const std::vector<std::string>& arguments,
                              const std::wstring& in_folder) {
    // The fourth argument names the file that errors() reads, so a failing second launch leaves
    // its standard error there. The launch is given up to 60 s.
    test::Child second(test::own_path(), arguments, in_folder, folder + L"\\errors");
    return second.wait(60'000);
  }
  std::optional<DWORD> launch(const std::vector<std::string>& arguments) {
    // Launches from the shared folder, which received_as then expects as the hand-over folder.
    return launch(arguments, folder);
  }

  std::string errors() const { return test::file_text(folder + L"\\errors"); }

  const std::string id;
  const std::wstring folder;
  const std::wstring result;
  test::Child first;
};

// The second launch runs from a folder with a non-ASCII name and passes an argument with a space,
// one with "|" and a non-ASCII one. The expected list puts the folder first, then the probe's
// leading arguments, with "a|b" arriving as two arguments, "a" and "b".
TEST(SingleInstance, SecondLaunchHandsItsFolderAndArgumentsOverAndEndsWithZero) {
  const std::string id = unique_identifier("handover");
  const std::wstring probe = test::own_path();
  const std::wstring result = test::fresh_folder(to_wide(id)) + L"\\handover";
  const std::wstring second_folder = test::fresh_folder(to_wide(id) + L"-שני");

  test::Child first(probe,
                    {"probe", test::kSingleInstanceRole, "first", id, to_utf8_lossy(result)});
  ASSERT_TRUE(wait_ready(id, first));
  test::Child second(
      probe, {"probe", test::kSingleInstanceRole, "second", id, "two words", "a|b", "עברית"},
      second_folder);
  // An exit code of 0 from the second launch means it handed over; 0 from the first instance means
  // its callback ran before the time limit.
  EXPECT_EQ(second.wait(20'000), 0u);
  EXPECT_EQ(first.wait(20'000), 0u);

  const std::vector<std::string> expected = {to_utf8_lossy(second_folder),
                                             "probe",
                                             test::kSingleInstanceRole,
                                             "second",
                                             id,
                                             "two words",
                                             "a",
                                             "b",
                                             "עברית"};
  EXPECT_EQ(zero_separated(result), expected);

  // The first instance has left: the next launch is a first instance again.
  test::Child next(probe, {"probe", test::kSingleInstanceRole, "second", id});
  // An exit code of 6 means this launch held a hand-over window of its own, so it became the
  // guarded instance.
  EXPECT_EQ(next.wait(20'000), 6u);
}

// Once the hand-over arrives, the busy first instance takes no messages for 6.5 s. With the
// default patience, the second launch keeps waiting past the system's 5 s not-responding mark and
// still ends with 0.
TEST(HandoverPatience, SecondLaunchWaitsForAFirstInstanceBusyLongerThanFiveSeconds) {
  TwoLaunches launches("busy", "busy");
  ASSERT_TRUE(wait_ready(launches.id, launches.first));
  const auto arguments = launches.second_arguments("second", {"--later"});
  EXPECT_EQ(launches.launch(arguments), 0u) << launches.errors();
  EXPECT_EQ(launches.first.wait(20'000), 0u);
  EXPECT_EQ(zero_separated(launches.result), received_as(launches.folder, arguments));
}

// The hung first instance never takes messages. The impatient mode gives up after 1 s, so the
// launch ends with 4 and its error text lands in the errors file.
TEST(HandoverPatience, SecondLaunchGivesUpOnAHungFirstInstanceWithAnErrorAndNotZero) {
  TwoLaunches launches("hung", "hung");
  ASSERT_TRUE(wait_ready(launches.id, launches.first));
  EXPECT_EQ(launches.launch(launches.second_arguments("impatient", {})), 4u);
  EXPECT_NE(launches.errors().find("the running instance is not responding"), std::string::npos)
      << launches.errors();
}

// The leaving first instance releases its guard with the message unread. The second launch then
// runs in full with its own hand-over window and ends with 6, not 0.
TEST(SingleInstance, SecondLaunchRunsAsTheFirstWhenTheRunningOneLeavesWithoutTakingIt) {
  TwoLaunches launches("leaving", "leaving");
  ASSERT_TRUE(wait_ready(launches.id, launches.first));
  EXPECT_EQ(launches.launch(launches.second_arguments("second", {})), 6u) << launches.errors();
  EXPECT_EQ(launches.first.wait(20'000), 0u);
}

// A command line of the most UTF-16 units Windows allows, nearly all of them "€" (3 bytes of
// UTF-8 each) and one "😀" (two units, 4 bytes), from a folder with a Hebrew name.
TEST(SingleInstance, TheLongestCommandLineArrivesWhole) {
  TwoLaunches launches("longest", "first");
  const std::wstring in_folder = test::fresh_folder(to_wide(launches.id) + L"-תיקייה");
  ASSERT_TRUE(wait_ready(launches.id, launches.first));
  auto arguments = launches.second_arguments("second", {"\xF0\x9F\x98\x80"});
  // Measures the command line with only the emoji argument, then pads that argument with "€", one
  // UTF-16 unit each, until the line reaches exactly kMaxWindowsTextUnits. The assert confirms
  // that quoting did not change the count.
  const size_t free_units =
      host::kMaxWindowsTextUnits - to_wide(host::platform::command_line(arguments)).size();
  for (size_t unit = 0; unit < free_units; ++unit) arguments.back() += "\xE2\x82\xAC";
  ASSERT_EQ(to_wide(host::platform::command_line(arguments)).size(), host::kMaxWindowsTextUnits);

  EXPECT_EQ(launches.launch(arguments, in_folder), 0u) << launches.errors();
  EXPECT_EQ(launches.first.wait(20'000), 0u);
  // The hand-over text for this launch is longer than kMaxHandoverMessage, so a matching result
  // shows that a hand-over past that size still arrives whole.
  EXPECT_GT(host::handover_text(to_utf8_lossy(in_folder), arguments).size(),
            host::kMaxHandoverMessage);
  EXPECT_EQ(zero_separated(launches.result), received_as(in_folder, arguments));
}

TEST(SingleInstance, LaunchWhileTheFirstHasNoWindowYetRunsInFull) {
  const std::string id = unique_identifier("starting");
  // Holding the guard's mutex without any hand-over window mimics a first instance that is still
  // starting. The launch must then run in full without a window of its own and end with 5.
  HANDLE starting = CreateMutexW(nullptr, TRUE, to_wide(id + "-sim").c_str());
  ASSERT_NE(starting, nullptr);
  test::Child launch(test::own_path(), {"probe", test::kSingleInstanceRole, "second", id});
  EXPECT_EQ(launch.wait(20'000), 5u);
  CloseHandle(starting);
}

class HandoverWindow : public testing::Test {
 protected:
  void SetUp() override {
    app.app_identity.identifier = unique_identifier("window");
    ASSERT_TRUE(guard->setup(app).ok());
    // Finds the guard's window by its class and title, both derived from the identifier; the
    // assert fails when setup created no such window.
    window = FindWindowW(to_wide(app.app_identity.identifier + "-sic").c_str(),
                         to_wide(app.app_identity.identifier + "-siw").c_str());
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override { guard->on_exit(app); }

  // Sends the first `sent` bytes (all by default).
  LRESULT send(ULONG_PTR tag, const std::string& bytes, size_t sent = std::string::npos) {
    // cbData caps the length at sent, so send(tag, "C:\\y|z|beyond", 6) passes only "C:\\y|z".
    // SendMessageW returns only after the window has handled the message, so received can be
    // checked right afterwards.
    COPYDATASTRUCT data{};
    data.dwData = tag;
    data.cbData = static_cast<DWORD>(std::min(sent, bytes.size()));
    data.lpData = const_cast<char*>(bytes.data());
    return SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }

  fake::App app;
  // Holds each hand-over the callback receives, with its folder and arguments, in arrival order.
  std::vector<host::Handover> received;
  std::unique_ptr<host::Service> guard = host::platform::make_single_instance_guard(
      [this](host::App&, std::vector<std::string> arguments, std::string folder) {
        received.push_back({std::move(folder), std::move(arguments)});
      });
  HWND window = nullptr;
};

TEST_F(HandoverWindow, IsAnInvisibleLayeredToolWindowThatNeverTakesFocus) {
  // The window must carry all four extended styles and both WS_POPUP and WS_VISIBLE, yet have zero
  // width and height.
  const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
  for (LONG_PTR style : {LONG_PTR{WS_EX_NOACTIVATE}, LONG_PTR{WS_EX_LAYERED},
                         LONG_PTR{WS_EX_TOOLWINDOW}, LONG_PTR{WS_EX_TRANSPARENT}})
    EXPECT_EQ(extended & style, style);
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & (WS_POPUP | WS_VISIBLE), WS_POPUP | WS_VISIBLE);
  RECT area{};
  GetWindowRect(window, &area);
  EXPECT_EQ(area.right - area.left, 0);
  EXPECT_EQ(area.bottom - area.top, 0);
}

TEST_F(HandoverWindow, TakesOnlyTaggedMessagesAndReadsNoFurtherThanWasSent) {
  // A message with a different tag is still answered with 1 but hands nothing over.
  EXPECT_EQ(send(1543, std::string("C:\\x|a") + '\0'), 1);
  EXPECT_TRUE(received.empty());

  // The 14 bytes include a zero after "b", and the hand-over ends there, dropping "|junk".
  EXPECT_EQ(send(1542, std::string("C:\\x|a|b\0|junk", 14)), 1);
  // No zero byte: the text ends where the message does, whatever follows in memory.
  EXPECT_EQ(send(1542, "C:\\y|z|beyond", 6), 1);
  // An empty message yields an empty folder and no arguments, as the third expected entry shows.
  EXPECT_EQ(send(1542, ""), 1);
  const std::vector<host::Handover> expected = {{"C:\\x", {"a", "b"}}, {"C:\\y", {"z"}}, {"", {}}};
  EXPECT_EQ(received, expected);
}

TEST_F(HandoverWindow, LeavingReleasesTheMutexAndTheWindow) {
  // on_exit is called here before TearDown calls it again. Afterwards no window with the guard's
  // class remains, and creating the mutex anew does not report ERROR_ALREADY_EXISTS, so no handle
  // to it is still open.
  guard->on_exit(app);
  EXPECT_EQ(FindWindowW(to_wide(app.app_identity.identifier + "-sic").c_str(), nullptr), nullptr);
  HANDLE again =
      CreateMutexW(nullptr, FALSE, to_wide(app.app_identity.identifier + "-sim").c_str());
  EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(again);
}

}  // namespace
