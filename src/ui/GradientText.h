#pragma once
#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// Text filled with a gradient from `from` at the leading edge to `to` at the trailing edge: one
// line per line break, each as tall as a Text in the same font makes it.
class GradientText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor from READ from WRITE setFrom NOTIFY colorsChanged)
    Q_PROPERTY(QColor to READ to WRITE setTo NOTIFY colorsChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY textChanged)
public:
    explicit GradientText(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor from() const { return m_from; }
    void setFrom(const QColor &color);
    QColor to() const { return m_to; }
    void setTo(const QColor &color);
    int lineCount() const { return int(m_text.count(QLatin1Char('\n'))) + 1; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorsChanged();

private:
    void measure();

    QString m_text;
    QFont m_font;
    QColor m_from;
    QColor m_to;
};

} // namespace rv
