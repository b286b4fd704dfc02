#include "infra/FreedMemory.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <malloc.h>
#include <thread>
#include <vector>

namespace {

// Bytes the allocator holds in its heaps (all threads' heaps), not counting blocks mapped on
// their own.
std::size_t heapBytes()
{
    return mallinfo2().arena;
}

// A worker thread that decodes two full-size pictures one after the other, as the card pictures'
// workers do: each buffer written through, then freed. Something small allocated after each
// picture outlives it, as in any busy heap, so the heap's top stays in use and the freed picture
// cannot simply be trimmed off it. The heaps must not keep the pictures.
TEST(FreedMemoryTest, aFreedFullSizePictureLeavesNoHeapBehind)
{
    rv::freedMemory::returnLargeBlocksAtOnce();
    constexpr std::size_t picture = 1920 * 1080 * 4;
    // Far less than one picture: the small blocks and the heap's own bookkeeping.
    constexpr std::size_t mostGrowth = 2 * 1024 * 1024;
    std::size_t grown = 0;
    std::thread worker([&grown] {
        std::vector<void *> pinned;
        pinned.reserve(2); // this thread's heap is made before it is measured
        const std::size_t before = heapBytes();
        // The second block is a little smaller, as the next picture often is: the one the
        // allocator would have kept room for after the first was freed.
        for (const std::size_t bytes : {picture, picture - 4096}) {
            auto *block = static_cast<char *>(std::malloc(bytes));
            ASSERT_NE(block, nullptr);
            std::memset(block, 0x5a, bytes);
            pinned.push_back(std::malloc(64));
            std::free(block);
        }
        grown = heapBytes() > before ? heapBytes() - before : 0;
        for (void *small : pinned)
            std::free(small);
    });
    worker.join();
    EXPECT_LT(grown, mostGrowth);
}

} // namespace
