#pragma once
#include <QUrl>

namespace rv {

// Hands a file or link to the user's default application for it. Tests put a fake in its place.
class Workspace
{
public:
    virtual ~Workspace() = default;
    // False when no application took it.
    virtual bool open(const QUrl &url) = 0;

    static Workspace &system();
};

} // namespace rv
