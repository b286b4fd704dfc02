#include "infra/FeatureModule.h"
#include "infra/UserDefaults.h"
#include "platform/SecretService.h"
#include "storage/AesGcm.h"
#include "storage/BackupArchive.h"
#include "storage/BackupCrypto.h"
#include "storage/DataVault.h"
#include "storage/KeychainKeyStore.h"
#include "storage/SecretBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Export and restore of a 100 MB program folder: one key derivation, then AES-GCM at memory
// speed, so the cost should be dominated by reading and writing the files. The folder holds
// 95 kept files of 1 MB and 50 sealed clip images of 100 kB.

namespace {

constexpr qint64 megabyte = 1024 * 1024;
const QString passphrase = QStringLiteral("frase de teste");

rv::KeychainKeyStore &benchKeys()
{
    static rv::KeychainKeyStore keys(
        [](const rv::KeychainKeyStore::Identity &) {
            return rv::KeychainKeyStore::ReadResult{rv::keyring::status::success, QByteArray(32, 'k')};
        },
        [](const rv::KeychainKeyStore::Identity &, const QByteArray &) { return rv::keyring::status::success; });
    return keys;
}

QByteArray randomBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// One program folder and one backup of it, made once for every benchmark.
struct Workload
{
    Workload()
    {
        for (int i = 0; i < 95; ++i)
            writeFile(folder() + QStringLiteral("/Pelda/file-%1.bin").arg(i), randomBytes(megabyte, quint32(i)));
        const rv::SecretBox clips(rv::KeychainKeyStore::clipboardKey(), benchKeys());
        for (int i = 0; i < 50; ++i)
            writeFile(folder() + QStringLiteral("/Clipboard/images/IMAGE-%1.png").arg(i),
                      *clips.seal(randomBytes(100 * 1024, quint32(1000 + i))));
        vault().exportBackup(passphrase, backup());
    }

    QString folder() const { return home.path() + QStringLiteral("/RodudoVirer"); }
    QString backup() const { return home.path() + QStringLiteral("/RodudoVirer.tesmarbackup"); }
    rv::DataVault vault(const QString &programFolder = {})
    {
        return rv::DataVault(programFolder.isEmpty() ? folder() : programFolder, benchKeys(), rv::keyring::Items{},
                             defaults);
    }

    QTemporaryDir home;
    rv::UserDefaults defaults{home.path() + QStringLiteral("/prefs.json")};
};

Workload &workload()
{
    static Workload instance;
    return instance;
}

qint64 folderBytes()
{
    return rv::DataVault::directorySize(workload().folder());
}

} // namespace

static void exportBackup(benchmark::State &state)
{
    const rv::DataVault vault = workload().vault();
    const QString target = workload().home.path() + QStringLiteral("/bench-export.tesmarbackup");
    for (auto _ : state)
        vault.exportBackup(passphrase, target);
    state.SetBytesProcessed(state.iterations() * folderBytes());
}
BENCHMARK(exportBackup)->Unit(benchmark::kMillisecond)->Iterations(5);

static void restoreBackup(benchmark::State &state)
{
    QTemporaryDir target;
    const rv::DataVault vault = workload().vault(target.path() + QStringLiteral("/RodudoVirer"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(vault.programFolder()).removeRecursively();
        state.ResumeTiming();
        vault.importBackup(passphrase, workload().backup());
    }
    state.SetBytesProcessed(state.iterations() * folderBytes());
}
BENCHMARK(restoreBackup)->Unit(benchmark::kMillisecond)->Iterations(5);

// The parts, for comparison.
static void readFolder(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rv::BackupArchive::collect(workload().folder()));
    state.SetBytesProcessed(state.iterations() * folderBytes());
}
BENCHMARK(readFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

static void deriveKey(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rv::BackupCrypto::pbkdf2SHA256(passphrase.toUtf8(), QByteArray(16, 's'),
                                                                rv::BackupCrypto::rounds, 32));
}
BENCHMARK(deriveKey)->Unit(benchmark::kMillisecond)->Iterations(5);

static void sealHundredMegabytes(benchmark::State &state)
{
    const QByteArray plaintext = randomBytes(100 * megabyte, 1);
    const rv::aesgcm::Key key{};
    for (auto _ : state)
        benchmark::DoNotOptimize(rv::aesgcm::seal(key, plaintext));
    state.SetBytesProcessed(state.iterations() * plaintext.size());
}
BENCHMARK(sealHundredMegabytes)->Unit(benchmark::kMillisecond)->Iterations(5);

static void packArchive(benchmark::State &state)
{
    const rv::BackupArchive::Entries entries = rv::BackupArchive::collect(workload().folder());
    for (auto _ : state)
        benchmark::DoNotOptimize(rv::BackupArchive::pack(entries));
    state.SetBytesProcessed(state.iterations() * folderBytes());
}
BENCHMARK(packArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

static void unpackArchive(benchmark::State &state)
{
    const QByteArray archive = rv::BackupArchive::pack(rv::BackupArchive::collect(workload().folder()));
    for (auto _ : state)
        benchmark::DoNotOptimize(rv::BackupArchive::unpack(archive));
    state.SetBytesProcessed(state.iterations() * folderBytes());
}
BENCHMARK(unpackArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Sealing and the property lists run in modules in the build's top folder, beside the program.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    benchmark::Initialize(&argc, argv);
    workload();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
