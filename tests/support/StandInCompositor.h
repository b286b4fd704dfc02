#pragma once
#include "support/SecondX11Client.h"

namespace rv::test {

// The second client plays the compositing manager: it owns _NET_WM_CM_S0 with a window of its own.
class StandInCompositor : public SecondX11Client
{
protected:
    void SetUp() override
    {
        SecondX11Client::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_compositorSelection = XInternAtom(m_other, "_NET_WM_CM_S0", False);
        ASSERT_EQ(XGetSelectionOwner(m_other, m_compositorSelection), None) << "the test display already runs a compositor";
    }

    // The manager starts; its window is returned.
    Window startCompositor()
    {
        const Window owner = XCreateSimpleWindow(m_other, DefaultRootWindow(m_other), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_other, m_compositorSelection, owner, CurrentTime);
        XSync(m_other, False);
        return owner;
    }

    void stopCompositor()
    {
        XSetSelectionOwner(m_other, m_compositorSelection, None, CurrentTime);
        XSync(m_other, False);
    }

    Atom m_compositorSelection = None;
};

} // namespace rv::test
