#include "platform/QuitSignals.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

TEST(QuitSignals, ATerminationSignalBecomesAQuitRequest)
{
    rv::platform::QuitSignals signals;
    QSignalSpy requested(&signals, &rv::platform::QuitSignals::quitRequested);
    std::raise(SIGTERM);
    EXPECT_TRUE(requested.wait(5000));
}
