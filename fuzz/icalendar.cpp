// A calendar file of the Calendars folder, expanded for the agenda's window.
// libical is loaded from its module.
#include "agenda/IcsCalendar.h"
#include "infra/FeatureModule.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QDateTime from(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC);
    static const QDateTime to = from.addDays(2);
    rv::IcsCalendar::occurrences(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), from, to,
                                 QTimeZone::utc());
    return 0;
}
