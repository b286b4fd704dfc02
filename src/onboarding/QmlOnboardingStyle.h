#pragma once
#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The accent palette and the shared button, badge and card looks, for the views
// (`OnboardingStyle` in QML). Each look is a map of the fields of its C++ record.
class QmlOnboardingStyle : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(OnboardingStyle)
    QML_SINGLETON
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor lilac READ lilac CONSTANT)
    Q_PROPERTY(QColor mint READ mint CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
public:
    using QObject::QObject;

    QColor ink() const;
    QColor lilac() const;
    QColor mint() const;
    QColor secondary() const;

    // {foreground, fill, border, horizontalPadding, verticalPadding, cornerRadius, opacity, scale,
    // animationMilliseconds}
    Q_INVOKABLE QVariantMap buttonLook(bool prominent, bool enabled, bool pressed, bool hovering,
                                       bool windowActive, bool increasedContrast,
                                       bool reduceMotion) const;
    Q_INVOKABLE bool hoveringAfterChange(bool pointerInside, bool enabled) const;
    // {fill, border, cornerRadius}
    Q_INVOKABLE QVariantMap surfaceLook(const QColor &tint, bool reduceTransparency,
                                        bool increasedContrast) const;
    // {glyphSize, cornerRadius, background}
    Q_INVOKABLE QVariantMap symbolBadgeLook(const QColor &color, double size) const;
};

} // namespace rv
