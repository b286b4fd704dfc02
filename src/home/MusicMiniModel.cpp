#include "home/MusicMiniModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "music/MusicController.h"

#include <QProcess>

namespace rv {

MusicMiniModel::MusicMiniModel(QObject *parent)
    : MusicMiniModel(desktopEntries::applicationFolders(),
                     [](const QString &program, const QStringList &arguments) {
                         QProcess::startDetached(program, arguments);
                     },
                     parent)
{
}

MusicMiniModel::MusicMiniModel(QStringList applicationFolders, DetachedStart start, QObject *parent)
    : QObject(parent)
    , m_applicationFolders(std::move(applicationFolders))
    , m_start(std::move(start))
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &MusicMiniModel::changed);
}

void MusicMiniModel::setMusic(MusicController *music)
{
    if (m_music == music)
        return;
    if (m_music)
        disconnect(m_music, nullptr, this, nullptr);
    m_music = music;
    if (music) {
        for (auto signal : {&MusicController::unavailableChanged, &MusicController::hasMediaChanged,
                            &MusicController::playingChanged, &MusicController::artworkChanged})
            connect(music, signal, this, &MusicMiniModel::faceMayHaveChanged);
    }
    faceMayHaveChanged();
}

QString MusicMiniModel::face() const
{
    if (!m_music)
        return QStringLiteral("empty");
    if (m_music->unavailable())
        return QStringLiteral("unavailable");
    return m_music->hasMedia() ? QStringLiteral("player") : QStringLiteral("empty");
}

bool MusicMiniModel::hasArtwork() const
{
    return m_music && !m_music->artwork().isNull();
}

QString MusicMiniModel::playSymbol() const
{
    return m_music && m_music->playing() ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QString MusicMiniModel::playLabel() const
{
    return L10n::t(m_music && m_music->playing() ? QStringLiteral("Pausar") : QStringLiteral("Tocar"));
}

void MusicMiniModel::previous()
{
    if (m_music)
        m_music->previousTrack();
}

void MusicMiniModel::playPause()
{
    if (m_music)
        m_music->playPause();
}

void MusicMiniModel::next()
{
    if (m_music)
        m_music->nextTrack();
}

void MusicMiniModel::retry()
{
    if (m_music)
        m_music->retryStream();
}

void MusicMiniModel::launch(const QString &entryPath)
{
    for (const QVariant &launcher : std::as_const(m_launchers)) {
        if (launcher.toMap().value(QStringLiteral("entryPath")).toString() == entryPath) {
            m_start(QStringLiteral("gio"), {QStringLiteral("launch"), entryPath});
            return;
        }
    }
}

// The players are looked up each time the empty face is built, so one installed meanwhile shows.
void MusicMiniModel::faceMayHaveChanged()
{
    const QString current = face();
    if (current == QLatin1String("empty") && m_lastFace != current) {
        m_launchers.clear();
        for (const MusicLauncher &launcher : musicLauncher::installed(m_applicationFolders)) {
            m_launchers.append(QVariantMap{
                {QStringLiteral("id"), launcher.id},
                {QStringLiteral("name"), launcher.name},
                {QStringLiteral("entryPath"), launcher.entryPath},
                {QStringLiteral("icon"), launcher.icon},
                {QStringLiteral("iconLoads"), !desktopEntries::loadIcon(launcher.icon).isNull()},
                {QStringLiteral("accessibleName"), L10n::t(QStringLiteral("Abrir %@"), launcher.name)},
            });
        }
        Q_EMIT launchersChanged();
    }
    m_lastFace = current;
    Q_EMIT changed();
}

} // namespace rv
