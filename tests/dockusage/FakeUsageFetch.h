#pragma once
#include "dockusage/UsageFetch.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace rv::test {

// Fetches that wait until the test answers them.
class FakeFetch
{
public:
    struct Call
    {
        DockUsageProvider provider;
        bool interactive;
        UsageFetchCompletion completion;
        std::shared_ptr<bool> cancelled;
    };

    UsageFetch fetch()
    {
        return [this](DockUsageProvider provider, bool interactive, UsageFetchCompletion completion) {
            auto cancelled = std::make_shared<bool>(false);
            calls.push_back({provider, interactive, std::move(completion), cancelled});
            return [cancelled] { *cancelled = true; };
        };
    }

    // Completes the latest fetch of the provider, as a fetcher does: never after its cancel.
    void answer(DockUsageProvider provider, UsageFetchOutcome outcome, std::size_t back = 0)
    {
        Call *call = latest(provider, back);
        ASSERT_NE(call, nullptr);
        ASSERT_FALSE(*call->cancelled);
        call->completion(std::move(outcome));
    }

    // Completes it even after a cancel, as a racing fetcher might.
    void answerLate(DockUsageProvider provider, UsageFetchOutcome outcome, std::size_t back = 0)
    {
        Call *call = latest(provider, back);
        ASSERT_NE(call, nullptr);
        call->completion(std::move(outcome));
    }

    Call *latest(DockUsageProvider provider, std::size_t back = 0)
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->provider == provider && back-- == 0)
                return &*it;
        }
        return nullptr;
    }

    std::size_t count(DockUsageProvider provider) const
    {
        return std::size_t(std::count_if(calls.begin(), calls.end(), [provider](const Call &c) { return c.provider == provider; }));
    }

    std::vector<Call> calls;
};

} // namespace rv::test
