#pragma once
#include "support/OnTestDisplay.h"

#include <X11/Xlib.h>

namespace rv::test {

// A second X client on the test display, beside the program's own connection: it types with
// XTest, holds grabs or owns selections of its own.
class SecondX11Client : public OnTestDisplay
{
protected:
    void SetUp() override
    {
        OnTestDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_other = XOpenDisplay(qgetenv("DISPLAY").constData());
        ASSERT_NE(m_other, nullptr);
    }

    void TearDown() override
    {
        if (m_other)
            XCloseDisplay(m_other);
    }

    Display *m_other = nullptr;
};

} // namespace rv::test
