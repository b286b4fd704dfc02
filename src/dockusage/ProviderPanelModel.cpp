#include "dockusage/ProviderPanelModel.h"

#include "dockusage/UsageDates.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "ui/MenuEntry.h"

#include <cmath>

namespace rv {

namespace {

const QColor staleOrange = QColor::fromRgbF(1.0f, 0.584f, 0.0f, 0.9f);

QColor white(double opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

} // namespace

ProviderPanelModel::ProviderPanelModel(QObject *parent)
    : QObject(parent)
{
    connect(&m_ticker, &UsageSecondTicker::ticked, this, &ProviderPanelModel::changed);
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &ProviderPanelModel::changed);
}

void ProviderPanelModel::setScheduler(Scheduler &scheduler)
{
    m_ticker.setScheduler(scheduler);
}

void ProviderPanelModel::setModel(DockUsageModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        for (auto signal : {&DockUsageModel::selectedChanged, &DockUsageModel::snapshotsChanged,
                            &DockUsageModel::problemsChanged, &DockUsageModel::connectedChanged,
                            &DockUsageModel::refreshingChanged, &DockUsageModel::selectedWindowsChanged,
                            &DockUsageModel::animatingChanged})
            connect(m_model, signal, this, &ProviderPanelModel::changed);
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

void ProviderPanelModel::setTicking(bool ticking)
{
    if (m_ticker.running() == ticking)
        return;
    m_ticker.setRunning(ticking);
    Q_EMIT tickingChanged();
}

DockUsageProvider ProviderPanelModel::provider() const
{
    return m_model ? m_model->selected() : DockUsageProvider::claude;
}

QDateTime ProviderPanelModel::now() const
{
    return m_ticker.scheduler().wallNow();
}

std::optional<ProviderUsageWindow> ProviderPanelModel::currentWindow() const
{
    return m_model ? m_model->window(provider(), now()) : std::nullopt;
}

const ProviderUsageSnapshot *ProviderPanelModel::snapshot() const
{
    if (!m_model)
        return nullptr;
    const auto found = m_model->snapshots().find(provider());
    return found == m_model->snapshots().end() ? nullptr : &found->second;
}

std::optional<QString> ProviderPanelModel::currentWindowID() const
{
    const auto picked = m_model->selectedWindows().find(provider());
    if (picked != m_model->selectedWindows().end())
        return picked->second;
    const ProviderUsageSnapshot *reading = snapshot();
    if (reading && !reading->windows.isEmpty())
        return reading->windows.first().id;
    return std::nullopt;
}

const ProviderUsageProblem *ProviderPanelModel::problem() const
{
    if (!m_model)
        return nullptr;
    const auto found = m_model->problems().find(provider());
    return found == m_model->problems().end() ? nullptr : &found->second;
}

bool ProviderPanelModel::needsReconnect() const
{
    using Case = ProviderUsageProblem::Case;
    const ProviderUsageProblem *current = problem();
    return current && (current->problemCase() == Case::missingSession || current->problemCase() == Case::authorization ||
                       current->problemCase() == Case::keychainLocked);
}

QString ProviderPanelModel::name() const
{
    return dockUsageProvider::displayName(provider());
}

QColor ProviderPanelModel::tint() const
{
    return dockUsageProvider::tint(provider());
}

bool ProviderPanelModel::refreshing() const
{
    return m_model && m_model->refreshing().contains(provider());
}

QString ProviderPanelModel::status() const
{
    if (refreshing())
        return L10n::t(QStringLiteral("Atualizando uso"));
    if (const std::optional<ProviderUsageWindow> window = currentWindow())
        return percentText(window->usedPercent);
    if ((m_model && m_model->connected().contains(provider())) || provider() == DockUsageProvider::chatGPT)
        return L10n::t(QStringLiteral("Sem dados"));
    return L10n::t(QStringLiteral("Não conectado"));
}

bool ProviderPanelModel::statusIsPercent() const
{
    return !refreshing() && currentWindow().has_value();
}

bool ProviderPanelModel::hasReading() const
{
    return snapshot() != nullptr;
}

QString ProviderPanelModel::menuLabel() const
{
    const ProviderUsageSnapshot *reading = snapshot();
    const std::optional<QString> id = reading ? currentWindowID() : std::nullopt;
    if (id) {
        for (const ProviderUsageWindow &window : reading->windows) {
            if (window.id == *id)
                return windowTitle(window);
        }
    }
    return L10n::t(QStringLiteral("Janela indisponível"));
}

QVariantList ProviderPanelModel::menuItems() const
{
    QVariantList items;
    const ProviderUsageSnapshot *reading = snapshot();
    if (!reading)
        return items;
    const std::optional<QString> id = currentWindowID();
    for (const ProviderUsageWindow &window : reading->windows) {
        QVariantMap item = menuEntry(window.id, windowTitle(window));
        item.insert(QStringLiteral("checked"), id == window.id);
        items.append(item);
    }
    return items;
}

QString ProviderPanelModel::resetLine() const
{
    const std::optional<ProviderUsageWindow> window = hasReading() ? currentWindow() : std::nullopt;
    if (!window || !window->resetsAt)
        return {};
    const std::optional<QString> countdown = window->resetCountdown(now());
    if (!countdown)
        return {};
    return L10n::t(QStringLiteral("Renova em %@"), *countdown) + QStringLiteral(" · ") +
           usageDates::longText(*window->resetsAt);
}

QString ProviderPanelModel::freshnessLine() const
{
    const ProviderUsageSnapshot *reading = snapshot();
    if (!reading)
        return {};
    if (!currentWindow())
        return L10n::t(QStringLiteral("Aguardando uma leitura atualizada desta janela."));
    QString line = reading->source ? *reading->source + QStringLiteral(" · ") : QString();
    line += m_model->isStale(provider(), now()) ? L10n::t(QStringLiteral("Última leitura salva"))
                                                : L10n::t(QStringLiteral("Atualizado"));
    return line + QLatin1Char(' ') + usageDates::longText(reading->fetchedAt);
}

QString ProviderPanelModel::freshnessSymbol() const
{
    if (!hasReading() || !currentWindow())
        return {};
    return m_model->isStale(provider(), now()) ? QStringLiteral("clock") : QStringLiteral("checkmark.circle");
}

QColor ProviderPanelModel::freshnessColour() const
{
    if (!hasReading() || !currentWindow())
        return white(0.6);
    return m_model->isStale(provider(), now()) ? staleOrange : white(0.5);
}

QString ProviderPanelModel::message() const
{
    if (const ProviderUsageProblem *current = problem())
        return current->message();
    if (!hasReading())
        return connectionDescription(provider());
    return {};
}

QString ProviderPanelModel::retryLine() const
{
    const ProviderUsageProblem *current = problem();
    if (!current || current->problemCase() != ProviderUsageProblem::Case::rateLimited || !(current->retryAt() > now()))
        return {};
    return L10n::t(QStringLiteral("Nova tentativa")) + QStringLiteral(" · ") + usageDates::shortText(current->retryAt());
}

bool ProviderPanelModel::showsConnectionCommand() const
{
    return m_model && provider() != DockUsageProvider::chatGPT;
}

QString ProviderPanelModel::connectionCommand() const
{
    if (!m_model || !m_model->connected().contains(provider()) || needsReconnect())
        return L10n::t(QStringLiteral("Conectar"));
    return L10n::t(QStringLiteral("Atualizar"));
}

QString ProviderPanelModel::connectionSymbol() const
{
    if (!m_model || !m_model->connected().contains(provider()) || needsReconnect())
        return QStringLiteral("link");
    return QStringLiteral("arrow.clockwise");
}

bool ProviderPanelModel::connectionCommandEnabled() const
{
    return showsConnectionCommand() && !refreshing();
}

bool ProviderPanelModel::showsDisconnect() const
{
    return m_model && m_model->connected().contains(provider());
}

QString ProviderPanelModel::wavesCommand() const
{
    return m_model && m_model->animating() ? L10n::t(QStringLiteral("Pausar ondas")) : L10n::t(QStringLiteral("Animar ondas"));
}

QString ProviderPanelModel::wavesSymbol() const
{
    return m_model && m_model->animating() ? QStringLiteral("pause") : QStringLiteral("play");
}

void ProviderPanelModel::runConnectionCommand()
{
    if (!connectionCommandEnabled())
        return;
    const DockUsageProvider current = provider();
    if (!m_model->connected().contains(current) || needsReconnect())
        m_model->connectProvider(current);
    else
        m_model->refresh(current, true);
}

void ProviderPanelModel::disconnectProvider()
{
    if (showsDisconnect())
        m_model->disconnectProvider(provider());
}

void ProviderPanelModel::selectWindow(const QString &id)
{
    if (m_model)
        m_model->selectWindow(id, provider());
}

void ProviderPanelModel::toggleWaves()
{
    if (m_model)
        m_model->setAnimating(!m_model->animating());
}

QString ProviderPanelModel::connectionDescription(DockUsageProvider provider)
{
    switch (provider) {
    case DockUsageProvider::claude:
        return L10n::t(QStringLiteral(
            "Usa sua sessão do Claude Code. O macOS pode pedir acesso ao Chaves. Sua credencial fica neste Mac."));
    case DockUsageProvider::chatGPT:
        return ProviderUsageProblem(ProviderUsageProblem::Case::unsupported).message();
    case DockUsageProvider::codex:
        return L10n::t(QStringLiteral(
            "Usa sua sessão do Codex neste Mac para consultar a cota da conta. Entre no Codex antes de conectar."));
    case DockUsageProvider::antigravity:
        return L10n::t(QStringLiteral("Consulta as cotas por grupo de modelos no Antigravity aberto ou em uma sessão agy "
                                      "ativa. Você escolhe qual cota aparece no Dock."));
    case DockUsageProvider::muse:
        return L10n::t(
            QStringLiteral("Consulta sua sessão pelo Muse CLI, sem gerar conversa. Entre com muse login antes de conectar."));
    case DockUsageProvider::grok:
        break;
    }
    return L10n::t(QStringLiteral(
        "Consulta os créditos da sua conta usando a sessão do Grok Build. O Grok cuida do login e da renovação da sessão."));
}

QString ProviderPanelModel::windowTitle(const ProviderUsageWindow &window)
{
    if (window.group)
        return *window.group + QStringLiteral(" · ") + window.durationTitle();
    return window.durationTitle();
}

QString ProviderPanelModel::percentText(double usedPercent)
{
    return L10n::t(QStringLiteral("%d%% utilizado"), qint64(std::round(usedPercent)));
}

} // namespace rv
