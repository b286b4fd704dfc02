#pragma once
#include "siblinglink/PeldaJexApp.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

namespace rv {

// One short notice from the sibling app, as it travels over the notice socket.
struct PeldaJexAnnouncement
{
    enum class Urgency { normal, important };

    struct Action
    {
        QString label;
        QUrl url;

        static const QSet<QString> &allowedSchemes();
        bool operator==(const Action &) const = default;
    };

    static constexpr qint64 protocolVersion = 1;
    static constexpr int maxTitle = 72;
    static constexpr int maxBody = 160;
    static constexpr int maxActionLabel = 20;
    static constexpr int maxBytes = 8192;

    QUuid id;
    qint64 version = protocolVersion;
    PeldaJexApp sender = PeldaJexApp::jex;
    QString title;
    std::optional<QString> body;
    Urgency urgency = Urgency::normal;
    std::optional<Action> action;
    QDateTime sentAt;

    bool operator==(const PeldaJexAnnouncement &) const = default;

    // A copy fit to show, or nothing when no usable title is left.
    std::optional<PeldaJexAnnouncement> sanitized() const;
    // Control characters out, line breaks and tabs to one space, runs of spaces collapsed, ends
    // trimmed, and at most `limit` user-perceived characters (the last one "…" when cut).
    static QString clean(const QString &text, int limit);
};

// Dates as internet date-time text; body and action left out when absent.
QJsonObject toJson(const PeldaJexAnnouncement &notice);
// Nothing for a missing key, a wrong type, an unknown sender or urgency, a malformed id, URL or
// date. Unknown keys are ignored; body and action may be absent or null.
std::optional<PeldaJexAnnouncement> announcementFromJson(const QJsonObject &object);

} // namespace rv
