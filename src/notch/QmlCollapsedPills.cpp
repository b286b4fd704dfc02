#include "notch/QmlCollapsedPills.h"

#include "agenda/MeetingJoin.h"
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

QString QmlCollapsedPills::joinLabel() const
{
    return meetingJoin::label();
}

QString QmlCollapsedPills::joinAccessibilityLabel(const QString &provider) const
{
    return meetingJoin::accessibilityLabel(provider);
}

} // namespace rv
