#pragma once
// While the configuration is built, running out of memory ends the process at once: a one-line
// message with the requested size on standard error, then abort. Nothing is cleaned up.

#include <cstddef>
#include <string_view>

namespace config {

// Fail-fast allocation on the current thread for the scope's lifetime.
class FatalAllocationScope {
 public:
  FatalAllocationScope();
  ~FatalAllocationScope();
  FatalAllocationScope(const FatalAllocationScope&) = delete;
  FatalAllocationScope& operator=(const FatalAllocationScope&) = delete;

 private:
  bool previous_;
};

// Writes "memory allocation of <bytes> bytes failed" and a line break to standard error without
// allocating, then aborts.
[[noreturn]] void fail_allocation(std::size_t bytes);

}  // namespace config
