/*
 * Hands calendar bytes to a function looked up by name in a separately loaded module, through one
 * slot that all calls share.
 */
#include "agenda/IcsCalendar.h"

#include "agenda/IcalModule.h"
#include "infra/FeatureModuleSlot.h"

namespace rv::IcsCalendar {

namespace {

FeatureModuleSlot &module()
{
    static FeatureModuleSlot slot(icalModule::fileName);
    return slot;
}

} // namespace

QList<CalendarOccurrence> occurrences(const QByteArray &ics, const QDateTime &from, const QDateTime &to,
                                      const QTimeZone &localZone)
{
    QList<CalendarOccurrence> result;
    const auto expand =
        reinterpret_cast<decltype(&rv_ical_occurrences)>(module().resolve(icalModule::occurrencesSymbol));
    // When the lookup gives null the list stays empty, just as for data without occurrences.
    if (expand)
        expand(ics, from, to, localZone, result);
    return result;
}

void useModule(const QString &path)
{
    module().use(path);
}

} // namespace rv::IcsCalendar
