#pragma once
#include <cstddef>

// Giving the memory the program frees back to the system, so that resident memory falls again
// once what used it (a window's pictures) has gone.
namespace rv::freedMemory {

// Blocks at least this big are mapped on their own and unmapped as they are freed.
constexpr std::size_t largeBlock = 1024 * 1024;

// Makes every freed block of `largeBlock` bytes or more go back to the system at once, for the
// life of the process. Called first thing in main. Without it the allocator raises its own
// threshold after the first big block is freed, and from then on keeps each full-size picture a
// worker thread decodes (8 MB for a 1920 × 1080 screen) in that thread's heap: resident memory
// that grows with each opening of a window showing pictures and never comes back.
void returnLargeBlocksAtOnce();

// Gives back to the system what every heap holds free, as after a window closes: the allocator
// keeps smaller freed blocks (a card's picture, a window's items) for its next requests.
void returnFreed();

} // namespace rv::freedMemory
