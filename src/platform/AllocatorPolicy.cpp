#include "platform/AllocatorPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kq {

bool AllocatorPolicy::returnLargeBlocksAtOnce() {
#if defined(__GLIBC__)
    // Setting either value ends the allocator's own moving of both.
    return ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedFromBytes)) == 1 &&
           ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeAtTopBytes)) == 1;
#else
    return false;
#endif
}

}  // namespace kq
