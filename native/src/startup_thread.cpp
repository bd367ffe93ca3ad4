/*
 * Runs configuration creation on a joined worker thread with an 8 MiB stack and hands the record
 * back to the caller. The work record lives on the caller's stack. The join before it is read
 * makes the worker's writes visible and keeps the record alive while the thread uses it. The
 * worker leaves either a record or a failure text; without a record the process stops.
 */
#include "src/startup_thread.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace shell {

namespace {

struct StartupWork {
  std::unique_ptr<host::PageSource> pages;
  host::IconLoader* icons;
  const config::BuiltinTexts& texts;
  std::optional<config::ConfigurationRecord> record;
  std::string failure;
};

void* create_context(void* data) {
  auto* work = static_cast<StartupWork*>(data);
  // Named from inside: named by the creator, the thread could already be done.
  pthread_setname_np(pthread_self(), "create-config");
  auto record = config::try_generated_context(std::move(work->pages), work->icons, work->texts);
  if (record.ok())
    work->record.emplace(std::move(*record));
  else
    work->failure = record.error();
  return nullptr;
}

// _Exit skips exit handlers and stream flushing, so standard error is flushed by hand first.
[[noreturn]] void stop(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  std::_Exit(101);
}

}  // namespace

config::ConfigurationRecord create_context_on_startup_thread(
    std::unique_ptr<host::PageSource> pages, host::IconLoader* icons,
    const config::BuiltinTexts& texts) {
  StartupWork work{std::move(pages), icons, texts, std::nullopt, {}};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStartupStackSize);
  pthread_t thread;
  // pthread_create returns its error number instead of setting errno, which is why strerror takes
  // created.
  int created = pthread_create(&thread, &attributes, &create_context, &work);
  pthread_attr_destroy(&attributes);
  if (created != 0)
    stop(std::string("unable to create thread with 8MiB stack: ") + std::strerror(created));
  pthread_join(thread, nullptr);
  if (!work.record) stop(config::configuration_failure_line(work.failure));
  return std::move(*work.record);
}

}  // namespace shell
