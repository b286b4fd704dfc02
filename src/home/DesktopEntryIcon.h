#pragma once
#include <QIcon>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// An installed application's icon, by the Icon value of its desktop entry, drawn to fill the item.
// Nothing shows when it does not load.
class DesktopEntryIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
public:
    explicit DesktopEntryIcon(QQuickItem *parent = nullptr);

    QString icon() const { return m_icon; }
    void setIcon(const QString &icon);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void iconChanged();

private:
    QString m_icon;
    QIcon m_loaded;
};

} // namespace rv
