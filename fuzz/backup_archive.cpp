// A restore after the passphrase opened the box: the archive is unpacked and its private content
// sealed again, as DataVault::importBackup does before it writes anything.
#include "infra/FeatureModule.h"
#include "storage/BackupArchive.h"
#include "storage/BackupError.h"
#include "storage/SealedFiles.h"

#include <cstddef>
#include <cstdint>

namespace {

rv::KeychainKeyStore &keys()
{
    // Every key exists and holds the same bytes: no keyring is asked.
    static rv::KeychainKeyStore store([](const rv::KeychainKeyStore::Identity &) {
        return rv::KeychainKeyStore::ReadResult{rv::keyring::status::success, QByteArray(32, 'k')};
    });
    return store;
}

} // namespace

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
    try {
        const rv::BackupArchive::Entries entries =
            rv::BackupArchive::unpack(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        for (const auto &[key, content] : entries)
            rv::SealedFiles::sealedForRestore(key, content, keys());
    } catch (const rv::BackupError &) {
    }
    return 0;
}
