#pragma once
#include <QIcon>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The base of a provider's icon in the usage window: its installed application's icon, else a
// placeholder tile with the program's mark of the provider (or a symbol when it has none).
class UsageProviderTile : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The provider's raw value ("claude", …).
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
    // A QIcon, or nothing when the application is not installed.
    Q_PROPERTY(QVariant icon READ icon WRITE setIcon NOTIFY iconChanged)
public:
    explicit UsageProviderTile(QQuickItem *parent = nullptr);

    QString provider() const { return m_provider; }
    void setProvider(const QString &provider);
    QVariant icon() const { return m_icon; }
    void setIcon(const QVariant &icon);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void providerChanged();
    void iconChanged();

private:
    QString m_provider;
    QVariant m_icon;
};

} // namespace rv
