#include "infra/UserDefaults.h"

#include "infra/AppPaths.h"
#include "infra/DamagedFiles.h"
#include "infra/PrivateFiles.h"
#include "infra/SetAsideRecord.h"
#include "infra/StoreWrites.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <utility>

namespace rv {

namespace {

// What a damaged preferences file is moved aside as (see DamagedFiles).
const QString setAsideSuffix = QStringLiteral(".unreadable");

} // namespace

UserDefaults::UserDefaults(QString filePath, QObject *parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
{
    load();
}

UserDefaults &UserDefaults::standard()
{
    static UserDefaults *instance = new UserDefaults(paths::preferencesFile());
    return *instance;
}

void UserDefaults::reloadStandard()
{
    UserDefaults &defaults = standard();
    defaults.m_filePath = paths::preferencesFile();
    defaults.m_values = {};
    defaults.m_writable = true;
    defaults.m_setAsideCopies = {};
    defaults.load();
    Q_EMIT defaults.changed();
}

void UserDefaults::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable for now (permissions): keep it and never write over it.
        m_writable = false;
        return;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        m_values = document.object();
        return;
    }
    // Damaged: moved aside beside earlier copies, so that the next write destroys none of them;
    // when it cannot be moved it is never written over. The user is told where it went, as for
    // any store's file.
    const std::optional<QString> copy = DamagedFiles::moveAside(m_filePath, setAsideSuffix);
    m_writable = copy.has_value();
    if (!copy)
        return;
    m_setAsideCopies.append(*copy);
    setAsideRecord::remember<UserDefaults>(*copy);
    Q_EMIT setAsideCopiesChanged();
}

void UserDefaults::save()
{
    if (!m_writable)
        return;
    PrivateFiles::makeFolder(QFileInfo(m_filePath).absolutePath());
    StoreWrites::writeAtomically(m_filePath, QJsonDocument(m_values).toJson(QJsonDocument::Indented));
}

QStringList UserDefaults::takeSetAsideCopies()
{
    return std::exchange(m_setAsideCopies, {});
}

void UserDefaults::setValue(const QString &key, const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull()) {
        remove(key);
        return;
    }
    if (m_values.value(key) == value && m_values.contains(key))
        return;
    m_values.insert(key, value);
    save();
    Q_EMIT changed();
}

void UserDefaults::remove(const QString &key)
{
    if (!m_values.contains(key))
        return;
    m_values.remove(key);
    save();
    Q_EMIT changed();
}

void UserDefaults::removeAll()
{
    m_values = {};
    m_writable = true;
    QFile::remove(m_filePath);
    // The copies of a damaged file hold preferences too, and the user asked for all of them to go.
    DamagedFiles::removeCopies(m_filePath, setAsideSuffix);
    Q_EMIT changed();
}

} // namespace rv
