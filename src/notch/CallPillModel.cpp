#include "notch/CallPillModel.h"

#include "call/CallWatcher.h"
#include "l10n/LanguageWatch.h"
#include "notch/CollapsedPills.h"

namespace rv {

CallPillModel::CallPillModel(QObject *parent)
    : QObject(parent)
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &CallPillModel::changed);
}

void CallPillModel::setIsland(IslandModel *island)
{
    if (m_island == island)
        return;
    if (m_island) {
        disconnect(m_island, nullptr, this, nullptr);
        disconnect(&m_island->call(), nullptr, this, nullptr);
    }
    m_island = island;
    if (island) {
        connect(island, &IslandModel::discreetChanged, this, &CallPillModel::changed);
        const CallWatcher *call = &island->call();
        connect(call, &CallWatcher::mutedChanged, this, &CallPillModel::changed);
        connect(call, &CallWatcher::canMuteChanged, this, &CallPillModel::changed);
        connect(call, &CallWatcher::cameraActiveChanged, this, &CallPillModel::changed);
        connect(call, &CallWatcher::appsChanged, this, &CallPillModel::changed);
    }
    Q_EMIT islandChanged();
    Q_EMIT changed();
}

void CallPillModel::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    Q_EMIT changed();
}

QVariantMap CallPillModel::muteControl() const
{
    if (!m_island)
        return {};
    const CallWatcher &call = m_island->call();
    return collapsedPills::muteControl(call.muted(), call.canMute(), m_hovering).toMap();
}

bool CallPillModel::showsMirror() const
{
    return m_island && m_island->call().cameraActive();
}

QVariantMap CallPillModel::mirrorControl() const
{
    return collapsedPills::mirrorControl(m_hovering).toMap();
}

QString CallPillModel::label() const
{
    if (!m_island)
        return {};
    const CallWatcher &call = m_island->call();
    return CallWatcher::label(call.apps(), call.muted(), m_island->discreet());
}

QColor CallPillModel::labelColor() const
{
    return collapsedPills::callLabelColor(m_island && m_island->call().muted());
}

void CallPillModel::toggleMute()
{
    if (m_island && m_island->call().canMute())
        m_island->call().setMuted(!m_island->call().muted(), [](CallWatcher::MuteResult) {});
}

void CallPillModel::openMirror()
{
    if (m_island)
        m_island->openMirror();
}

} // namespace rv
