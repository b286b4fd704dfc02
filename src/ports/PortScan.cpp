#include "ports/PortScan.h"

#include "ports/PortClassifier.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace rv::PortScan {

namespace {

std::optional<qint32> readPid(const QString &text)
{
    bool ok = false;
    const qint32 pid = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return pid;
}

QString decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

} // namespace

std::optional<QString> run(const QString &name, const QStringList &arguments, int timeoutMs)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return QString();
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return QString();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    return decodeUtf8(process.readAllStandardOutput());
}

QList<PortEntry> parse(const QString &listing)
{
    const QStringList lines = listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QList<PortEntry> entries;
    if (lines.size() < 2)
        return entries;
    QSet<QString> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 9)
            continue;
        const std::optional<qint32> pid = readPid(fields.at(1));
        if (!pid || *pid <= 0)
            continue;
        const auto address = std::find_if(fields.crbegin(), fields.crend(),
                                          [](const QString &field) { return field.contains(QLatin1Char(':')); });
        if (address == fields.crend())
            continue;
        const QString afterColon = address->mid(address->lastIndexOf(QLatin1Char(':')) + 1);
        qsizetype digits = 0;
        while (digits < afterColon.size() && afterColon.at(digits).isDigit())
            ++digits;
        bool ok = false;
        const int port = afterColon.left(digits).toInt(&ok, 10);
        if (digits == 0 || !ok)
            continue;
        PortEntry entry;
        entry.port = port;
        entry.pid = *pid;
        entry.command = QString(fields.at(0)).replace(QLatin1String("\\x20"), QLatin1String(" "));
        if (seen.contains(entry.id()))
            continue;
        seen.insert(entry.id());
        entries.append(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PortEntry &a, const PortEntry &b) { return a.port < b.port; });
    return entries;
}

QHash<qint32, QString> parseCommandLines(const QString &listing)
{
    QHash<qint32, QString> commandLines;
    for (const QString &line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        qsizetype start = 0;
        while (start < line.size() && line.at(start) == QLatin1Char(' '))
            ++start;
        const qsizetype space = line.indexOf(QLatin1Char(' '), start);
        if (space < 0)
            continue;
        const std::optional<qint32> pid = readPid(line.mid(start, space - start));
        if (!pid)
            continue;
        QString commandLine = line.mid(space + 1);
        qsizetype first = 0;
        qsizetype last = commandLine.size();
        auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
        while (first < last && blank(commandLine.at(first)))
            ++first;
        while (last > first && blank(commandLine.at(last - 1)))
            --last;
        commandLine = commandLine.mid(first, last - first);
        if (commandLine.isEmpty())
            continue;
        commandLines.insert(*pid, commandLine);
    }
    return commandLines;
}

QList<PortEntry> classifiedEntries(const QString &sockets, const std::optional<QString> &processes)
{
    const QHash<qint32, QString> commandLines = processes ? parseCommandLines(*processes) : QHash<qint32, QString>();
    QList<PortEntry> entries = parse(sockets);
    for (PortEntry &entry : entries) {
        const QString text = commandLines.value(entry.pid, entry.command);
        const PortClassifier::Classification classification = PortClassifier::classify(text, entry.port, entry.command);
        entry.framework = classification.label;
        entry.icon = classification.icon;
        entry.isWeb = classification.isWeb;
    }
    return entries;
}

QList<PortEntry> scan()
{
    const std::optional<QString> sockets =
        run(QStringLiteral("lsof"), {QStringLiteral("-nP"), QStringLiteral("-iTCP"), QStringLiteral("-sTCP:LISTEN")});
    if (!sockets)
        return {};
    const std::optional<QString> processes =
        run(QStringLiteral("ps"), {QStringLiteral("-axww"), QStringLiteral("-o"), QStringLiteral("pid=,command=")});
    QList<PortEntry> entries = classifiedEntries(*sockets, processes);
    for (PortEntry &entry : entries)
        entry.identity = ProcessSignals::identityOf(entry.pid);
    return entries;
}

QFuture<QList<PortEntry>> scanInBackground()
{
    return QtConcurrent::run(&scan);
}

} // namespace rv::PortScan
