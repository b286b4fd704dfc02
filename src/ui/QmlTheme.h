#pragma once
#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The shared colours and the accessibility settings, for the views (`Theme` in QML).
class QmlTheme : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(QColor violet READ violet CONSTANT)
    Q_PROPERTY(QColor cyan READ cyan CONSTANT)
    Q_PROPERTY(QColor magenta READ magenta CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor hairline READ hairline CONSTANT)
    Q_PROPERTY(QColor popupFill READ popupFill CONSTANT)
    // Each a list of {position, color}, in order.
    Q_PROPERTY(QVariantList brandStops READ brandStops CONSTANT)
    Q_PROPERTY(QVariantList rimStops READ rimStops CONSTANT)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY accessibilityChanged)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY accessibilityChanged)
    Q_PROPERTY(bool increasedContrast READ increasedContrast NOTIFY accessibilityChanged)
    Q_PROPERTY(bool showsAuroraGlows READ showsAuroraGlows NOTIFY accessibilityChanged)
    // Every Behavior, list transition and entrance animation of the views plays only while this
    // is on; it is fixed before the first view is made (see ViewTransitions).
    Q_PROPERTY(bool transitions READ transitions CONSTANT)
    // Every mascot holds still (see CompanionMotion); fixed before the first view is made.
    Q_PROPERTY(bool companionMotionSuppressed READ companionMotionSuppressed CONSTANT)
public:
    explicit QmlTheme(QObject *parent = nullptr);

    QColor violet() const;
    QColor cyan() const;
    QColor magenta() const;
    QColor accent() const;
    QColor hairline() const;
    QColor popupFill() const;
    QVariantList brandStops() const;
    QVariantList rimStops() const;
    bool reduceMotion() const;
    bool reduceTransparency() const;
    bool increasedContrast() const;
    bool showsAuroraGlows() const;
    bool transitions() const;
    bool companionMotionSuppressed() const;

    // Theme::font with QML's weights (Font.Medium, Font.DemiBold, ...).
    Q_INVOKABLE QFont font(double size, int weight) const;
    // The same in the system's monospaced face (port numbers, command lines).
    Q_INVOKABLE QFont monospacedFont(double size, int weight) const;
    // With extra space between letters, in points (small capital captions).
    Q_INVOKABLE QFont spacedFont(double size, int weight, double letterSpacing) const;
    // Theme::widestDigitAdvance: the cell of one digit of a ticking time in `font`.
    Q_INVOKABLE double digitCell(const QFont &font) const;
    Q_INVOKABLE QColor withOpacity(const QColor &color, double opacity) const;

Q_SIGNALS:
    void accessibilityChanged();
};

} // namespace rv
