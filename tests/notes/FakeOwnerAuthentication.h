/*
 * Lets a test play the owner: authenticate() queues each request, and answerNext() later settles
 * the oldest with the result the test picks.
 */
#pragma once
#include "platform/OwnerAuthentication.h"

#include <QPointer>
#include <QStringList>

namespace rv::test {

// Records each request and answers only when the test says so.
class FakeOwnerAuthentication final : public OwnerAuthentication
{
public:
    void authenticate(const QString &reason, QObject *context, Answer answer) override
    {
        reasons.append(reason);
        m_pending.append({QPointer<QObject>(context), std::move(answer)});
    }

    qsizetype pending() const { return m_pending.size(); }

    void answerNext(bool owner)
    {
        // The queue must not be empty here. The request leaves it before the answer runs, so an
        // answer may ask again.
        Request request = m_pending.takeFirst();
        // A request whose context was destroyed is used up without an answer.
        if (request.context)
            request.answer(owner);
    }

    QStringList reasons;

private:
    struct Request
    {
        QPointer<QObject> context;
        Answer answer;
    };
    QList<Request> m_pending;
};

} // namespace rv::test
