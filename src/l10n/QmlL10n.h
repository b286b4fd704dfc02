#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace rv {

// What the views' `L10n.t` (L10n.qml) reads: the language in force, which changes with the
// preference, and the texts in a given language.
class QmlL10n : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(L10nTexts)
    QML_SINGLETON
    // "pt" or "en".
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
public:
    explicit QmlL10n(QObject *parent = nullptr);

    QString language() const;

    Q_INVOKABLE QString textIn(const QString &language, const QString &key) const;

Q_SIGNALS:
    void languageChanged();
};

} // namespace rv
