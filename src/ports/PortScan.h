#pragma once
#include "ports/PortEntry.h"

#include <QFuture>
#include <QHash>
#include <QStringList>
#include <optional>

// Finding the processes that listen on TCP ports: one socket listing (lsof), one process listing
// (ps), and the classifier. Pure functions of the tools' output, safe on any thread.
namespace rv::PortScan {

// How long each tool may run. A tool that hangs must not leave the ports tab scanning forever.
constexpr int toolTimeoutMs = 10000;

// Runs the tool found on PATH under `name` with `arguments`; its standard output as UTF-8, an
// empty text when it cannot start or prints invalid UTF-8, none when it outlived `timeoutMs`.
std::optional<QString> run(const QString &name, const QStringList &arguments, int timeoutMs = toolTimeoutMs);

// The socket listing's entries, unclassified, sorted by port (stable); the header line, short
// lines, unreadable pids, pids of 0 or below and repeated port-pid pairs are skipped.
QList<PortEntry> parse(const QString &listing);

// pid to full command line, from `ps -axww -o pid=,command=` output.
QHash<qint32, QString> parseCommandLines(const QString &listing);

// The entries of a socket listing, each classified by its full command line from the process
// listing, or by its process name where that listing has none for its pid or never came (the
// process lister was too slow).
QList<PortEntry> classifiedEntries(const QString &sockets, const std::optional<QString> &processes);

// Lists, classifies and records the identity of every listening process. Never fails: a socket
// lister that is missing, unreadable or too slow gives an empty list.
QList<PortEntry> scan();
QFuture<QList<PortEntry>> scanInBackground();

} // namespace rv::PortScan
