#pragma once
#include "home/MusicLauncher.h"
#include "music/MusicController.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace rv {

// The home's music tile: which face it shows (the retry after the now-playing helper gave up, the
// players to open when nothing is loaded, or the compact player, also while paused), and what its
// buttons do.
class MusicMiniModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::MusicController *music READ music WRITE setMusic NOTIFY changed)
    // "unavailable", "empty" or "player".
    Q_PROPERTY(QString face READ face NOTIFY changed)
    Q_PROPERTY(bool hasArtwork READ hasArtwork NOTIFY changed)
    Q_PROPERTY(QString playSymbol READ playSymbol NOTIFY changed)
    Q_PROPERTY(QString playLabel READ playLabel NOTIFY changed)
    // Each {id, name, entryPath, icon, iconLoads, accessibleName}, in the tile's order.
    Q_PROPERTY(QVariantList launchers READ launchers NOTIFY launchersChanged)
public:
    // Starts a program on its own, without waiting for it or hearing from it again.
    using DetachedStart = std::function<void(const QString &program, const QStringList &arguments)>;

    // The XDG applications folders, and players started as processes of their own.
    explicit MusicMiniModel(QObject *parent = nullptr);
    MusicMiniModel(QStringList applicationFolders, DetachedStart start, QObject *parent = nullptr);

    MusicController *music() const { return m_music; }
    void setMusic(MusicController *music);

    QString face() const;
    bool hasArtwork() const;
    QString playSymbol() const;
    QString playLabel() const;
    QVariantList launchers() const { return m_launchers; }

    Q_INVOKABLE void previous();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void next();
    // Starts the now-playing helper again, unless one still runs.
    Q_INVOKABLE void retry();
    // Opens the player of that desktop entry through `gio launch`; a failure shows nothing.
    Q_INVOKABLE void launch(const QString &entryPath);

Q_SIGNALS:
    void changed();
    void launchersChanged();

private:
    void faceMayHaveChanged();

    QStringList m_applicationFolders;
    DetachedStart m_start;
    QPointer<MusicController> m_music;
    QString m_lastFace;
    QVariantList m_launchers;
};

} // namespace rv
