#include "storage/PlistModule.h"

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

namespace {

struct PlistFree { void operator()(plist_t node) const { plist_free(node); } };
using Plist = std::unique_ptr<void, PlistFree>;

} // namespace

bool rv_plist_pack(const rv::BackupArchive::Entries &entries, QByteArray &archive)
{
    Plist dictionary(plist_new_dict());
    for (const auto &[key, bytes] : entries)
        plist_dict_set_item(dictionary.get(), key.toUtf8().constData(),
                            plist_new_data(bytes.constData(), uint64_t(bytes.size())));
    char *binary = nullptr;
    uint32_t length = 0;
    plist_to_bin(dictionary.get(), &binary, &length);
    if (!binary)
        return false;
    archive = QByteArray(binary, qsizetype(length));
    plist_to_bin_free(binary);
    return true;
}

bool rv_plist_unpack(const QByteArray &archive, rv::BackupArchive::Entries &entries)
{
    plist_t parsed = nullptr;
    plist_from_bin(archive.constData(), uint32_t(archive.size()), &parsed);
    const Plist root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return false;

    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(root.get(), &iterator);
    bool allData = true;
    for (;;) {
        char *key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(root.get(), iterator, &key, &value);
        if (!key)
            break;
        const QString path = QString::fromUtf8(key);
        std::free(key);
        if (!value || plist_get_node_type(value) != PLIST_DATA) {
            allData = false;
            break;
        }
        uint64_t length = 0;
        const char *data = plist_get_data_ptr(value, &length);
        entries[path] = QByteArray(data, qsizetype(length));
    }
    std::free(iterator);
    return allData;
}
