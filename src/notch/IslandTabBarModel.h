#pragma once
#include "notch/IslandModel.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The tab bar of the expanded island: the nine tabs in five groups with a separator between
// groups, the pin, the collapse control (only while pinned) and the settings button.
class IslandTabBarModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::IslandModel *island READ island WRITE setIsland NOTIFY islandChanged)
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(bool pinned READ pinned NOTIFY pinChanged)
    Q_PROPERTY(QString pinSymbol READ pinSymbol NOTIFY pinChanged)
    Q_PROPERTY(QString pinLabel READ pinLabel NOTIFY pinChanged)
    Q_PROPERTY(QString pinValue READ pinValue NOTIFY pinChanged)
    Q_PROPERTY(QColor pinColor READ pinColor NOTIFY pinChanged)
    Q_PROPERTY(bool showsCollapse READ pinned NOTIFY pinChanged)
    Q_PROPERTY(QString collapseLabel READ collapseLabel NOTIFY itemsChanged)
    Q_PROPERTY(QString settingsLabel READ settingsLabel NOTIFY itemsChanged)
public:
    explicit IslandTabBarModel(QObject *parent = nullptr);

    // The tabs in their groups, in bar order.
    static QList<QList<IslandSection>> groups();

    IslandModel *island() const { return m_island; }
    void setIsland(IslandModel *island);

    // In bar order: a separator before every group but the first ({separator: true}), then one
    // entry per tab: {separator: false, section (int), symbol, title, selected, showsTitle,
    // foreground}. Only the selected tab shows its title; every tab is named by it.
    QVariantList items() const;
    bool pinned() const;
    QString pinSymbol() const;
    QString pinLabel() const;
    QString pinValue() const;
    QColor pinColor() const;
    QString collapseLabel() const;
    QString settingsLabel() const;

    Q_INVOKABLE void select(int section);
    Q_INVOKABLE void togglePin();
    // Collapses the island, which also ends the pin.
    Q_INVOKABLE void collapse();
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void islandChanged();
    void itemsChanged();
    void pinChanged();

private:
    QPointer<IslandModel> m_island;
};

} // namespace rv
