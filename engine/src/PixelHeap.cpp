#include "PixelHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::pixel_heap {
namespace {

size_t g_freedSinceTrim = 0;

}  // namespace

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
    // glibc raises its threshold for a mapping of its own each time such a block is freed, after
    // which pictures land in the shared heap, and the pages of those let go stay with the process
    // between smaller blocks. A fixed threshold keeps every large picture in its own mapping.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
#endif
}

void freed(size_t bytes) {
    if (bytes >= kOwnMappingBytes) return;  // its mapping went with it
    g_freedSinceTrim += bytes;
    if (g_freedSinceTrim < kTrimAfterBytes) return;
    g_freedSinceTrim = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine::pixel_heap
