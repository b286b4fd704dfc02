#include "infra/FreedMemory.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <malloc.h>
#include <thread>

namespace {

// Bytes the allocator holds in its heaps (all threads' heaps), not counting blocks mapped on
// their own.
std::size_t heapBytes()
{
    return mallinfo2().arena;
}

// A worker thread that decodes two full-size pictures one after the other, as the card pictures'
// workers do: each buffer written through, then freed. The heaps must not keep them.
TEST(FreedMemoryTest, aFreedFullSizePictureLeavesNoHeapBehind)
{
    rv::freedMemory::returnLargeBlocksAtOnce();
    constexpr std::size_t picture = 1920 * 1080 * 4;
    std::size_t grown = 0;
    std::thread worker([&grown] {
        const std::size_t before = heapBytes();
        // The second block is a little smaller, as the next picture often is: the one the
        // allocator would have kept room for after the first was freed.
        for (const std::size_t bytes : {picture, picture - 4096}) {
            auto *block = static_cast<char *>(std::malloc(bytes));
            ASSERT_NE(block, nullptr);
            std::memset(block, 0x5a, bytes);
            std::free(block);
        }
        grown = heapBytes() > before ? heapBytes() - before : 0;
    });
    worker.join();
    EXPECT_LT(grown, rv::freedMemory::largeBlock);
}

} // namespace
