#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The collapsed pills' decisions, for the views (`CollapsedPills` in QML).
class QmlCollapsedPills : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CollapsedPills)
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE bool showsPeldaBite(bool hasDrop, int failed) const;
    Q_INVOKABLE QString agendaSymbol(bool canJoin) const;
    Q_INVOKABLE bool showsJoinButton(bool hovering, bool canJoin) const;
};

} // namespace rv
