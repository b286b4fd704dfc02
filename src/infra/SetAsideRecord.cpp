#include "infra/SetAsideRecord.h"

#include "infra/AppPaths.h"
#include "infra/PrivateFiles.h"
#include "infra/StoreWrites.h"
#include "infra/UserDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

namespace rv::setAsideRecord {

namespace {

using Records = QMap<QString, QStringList>;

// Far above what any number of copies takes; a larger file is no record of ours.
constexpr qint64 mostBytes = 1 << 20;

// Where earlier versions kept the records: one list of texts per store, under this prefix.
const QString legacyPrefix = QStringLiteral("rodudovirer.setAsideCopies.");

void add(Records &records, const QString &store, const QString &copy)
{
    QStringList &copies = records[store];
    if (!copies.contains(copy))
        copies.append(copy);
}

// The texts of `copies`; anything else in the list is dropped.
void addAll(Records &records, const QString &store, const QJsonArray &copies)
{
    for (const QJsonValue &copy : copies) {
        if (copy.isString() && !copy.toString().isEmpty())
            add(records, store, copy.toString());
    }
}

// Read tolerantly: the record only says what the user is still to be told, so whatever of it
// cannot be read is dropped (a store's list without its texts, or the whole file when it is no
// JSON object) rather than kept aside as the stores' own files are.
Records read()
{
    Records records;
    QFile file(paths::setAsideRecordFile());
    if (!file.open(QIODevice::ReadOnly) || file.size() > mostBytes)
        return records;
    const QJsonObject object = QJsonDocument::fromJson(file.read(mostBytes)).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        addAll(records, it.key(), it.value().toArray());
    return records;
}

bool write(const Records &records)
{
    const QString path = paths::setAsideRecordFile();
    QJsonObject object;
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (!it.value().isEmpty())
            object.insert(it.key(), QJsonArray::fromStringList(it.value()));
    }
    if (object.isEmpty())
        return QFile::remove(path) || !QFile::exists(path);
    return PrivateFiles::makeFolder(QFileInfo(path).absolutePath())
        && StoreWrites::writeAtomically(path, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The records, with those the preferences still hold moved into the file. Never asked while the
// preferences are being read: a damaged preferences file records its own copy on that read.
Records readMovingLegacy()
{
    UserDefaults &defaults = UserDefaults::standard();
    QStringList legacy;
    for (const QString &key : defaults.keys()) {
        if (key.startsWith(legacyPrefix))
            legacy.append(key);
    }
    Records records = read();
    if (legacy.isEmpty())
        return records;
    for (const QString &key : std::as_const(legacy))
        addAll(records, key.mid(legacyPrefix.size()), defaults.value(key).toArray());
    // Taken out of the preferences only once the file holds them.
    if (write(records)) {
        for (const QString &key : std::as_const(legacy))
            defaults.remove(key);
    }
    return records;
}

} // namespace

void remember(const QString &store, const QString &copy)
{
    Records records = read();
    if (records.value(store).contains(copy))
        return;
    add(records, store, copy);
    write(records);
}

QStringList pending(const QString &store)
{
    return readMovingLegacy().value(store);
}

void forget(const QString &store)
{
    Records records = readMovingLegacy();
    if (records.remove(store))
        write(records);
}

void forgetAll()
{
    QFile::remove(paths::setAsideRecordFile());
}

} // namespace rv::setAsideRecord
