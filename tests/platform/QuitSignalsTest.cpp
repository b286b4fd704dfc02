#include "platform/QuitSignals.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <condition_variable>
#include <csignal>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>

namespace {

// The ending of an overdue quit, noted instead of done; a test waits for it on a condition.
class NotedEnd
{
public:
    rv::platform::QuitSignals::End end()
    {
        return [this](int signal) {
            const std::lock_guard guard(m_lock);
            m_signal = signal;
            m_noted.notify_all();
        };
    }

    // Waits, without running the event loop, as a main thread busy with a long load would.
    std::optional<int> waitWithoutEventLoop()
    {
        std::unique_lock guard(m_lock);
        m_noted.wait_for(guard, std::chrono::seconds(60), [this] { return m_signal.has_value(); });
        return m_signal;
    }

    std::optional<int> noted()
    {
        const std::lock_guard guard(m_lock);
        return m_signal;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_noted;
    std::optional<int> m_signal;
};

// Longer than any test runs: the ending can only come from the quit being overdue.
constexpr double neverOverdue = 3600;

} // namespace

TEST(QuitSignals, ATerminationSignalBecomesAQuitRequest)
{
    NotedEnd ending;
    rv::platform::QuitSignals signals(neverOverdue, neverOverdue, ending.end());
    QSignalSpy requested(&signals, &rv::platform::QuitSignals::quitRequested);
    std::raise(SIGTERM);
    EXPECT_TRUE(requested.wait(5000));
}

// What the program runs with (it makes its QuitSignals with the default constructor): a second
// for a busy event loop to take the signal, then ten for the quit to end.
TEST(QuitSignals, TheProgramWaitsASecondForTheEventLoopThenTenForTheQuit)
{
    const rv::platform::QuitSignals signals;
    EXPECT_EQ(signals.grace(), 1.0);
    EXPECT_EQ(signals.shutdown(), 10.0);
}

class QuitWhileBusy : public testing::TestWithParam<int>
{
};

TEST_P(QuitWhileBusy, AnEventLoopThatDoesNotAnswerStillEndsTheProgram)
{
    NotedEnd ending;
    rv::platform::QuitSignals signals(0, neverOverdue, ending.end());
    std::raise(GetParam());
    EXPECT_EQ(ending.waitWithoutEventLoop(), GetParam());
}

TEST_P(QuitWhileBusy, AQuitThatEndsInTimeCallsOffTheEnding)
{
    NotedEnd ending;
    {
        rv::platform::QuitSignals signals(neverOverdue, neverOverdue, ending.end());
        QSignalSpy requested(&signals, &rv::platform::QuitSignals::quitRequested);
        std::raise(GetParam());
        ASSERT_TRUE(requested.wait(5000));
    }
    EXPECT_EQ(ending.noted(), std::nullopt);
}

// The event loop took the signal: what ends the program now is the quit's own time running out,
// not the wait for the event loop.
TEST_P(QuitWhileBusy, AQuitUnderWayEndsTheProgramWhenItsOwnTimeRunsOut)
{
    NotedEnd ending;
    rv::platform::QuitSignals signals(neverOverdue, 0, ending.end());
    QSignalSpy requested(&signals, &rv::platform::QuitSignals::quitRequested);
    std::raise(GetParam());
    ASSERT_TRUE(requested.wait(5000));
    EXPECT_EQ(ending.waitWithoutEventLoop(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitWhileBusy, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SIGTERM ? "Terminate"
                                                : info.param == SIGINT ? "Interrupt"
                                                                       : "HangUp");
                         });
