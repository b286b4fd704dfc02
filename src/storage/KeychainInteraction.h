#pragma once
#include <functional>
#include <mutex>
#include <utility>

namespace rv {

// The one process-wide lock under which the program's own keyring queries run (the key store's
// reads and adds, the data vault's count and delete), so that they never interleave. It is
// recursive: a query may call another guarded one. The Secret Service has no process-wide
// "interaction allowed" switch to set and restore around a query; whether a query may show an
// unlock prompt is chosen per query instead (keyring::Items::read).
namespace KeychainInteraction {

std::recursive_mutex &lock();

template <typename Query>
auto run(Query &&query) -> decltype(std::forward<Query>(query)())
{
    const std::lock_guard guard(lock());
    return std::forward<Query>(query)();
}

} // namespace KeychainInteraction

} // namespace rv
