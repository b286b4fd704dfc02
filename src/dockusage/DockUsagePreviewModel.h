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

// The usage window's stage and footer: one icon per provider with what its badge shows (worked
// out again every second while `ticking`), the selection and hover, the glow behind everything
// and the Dock button with its notice line.
class DockUsagePreviewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::DockUsageModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool ticking READ ticking WRITE setTicking NOTIFY inputsChanged)
    // Rendering for a still image: the waves move whether or not the window is active.
    Q_PROPERTY(bool snapshot READ snapshot WRITE setSnapshot NOTIFY inputsChanged)
    Q_PROPERTY(bool windowActive READ windowActive WRITE setWindowActive NOTIFY inputsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY inputsChanged)
    // Each {provider, name, icon, hasPercent, percent, countdown, stale, moving, selected, lift,
    //       dotColour, nameOpacity}, in the providers' order.
    Q_PROPERTY(QVariantList icons READ icons NOTIFY changed)
    Q_PROPERTY(QColor glowColour READ glowColour NOTIFY changed)
    Q_PROPERTY(QString dockButtonText READ dockButtonText NOTIFY changed)
    Q_PROPERTY(QString dockButtonSymbol READ dockButtonSymbol NOTIFY changed)
    Q_PROPERTY(QString noticeLine READ noticeLine NOTIFY changed)
public:
    // How far a hovered icon rises.
    static constexpr double hoverLift = 6;

    explicit DockUsagePreviewModel(QObject *parent = nullptr);

    DockUsageModel *model() const { return m_model; }
    void setModel(DockUsageModel *model);
    bool ticking() const { return m_ticker.running(); }
    void setTicking(bool ticking);
    bool snapshot() const { return m_snapshot; }
    void setSnapshot(bool snapshot);
    bool windowActive() const { return m_windowActive; }
    void setWindowActive(bool active);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    // Time and the ticks (the system's unless replaced).
    void setScheduler(Scheduler &scheduler);

    QVariantList icons() const;
    QColor glowColour() const;
    QString dockButtonText() const;
    QString dockButtonSymbol() const;
    QString noticeLine() const;

    // By the provider's raw value.
    Q_INVOKABLE void select(const QString &provider);
    Q_INVOKABLE void hover(const QString &provider, bool inside);

Q_SIGNALS:
    void modelChanged();
    void inputsChanged();
    void changed();

private:
    QPointer<DockUsageModel> m_model;
    UsageSecondTicker m_ticker;
    bool m_snapshot = false;
    bool m_windowActive = false;
    bool m_reduceMotion = false;
    std::optional<DockUsageProvider> m_hovered;
};

} // namespace rv
