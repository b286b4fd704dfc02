#pragma once
#include "ports/PortsModel.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace rv {

// Makes the ports model known to the views.
struct PortsModelForeign
{
    Q_GADGET
    QML_FOREIGN(rv::PortsModel)
    QML_NAMED_ELEMENT(PortsModel)
    QML_UNCREATABLE("The ports model is made once by the program")
};

// What the ports tab shows, made afresh each time the tab is built: the header, the banner, the
// empty state and one row per entry, with the two-step stop armed on at most one row.
class PortsSectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::PortsModel *ports READ ports WRITE setPorts NOTIFY portsChanged)
    Q_PROPERTY(QString pendingKill READ pendingKill NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool showsList READ showsList NOTIFY changed)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY changed)
    Q_PROPERTY(QColor emptyTint READ emptyTint NOTIFY changed)
    Q_PROPERTY(double emptyDiscOpacity READ emptyDiscOpacity NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyLine READ emptyLine NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    enum class StopForm { Stop, Confirm, Force };
    Q_ENUM(StopForm)

    explicit PortsSectionModel(QObject *parent = nullptr);

    PortsModel *ports() const { return m_ports; }
    void setPorts(PortsModel *ports);

    QString pendingKill() const { return m_pendingKill; }
    QString countText() const;
    bool loading() const;
    QString errorText() const;
    bool showsList() const;
    // The empty state: scanning (cyan radio waves) while a scan runs, quiet (violet network) after.
    QString emptySymbol() const;
    QColor emptyTint() const;
    double emptyDiscOpacity() const;
    QString emptyTitle() const;
    QString emptyLine() const;
    // Each {id, port, label, commandLine, icon, isWeb, terminating, showsOpen, openHelp,
    //       stopForm, stopAccessibleName}
    QVariantList rows() const;

    // The tab came into view: one scan.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void arm(const QString &id);
    Q_INVOKABLE void disarm();
    Q_INVOKABLE void confirm(const QString &id);
    Q_INVOKABLE void force(const QString &id);
    Q_INVOKABLE void open(const QString &id);
    Q_INVOKABLE void copyAddress(const QString &id);

Q_SIGNALS:
    void portsChanged();
    void changed();

private:
    std::optional<PortEntry> entry(const QString &id) const;

    QPointer<PortsModel> m_ports;
    QString m_pendingKill;
};

} // namespace rv
