#pragma once
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>

// The update feed: {"releases": [{"version": "0.4.0", "channel": "beta", "title": "…",
// "url": "https://…"}]}, "channel" optional (absent: the default channel).
namespace rv::updateFeed {

struct Release
{
    QString version;
    // Empty: the default channel.
    QString channel;
    QString title;
    QUrl page;
};

// Replies larger than this are dropped unread.
constexpr qint64 maximumReplyBytes = 1024 * 1024;

// None when the reply is not the feed's JSON. Entries of the wrong shape are skipped.
std::optional<QList<Release>> parse(const QByteArray &reply);

// Compares two versions as dotted numbers ("0.10.0" > "0.9.2", "1.0" == "1.0.0"); none when
// either is not made of dotted numbers ("dev", "1.0-beta", "").
std::optional<int> compareVersions(const QString &left, const QString &right);

// The newest release this copy should be offered: its channel absent or allowed, its page on
// https and its version above the running one. A running version that is no dotted number
// ("dev") takes none.
std::optional<Release> newestOffered(const QList<Release> &releases, const QString &running,
                                     const QSet<QString> &allowedChannels);

} // namespace rv::updateFeed
