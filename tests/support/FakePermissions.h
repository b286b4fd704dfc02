#pragma once
#include "platform/Permissions.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

namespace rv::test {

// Permissions as a test sets them. A request waits until the test answers it, as a desktop's
// prompt would; a login toggle that `loginFollows` refuses changes nothing.
class FakePermissions final : public Permissions
{
public:
    struct Shared
    {
        std::map<Kind, State> states{{Kind::Camera, State::NotRequested},
                                     {Kind::Calendars, State::NotRequested},
                                     {Kind::Accessibility, State::NotRequested}};
        QList<Kind> requested;
        QList<Kind> settingsOpened;
        bool loginOn = false;
        bool loginFollows = true;
        QList<std::pair<QPointer<QObject>, std::function<void(State)>>> waiting;
        QList<Kind> waitingKinds;

        // Answers the oldest waiting request with what its state now reads.
        void answer()
        {
            const auto [context, done] = waiting.takeFirst();
            const Kind kind = waitingKinds.takeFirst();
            if (context)
                done(states.at(kind));
        }
    };

    explicit FakePermissions(Shared &shared) : m_shared(shared) {}

    State state(Kind kind) const override { return m_shared.states.at(kind); }
    void request(Kind kind, QObject *context, std::function<void(State)> done) override
    {
        m_shared.requested.append(kind);
        m_shared.waiting.append({QPointer<QObject>(context), std::move(done)});
        m_shared.waitingKinds.append(kind);
    }
    void openSettings(Kind kind) override { m_shared.settingsOpened.append(kind); }
    bool loginEnabled() const override { return m_shared.loginOn; }
    void toggleLogin() override
    {
        if (m_shared.loginFollows)
            m_shared.loginOn = !m_shared.loginOn;
    }

private:
    Shared &m_shared;
};

} // namespace rv::test
