/*
 * Each allocation function here adds one to a shared atomic tally and passes the request to glibc,
 * so a caller measures a stretch of work by the difference between two readings; the tally is
 * never reset and frees do not lower it.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace {
std::atomic<long long> g_allocations{0};

// Relaxed order is enough: the sum stays exact across threads, and no other data is published
// through it.
void Count() noexcept { g_allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

long long AllocationCount() noexcept { return g_allocations.load(std::memory_order_relaxed); }

// glibc's allocator under its own names; the definitions below take the public ones, for
// every library in the process.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void __libc_free(void* p) noexcept;

void* malloc(std::size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    // One per call, even when the block grows in place or the request fails.
    Count();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    Count();
    void* p = __libc_memalign(alignment, size);
    // The error is the return value; *out is left untouched.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) noexcept { __libc_free(p); }
}
