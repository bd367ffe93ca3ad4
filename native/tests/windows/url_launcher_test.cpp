/*
 * Tests command-line building and process starting. The text from quote_argument and command_line
 * must split back, through CommandLineToArgvW, into the same arguments. start_detached must return
 * without waiting for its child, and launch_default_for_uri must succeed for a URL.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include "child_process.h"
#include "host/windows/command_line.h"
#include "host/windows/url_launcher.h"
#include "host/windows/wide_text.h"
#include "probes.h"

namespace {

using host::platform::command_line;
using host::platform::quote_argument;

struct QuoteCase {
  const char* argument;
  const char* quoted;
};

class QuoteArgument : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteArgument, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(quote_argument(GetParam().argument), GetParam().quoted);
}

// Only empty arguments and ones containing a space or tab are quoted. Inside quotes, a run of
// backslashes is doubled when a quote follows it, including the closing quote: "C:\my dir\" ends
// in two backslashes and then the quote, and a\"b becomes "a\\\"b". Backslashes not followed by a
// quote stay as they are, as in a\\b c.
INSTANTIATE_TEST_SUITE_P(
    Table, QuoteArgument,
    testing::Values(QuoteCase{"https://example.org/a?b=c&d", "https://example.org/a?b=c&d"},
                    QuoteCase{"url.dll,FileProtocolHandler", "url.dll,FileProtocolHandler"},
                    QuoteCase{"", "\"\""}, QuoteCase{"a b", "\"a b\""},
                    QuoteCase{"tab\there", "\"tab\there\""}, QuoteCase{"C:\\dir\\", "C:\\dir\\"},
                    QuoteCase{"C:\\my dir\\", "\"C:\\my dir\\\\\""},
                    QuoteCase{"say \"hi\"", "\"say \\\"hi\\\"\""},
                    QuoteCase{"a\\\"b", "\"a\\\\\\\"b\""}, QuoteCase{"a\\\\b c", "\"a\\\\b c\""}));

TEST(CommandLine, TheSystemSplitsItBackIntoTheSameArguments) {
  // The list covers every case of the quoting rule: an embedded quoted space, an empty argument, a
  // trailing backslash, backslashes before a quote, and non-ASCII text.
  const std::vector<std::string> arguments = {
      "program", "https://example.org/x?q=\"a b\"", "", "C:\\end\\", "\\\\\"", "mailto:a@b",
      "שלום"};
  int count = 0;
  LPWSTR* split =
      CommandLineToArgvW(host::platform::to_wide(command_line(arguments)).c_str(), &count);
  ASSERT_NE(split, nullptr);
  std::vector<std::string> back;
  for (int i = 0; i < count; ++i) back.push_back(host::platform::to_utf8_lossy(split[i]));
  LocalFree(split);
  EXPECT_EQ(back, arguments);
}

TEST(StartDetached, StartsTheProgramWithItsArgumentsWithoutWaitingForIt) {
  const std::wstring folder =
      test::fresh_folder(L"velmora-launch-" + std::to_wstring(GetCurrentProcessId()));
  const std::wstring output = folder + L"\\arguments";
  const std::wstring event = L"velmora-launch-go-" + std::to_wstring(GetCurrentProcessId());
  // Both events are created before the program is started, so the probe finds the go event and the
  // test can wait on done.
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, event.c_str());
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, (event + L"-done").c_str());
  const std::string url = "https://example.org/a b?c=\"d\"\\";

  // The program waits for the event, so an answer before it is set was not waited for.
  auto started = host::platform::start_detached(
      host::platform::to_utf8_lossy(test::own_path()),
      {"probe", test::kCommandLineRole, host::platform::to_utf8_lossy(output),
       host::platform::to_utf8_lossy(event), "url.dll,FileProtocolHandler", url});
  ASSERT_TRUE(started.ok()) << started.error();
  SetEvent(go);

  // The probe sets done only after writing the file, so a signal within 10 s means the output is
  // complete.
  const bool finished = WaitForSingleObject(done, 10'000) == WAIT_OBJECT_0;
  CloseHandle(go);
  CloseHandle(done);
  ASSERT_TRUE(finished);
  // The output holds only the arguments after the event name, each followed by a zero byte; the
  // URL's space, quotes and trailing backslash must come back unchanged.
  EXPECT_EQ(test::file_text(output),
            "url.dll,FileProtocolHandler" + std::string(1, '\0') + url + '\0');
}

TEST(StartDetached, AProgramThatCannotStartGivesTheSystemsText) {
  // Only checks that some error text exists, not its wording.
  auto started = host::platform::start_detached("C:\\no\\such\\program.exe", {"program"});
  ASSERT_FALSE(started.ok());
  EXPECT_FALSE(started.error().empty());
}

// The tests run with Wine's browser hand-off switched off and a stub for the desktop's opener,
// so nothing reaches a real browser.
TEST(UrlLauncher, HandsTheUrlToTheSystemsHandler) {
  auto launched = host::platform::launch_default_for_uri("https://example.invalid/velmora-probe");
  EXPECT_TRUE(launched.ok()) << launched.error();
}

}  // namespace
