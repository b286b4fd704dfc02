#pragma once
#include "infra/UserDefaults.h"
#include "pelda/PeldaPreview.h"
#include "pelda/PeldaStore.h"

#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QQmlEngine>
#include <QUuid>

namespace rv::test {

// A peek over a Pelda store of its own, in a temporary folder.
class PeekRig
{
protected:
    PeekRig() { engine.addImportPath(QStringLiteral("qrc:/")); }

    // Keeps a file `name` holding `bytes`; its item's identifier, empty when it could not be kept.
    QString keep(const QString &name, const QByteArray &bytes)
    {
        folder.write(QStringLiteral("own/") + name, bytes);
        const std::optional<PeldaItem> item = store.add(folder.file(QStringLiteral("own/") + name));
        return item ? item->id.toString(QUuid::WithoutBraces).toUpper() : QString();
    }

    QQmlEngine engine;
    TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    ManualScheduler scheduler;
    PeldaStore store{defaults, scheduler, PeldaStore::Options{folder.file(QStringLiteral("Pelda")), std::nullopt}};
    PeldaPreview preview{&engine};
};

} // namespace rv::test
