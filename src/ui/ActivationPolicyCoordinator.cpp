#include "ui/ActivationPolicyCoordinator.h"

namespace rv::ActivationPolicyCoordinator {

namespace {

int openWindows = 0;
std::function<void(bool)> &observer()
{
    static std::function<void(bool)> instance;
    return instance;
}

void tell(bool regular)
{
    if (observer())
        observer()(regular);
}

} // namespace

void windowOpened()
{
    if (++openWindows == 1)
        tell(true);
}

void windowClosed()
{
    if (openWindows >= 2) {
        --openWindows;
        return;
    }
    openWindows = 0;
    tell(false);
}

int count()
{
    return openWindows;
}

void setPolicyObserver(std::function<void(bool regular)> regular)
{
    observer() = std::move(regular);
}

} // namespace rv::ActivationPolicyCoordinator
