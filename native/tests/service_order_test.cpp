/*
 * Checks that host::exit_services calls on_exit once on each listed service and lets the
 * single-instance guard go last. That means after the window-state and cookie files are written,
 * even though the guard is first in the list. RecordingService appends its exit text to a shared
 * log, so the log shows the order of the calls. Four services log the same text, "nothing", which
 * is why the test compares positions only for texts that occur once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_app.h"
#include "host/api/service.h"

namespace {

// Stands in for a service of the shell and writes what it does into one shared log.
class RecordingService : public host::Service {
 public:
  // log_ is a reference, so the vector must outlive every RecordingService that writes to it.
  RecordingService(std::string name, std::string exit_work, std::vector<std::string>& log)
      : name_(std::move(name)), exit_work_(std::move(exit_work)), log_(log) {}
  std::string_view name() const override { return name_; }
  void on_exit(host::App&) override { log_.push_back(exit_work_); }

 private:
  std::string name_;
  std::string exit_work_;
  std::vector<std::string>& log_;
};

TEST(ServiceOrder, TheSingleInstanceGuardLetsGoAfterTheFilesAreWritten) {
  std::vector<std::string> log;
  // The shell's services in the order it adds them.
  RecordingService guard("single-instance", "release the lock", log);
  RecordingService positions("window-state", "write .window-state.json", log);
  RecordingService autostart("autostart", "nothing", log);
  RecordingService http("http", "write .cookies", log);
  RecordingService websocket("websocket", "nothing", log);
  RecordingService notifications("notification", "nothing", log);
  RecordingService hotkeys("global-shortcut", "nothing", log);
  fake::App app;

  host::exit_services({&guard, &positions, &autostart, &http, &websocket, &notifications, &hotkeys},
                      app);

  // Seven entries means each of the seven services ran its exit work once.
  ASSERT_EQ(log.size(), 7u);
  EXPECT_EQ(log.back(), "release the lock");
  // Returns the first matching entry; comparing the iterators compares positions in the log.
  auto at = [&](const std::string& work) { return std::find(log.begin(), log.end(), work); };
  EXPECT_LT(at("write .window-state.json"), at("release the lock"));
  EXPECT_LT(at("write .cookies"), at("release the lock"));
}

}  // namespace
