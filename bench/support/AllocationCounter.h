#pragma once
// Counts every heap allocation of the program at the C library level: malloc, calloc,
// realloc and the aligned forms, and so every operator new, everything Bullet, SQLite,
// FreeType and the C++ library allocate. Link thunk_alloc_counter into the program; its
// malloc and friends replace the C library's and forward to it.

namespace bench {

// Allocations made so far by every thread.
long Allocations();

// False when the C library's allocator could not be replaced (sanitizer builds own malloc);
// Allocations() then stays 0.
bool CountsAllocations();

}  // namespace bench
