#pragma once
#include <QDateTime>
#include <QString>

// Dates of the usage window, in local time and the interface language's conventions: "Mar 7,
// 3:05 PM" and "3:05 PM" in English, "7 de mar., 15:05" and "15:05" in Portuguese (Brazil's
// abbreviations and 24-hour clock).
namespace rv::usageDates {

QString longText(const QDateTime &date);
QString shortText(const QDateTime &date);

} // namespace rv::usageDates
