/*
 * Checks shell::create_context_on_startup_thread, which builds the ConfigurationRecord on a
 * separate thread. ThreadWitness is handed in as the icon loader, and when its metrics() is called
 * during the build it records the calling thread's identity, stack size and name into a
 * ThreadSeen. Two death tests check exit code 101 and the message written when the build fails,
 * and when the thread cannot be created.
 */
#include "src/startup_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>

#include "no_pages.h"

namespace {

struct ThreadSeen {
  bool called = false;
  // These defaults describe "not observed", so a metrics() call that never happens fails the
  // checks below.
  bool on_main_thread = true;
  size_t stack_size = 0;
  std::string name;
};

// The configuration asks the icon loader for its metrics while it is being built, so the loader
// sees the thread that builds it.
class ThreadWitness : public host::IconLoader {
 public:
  ThreadWitness(pthread_t main_thread, ThreadSeen& seen) : main_thread_(main_thread), seen_(seen) {}

  host::IconMetrics metrics() override {
    seen_.called = true;
    seen_.on_main_thread = pthread_equal(pthread_self(), main_thread_) != 0;
    pthread_attr_t attributes;
    // Reads the calling thread's actual attributes. If that fails, stack_size stays 0 and the 8
    // MiB check fails.
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
      pthread_attr_getstacksize(&attributes, &seen_.stack_size);
      pthread_attr_destroy(&attributes);
    }
    // Thread names on Linux hold at most 15 characters plus the terminating NUL; "create-config"
    // has 13.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    seen_.name = name;
    return {};
  }
  // Loading always fails here; only the metrics call matters to these tests.
  host::Result<host::IconBitmaps> load(host::IconSize) override { return host::error("no icon"); }

 private:
  pthread_t main_thread_;
  ThreadSeen& seen_;
};

TEST(StartupThread, BuildsTheConfigurationOffTheMainThreadOnAStackOfAtLeast8MiB) {
  ThreadSeen seen;
  ThreadWitness icons(pthread_self(), seen);

  config::ConfigurationRecord record =
      shell::create_context_on_startup_thread(std::make_unique<fixture::NoPages>(), &icons);

  ASSERT_TRUE(seen.called);
  EXPECT_FALSE(seen.on_main_thread);
  // 8 × 1024 × 1024 = 8388608 bytes.
  EXPECT_GE(seen.stack_size, size_t{8} * 1024 * 1024);
  EXPECT_EQ(seen.name, "create-config");
  EXPECT_NE(record.pageSource, nullptr);
}

TEST(StartupThreadDeathTest, AFailingConfigurationWritesItsLineAndExitsWith101) {
  // The "threadsafe" style runs the death test in a freshly started copy of the test binary
  // instead of a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The version "not a version" is expected to make the build fail, so the process should exit
  // with 101 and a line starting with that text.
  EXPECT_EXIT(shell::create_context_on_startup_thread(std::make_unique<fixture::NoPages>(), nullptr,
                                                      {.version = "not a version"}),
              testing::ExitedWithCode(101),
              "^the generated configuration failed during its creation: .+");
}

// Leaves the process too little address space for another 8 MiB stack.
void refuse_large_mappings() {
  // The first field of /proc/self/statm is the process size in pages. If it cannot be read, pages
  // stays 0 and the limit becomes just 4 MiB.
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  const rlim_t in_use = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  // Soft and hard limits are both set to the current size plus 4 MiB, which is less than the 8 MiB
  // stack the thread needs.
  rlimit limit{in_use + 4 * 1024 * 1024, in_use + 4 * 1024 * 1024};
  setrlimit(RLIMIT_AS, &limit);
}

TEST(StartupThreadDeathTest, AThreadThatCannotBeCreatedStopsWith101AndTheSystemsReason) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own mappings do not fit under an address-space limit";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        refuse_large_mappings();
        shell::create_context_on_startup_thread(std::make_unique<fixture::NoPages>(), nullptr);
      },
      testing::ExitedWithCode(101), "^unable to create thread with 8MiB stack: .+");
}

}  // namespace
