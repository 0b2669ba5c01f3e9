/*
 * Hands SQLite memory from free lists, one per power-of-two size class, through the method table
 * that Install registers. A header in front of the block records its size and class, so Free, Size
 * and Realloc need only the pointer. Malloc takes from a list and falls back to the C library, and
 * Free puts the block back. One mutex guards the lists and their count.
 */
#include "engine/storage/SqliteHeap.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine::SqliteHeap {
namespace {

constexpr int kClasses = 13;           // 16 B .. 64 KiB
constexpr size_t kSmallest = 16;
constexpr size_t kLargest = kSmallest << (kClasses - 1);

// In front of every block: its usable size and its size class (-1 for a large block).
struct alignas(16) Header {
  size_t size;
  int64_t sizeClass;
};
// The link overlays the block's own first bytes, so even the 16-byte class has room for it and the
// header stays intact while the block is listed.
struct FreeBlock {
  FreeBlock* next;
};

std::mutex mutex;
std::array<FreeBlock*, kClasses> lists{};
size_t freeBlocks = 0;

// Doubles from 16 until n fits: 100 passes 16, 32 and 64 and stops at 128, class 3. Callers keep n
// within kLargest, or the result would index past lists.
int ClassOf(size_t n) {
  int c = 0;
  for (size_t size = kSmallest; size < n; size <<= 1) ++c;
  return c;
}

Header* HeaderOf(void* p) { return static_cast<Header*>(p) - 1; }

// Under AddressSanitizer a block on a free list is poisoned past its link, so a use after
// SQLite freed it is still reported though the block is not given back. The link stays
// readable: the leak checker follows no pointer kept in poisoned memory.
void Hide([[maybe_unused]] void* block, [[maybe_unused]] size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeBlock), size - sizeof(FreeBlock));
#endif
}
void Show([[maybe_unused]] void* block, [[maybe_unused]] size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

void* Malloc(int n) {
  if (n <= 0) return nullptr;
  const auto bytes = static_cast<size_t>(n);
  if (bytes > kLargest) {
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
    if (!h) return nullptr;
    *h = {bytes, -1};
    return h + 1;
  }
  const int c = ClassOf(bytes);
  {
    std::lock_guard lock(mutex);
    if (FreeBlock* b = lists[static_cast<size_t>(c)]) {
      Show(b, kSmallest << c);
      lists[static_cast<size_t>(c)] = b->next;
      --freeBlocks;
      return b;
    }
  }
  // The lock is already released here, so other threads do not wait on the C library.
  const size_t size = kSmallest << c;
  auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (!h) return nullptr;
  *h = {size, c};
  return h + 1;
}

void Free(void* p) {
  if (!p) return;
  Header* h = HeaderOf(p);
  if (h->sizeClass < 0) {
    std::free(h);
    return;
  }
  std::lock_guard lock(mutex);
  auto* b = static_cast<FreeBlock*>(p);
  b->next = lists[static_cast<size_t>(h->sizeClass)];
  lists[static_cast<size_t>(h->sizeClass)] = b;
  Hide(b, h->size);
  ++freeBlocks;
}

int Size(void* p) { return p ? static_cast<int>(HeaderOf(p)->size) : 0; }

void* Realloc(void* p, int n) {
  if (!p) return Malloc(n);
  if (n <= 0) {
    Free(p);
    return nullptr;
  }
  const size_t old = HeaderOf(p)->size;
  // A pooled block that still fits stays in place. A large one moves even when it shrinks, which
  // lets it drop into a size class.
  if (static_cast<size_t>(n) <= old && HeaderOf(p)->sizeClass >= 0) return p;
  void* q = Malloc(n);
  // On failure p is neither freed nor changed, so SQLite still owns it.
  if (!q) return nullptr;
  std::memcpy(q, p, std::min(old, static_cast<size_t>(n)));
  Free(p);
  return q;
}

int Roundup(int n) {
  if (n <= 0) return 0;
  const auto bytes = static_cast<size_t>(n);
  // Matches what Malloc hands out for pooled sizes: 100 gives 128. Above 64 KiB it rounds up to a
  // multiple of 8, so 70001 gives 70008.
  return static_cast<int>(bytes > kLargest ? (bytes + 7) & ~size_t{7} : kSmallest << ClassOf(bytes));
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}  // namespace

bool Install() {
  static const bool installed = [] {
    static const sqlite3_mem_methods methods = {Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
  }();
  return installed;
}

// Tops up rather than adds: with bytes 1000 it fills classes 0 to 6 (16 to 1024 bytes), counting
// what each list already holds.
void Reserve(size_t bytes, int blocks) {
  const int last = ClassOf(std::min(bytes, kLargest));
  std::lock_guard lock(mutex);
  for (int c = 0; c <= last; ++c) {
    FreeBlock*& list = lists[static_cast<size_t>(c)];
    int held = 0;
    for (FreeBlock* b = list; b && held < blocks; b = b->next) ++held;
    for (; held < blocks; ++held) {
      const size_t size = kSmallest << c;
      auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
      // Blocks linked before the failure stay on their lists.
      if (!h) return;
      *h = {size, c};
      auto* b = reinterpret_cast<FreeBlock*>(h + 1);
      b->next = list;
      list = b;
      ++freeBlocks;
    }
  }
}

size_t FreeBlocks() {
  std::lock_guard lock(mutex);
  return freeBlocks;
}

}  // namespace engine::SqliteHeap
