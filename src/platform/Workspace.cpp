#include "platform/Workspace.h"

#include <QDesktopServices>

namespace rv {

namespace {

class DesktopWorkspace final : public Workspace
{
public:
    bool open(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

} // namespace

Workspace &Workspace::system()
{
    static DesktopWorkspace instance;
    return instance;
}

} // namespace rv
