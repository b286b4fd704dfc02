#pragma once
#include "platform/Workspace.h"

#include <QList>

namespace rv::test {

// Records what the program asked to open, and opens nothing.
class FakeWorkspace final : public Workspace
{
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }

    QList<QUrl> opened;
};

} // namespace rv::test
