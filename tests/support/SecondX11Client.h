#pragma once
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace rv::test {

// A second X client on the test display, beside the program's own connection: it types with
// XTest, holds grabs or owns selections of its own. Skips the test without the test display.
class SecondX11Client : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("RV_TEST_DISPLAY"))
            GTEST_SKIP() << "needs the Xvfb display that scripts/run-tests starts";
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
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
