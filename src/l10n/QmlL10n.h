#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The interface texts for the views (`L10n` in QML): `L10n.t("Copiar")`. Views read their texts
// when they are built, as the program's own views do on a change of the language setting.
class QmlL10n : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(L10n)
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString t(const QString &key) const;
};

} // namespace rv
