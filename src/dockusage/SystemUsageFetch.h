#pragma once
#include "dockusage/UsageFetch.h"

namespace rv {

// The program's readings: Antigravity and Muse on this machine; Claude, Codex and Grok from the
// sign-in their own tools left, which is read off the interface thread (the keyring may block).
// The request to their web endpoints is the HTTPS client's part; until the program has it, a
// sign-in that is found leaves the reading failed as offline.
UsageFetch systemUsageFetch();

} // namespace rv
