#include "dockusage/DockUsagePreviewModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"

namespace rv {

DockUsagePreviewModel::DockUsagePreviewModel(QObject *parent)
    : QObject(parent)
{
    connect(this, &DockUsagePreviewModel::inputsChanged, this, &DockUsagePreviewModel::changed);
    connect(&m_ticker, &UsageSecondTicker::ticked, this, &DockUsagePreviewModel::changed);
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &DockUsagePreviewModel::changed);
}

void DockUsagePreviewModel::setScheduler(Scheduler &scheduler)
{
    m_ticker.setScheduler(scheduler);
}

void DockUsagePreviewModel::setModel(DockUsageModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        for (auto signal : {&DockUsageModel::selectedChanged, &DockUsageModel::snapshotsChanged,
                            &DockUsageModel::problemsChanged, &DockUsageModel::selectedWindowsChanged,
                            &DockUsageModel::animatingChanged, &DockUsageModel::visibleChanged,
                            &DockUsageModel::dockEnabledChanged, &DockUsageModel::noticeChanged})
            connect(m_model, signal, this, &DockUsagePreviewModel::changed);
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

void DockUsagePreviewModel::setTicking(bool ticking)
{
    if (m_ticker.running() == ticking)
        return;
    m_ticker.setRunning(ticking);
    Q_EMIT inputsChanged();
}

void DockUsagePreviewModel::setSnapshot(bool snapshot)
{
    if (m_snapshot == snapshot)
        return;
    m_snapshot = snapshot;
    Q_EMIT inputsChanged();
}

void DockUsagePreviewModel::setWindowActive(bool active)
{
    if (m_windowActive == active)
        return;
    m_windowActive = active;
    Q_EMIT inputsChanged();
}

void DockUsagePreviewModel::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT inputsChanged();
}

QVariantList DockUsagePreviewModel::icons() const
{
    QVariantList icons;
    if (!m_model)
        return icons;
    const QDateTime now = m_ticker.scheduler().wallNow();
    const bool moving = m_model->animating() && m_model->visible() && (m_snapshot || m_windowActive);
    for (DockUsageProvider provider : dockUsageProvider::allCases()) {
        const std::optional<ProviderUsageWindow> window = m_model->window(provider, now);
        const auto icon = m_model->icons().find(provider);
        const bool selected = m_model->selected() == provider;
        const std::optional<QString> countdown = window ? window->resetCountdown(now) : std::nullopt;
        icons.append(QVariantMap{
            {QStringLiteral("provider"), dockUsageProvider::rawValue(provider)},
            {QStringLiteral("name"), dockUsageProvider::displayName(provider)},
            {QStringLiteral("icon"), icon != m_model->icons().end() ? QVariant::fromValue(icon->second) : QVariant()},
            {QStringLiteral("hasPercent"), window.has_value()},
            {QStringLiteral("percent"), window ? window->usedPercent : 0.0},
            {QStringLiteral("countdown"), countdown.value_or(QString())},
            {QStringLiteral("stale"), m_model->isStale(provider, now)},
            {QStringLiteral("moving"), moving},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("lift"), m_hovered == provider && !m_reduceMotion ? hoverLift : 0.0},
            {QStringLiteral("dotColour"), selected ? dockUsageProvider::tint(provider) : QColor::fromRgbF(1, 1, 1, 0.2f)},
            {QStringLiteral("nameOpacity"), selected ? 0.85 : 0.4}});
    }
    return icons;
}

QColor DockUsagePreviewModel::glowColour() const
{
    return dockUsageProvider::tint(m_model ? m_model->selected() : DockUsageProvider::claude);
}

QString DockUsagePreviewModel::dockButtonText() const
{
    return m_model && m_model->dockEnabled() ? L10n::t(QStringLiteral("Ocultar do Dock"))
                                             : L10n::t(QStringLiteral("Mostrar no Dock"));
}

QString DockUsagePreviewModel::dockButtonSymbol() const
{
    return m_model && m_model->dockEnabled() ? QStringLiteral("stop.circle") : QStringLiteral("dock.rectangle");
}

QString DockUsagePreviewModel::noticeLine() const
{
    if (m_model && m_model->notice())
        return *m_model->notice();
    return L10n::t(QStringLiteral("Percentual da cota usada · continua no Dock ao fechar esta janela"));
}

void DockUsagePreviewModel::select(const QString &provider)
{
    if (const std::optional<DockUsageProvider> chosen = dockUsageProvider::fromRawValue(provider); chosen && m_model)
        m_model->setSelected(*chosen);
}

void DockUsagePreviewModel::hover(const QString &provider, bool inside)
{
    const std::optional<DockUsageProvider> pointed = dockUsageProvider::fromRawValue(provider);
    // Leaving clears whichever provider was hovered.
    const std::optional<DockUsageProvider> hovered = inside ? pointed : std::nullopt;
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    Q_EMIT changed();
}

} // namespace rv
