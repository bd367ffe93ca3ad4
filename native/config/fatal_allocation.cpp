/*
 * Replaces the global allocation and deallocation functions with `malloc`/`free` wrappers. A
 * thread-local flag set by `FatalAllocationScope` makes a failed allocation on that thread print
 * its size and abort instead of calling the new-handler or throwing. Scopes nest, each restoring
 * the flag it found.
 */
#include "config/fatal_allocation.h"

#include <unistd.h>

#include <cstdlib>
#include <new>

namespace config {

namespace {

thread_local bool t_fail_fast = false;

void write_all(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDERR_FILENO, data, size);
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

// The replaceable allocation functions below route here, so that a failure inside a scope is
// seen with its size; outside a scope they behave as the standard ones do.
void* allocate(std::size_t size) {
  // Zero-byte requests become one byte so each call still returns a distinct non-null pointer.
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    if (t_fail_fast) fail_allocation(size);
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* allocate_nothrow(std::size_t size) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

FatalAllocationScope::FatalAllocationScope() : previous_(t_fail_fast) { t_fail_fast = true; }
FatalAllocationScope::~FatalAllocationScope() { t_fail_fast = previous_; }

void fail_allocation(std::size_t bytes) {
  char digits[24];
  size_t n = 0;
  // Digits come out least significant first and are copied back reversed; the do loop gives 0 one
  // digit. For 4096 the buffer holds 6, 9, 0, 4 and the line reads 4096. A 64-bit size has at most
  // twenty digits, which fit in the line with prefix and tail.
  do {
    digits[n++] = static_cast<char>('0' + bytes % 10);
    bytes /= 10;
  } while (bytes > 0);
  char line[64] = "memory allocation of ";
  size_t len = sizeof("memory allocation of ") - 1;
  while (n > 0) line[len++] = digits[--n];
  constexpr char kTail[] = " bytes failed\n";
  for (char c : kTail)
    if (c != '\0') line[len++] = c;
  write_all(line, len);
  std::abort();
}

}  // namespace config

void* operator new(std::size_t size) { return config::allocate(size); }
void* operator new[](std::size_t size) { return config::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return config::allocate_nothrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return config::allocate_nothrow(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
