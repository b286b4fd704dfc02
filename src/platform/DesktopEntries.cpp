#include "platform/DesktopEntries.h"

#include <QFile>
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

// The Name keys of the [Desktop Entry] group: "" for the plain one, else the locale in brackets.
QHash<QString, QString> nameKeys(QFile &file)
{
    QHash<QString, QString> names;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            if (inEntry)
                break;
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Name")))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Name"))
            names.insert(QString(), value);
        else if (key.startsWith(QLatin1String("Name[")) && key.endsWith(QLatin1Char(']')))
            names.insert(key.mid(5, key.size() - 6), value);
    }
    return names;
}

} // namespace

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
    const QHash<QString, QString> names = nameKeys(file);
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

} // namespace rv::desktopEntries
