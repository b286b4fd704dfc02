#pragma once
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// A symbol of the interface, by its name in the symbol table, drawn in one colour. `pointSize` is the size of
// the text the symbol would sit in; it sets the implicit size. Symbols are decoration: the views
// give their controls accessible names of their own.
class SymbolIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double pointSize READ pointSize WRITE setPointSize NOTIFY pointSizeChanged)
public:
    explicit SymbolIcon(QQuickItem *parent = nullptr);

    // The side of the square a symbol takes beside text of `pointSize`: the icons keep a margin
    // inside their square, so the glyph itself comes out about as tall as the text.
    static double sideFor(double pointSize);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double pointSize() const { return m_pointSize; }
    void setPointSize(double pointSize);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void nameChanged();
    void colorChanged();
    void pointSizeChanged();

protected:
    void componentComplete() override;

private:
    void checkName();

    QString m_name;
    QColor m_color = Qt::white;
    double m_pointSize = 13;
};

} // namespace rv
