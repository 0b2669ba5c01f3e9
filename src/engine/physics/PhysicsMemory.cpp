// Bullet's heap: blocks kept by size class and handed out again, so once a scene has met its
// largest crowd of contact pairs and tree nodes its steps no longer reach malloc.
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine::detail {

namespace {

constexpr size_t kHeader = 16;  // the block's class, and for a large block what malloc gave
constexpr size_t kSmallest = 16;
constexpr size_t kClasses = 21;  // 16 B to 16 MiB
constexpr size_t kLarge = kClasses;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so blocks freed while the program exits still find it.
struct Blocks {
  std::atomic_flag busy;
  FreeBlock* free[kClasses];
};
constinit Blocks g_blocks{};

struct Hold {
  Hold() {
    while (g_blocks.busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Hold() { g_blocks.busy.clear(std::memory_order_release); }
};

size_t ClassOf(size_t size) {
  size_t c = 0;
  while ((kSmallest << c) < size) ++c;
  return c;
}

size_t* HeaderOf(void* user) { return static_cast<size_t*>(user) - 2; }

void* Allocate(size_t size, int alignment) {
  const size_t align = alignment > 16 ? static_cast<size_t>(alignment) : 16;
  if (align == 16 && size <= (kSmallest << (kClasses - 1))) {
    const size_t c = ClassOf(size);
    {
      Hold hold;
      if (FreeBlock* b = g_blocks.free[c]) {
        g_blocks.free[c] = b->next;
        return b;
      }
    }
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + (kSmallest << c)));
    if (!raw) return nullptr;
    void* user = raw + kHeader;
    HeaderOf(user)[0] = c;
    return user;
  }
  auto* raw = static_cast<unsigned char*>(std::malloc(size + align + kHeader));
  if (!raw) return nullptr;
  const auto at = (reinterpret_cast<uintptr_t>(raw) + kHeader + align - 1) & ~(uintptr_t{align} - 1);
  void* user = reinterpret_cast<void*>(at);
  HeaderOf(user)[0] = kLarge;
  HeaderOf(user)[1] = reinterpret_cast<uintptr_t>(raw);
  return user;
}

void Release(void* user) {
  if (!user) return;
  const size_t c = HeaderOf(user)[0];
  if (c == kLarge) {
    std::free(reinterpret_cast<void*>(HeaderOf(user)[1]));
    return;
  }
  auto* b = static_cast<FreeBlock*>(user);
  Hold hold;
  b->next = g_blocks.free[c];
  g_blocks.free[c] = b;
}

void* AllocateUnaligned(size_t size) { return Allocate(size, 16); }

}  // namespace

BulletMemory::BulletMemory() {
#if defined(__SANITIZE_ADDRESS__)
  // Recycled blocks would hide Bullet's memory faults from the sanitizer.
  return;
#endif
  // Before the first Bullet object, so no block Bullet frees came from another allocator.
  static const bool installed = [] {
    btAlignedAllocSetCustom(AllocateUnaligned, Release);
    btAlignedAllocSetCustomAligned(Allocate, Release);
    return true;
  }();
  (void)installed;
}

}  // namespace engine::detail
