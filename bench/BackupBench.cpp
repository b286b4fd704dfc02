#include "BenchKeyring.h"
#include "infra/FeatureModule.h"
#include "infra/UserDefaults.h"
#include "platform/SecretService.h"
#include "storage/DataVault.h"
#include "storage/KeychainKeyStore.h"
#include "storage/SecretBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

// Export and restore of a 100 MB program folder against `tar | openssl enc` over the same folder,
// in one run: wall time of each (median of five), and the peak memory each of the program's own
// steps adds above the process's idle size. Each step runs in a child process of its own (this
// program again, with --child), which reads its resident size before the step, resets its
// high-water mark, and reads the mark after it.
//
// The reference encrypts with `openssl enc -aes-256-ctr -pbkdf2 -iter 200000` (SHA-256): the
// same key derivation and the same counter mode as the backup's AES-256-GCM, without the tag
// (`openssl enc` has no GCM).

namespace {

constexpr qint64 kilobyte = 1024;
constexpr qint64 megabyte = 1024 * kilobyte;
constexpr int runs = 5;
const QString passphrase = QStringLiteral("frase de teste");

QByteArray randomBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// Text that compresses and reads like notes or JSON, not noise.
QByteArray wordyBytes(qint64 size, quint32 seed)
{
    static const QList<QByteArray> words{"reunião", "projeto", "cliente", "entrega", "texto", "copiado",
                                         "{\"id\":", "\"text\":", "senha", "arquivo", "pasta", "nota"};
    QRandomGenerator generator(seed);
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() < size)
        bytes.append(words.at(generator.bounded(int(words.size())))).append(' ');
    bytes.truncate(size);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

rv::SecretBox box(const rv::KeychainKeyStore::Identity &identity)
{
    return rv::SecretBox(identity, rv::bench::keyStore());
}

// A program folder as a long-time user's: kept files of every size in the tray's stacks, a
// sealed clipboard history with its images, snippets, a thousand notes and the small state files.
void makeProgramFolder(const QString &folder)
{
    quint32 seed = 1;
    const QList<qint64> keptSizes{8 * megabyte, 6 * megabyte, 5 * megabyte, 4 * megabyte, 3 * megabyte,
                                  3 * megabyte, 2 * megabyte, 2 * megabyte, 2 * megabyte, 2 * megabyte, megabyte};
    for (int stack = 0; stack < 4; ++stack)
        for (int i = 0; i < keptSizes.size(); ++i)
            writeFile(folder + QStringLiteral("/Pelda/stacks/Pilha %1/arquivo %2.pdf").arg(stack).arg(i),
                      randomBytes(keptSizes.at(i) / 2, seed++));
    for (int i = 0; i < 400; ++i)
        writeFile(folder + QStringLiteral("/Pelda/notas-%1.txt").arg(i), wordyBytes(4 * kilobyte + i * 37, seed++));

    QJsonArray clips;
    for (int i = 0; i < 200; ++i)
        clips.append(QJsonObject{{"id", QStringLiteral("CLIP-%1").arg(i)},
                                 {"text", QString::fromUtf8(wordyBytes(i % 10 == 0 ? 88 * kilobyte : 2 * kilobyte, seed++))}});
    const QByteArray index = QJsonDocument(QJsonObject{{"schema", 2}, {"payload", clips}}).toJson(QJsonDocument::Compact);
    writeFile(folder + QStringLiteral("/Clipboard/items.json"), *box(rv::KeychainKeyStore::clipboardKey()).seal(index));
    for (int i = 0; i < 20; ++i)
        writeFile(folder + QStringLiteral("/Clipboard/images/IMAGE-%1.png").arg(i),
                  *box(rv::KeychainKeyStore::clipboardKey()).seal(randomBytes(400 * kilobyte, seed++)));
    writeFile(folder + QStringLiteral("/Clipboard/snippets.json"),
              *box(rv::KeychainKeyStore::snippetsKey()).seal("{\"schema\":1,\"payload\":[]}"));

    QJsonArray notes;
    for (int i = 0; i < 1000; ++i)
        notes.append(QJsonObject{{"id", QStringLiteral("NOTE-%1").arg(i)},
                                 {"text", QString::fromUtf8(wordyBytes(600, seed++))},
                                 {"createdAt", 787654321.0 + i}});
    writeFile(folder + QStringLiteral("/Notes/notes.json"), QJsonDocument(notes).toJson(QJsonDocument::Compact));
    for (int i = 0; i < 60; ++i)
        writeFile(folder + QStringLiteral("/Screenshots/shot-%1.png").arg(i), randomBytes(150 * kilobyte, seed++));
    writeFile(folder + QStringLiteral("/focus.json"), "{\"schema\":1,\"payload\":{\"running\":false}}");
}

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The child: one export or restore; prints its seconds and the kilobytes it added at its peak.
int runChild(const QString &step, const QString &programFolder, const QString &file)
{
    rv::UserDefaults defaults{QDir::tempPath() + QStringLiteral("/rv-backup-bench-prefs.json")};
    const rv::DataVault vault(programFolder, rv::bench::keyStore(), rv::keyring::Items{}, defaults);
    const qint64 idle = statusKilobytes("VmRSS:");
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the high-water mark");
    clear.close();
    QElapsedTimer timer;
    timer.start();
    if (step == QLatin1String("export"))
        vault.exportBackup(passphrase, file);
    else
        vault.importBackup(passphrase, file);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%.4f %lld\n", seconds, statusKilobytes("VmHWM:") - idle);
    return 0;
}

struct Figure
{
    double seconds = 0;
    qint64 peakKilobytes = 0;
};

Figure runInChild(const QString &step, const QString &programFolder, const QString &file)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), step, programFolder, file});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        qFatal("the %s step failed: %s", qPrintable(step), child.readAllStandardError().constData());
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    return {parts.value(0).toDouble(), parts.value(1).toLongLong()};
}

double runShell(const QString &command)
{
    QElapsedTimer timer;
    timer.start();
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        qFatal("the reference failed: %s", shell.readAllStandardError().constData());
    return double(timer.nsecsElapsed()) / 1e9;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

qint64 medianKilobytes(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString quoted(const QString &path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Sealing runs in a module in the build's top folder, beside the program.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    const QStringList arguments = app.arguments();
    if (arguments.size() == 5 && arguments.at(1) == QLatin1String("--child"))
        return runChild(arguments.at(2), arguments.at(3), arguments.at(4));

    QTemporaryDir xdg;
    const QString data = xdg.path() + QStringLiteral("/data");
    const QString programFolder = data + QStringLiteral("/RodudoVirer");
    makeProgramFolder(programFolder);
    const QString backup = xdg.path() + QStringLiteral("/RodudoVirer.tesmarbackup");
    const QString restored = xdg.path() + QStringLiteral("/restored/RodudoVirer");
    const QString reference = xdg.path() + QStringLiteral("/reference.tar.enc");
    const QString referenceRestored = xdg.path() + QStringLiteral("/reference-restored");
    const QString openssl = QStringLiteral("openssl enc -aes-256-ctr -pbkdf2 -iter 200000 -pass pass:bench");

    QList<double> exportSeconds, restoreSeconds, tarSeconds, untarSeconds;
    QList<qint64> exportPeak, restorePeak;
    for (int run = 0; run < runs; ++run) {
        const Figure made = runInChild(QStringLiteral("export"), programFolder, backup);
        exportSeconds.append(made.seconds);
        exportPeak.append(made.peakKilobytes);

        QDir(restored).removeRecursively();
        const Figure back = runInChild(QStringLiteral("restore"), restored, backup);
        restoreSeconds.append(back.seconds);
        restorePeak.append(back.peakKilobytes);

        tarSeconds.append(runShell(QStringLiteral("tar -C %1 -cf - RodudoVirer | %2 -out %3")
                                       .arg(quoted(data), openssl, quoted(reference))));
        QDir(referenceRestored).removeRecursively();
        QDir().mkpath(referenceRestored);
        untarSeconds.append(runShell(QStringLiteral("%1 -d -in %2 | tar -C %3 -xf -")
                                         .arg(openssl, quoted(reference), quoted(referenceRestored))));
    }
    if (rv::DataVault::directorySize(restored) != rv::DataVault::directorySize(programFolder))
        qWarning("the restored folder differs in size from the original");

    const double folderMegabytes = double(rv::DataVault::directorySize(programFolder)) / double(megabyte);
    std::printf("program folder: %.1f MB; median of %d runs\n", folderMegabytes, runs);
    std::printf("%-8s %9s %9s %7s %14s\n", "step", "program", "tar+ssl", "ratio", "peak above idle");
    std::printf("%-8s %8.3fs %8.3fs %6.2fx %11.1f MB\n", "export", median(exportSeconds), median(tarSeconds),
                median(exportSeconds) / median(tarSeconds), double(medianKilobytes(exportPeak)) / 1024.0);
    std::printf("%-8s %8.3fs %8.3fs %6.2fx %11.1f MB\n", "restore", median(restoreSeconds), median(untarSeconds),
                median(restoreSeconds) / median(untarSeconds), double(medianKilobytes(restorePeak)) / 1024.0);
    return 0;
}
