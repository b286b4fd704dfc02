#pragma once
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace rv::test {

// The base of every test that needs the Xvfb display `make test` starts and names in
// RV_TEST_DISPLAY (the test main then runs the test process on it). Without that display the test
// skips and says why, whatever display the shell it runs from may have.
class OnTestDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("RV_TEST_DISPLAY"))
            GTEST_SKIP() << "needs the Xvfb display that `make test` starts (RV_TEST_DISPLAY is not set)";
        // A test on the display must be declared X11 in its CMakeLists.txt to run there.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
};

} // namespace rv::test
