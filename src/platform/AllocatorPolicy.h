#pragma once

#include <cstddef>

namespace kq {

// How the C library's allocator keeps what is freed. Left to itself, glibc raises the size from which it maps
// a block of its own to the largest mapped block freed so far, and lets each thread's arena keep up to twice
// that unreturned: after a mebibyte reply or picture was read on each of the blocking pool's threads, every
// one of their arenas holds two mebibytes for the rest of the run, however little it still uses. Held fixed,
// a block of a reply's or a picture's size is mapped for itself and goes back to the system when it is
// freed, on whatever thread.
class AllocatorPolicy {
public:
    // glibc's own starting values.
    static constexpr size_t kMappedFromBytes = size_t{128} << 10;
    static constexpr size_t kKeptFreeAtTopBytes = size_t{128} << 10;

    // Once, before other threads start. False where the allocator takes no such setting (another C library,
    // a sanitizer's allocator): it then keeps its own ways.
    static bool returnLargeBlocksAtOnce();
};

}  // namespace kq
