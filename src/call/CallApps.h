#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace rv {

// Turns the identifiers of the processes that record audio (a client's application id, else its
// executable's name) into the short names the call pill shows: helper processes fold into their
// application, the audio system's own clients are dropped, common meeting apps and browsers are
// known by identifier, the desktop entry names the rest, and the identifier itself is the last
// resort.
namespace CallApps {

using Resolver = std::function<std::optional<QString>(const QString &normalizedID)>;

// The audio system's own clients, never shown.
const QSet<QString> &systemNoise();
// Normalised identifier → display name.
const QHash<QString, QString> &knownNames();

// The identifier of the application a process belongs to.
QString normalized(const QString &id);

// Display names, each once, in the order of first appearance. `resolve` is asked only for
// identifiers that are neither noise nor known.
QStringList names(const QStringList &ids, const Resolver &resolve);

// The name of the installed application with that identifier (its desktop entry), in the
// interface language.
std::optional<QString> runningAppName(const QString &id);

// A name made from the identifier: its first meaningful dotted segment, capitalised.
std::optional<QString> fallbackName(const QString &id);

} // namespace CallApps
} // namespace rv
