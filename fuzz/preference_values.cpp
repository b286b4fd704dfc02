// A preferences file as the program reads it: loaded whole, every value then read under its key
// by each typed getter, and by the stores that take their settings from it as they start (the
// automation switches, and Pelda's limits, which it applies at its first load).
#include "automation/AutomationStore.h"
#include "infra/PrefsStore.h"
#include "infra/Scheduler.h"
#include "infra/UserDefaults.h"
#include "pelda/PeldaStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Nothing of the user's: every place the program would look lies in a folder of the run.
    static QTemporaryDir home;
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, home.path().toUtf8());
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("prefs.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    rv::UserDefaults defaults(path);
    for (const QString &key : defaults.keys()) {
        // A key's namespace is everything before its last dot.
        const qsizetype dot = key.lastIndexOf(u'.');
        const rv::PrefsStore prefs(key.left(qMax<qsizetype>(dot, 0)), defaults);
        const QString name = key.mid(dot + 1);
        prefs.string(name);
        prefs.boolean(name, false);
        prefs.integer(name, 0, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        prefs.number(name, 0, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
        prefs.data(name);
        prefs.date(name);
        prefs.stringList(name);
    }
    const rv::AutomationStore automation(defaults);
    rv::PeldaStore pelda(defaults, rv::Scheduler::system(),
                         rv::PeldaStore::Options{folder.filePath(QStringLiteral("Pelda")), std::nullopt});
    pelda.ensureLoaded();
    return 0;
}
