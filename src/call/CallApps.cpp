#include "call/CallApps.h"

#include "l10n/L10n.h"
#include "platform/DesktopEntries.h"

#include <QHash>

namespace rv::CallApps {

namespace {

// Every WebKitGTK helper process counts as the WebKit browser.
const QString webKitPrefix = QStringLiteral("WebKit");
const QString webKitBrowser = QStringLiteral("WebKitWebProcess");

// Suffixes of wrapper and helper executables, tried in this order; only one is removed.
const QStringList &childSuffixes()
{
    static const QStringList suffixes{QStringLiteral("-bin"),     QStringLiteral(".bin"),
                                      QStringLiteral("-wrapped"), QStringLiteral(".real"),
                                      QStringLiteral("-helper"),  QStringLiteral("_helper")};
    return suffixes;
}

const QSet<QString> &genericWords()
{
    static const QSet<QString> words{QStringLiteral("com"), QStringLiteral("net"), QStringLiteral("org"),
                                     QStringLiteral("io"),  QStringLiteral("us"),  QStringLiteral("co"),
                                     QStringLiteral("app"), QStringLiteral("dev"), QStringLiteral("me")};
    return words;
}

} // namespace

const QSet<QString> &systemNoise()
{
    static const QSet<QString> noise{
        QStringLiteral("pipewire"),          QStringLiteral("pipewire-pulse"),
        QStringLiteral("wireplumber"),       QStringLiteral("pipewire-media-session"),
        QStringLiteral("pulseaudio"),        QStringLiteral("speech-dispatcher"),
        QStringLiteral("sd_espeak-ng"),      QStringLiteral("sd_dummy"),
        QStringLiteral("pavucontrol"),       QStringLiteral("pavucontrol-qt"),
        QStringLiteral("org.PulseAudio.pavucontrol"), QStringLiteral("gsd-media-keys"),
        QStringLiteral("org.gnome.SettingsDaemon.MediaKeys"),
    };
    return noise;
}

const QHash<QString, QString> &knownNames()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("zoom"), QStringLiteral("Zoom")},
        {QStringLiteral("us.zoom.Zoom"), QStringLiteral("Zoom")},
        {QStringLiteral("teams-for-linux"), QStringLiteral("Teams")},
        {QStringLiteral("teams"), QStringLiteral("Teams")},
        {QStringLiteral("slack"), QStringLiteral("Slack")},
        {QStringLiteral("com.slack.Slack"), QStringLiteral("Slack")},
        {QStringLiteral("Discord"), QStringLiteral("Discord")},
        {QStringLiteral("discord"), QStringLiteral("Discord")},
        {QStringLiteral("com.discordapp.Discord"), QStringLiteral("Discord")},
        {QStringLiteral("chrome"), QStringLiteral("Chrome")},
        {QStringLiteral("google-chrome"), QStringLiteral("Chrome")},
        {QStringLiteral("com.google.Chrome"), QStringLiteral("Chrome")},
        {QStringLiteral("chromium"), QStringLiteral("Chromium")},
        {QStringLiteral("org.chromium.Chromium"), QStringLiteral("Chromium")},
        {QStringLiteral("firefox"), QStringLiteral("Firefox")},
        {QStringLiteral("firefox-esr"), QStringLiteral("Firefox")},
        {QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox")},
        {QStringLiteral("WebKitWebProcess"), QStringLiteral("Web")},
        {QStringLiteral("obs"), QStringLiteral("OBS")},
        {QStringLiteral("com.obsproject.Studio"), QStringLiteral("OBS")},
        {QStringLiteral("CiscoCollabHost"), QStringLiteral("Webex")},
        {QStringLiteral("webex"), QStringLiteral("Webex")},
        {QStringLiteral("whatsapp-for-linux"), QStringLiteral("WhatsApp")},
        {QStringLiteral("skypeforlinux"), QStringLiteral("Skype")},
        {QStringLiteral("signal-desktop"), QStringLiteral("Signal")},
        {QStringLiteral("telegram-desktop"), QStringLiteral("Telegram")},
        {QStringLiteral("org.telegram.desktop"), QStringLiteral("Telegram")},
        {QStringLiteral("element-desktop"), QStringLiteral("Element")},
    };
    return names;
}

QString normalized(const QString &id)
{
    if (id.startsWith(webKitPrefix))
        return webKitBrowser;
    for (const QString &suffix : childSuffixes()) {
        if (id.endsWith(suffix))
            return id.chopped(suffix.size());
    }
    return id;
}

QStringList names(const QStringList &ids, const Resolver &resolve)
{
    QStringList answer;
    for (const QString &id : ids) {
        const QString normal = normalized(id);
        if (systemNoise().contains(id) || systemNoise().contains(normal))
            continue;
        QString name = knownNames().value(normal);
        if (name.isEmpty()) {
            if (const std::optional<QString> resolved = resolve ? resolve(normal) : std::nullopt;
                resolved && !resolved->isEmpty()) {
                name = *resolved;
            } else if (const std::optional<QString> fallback = fallbackName(normal)) {
                name = *fallback;
            } else {
                continue;
            }
        }
        if (!answer.contains(name))
            answer.append(name);
    }
    return answer;
}

std::optional<QString> runningAppName(const QString &id)
{
    return desktopEntries::name(id, L10n::language());
}

std::optional<QString> fallbackName(const QString &id)
{
    const QStringList segments = id.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    QString taken = segments.first();
    for (qsizetype i = 1; i < segments.size(); ++i) {
        if (!genericWords().contains(segments[i].toLower())) {
            taken = segments[i];
            break;
        }
    }
    // Upper-casing one character may give several (ß → SS).
    const qsizetype firstLength = taken.at(0).isHighSurrogate() && taken.size() > 1 ? 2 : 1;
    return taken.left(firstLength).toUpper() + taken.mid(firstLength);
}

} // namespace rv::CallApps
