#pragma once
// The configuration is built on a thread of its own with an 8 MiB stack, while the main thread
// waits. Start-up stops with exit code 101 when that thread cannot run or fails.

#include <memory>

#include "config/configuration_record.h"
#include "host/api/icon_loader.h"
#include "host/api/page_source.h"

namespace shell {

inline constexpr size_t kStartupStackSize = 8 * 1024 * 1024;

// Never returns on failure: the reason goes to standard error and the process exits with 101.
// Only tests pass other texts.
config::ConfigurationRecord create_context_on_startup_thread(
    std::unique_ptr<host::PageSource> pages, host::IconLoader* icons,
    const config::BuiltinTexts& texts = {});

}  // namespace shell
