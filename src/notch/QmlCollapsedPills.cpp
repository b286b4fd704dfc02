/*
 * Forwards each call from QML unchanged to the collapsedPills functions, so the views and C++ code
 * share one set of rules.
 */
#include "notch/QmlCollapsedPills.h"

#include "notch/CollapsedPills.h"

namespace rv {

bool QmlCollapsedPills::showsPeldaBite(bool hasDrop, int failed) const
{
    return collapsedPills::showsPeldaBite(hasDrop, failed);
}

QString QmlCollapsedPills::agendaSymbol(bool canJoin) const
{
    return collapsedPills::agendaSymbol(canJoin);
}

bool QmlCollapsedPills::showsJoinButton(bool hovering, bool canJoin) const
{
    return collapsedPills::showsJoinButton(hovering, canJoin);
}

} // namespace rv
