#pragma once
#include <QString>

// The words of the button that joins a meeting, on the collapsed island and in Home's agenda.
namespace rv::meetingJoin {

QString label();
// The button's accessible name, naming the meeting's provider (a provider case, as below).
QString accessibilityLabel(const QString &provider);
// The name shown for a meeting provider case ("zoom", "meet", "teams", "webex"); empty otherwise.
QString providerName(const QString &provider);

} // namespace rv::meetingJoin
