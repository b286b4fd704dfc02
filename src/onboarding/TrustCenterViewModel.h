#pragma once
#include "platform/Permissions.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <memory>

namespace rv {

// The introduction's second step: one card per permission with its state and the one action that
// fits it, and the launch-at-login switch. Nothing here is stored: the desktop's records are read
// again at every refresh.
class TrustCenterViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the introduction's view model")
    // Each {anchor, name, explanation, symbol, symbolColor, tint, refusal (empty unless refused),
    // control ("waiting", "granted", "absent", "openSettings" or "allow"), controlText, controlSymbol,
    // controlAccessibleName}: camera, calendars, accessibility.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    // The anchors of the requests not answered yet.
    Q_PROPERTY(QStringList requesting READ requesting NOTIFY cardsChanged)
    Q_PROPERTY(bool loginOn READ loginOn NOTIFY loginChanged)
    // The desktop did not follow the last flip of the switch.
    Q_PROPERTY(bool loginFeedback READ loginFeedback NOTIFY loginChanged)

public:
    using State = Permissions::State;
    using Kind = Permissions::Kind;

    explicit TrustCenterViewModel(std::unique_ptr<Permissions> permissions, QObject *parent = nullptr);
    ~TrustCenterViewModel() override;

    static QString anchor(Kind kind);

    State state(Kind kind) const;
    QVariantList cards() const;
    QStringList requesting() const { return m_requesting; }
    bool loginOn() const { return m_loginOn; }
    bool loginFeedback() const { return m_loginFeedback; }

    // Reads the three states and the login item again.
    void refresh();
    // The card's button: asks for the permission, or shows where a refusal is changed.
    Q_INVOKABLE void press(const QString &anchor);
    // The switch was flipped to `on`; it shows what the desktop did.
    Q_INVOKABLE void setLogin(bool on);

Q_SIGNALS:
    void cardsChanged();
    void loginChanged();

private:
    void setState(Kind kind, State state);

    std::unique_ptr<Permissions> m_permissions;
    State m_camera = State::NotRequested;
    State m_calendars = State::NotRequested;
    State m_accessibility = State::NotRequested;
    QStringList m_requesting;
    bool m_loginOn = false;
    bool m_loginFeedback = false;
};

} // namespace rv
