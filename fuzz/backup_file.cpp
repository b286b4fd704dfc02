// A backup file as the user picks it, up to where DataVault::importBackup would write. A file
// with another header is refused by BackupCrypto::open itself. Past the header comes the key
// derivation, 200,000 rounds by design, which would leave a fuzzer a handful of runs a minute;
// so the box is opened under one fixed key instead, the same code a derived key leads to, and
// whatever opens goes on to the archive.
#include "infra/FeatureModule.h"
#include "storage/AesGcm.h"
#include "storage/BackupArchive.h"
#include "storage/BackupCrypto.h"
#include "storage/BackupError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool folderSet = [] {
        rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
        return true;
    }();
    Q_UNUSED(folderSet);
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool hasHeader = file.size() > rv::BackupCrypto::headerLength && file.startsWith("TPBK\x01");
    try {
        if (!hasHeader) {
            rv::BackupCrypto::open(file, QStringLiteral("fuzz"));
            return 0;
        }
        rv::aesgcm::Key key;
        key.fill(0x6b);
        if (const std::optional<QByteArray> archive = rv::aesgcm::open(key, file.mid(rv::BackupCrypto::headerLength)))
            rv::BackupArchive::unpack(*archive);
    } catch (const rv::BackupError &) {
    }
    return 0;
}
