#include "home/CameraMirrorTileModel.h"

#include "home/HomeMood.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "ui/OnboardingStyle.h"
#include "ui/Theme.h"

namespace rv {

CameraMirrorTileModel::CameraMirrorTileModel(QObject *parent)
    : QObject(parent)
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &CameraMirrorTileModel::changed);
}

void CameraMirrorTileModel::setCall(CallWatcher *call)
{
    if (m_call == call)
        return;
    if (m_call)
        disconnect(m_call, nullptr, this, nullptr);
    m_call = call;
    if (call) {
        connect(call, &CallWatcher::micActiveChanged, this, &CameraMirrorTileModel::changed);
        connect(call, &CallWatcher::cameraActiveChanged, this, &CameraMirrorTileModel::changed);
        connect(call, &CallWatcher::mutedChanged, this, &CameraMirrorTileModel::changed);
        connect(call, &CallWatcher::canMuteChanged, this, &CameraMirrorTileModel::changed);
        connect(call, &CallWatcher::appsChanged, this, &CameraMirrorTileModel::changed);
    }
    Q_EMIT changed();
}

void CameraMirrorTileModel::setMirrorOn(bool on)
{
    if (m_mirrorOn == on)
        return;
    m_mirrorOn = on;
    Q_EMIT changed();
}

bool CameraMirrorTileModel::micMuted() const
{
    return m_call && m_call->micActive() && m_call->muted();
}

bool CameraMirrorTileModel::live() const
{
    return m_call && (m_call->micActive() || m_call->cameraActive());
}

QColor CameraMirrorTileModel::ringColor() const
{
    // The rose of the muted mood.
    return micMuted() ? homeMood::tint(HomeMood::Muted) : OnboardingStyle::mint();
}

QColor CameraMirrorTileModel::tint() const
{
    return live() ? ringColor() : OnboardingStyle::lilac();
}

QColor CameraMirrorTileModel::borderColor() const
{
    return live() ? ringColor() : Theme::withOpacity(OnboardingStyle::lilac(), 0.4);
}

QString CameraMirrorTileModel::discSymbol() const
{
    return m_call && m_call->cameraActive() ? QStringLiteral("video.fill") : QStringLiteral("camera.fill");
}

QString CameraMirrorTileModel::discLabel() const
{
    return L10n::t(m_mirrorOn ? QStringLiteral("Fechar espelho") : QStringLiteral("Abrir espelho"));
}

QString CameraMirrorTileModel::liveLabel() const
{
    if (micMuted())
        return L10n::t(QStringLiteral("Mudo"));
    if (m_call && !m_call->apps().isEmpty())
        return m_call->apps().first();
    if (m_call && m_call->cameraActive())
        return L10n::t(QStringLiteral("Câmera"));
    return L10n::t(QStringLiteral("Microfone"));
}

QString CameraMirrorTileModel::rowText() const
{
    if (live())
        return liveLabel();
    return L10n::t(m_mirrorOn ? QStringLiteral("Câmera") : QStringLiteral("Abrir câmera"));
}

QColor CameraMirrorTileModel::rowColor() const
{
    return live() ? ringColor() : OnboardingStyle::secondary();
}

QString CameraMirrorTileModel::rowToolTip() const
{
    return live() ? liveLabel() : L10n::t(QStringLiteral("Espelho"));
}

bool CameraMirrorTileModel::showsMute() const
{
    return m_call && m_call->micActive() && m_call->canMute();
}

QString CameraMirrorTileModel::muteSymbol() const
{
    return m_call && m_call->muted() ? QStringLiteral("mic.slash.fill") : QStringLiteral("mic.fill");
}

QString CameraMirrorTileModel::muteLabel() const
{
    return L10n::t(m_call && m_call->muted() ? QStringLiteral("Ativar microfone") : QStringLiteral("Mudo"));
}

void CameraMirrorTileModel::toggleMirror()
{
    Q_EMIT mirrorToggled(!m_mirrorOn);
}

void CameraMirrorTileModel::toggleMute()
{
    if (m_call)
        m_call->setMuted(!m_call->muted(), [](CallWatcher::MuteResult) {});
}

} // namespace rv
