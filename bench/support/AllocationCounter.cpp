// The C library's allocator, replaced by one that counts and forwards to glibc's own.
#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <malloc.h>

namespace {
std::atomic<long> g_allocations{0};
inline void Count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_MEMORY__)

namespace bench {
long Allocations() { return 0; }
bool CountsAllocations() { return false; }
}  // namespace bench

#else

namespace bench {
long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
bool CountsAllocations() { return true; }
}  // namespace bench

// glibc's allocator under its own names; operator new and delete in every form reach it
// through malloc, free and the aligned calls below.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);

void* malloc(size_t size) noexcept {
  Count();
  return __libc_malloc(size);
}

void* calloc(size_t n, size_t size) noexcept {
  Count();
  return __libc_calloc(n, size);
}

void* realloc(void* p, size_t size) noexcept {
  if (size != 0 || !p) Count();
  return __libc_realloc(p, size);
}

void* reallocarray(void* p, size_t n, size_t size) noexcept {
  size_t bytes = 0;
  if (__builtin_mul_overflow(n, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(p, bytes);
}

void free(void* p) noexcept { __libc_free(p); }

void* memalign(size_t alignment, size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  Count();
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(size_t size) noexcept {
  Count();
  return __libc_valloc(size);
}

void* pvalloc(size_t size) noexcept {
  Count();
  return __libc_pvalloc(size);
}
}  // extern "C"

#endif
