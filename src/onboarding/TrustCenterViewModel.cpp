/*
 * Turns permission states into cards and card presses into requests. `refresh` copies the
 * desktop's answers into three cached states, `cards` builds the view's data from those and from
 * the list of pending requests, and `press` either opens the settings or starts a request whose
 * answer updates both. The login switch follows its own path: it is toggled, read back and
 * compared with what was asked. Changes reach the view through `cardsChanged` and `loginChanged`.
 */
#include "onboarding/TrustCenterViewModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "ui/OnboardingStyle.h"

#include <QColor>
#include <QVariantMap>

namespace rv {

namespace {

// The fixed part of a card. `name` and `explanation` are UTF-8 source texts that also serve as
// translation keys, so they are looked up each time the cards are built.
struct Card
{
    Permissions::Kind kind;
    const char *name;
    const char *explanation;
    const char *symbol;
};

// The order here is the order of the cards on screen, and `press` finds its card by walking the
// same table: a kind without a row can be neither shown nor pressed.
constexpr Card cardList[] = {
    {Permissions::Kind::Camera, "Câmera", "Espelho rápido na Home. Só liga quando você toca o tile.", "camera.fill"},
    {Permissions::Kind::Calendars, "Calendário", "Mostra o próximo compromisso na ilha. Só lê, nunca escreve.",
     "calendar"},
    {Permissions::Kind::Accessibility, "Acessibilidade",
     "Opcional. Captura a seleção para notas e arquivos, e cola itens da fila em outros apps.", "text.viewfinder"},
};

} // namespace

TrustCenterViewModel::TrustCenterViewModel(std::unique_ptr<Permissions> permissions, QObject *parent)
    : QObject(parent)
    , m_permissions(std::move(permissions))
{
    // Cards carry translated texts inside their maps, so a new language must make the view fetch
    // them again.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &TrustCenterViewModel::cardsChanged);
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &TrustCenterViewModel::loginChanged);
}

TrustCenterViewModel::~TrustCenterViewModel() = default;

// The anchor identifies a card between the view and this class: it goes out in `cards`, comes back
// in `press` and marks pending requests in `m_requesting`. The three must stay distinct.
QString TrustCenterViewModel::anchor(Kind kind)
{
    switch (kind) {
    case Kind::Camera:
        return QStringLiteral("Camera");
    case Kind::Calendars:
        return QStringLiteral("Calendars");
    case Kind::Accessibility:
        return QStringLiteral("Accessibility");
    }
    return {};
}

TrustCenterViewModel::State TrustCenterViewModel::state(Kind kind) const
{
    switch (kind) {
    case Kind::Camera:
        return m_camera;
    case Kind::Calendars:
        return m_calendars;
    case Kind::Accessibility:
        return m_accessibility;
    }
    return State::NotRequested;
}

QVariantList TrustCenterViewModel::cards() const
{
    QVariantList cards;
    for (const Card &card : cardList) {
        const State current = state(card.kind);
        const QString anchorText = anchor(card.kind);
        const QString name = L10n::t(QString::fromUtf8(card.name));
        const bool granted = current == State::Granted;
        QString control;
        QString controlText;
        QString controlSymbol;
        QString accessibleName;
        // A pending request outranks the stored state, so a card shows "waiting" until its answer
        // arrives even if a refresh changes the state meanwhile. The last branch covers a
        // permission not yet requested.
        if (m_requesting.contains(anchorText)) {
            control = QStringLiteral("waiting");
            controlText = L10n::t(QStringLiteral("Aguardando…"));
            accessibleName = L10n::t(QStringLiteral("Aguardando permissão: %@"), name);
        } else if (granted) {
            control = QStringLiteral("granted");
            controlText = L10n::t(QStringLiteral("Ativado"));
            controlSymbol = QStringLiteral("checkmark.circle.fill");
            accessibleName = L10n::t(QStringLiteral("Permissão concedida: %@"), name);
        } else if (current == State::Absent) {
            control = QStringLiteral("absent");
            controlText = L10n::t(QStringLiteral("Nenhuma câmera encontrada"));
            accessibleName = controlText;
        } else if (current == State::Denied) {
            control = QStringLiteral("openSettings");
            controlText = L10n::t(QStringLiteral("Abrir Ajustes"));
            controlSymbol = QStringLiteral("arrow.up.right");
            accessibleName = L10n::t(QStringLiteral("Abrir Ajustes: %@"), name);
        } else {
            control = QStringLiteral("allow");
            controlText = L10n::t(QStringLiteral("Permitir"));
            accessibleName = L10n::t(QStringLiteral("Permitir: %@"), name);
        }
        // Colour and refusal depend on the state alone, not on `control`: a card that is waiting
        // while its state is already granted is still mint.
        cards.append(QVariantMap{
            {QStringLiteral("anchor"), anchorText},
            {QStringLiteral("name"), name},
            {QStringLiteral("explanation"), L10n::t(QString::fromUtf8(card.explanation))},
            {QStringLiteral("symbol"), QString::fromLatin1(card.symbol)},
            {QStringLiteral("symbolColor"), granted ? OnboardingStyle::mint() : OnboardingStyle::lilac()},
            {QStringLiteral("tint"), granted ? OnboardingStyle::mint() : QColor(Qt::white)},
            {QStringLiteral("refusal"),
             current == State::Denied
                 ? L10n::t(QStringLiteral("Acesso não autorizado. Você pode continuar assim ou alterar nos Ajustes."))
                 : QString()},
            {QStringLiteral("control"), control},
            {QStringLiteral("controlText"), controlText},
            {QStringLiteral("controlSymbol"), controlSymbol},
            {QStringLiteral("controlAccessibleName"), accessibleName},
        });
    }
    return cards;
}

void TrustCenterViewModel::refresh()
{
    const State camera = m_permissions->state(Kind::Camera);
    const State calendars = m_permissions->state(Kind::Calendars);
    const State accessibility = m_permissions->state(Kind::Accessibility);
    // All three states are stored before the single signal, so a listener that calls `cards` at
    // once does not see a mix of old and new.
    if (camera != m_camera || calendars != m_calendars || accessibility != m_accessibility) {
        m_camera = camera;
        m_calendars = calendars;
        m_accessibility = accessibility;
        Q_EMIT cardsChanged();
    }
    // The notice stays until a flip gives what was asked.
    const bool on = m_permissions->loginEnabled();
    if (on != m_loginOn) {
        m_loginOn = on;
        Q_EMIT loginChanged();
    }
}

void TrustCenterViewModel::press(const QString &anchorText)
{
    for (const Card &card : cardList) {
        const Kind kind = card.kind;
        if (anchor(kind) != anchorText)
            continue;
        // A second press during a request would queue the same anchor twice, and granted or absent
        // permissions have nothing to ask for.
        if (m_requesting.contains(anchorText) || state(kind) == State::Granted || state(kind) == State::Absent)
            return;
        if (state(kind) == State::Denied) {
            m_permissions->openSettings(kind);
            refresh();
            return;
        }
        // Accessibility waits for nothing: its button stays until the state changes.
        if (kind != Kind::Accessibility) {
            // Listed before the request is made, so an answer that comes back during the call
            // itself finds the entry to remove.
            m_requesting.append(anchorText);
            Q_EMIT cardsChanged();
        }
        m_permissions->request(kind, this, [this, kind, anchorText](State answer) {
            // For Accessibility there is no entry, and `removeOne` then does nothing. The signal
            // below goes out even if the state is unchanged, because leaving the list alone turns
            // "waiting" into another control.
            m_requesting.removeOne(anchorText);
            setState(kind, answer);
            Q_EMIT cardsChanged();
        });
        return;
    }
}

void TrustCenterViewModel::setState(Kind kind, State state)
{
    // Stores without signalling; the caller emits once the request list is up to date as well.
    switch (kind) {
    case Kind::Camera:
        m_camera = state;
        break;
    case Kind::Calendars:
        m_calendars = state;
        break;
    case Kind::Accessibility:
        m_accessibility = state;
        break;
    }
}

void TrustCenterViewModel::setLogin(bool on)
{
    // The call toggles and takes no target value, so `on` serves just to judge the outcome. If
    // `on` is true but the login item still reads as off, `m_loginOn` is false and
    // `m_loginFeedback` true. The signal is sent regardless, letting the view return its switch to
    // the real position.
    m_permissions->toggleLogin();
    m_loginOn = m_permissions->loginEnabled();
    m_loginFeedback = on != m_loginOn;
    Q_EMIT loginChanged();
}

} // namespace rv
