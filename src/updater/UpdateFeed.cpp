/*
 * Turns the feed's bytes into releases and picks the one to offer. parse checks only the JSON's
 * shape and keeps entries with odd versions or addresses; newestOffered then filters by channel,
 * page and version. It uses compareVersions twice, against the running version and against the
 * best release so far.
 */
#include "updater/UpdateFeed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace rv::updateFeed {

namespace {

// Each part a number of at most nine digits, so that it fits an int.
std::optional<QList<int>> versionParts(const QString &version)
{
    QList<int> parts;
    // The split keeps empty parts, so "", "1." and "1..2" each hold one and are refused.
    for (const QString &part : version.split(QLatin1Char('.'))) {
        if (part.isEmpty() || part.size() > 9)
            return std::nullopt;
        for (const QChar c : part) {
            // Compared by hand so that signs, spaces and digits of other scripts are refused;
            // toInt accepts a leading plus, for one.
            if (c < u'0' || c > u'9')
                return std::nullopt;
        }
        parts.append(part.toInt());
    }
    return parts;
}

} // namespace

std::optional<QList<Release>> parse(const QByteArray &reply)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue list = document.object().value(QStringLiteral("releases"));
    if (!list.isArray())
        return std::nullopt;
    QList<Release> releases;
    for (const QJsonValue &value : list.toArray()) {
        // An element that is no object becomes an empty one, which has no version and is skipped
        // below.
        const QJsonObject entry = value.toObject();
        const QJsonValue version = entry.value(QStringLiteral("version"));
        const QJsonValue channel = entry.value(QStringLiteral("channel"));
        const QJsonValue title = entry.value(QStringLiteral("title"));
        const QJsonValue url = entry.value(QStringLiteral("url"));
        // Absent and null differ here: an entry without a channel is kept, one whose channel is
        // null is skipped.
        if (!version.isString() || !url.isString() || !(channel.isUndefined() || channel.isString())
            || !(title.isUndefined() || title.isString()))
            continue;
        // An absent channel or title becomes an empty string. Strict mode turns a malformed
        // address into an invalid URL, which newestOffered passes over.
        releases.append({version.toString(), channel.toString(), title.toString(),
                         QUrl(url.toString(), QUrl::StrictMode)});
    }
    return releases;
}

std::optional<int> compareVersions(const QString &left, const QString &right)
{
    std::optional<QList<int>> a = versionParts(left);
    std::optional<QList<int>> b = versionParts(right);
    if (!a || !b)
        return std::nullopt;
    // Zeros fill the shorter version: "1.2" against "1.2.1" is compared as 1.2.0, differs at the
    // third part (0 < 1) and gives -1.
    const qsizetype length = qMax(a->size(), b->size());
    a->resize(length, 0);
    b->resize(length, 0);
    for (qsizetype i = 0; i < length; ++i) {
        if (a->at(i) != b->at(i))
            return a->at(i) < b->at(i) ? -1 : 1;
    }
    return 0;
}

std::optional<Release> newestOffered(const QList<Release> &releases, const QString &running,
                                     const QSet<QString> &allowedChannels)
{
    std::optional<Release> newest;
    for (const Release &release : releases) {
        if (!release.channel.isEmpty() && !allowedChannels.contains(release.channel))
            continue;
        if (!release.page.isValid() || release.page.scheme() != QLatin1String("https") || release.page.host().isEmpty())
            continue;
        // Versions that cannot be compared count as equal and are passed over, so one bad entry
        // does not spoil the rest.
        if (compareVersions(release.version, running).value_or(0) <= 0)
            continue;
        // Only a strictly higher version replaces the pick, so of "1.1" and "1.1.0" the one listed
        // first stays.
        if (!newest || compareVersions(release.version, newest->version).value_or(0) > 0)
            newest = release;
    }
    return newest;
}

} // namespace rv::updateFeed
