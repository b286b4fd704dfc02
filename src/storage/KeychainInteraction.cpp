/*
 * Builds the process's one mutex on first use, which C++ makes thread-safe.
 */
#include "storage/KeychainInteraction.h"

namespace rv::KeychainInteraction {

std::recursive_mutex &lock()
{
    static std::recursive_mutex instance;
    return instance;
}

} // namespace rv::KeychainInteraction
