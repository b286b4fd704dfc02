/*
 * Maps the text of the scene variables to the values the scene builders use: a scene, its size, a
 * delay, a version or a first item. The functions touch no window or store, and text that is
 * missing or not understood leads to a fallback instead of an error.
 */
#include "app/SnapshotChoice.h"

#include "notes/NoteItem.h"

#include <charconv>
#include <cmath>

namespace rv::snapshotChoice {

Scene scene(const QString &mode)
{
    // In this order; the first name that matches decides.
    static const std::pair<QLatin1StringView, Scene> named[] = {
        {QLatin1StringView("dockusage"), Scene::DockUsage},
        {QLatin1StringView("lockmusic-probe"), Scene::LockMusicProbe},
        {QLatin1StringView("lockmusic"), Scene::LockMusic},
        {QLatin1StringView("companion"), Scene::Companion},
        {QLatin1StringView("onboard"), Scene::Onboard},
        {QLatin1StringView("notes"), Scene::Notes},
        {QLatin1StringView("clipboard"), Scene::Clipboard},
        {QLatin1StringView("whatsnew"), Scene::WhatsNew},
        {QLatin1StringView("settings"), Scene::Settings},
        {QLatin1StringView("screenshots"), Scene::Screenshots},
    };
    // Whole strings are compared, so "lockmusic" does not catch "lockmusic-probe".
    for (const auto &[name, scene] : named) {
        if (mode == name)
            return scene;
    }
    // An empty mode, as an unset variable gives, ends here too.
    return Scene::Island;
}

std::optional<QSize> sceneSize(Scene scene)
{
    switch (scene) {
    case Scene::DockUsage:
        return QSize(760, 730);
    case Scene::LockMusic:
        return QSize(504, 248);
    case Scene::Companion:
        return QSize(280, 220);
    case Scene::Onboard:
        return QSize(920, 720);
    case Scene::Notes:
    case Scene::Clipboard:
        return QSize(900, 580);
    case Scene::WhatsNew:
        return QSize(680, 720);
    case Scene::Settings:
        return QSize(980, 740);
    case Scene::Screenshots:
        return QSize(960, 620);
    case Scene::LockMusicProbe:
    case Scene::Island:
        break;
    }
    return std::nullopt;
}

double pngDelay(const QByteArray &text)
{
    double seconds = 0;
    const char *end = text.constData() + text.size();
    // from_chars reads the C locale's decimal notation only: no spaces, no hexadecimal, no "+".
    const auto [stop, error] = std::from_chars(text.constData(), end, seconds, std::chars_format::general);
    // Reading must use up the whole text: "1.5s" stops at the "s" and is refused. "1e400" fails as
    // out of range, "inf" is read without error but is not finite, and "-1" is negative; all of
    // them wait the default. "0" is accepted and means no delay.
    if (text.isEmpty() || error != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0)
        return defaultPngDelay;
    return seconds;
}

CompanionPerformance performance(const QString &raw)
{
    return companionPerformance::fromRawValue(raw).value_or(CompanionPerformance::Hello);
}

QString whatsNewVersion(const std::optional<QString> &requested, const QString &programVersion)
{
    if (requested)
        return *requested;
    return programVersion.isEmpty() ? QStringLiteral("0.3.0") : programVersion;
}

WhatsNewNotes whatsNewNotes(const QString &version, const QString &resourceRoot)
{
    if (std::optional<WhatsNewNotes> notes = WhatsNewNotes::load(version, resourceRoot))
        return *notes;
    return WhatsNewNotes{QStringLiteral("Novidades"), {QStringLiteral("Exemplo de novidade.")}, std::nullopt, std::nullopt};
}

std::optional<QUuid> firstNote(bool open, const QList<NoteItem> &notes)
{
    // The emptiness test has to come first, because first() must not be called on an empty list.
    if (!open || notes.isEmpty())
        return std::nullopt;
    return notes.first().id;
}

QString firstShot(bool open, const QStringList &shots)
{
    // An empty path means that nothing is preselected, which covers both a missing request and an
    // empty list.
    return open && !shots.isEmpty() ? shots.first() : QString();
}

} // namespace rv::snapshotChoice
