// The clip of bench/long-records: records the UTF-8 text of the file named on the command line as
// one clip of the program's clipboard history, sealed with the clipboard key of the session
// keyring, as the running program will read it. A copy that long never gets there through the
// clipboard watcher, but a restored backup or a history from an older version can hold one.

#include "clipboard/ClipboardStore.h"
#include "infra/AppPaths.h"
#include "infra/FeatureModule.h"
#include "infra/Scheduler.h"
#include "platform/Pasteboard.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The sealing module lives beside the program, not beside the bench programs.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: LongRecordsSeed <text file>\n");
        return 2;
    }
    QFile file(arguments.at(1));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments.at(1)));
        return 2;
    }
    const QString text = QString::fromUtf8(file.readAll());

    rv::ClipboardStore::Options options;
    options.synchronousLoad = true;
    rv::ClipboardStore store(rv::ClipboardStore::defaultFolder(), rv::paths::privateRuntimeFolder(),
                             rv::Pasteboard::system(), rv::KeychainKeyStore::shared(), rv::Scheduler::system(), options);
    if (!store.loaded()) {
        std::fprintf(stderr, "the clipboard history could not be read (no keyring key?)\n");
        return 1;
    }
    store.record(text);
    if (store.items().isEmpty() || store.items().constFirst().text->size() < text.trimmed().size()) {
        std::fprintf(stderr, "the clip was not recorded\n");
        return 1;
    }
    return 0;
}
