#include "infra/LargeBlocks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rv::largeBlocks {

void returnToSystemWhenFreed()
{
#if defined(__GLIBC__)
    // A fixed threshold also keeps the trimming of a heap's free top at its default.
    mallopt(M_MMAP_THRESHOLD, int(threshold));
#endif
}

} // namespace rv::largeBlocks
