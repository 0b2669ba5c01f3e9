#pragma once
// SQLite's memory, kept for reuse: blocks come in power-of-two sizes and go back on a free
// list of their size when SQLite frees them, so work that repeats the last of its kind (a
// save like the one before) takes every block from the lists and calls no allocator. Blocks
// over 64 KiB go straight to the C library. The lists keep what they hold for the run.
#include <cstddef>

namespace engine::SqliteHeap {

// Makes it SQLite's allocator; must come before SQLite's first use in the process, and does
// nothing (false) after it.
bool Install();

// Puts blocks on the free lists until each size class up to the one for `bytes` holds at
// least `blocks`, so SQLite's first work of that size takes them instead of calling malloc.
void Reserve(size_t bytes, int blocks);

// Blocks held on the free lists and bytes in them (for tests).
size_t FreeBlocks();

}  // namespace engine::SqliteHeap
