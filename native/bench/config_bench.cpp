// How long the configuration build takes at start-up (catalogue, permission set with its compiled
// label patterns, settings, identity). The goal is well under 2 ms.

#include <benchmark/benchmark.h>

#include "config/configuration_record.h"
#include "host/api/call_check.h"
#include "tests/no_pages.h"

namespace {

using fixture::NoPages;

void ConfigurationBuild(benchmark::State& state) {
  for (auto _ : state) {
    auto record = config::try_generated_context(std::make_unique<NoPages>());
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(ConfigurationBuild)->Unit(benchmark::kMicrosecond);

void HostCommandCheck(benchmark::State& state) {
  auto record = config::try_generated_context(std::make_unique<NoPages>());
  const host::CallContext caller{"widget-today", "widget-today", host::PageOrigin::Local, {}};
  for (auto _ : state) {
    auto granted = host::check_host_command(record->permissionAuthority, caller,
                                            "host:core:window|set_position");
    benchmark::DoNotOptimize(granted);
  }
}
BENCHMARK(HostCommandCheck);

}  // namespace

BENCHMARK_MAIN();
