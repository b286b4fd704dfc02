#pragma once
#include <QJsonValue>
#include <QString>
#include <QUuid>
#include <optional>

// Strict readings of JSON values in the sibling-app link's wire formats: a value of another type
// or form is refused rather than converted.
namespace rv::wire {

// The 36-character hyphenated form, either case; braces or other forms are refused.
std::optional<QUuid> uuid(const QJsonValue &value);
// Upper-case hyphenated text.
QString uuidText(const QUuid &id);

} // namespace rv::wire
