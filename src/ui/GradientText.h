#pragma once
#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QTextLayout>
#include <QtQml/qqmlregistration.h>

namespace rv {

// Text filled with a gradient from `startColor` at its leading edge to `endColor` at the trailing
// edge of its widest line, which a plain Text cannot draw without shader effects. It wraps at the
// item's width, breaks at the "\n" of its text, and grows in height to show every line.
class GradientText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY colorsChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY laidOut)
public:
    explicit GradientText(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor startColor() const { return m_startColor; }
    void setStartColor(const QColor &color);
    QColor endColor() const { return m_endColor; }
    void setEndColor(const QColor &color);
    int lineCount() const { return m_layout.lineCount(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorsChanged();
    void laidOut();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // Lays the lines out at `width` (unbounded at 0 or less); gives the widest line's width.
    double layOut(QTextLayout &layout, double width) const;
    void relayout();

    QString m_text;
    QFont m_font;
    QColor m_startColor = Qt::white;
    QColor m_endColor = Qt::white;
    QTextLayout m_layout;
    double m_widestLine = 0;
};

} // namespace rv
