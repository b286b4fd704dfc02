#pragma once
#include "dockusage/DockUsageModel.h"
#include "dockusage/UsageSecondTicker.h"
#include "infra/Scheduler.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace rv {

// What the usage window's card tells about the selected provider and what its commands do. The
// lines that depend on the time (reset countdown, fresh or saved reading, next attempt) are
// worked out again every second while `ticking`, so they change without a change of the model.
class ProviderPanelModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::DockUsageModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool ticking READ ticking WRITE setTicking NOTIFY tickingChanged)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    // The status row: a progress indicator while refreshing, else a text.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // The percent in the tint; the other statuses are quiet.
    Q_PROPERTY(bool statusIsPercent READ statusIsPercent NOTIFY changed)
    Q_PROPERTY(bool hasReading READ hasReading NOTIFY changed)
    Q_PROPERTY(QString menuLabel READ menuLabel NOTIFY changed)
    // Island menu entries (the window's id as the action, its title, checked for the one shown),
    // in the reading's order.
    Q_PROPERTY(QVariantList menuItems READ menuItems NOTIFY changed)
    Q_PROPERTY(QString resetLine READ resetLine NOTIFY changed)
    // "Atualizado …" or "Última leitura salva …", or the waiting line without a window.
    Q_PROPERTY(QString freshnessLine READ freshnessLine NOTIFY changed)
    Q_PROPERTY(QString freshnessSymbol READ freshnessSymbol NOTIFY changed)
    Q_PROPERTY(QColor freshnessColour READ freshnessColour NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString retryLine READ retryLine NOTIFY changed)
    Q_PROPERTY(bool showsConnectionCommand READ showsConnectionCommand NOTIFY changed)
    Q_PROPERTY(QString connectionCommand READ connectionCommand NOTIFY changed)
    Q_PROPERTY(QString connectionSymbol READ connectionSymbol NOTIFY changed)
    Q_PROPERTY(bool connectionCommandEnabled READ connectionCommandEnabled NOTIFY changed)
    Q_PROPERTY(bool showsDisconnect READ showsDisconnect NOTIFY changed)
    Q_PROPERTY(QString wavesCommand READ wavesCommand NOTIFY changed)
    Q_PROPERTY(QString wavesSymbol READ wavesSymbol NOTIFY changed)
public:
    explicit ProviderPanelModel(QObject *parent = nullptr);

    DockUsageModel *model() const { return m_model; }
    void setModel(DockUsageModel *model);
    bool ticking() const { return m_ticker.running(); }
    void setTicking(bool ticking);
    // Time and the ticks (the system's unless replaced before the model is set).
    void setScheduler(Scheduler &scheduler);

    QString name() const;
    QColor tint() const;
    bool refreshing() const;
    QString status() const;
    bool statusIsPercent() const;
    bool hasReading() const;
    QString menuLabel() const;
    QVariantList menuItems() const;
    QString resetLine() const;
    QString freshnessLine() const;
    QString freshnessSymbol() const;
    QColor freshnessColour() const;
    QString message() const;
    QString retryLine() const;
    bool showsConnectionCommand() const;
    QString connectionCommand() const;
    QString connectionSymbol() const;
    bool connectionCommandEnabled() const;
    bool showsDisconnect() const;
    QString wavesCommand() const;
    QString wavesSymbol() const;

    // Each acts on the provider selected when it runs.
    Q_INVOKABLE void runConnectionCommand();
    Q_INVOKABLE void disconnectProvider();
    Q_INVOKABLE void selectWindow(const QString &id);
    Q_INVOKABLE void toggleWaves();

    // What connecting will use, for a provider without a reading yet.
    static QString connectionDescription(DockUsageProvider provider);
    // The menu title of a quota window: "Modelos A · Semanal", "5 horas".
    static QString windowTitle(const ProviderUsageWindow &window);
    // "50% utilizado" for 49.5: halves away from zero.
    static QString percentText(double usedPercent);

Q_SIGNALS:
    void modelChanged();
    void tickingChanged();
    void changed();

private:
    DockUsageProvider provider() const;
    QDateTime now() const;
    std::optional<ProviderUsageWindow> currentWindow() const;
    const ProviderUsageSnapshot *snapshot() const;
    std::optional<QString> currentWindowID() const;
    const ProviderUsageProblem *problem() const;
    bool needsReconnect() const;

    QPointer<DockUsageModel> m_model;
    UsageSecondTicker m_ticker;
};

} // namespace rv
