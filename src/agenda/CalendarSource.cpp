/*
 * Gathers calendar occurrences from .ics files in two folders with different layouts: the first
 * holds the files directly, the second holds a subfolder per calendar. occurrences() asks files()
 * for the paths on every call, reads each file whole and hands its bytes to IcsCalendar, so no
 * result is kept between calls. readable() is a separate test that the reading does not call.
 */
#include "agenda/CalendarSource.h"

#include "agenda/IcsCalendar.h"
#include "infra/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace rv {

namespace {

bool isReadableFolder(const QString &path)
{
    const QFileInfo info(path);
    // Listing a folder needs read permission, but opening the files inside it also needs execute
    // permission.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

CalendarSource::CalendarSource(QString ownFolder, QString evolutionFolder)
    : m_ownFolder(std::move(ownFolder))
    , m_evolutionFolder(std::move(evolutionFolder))
{
}

CalendarSource CalendarSource::standard()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return CalendarSource(paths::programFolder() + QStringLiteral("/Calendars"),
                          dataHome + QStringLiteral("/evolution/calendar"));
}

bool CalendarSource::readable() const
{
    return isReadableFolder(m_ownFolder) || isReadableFolder(m_evolutionFolder);
}

QStringList CalendarSource::files() const
{
    QStringList files;
    const QDir own(m_ownFolder);
    for (const QString &name : own.entryList({QStringLiteral("*.ics")}, QDir::Files | QDir::Readable, QDir::Name))
        files << own.filePath(name);
    const QDir evolution(m_evolutionFolder);
    for (const QString &calendar : evolution.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString file = evolution.filePath(calendar + QStringLiteral("/calendar.ics"));
        // A subfolder without a calendar.ics is passed over.
        if (QFileInfo(file).isFile())
            files << file;
    }
    return files;
}

QList<CalendarOccurrence> CalendarSource::occurrences(const QDateTime &from, const QDateTime &to,
                                                      const QTimeZone &localZone) const
{
    QList<CalendarOccurrence> all;
    for (const QString &path : files()) {
        QFile file(path);
        // A file that cannot be opened adds nothing, and the remaining files are still read.
        if (file.open(QIODevice::ReadOnly))
            all += IcsCalendar::occurrences(file.readAll(), from, to, localZone);
    }
    return all;
}

} // namespace rv
