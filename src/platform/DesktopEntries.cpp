#include "platform/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

namespace rv::desktopEntries {

namespace {

// The identifier comes from another process: only plain desktop file ids may reach a path.
bool isValidID(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]{0,200}$"));
    return pattern.match(id).hasMatch();
}

// The path of "<id>.desktop" in the first folder that holds it, or empty.
QString locate(const QString &id, const QStringList &folders)
{
    if (!isValidID(id))
        return {};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(id + QLatin1String(".desktop"));
        if (QFile::exists(path))
            return path;
    }
    return {};
}

// The keys of the [Desktop Entry] group that begin with `prefix`, with their values.
QHash<QString, QString> entryKeys(QFile &file, QLatin1String prefix)
{
    QHash<QString, QString> keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            if (inEntry)
                break;
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(prefix))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

// The Name keys: "" for the plain one, else the locale in brackets.
QHash<QString, QString> localisedNames(const QHash<QString, QString> &keys)
{
    QHash<QString, QString> names;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const QString &key = it.key();
        if (key == QLatin1String("Name"))
            names.insert(QString(), it.value());
        else if (key.startsWith(QLatin1String("Name[")) && key.endsWith(QLatin1Char(']')))
            names.insert(key.mid(5, key.size() - 6), it.value());
    }
    return names;
}

// The value of `key` in the entry "<id>.desktop" of the first of `folders` that holds it; an empty
// text when that entry has no such key or cannot be read.
std::optional<QString> entryValue(const QString &id, const QStringList &folders, QLatin1String key)
{
    const QString path = locate(id, folders);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return entryKeys(file, key).value(key);
}

} // namespace

QStringList applicationFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

std::optional<QString> name(const QString &id, const QString &language)
{
    if (!isValidID(id))
        return std::nullopt;
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id + QLatin1String(".desktop"));
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QHash<QString, QString> names = localisedNames(entryKeys(file, QLatin1String("Name")));
    const QStringList locales = language == QLatin1String("en")
                                    ? QStringList{QStringLiteral("en_US"), QStringLiteral("en")}
                                    : QStringList{QStringLiteral("pt_BR"), QStringLiteral("pt")};
    for (const QString &locale : locales) {
        if (!names.value(locale).isEmpty())
            return names.value(locale);
    }
    if (!names.value(QString()).isEmpty())
        return names.value(QString());
    return std::nullopt;
}

std::optional<QString> icon(const QString &id, const QStringList &folders)
{
    return entryValue(id, folders, QLatin1String("Icon"));
}

std::optional<QString> installedPath(const QString &id, const QStringList &folders)
{
    const QString path = locate(id, folders);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)
        && entryKeys(file, QLatin1String("Hidden")).value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return std::nullopt;
    return path;
}

QIcon loadIcon(const QString &icon)
{
    if (icon.isEmpty())
        return QIcon();
    const QIcon loaded = QFileInfo(icon).isAbsolute() ? QIcon(icon) : QIcon::fromTheme(icon);
    // An icon made from a file that is missing or unreadable is not null, but draws nothing.
    return loaded.pixmap(16).isNull() ? QIcon() : loaded;
}

std::optional<QString> exec(const QString &id, const QStringList &folders)
{
    return entryValue(id, folders, QLatin1String("Exec"));
}

} // namespace rv::desktopEntries
