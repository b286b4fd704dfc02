#pragma once
#include "platform/OwnerAuthentication.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QUuid>
#include <algorithm>

namespace rv::bench {

// Text that reads like a long note (a user's pasted logs and minutes), not noise: `bytes` bytes of
// UTF-8, the same every run for the same `seed`.
inline QString longNoteText(qint64 bytes, quint32 seed = 7)
{
    static const QList<QByteArray> words{"reunião", "projeto", "cliente", "entrega", "texto",
                                         "lista",   "tarefa",  "pasta",   "nota",    "ideia"};
    QRandomGenerator generator(seed);
    QByteArray text;
    text.reserve(bytes);
    while (text.size() < bytes)
        text.append(words.at(generator.bounded(int(words.size())))).append(generator.bounded(12) ? ' ' : '\n');
    text.truncate(bytes);
    return QString::fromUtf8(text);
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

inline double worst(const QList<double> &values)
{
    return *std::max_element(values.cbegin(), values.cend());
}

// The notes store of a bench in `dataHome` (as XDG_DATA_HOME): one 50 MB note (`large`), or
// twenty notes of half a kilobyte (10 KB).
inline void writeNotesStore(const QString &dataHome, bool large)
{
    const auto stored = [](const QString &text) {
        return QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                           {"text", text},
                           {"createdAt", 787654321.0},
                           {"updatedAt", 787654321.0}};
    };
    QJsonArray notes;
    if (large) {
        notes.append(stored(longNoteText(50 * 1024 * 1024)));
    } else {
        for (int number = 0; number < 20; ++number)
            notes.append(stored(longNoteText(512, quint32(number))));
    }
    const QString folder = dataHome + QStringLiteral("/RodudoVirer/Notes");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/notes.json"));
    const QByteArray bytes = QJsonDocument(notes).toJson(QJsonDocument::Compact);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the notes file");
}

// The bench run twice, each time as a child of its own: on an idle machine (`--idle`), then
// beside one busy loop per core (`--busy`). In a child, `measure` takes the figures.
inline int runIdleThenBusy(int argc, char **argv, int (*measure)(bool busy, int argc, char **argv))
{
    if (argc == 2 && qstrcmp(argv[1], "--idle") == 0)
        return measure(false, argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--busy") == 0)
        return measure(true, argc, argv);
    QCoreApplication app(argc, argv);
    for (const char *mode : {"--idle", "--busy"}) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
        if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            qFatal("the %s run failed", mode);
    }
    return 0;
}

// No locked note is opened by the benches.
class NoOwner final : public OwnerAuthentication
{
public:
    void authenticate(const QString &, QObject *, Answer answer) override { answer(false); }
};

} // namespace rv::bench
