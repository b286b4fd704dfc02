#pragma once
#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace rv {

// What the badge views say and draw, for QML (`UsageBadges`). Providers are passed by their raw
// values ("claude", "chatGPT", …); a countdown is a text, or empty for none.
class QmlUsageBadges : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(UsageBadges)
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString badgeLabel() const;
    Q_INVOKABLE QString liquidValue(double percent) const;
    Q_INVOKABLE QString compactValue(double percent, const QString &countdown, bool stale) const;
    // `percent` undefined: no reading.
    Q_INVOKABLE QString iconValue(const QVariant &percent) const;
    // The compact badge's label for a badge `side` wide: each {text, symbol, size, weight,
    // rounded, color, opacity}, weight in QML's scale.
    Q_INVOKABLE QVariantList labelRuns(double percent, const QString &countdown, bool stale, double side) const;
    Q_INVOKABLE QColor tint(const QString &provider) const;
    Q_INVOKABLE QString displayName(const QString &provider) const;
};

} // namespace rv
