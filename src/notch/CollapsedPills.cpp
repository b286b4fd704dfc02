#include "notch/CollapsedPills.h"

#include "l10n/L10n.h"
#include "ui/Theme.h"

#include <cmath>

namespace rv::collapsedPills {

bool showsPeldaBite(bool hasDrop, int failed)
{
    return hasDrop && failed == 0;
}

QString countdown(double secondsToStart)
{
    if (secondsToStart <= 30)
        return L10n::t(QStringLiteral("agora"));
    const qint64 minutes = qint64(std::ceil(secondsToStart / 60));
    if (minutes > 59) {
        const qint64 hours = minutes / 60;
        const qint64 rest = minutes % 60;
        if (rest != 0)
            return L10n::t(QStringLiteral("em %d h %d min"), hours, rest);
        return L10n::t(QStringLiteral("em %d h"), hours);
    }
    return L10n::t(QStringLiteral("em %d min"), minutes);
}

std::optional<double> secondsUntilCountdownChanges(double secondsToStart)
{
    if (secondsToStart <= 30)
        return std::nullopt;
    // A text of m minutes holds while the seconds left stay above 60 (m - 1), or above 30 for the
    // last minute.
    const double minutes = std::ceil(secondsToStart / 60);
    return secondsToStart - (minutes > 1 ? 60 * (minutes - 1) : 30);
}

QString agendaSymbol(bool canJoin)
{
    return canJoin ? QStringLiteral("video.fill") : QStringLiteral("calendar");
}

bool showsJoinButton(bool hovering, bool canJoin)
{
    return hovering && canJoin;
}

QVariantMap PillControl::toMap() const
{
    return {{QStringLiteral("icon"), icon},
            {QStringLiteral("pointSize"), pointSize},
            {QStringLiteral("tint"), tint},
            {QStringLiteral("enabled"), enabled},
            {QStringLiteral("accessibilityLabel"), accessibilityLabel},
            {QStringLiteral("hoverFill"), hoverFill}};
}

namespace {

PillControl control(QString icon, double pointSize, QColor tint, bool enabled, const QString &label, bool hovering)
{
    return {std::move(icon), pointSize, tint, enabled, enabled ? label : QString(),
            Theme::withOpacity(Qt::white, hovering && enabled ? 0.11 : 0)};
}

} // namespace

PillControl muteControl(bool muted, bool canMute, bool hovering)
{
    return control(muted ? QStringLiteral("mic.slash.fill") : QStringLiteral("mic.fill"), 13.5,
                   muted ? Theme::magenta() : Theme::cyan(), canMute,
                   L10n::t(muted ? QStringLiteral("Ativar microfone") : QStringLiteral("Mudo")), hovering);
}

PillControl mirrorControl(bool hovering)
{
    return control(QStringLiteral("video.fill"), 11.5, Theme::withOpacity(Theme::cyan(), 0.85), true,
                   L10n::t(QStringLiteral("Ver o espelho")), hovering);
}

QColor callLabelColor(bool muted)
{
    return muted ? Theme::magenta() : QColor(Qt::white);
}

PillControl focusLeading(FocusModel::FocusPhase phase, bool running, bool suspended, bool hovering)
{
    const QColor tint = phase == FocusModel::FocusPhase::Focus ? Theme::accent() : Theme::cyan();
    if (!hovering && !suspended) {
        const QString icon = phase == FocusModel::FocusPhase::Focus ? QStringLiteral("timer")
                                                                     : QStringLiteral("cup.and.saucer.fill");
        return {icon, 14, tint, false, {}, Theme::withOpacity(Qt::white, 0)};
    }
    return {running ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"), 13, tint, true,
            L10n::t(running ? QStringLiteral("Pausar foco") : QStringLiteral("Retomar foco")),
            Theme::withOpacity(Qt::white, 0)};
}

} // namespace rv::collapsedPills
