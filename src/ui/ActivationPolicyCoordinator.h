#pragma once
#include <functional>

namespace rv {

// Counts the standalone windows that are open. The first one opened makes the program a regular
// application and closing the last makes it an accessory again; a close without a matching open
// never drives the count below 0. Main thread only.
namespace ActivationPolicyCoordinator {

void windowOpened();
void windowClosed();
int count();

// Told when the policy changes (true: regular). The panel never takes a taskbar entry either way;
// standalone windows are ordinary windows.
void setPolicyObserver(std::function<void(bool regular)> observer);

} // namespace ActivationPolicyCoordinator
} // namespace rv
