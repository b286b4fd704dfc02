#pragma once
#include "call/CallWatcher.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

namespace rv {

// Makes the microphone and camera watch known to the views.
struct CallWatcherForeign
{
    Q_GADGET
    QML_FOREIGN(rv::CallWatcher)
    QML_NAMED_ELEMENT(CallWatcher)
    QML_UNCREATABLE("The call watch is made once by the program")
};

// The home's camera tile: a round mirror of the camera, opened and closed by the island's mirror
// flag, with who is using the microphone or the camera and the microphone's mute.
class CameraMirrorTileModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::CallWatcher *call READ call WRITE setCall NOTIFY changed)
    // The mirror is open; the island keeps it until it collapses.
    Q_PROPERTY(bool mirrorOn READ mirrorOn WRITE setMirrorOn NOTIFY changed)
    // The microphone or a camera is in use.
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(QColor ringColor READ ringColor NOTIFY changed)
    // The card, the closed disc's symbol and the row text take it.
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY changed)
    Q_PROPERTY(QString discSymbol READ discSymbol NOTIFY changed)
    Q_PROPERTY(QString discLabel READ discLabel NOTIFY changed)
    Q_PROPERTY(QString rowText READ rowText NOTIFY changed)
    Q_PROPERTY(QColor rowColor READ rowColor NOTIFY changed)
    Q_PROPERTY(QString rowToolTip READ rowToolTip NOTIFY changed)
    Q_PROPERTY(bool showsMute READ showsMute NOTIFY changed)
    Q_PROPERTY(QString muteSymbol READ muteSymbol NOTIFY changed)
    Q_PROPERTY(QString muteLabel READ muteLabel NOTIFY changed)
public:
    explicit CameraMirrorTileModel(QObject *parent = nullptr);

    CallWatcher *call() const { return m_call; }
    void setCall(CallWatcher *call);
    bool mirrorOn() const { return m_mirrorOn; }
    void setMirrorOn(bool on);

    bool live() const;
    QColor ringColor() const;
    QColor tint() const;
    QColor borderColor() const;
    QString discSymbol() const;
    QString discLabel() const;
    // Who is live, first match: muted, the first application, the camera, the microphone.
    QString liveLabel() const;
    QString rowText() const;
    QColor rowColor() const;
    QString rowToolTip() const;
    bool showsMute() const;
    QString muteSymbol() const;
    QString muteLabel() const;

    // The disc: asks the island to open or close the mirror.
    Q_INVOKABLE void toggleMirror();
    Q_INVOKABLE void toggleMute();

Q_SIGNALS:
    void changed();
    // The mirror should be `on`; the island's flag comes back through `mirrorOn`.
    void mirrorToggled(bool on);

private:
    bool micMuted() const;

    QPointer<CallWatcher> m_call;
    bool m_mirrorOn = false;
};

} // namespace rv
