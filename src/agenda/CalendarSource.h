#pragma once
#include "agenda/CalendarOccurrence.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

namespace rv {

// Where the user's calendars are: the program's own folder of .ics files and the folders in which
// Evolution keeps one calendar.ics per calendar. Reading touches the disk, so callers keep it off
// the main thread.
class CalendarSource
{
public:
    CalendarSource(QString ownFolder, QString evolutionFolder);

    // $XDG_DATA_HOME/RodudoVirer/Calendars and $XDG_DATA_HOME/evolution/calendar.
    static CalendarSource standard();

    QString ownFolder() const { return m_ownFolder; }
    QString evolutionFolder() const { return m_evolutionFolder; }

    // The calendars may be read: at least one of the two folders is there and readable.
    bool readable() const;
    // The calendar files, the program's own first, each group in name order.
    QStringList files() const;
    // Every occurrence in the calendar files that overlaps [from, to), file by file.
    QList<CalendarOccurrence> occurrences(const QDateTime &from, const QDateTime &to,
                                          const QTimeZone &localZone) const;

private:
    QString m_ownFolder;
    QString m_evolutionFolder;
};

} // namespace rv
