#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

namespace rv::test {

// The .ics files kept beside the agenda tests.
inline QByteArray agendaFixture(const QString &name)
{
    QFile file(QStringLiteral(RV_AGENDA_FIXTURES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QDateTime utc(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

} // namespace rv::test
