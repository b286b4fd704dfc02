#pragma once
#include "platform/Workspace.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace rv::test {

// Records what the program asked to open or show, and opens nothing.
class FakeWorkspace final : public Workspace
{
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }

    // Keeps the answer until the test gives it.
    void openAnswering(const QUrl &url, QObject *, std::function<void(bool)> answered) override
    {
        opened.append(url);
        pendingAnswers.append(std::move(answered));
    }

    // Answers the oldest open still waiting.
    void answer(bool taken)
    {
        if (!pendingAnswers.isEmpty())
            pendingAnswers.takeFirst()(taken);
    }

    using Workspace::reveal;
    void reveal(const QStringList &filePaths) override
    {
        revealed.append(filePaths);
        reveals.append(filePaths);
    }

    QList<QUrl> opened;
    QList<std::function<void(bool)>> pendingAnswers;
    // Every file shown, and the files of each call.
    QStringList revealed;
    QList<QStringList> reveals;
};

} // namespace rv::test
