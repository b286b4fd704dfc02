#include "screenshots/ScreenshotsStore.h"

#include "infra/AppPaths.h"

namespace rv {

ScreenshotsStore::ScreenshotsStore(std::optional<QString> baseOverride, QObject *parent)
    : QObject(parent)
    , m_folder(baseOverride.value_or(paths::programFolder() + QStringLiteral("/Screenshots")))
{
}

} // namespace rv
