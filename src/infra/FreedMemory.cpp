#include "infra/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rv::freedMemory {

void returnLargeBlocksAtOnce()
{
#if defined(__GLIBC__)
    // A fixed threshold also keeps the trimming of a heap's free top at its default.
    mallopt(M_MMAP_THRESHOLD, int(largeBlock));
#endif
}

void returnFreed()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace rv::freedMemory
