#include "platform/LoginItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace rv::LoginItem {

QString autostartFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/rodudovirer.desktop");
}

bool enabled()
{
    QFile entry(autostartFile());
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    return !isSwitchedOff(entry.read(maximumEntryBytes));
}

// Desktops switch an autostart entry off without removing it: "Hidden=true" (the standard's
// way), or GNOME's "X-GNOME-Autostart-enabled=false". Only the [Desktop Entry] group counts.
bool isSwitchedOff(const QByteArray &entryText)
{
    bool inEntryGroup = false;
    for (const QByteArray &rawLine : entryText.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inEntryGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inEntryGroup || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return true;
    }
    return false;
}

// The path goes in double quotes with the characters that the desktop entry format reserves
// inside them escaped, then the value's own backslash escaping, and "%" doubled so that no part
// of it reads as a field code.
QString entryText(const QString &executable)
{
    QString quoted;
    for (const QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=RodudoVirer\n"
                          "Exec=\"%1\"\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(quoted);
}

void toggle()
{
    const QString file = autostartFile();
    if (enabled()) {
        QFile::remove(file);
        return;
    }
    // An entry switched off by the desktop is replaced by the program's own.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile entry(file);
    if (!entry.open(QIODevice::WriteOnly))
        return;
    entry.write(entryText(QCoreApplication::applicationFilePath()).toUtf8());
    entry.commit();
}

} // namespace rv::LoginItem
