#include "notch/FocusPillModel.h"

#include "l10n/LanguageWatch.h"
#include "notch/CollapsedPills.h"

namespace rv {

FocusPillModel::FocusPillModel(QObject *parent)
    : QObject(parent)
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &FocusPillModel::changed);
}

void FocusPillModel::setTimer(FocusModel *timer)
{
    if (m_timer == timer)
        return;
    if (m_timer)
        disconnect(m_timer, nullptr, this, nullptr);
    m_timer = timer;
    if (timer) {
        for (auto signal : {&FocusModel::phaseChanged, &FocusModel::runningChanged, &FocusModel::suspendedChanged,
                            &FocusModel::labelChanged})
            connect(timer, signal, this, &FocusPillModel::changed);
    }
    Q_EMIT timerChanged();
    Q_EMIT changed();
}

void FocusPillModel::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    Q_EMIT changed();
}

QVariantMap FocusPillModel::leading() const
{
    if (!m_timer)
        return {};
    return collapsedPills::focusLeading(m_timer->phase(), m_timer->running(), m_timer->suspended(), m_hovering).toMap();
}

QString FocusPillModel::label() const
{
    return m_timer ? m_timer->label() : QString();
}

void FocusPillModel::toggle()
{
    if (m_timer)
        m_timer->toggle();
}

} // namespace rv
