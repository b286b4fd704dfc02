#include "agent/CollapsedAgentModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "ui/CompanionPerformance.h"

namespace rv {

CollapsedAgentModel::CollapsedAgentModel(QObject *parent)
    : QObject(parent)
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &CollapsedAgentModel::changed);
}

void CollapsedAgentModel::setInbox(AgentInbox *inbox)
{
    if (m_inbox == inbox)
        return;
    if (m_inbox)
        disconnect(m_inbox, nullptr, this, nullptr);
    m_inbox = inbox;
    if (inbox) {
        connect(inbox, &AgentInbox::currentChanged, this, &CollapsedAgentModel::followNotice);
        connect(inbox, &AgentInbox::waitingChanged, this, &CollapsedAgentModel::changed);
    }
    Q_EMIT inboxChanged();
    followNotice();
}

void CollapsedAgentModel::setDiscreet(bool discreet)
{
    if (m_discreet == discreet)
        return;
    m_discreet = discreet;
    Q_EMIT changed();
}

void CollapsedAgentModel::setSeen(bool seen)
{
    if (m_seen == seen)
        return;
    m_seen = seen;
    Q_EMIT changed();
}

double CollapsedAgentModel::wholeLinesHeight(double room, const QList<double> &lineEnds)
{
    double fits = 0;
    for (const double end : lineEnds) {
        if (end > room)
            return fits > 0 ? fits : room;
        fits = end;
    }
    return room;
}

const PeldaJexAnnouncement *CollapsedAgentModel::notice() const
{
    return m_inbox && m_inbox->current() ? &*m_inbox->current() : nullptr;
}

void CollapsedAgentModel::followNotice()
{
    const QUuid id = notice() ? notice()->id : QUuid();
    if (id != m_noticeId) {
        m_noticeId = id;
        // The mascot announces each new notice instead of giggling at it.
        m_petToken = 0;
        Q_EMIT noticeReplaced();
    }
    Q_EMIT changed();
}

QString CollapsedAgentModel::form() const
{
    // Private mode tells only that Jex has something, whether or not a notice is current.
    if (m_discreet)
        return QStringLiteral("discreet");
    return notice() ? QStringLiteral("normal") : QString();
}

QString CollapsedAgentModel::title() const
{
    return notice() ? notice()->title : QString();
}

bool CollapsedAgentModel::hasBody() const
{
    return notice() && notice()->body;
}

QString CollapsedAgentModel::body() const
{
    return hasBody() ? *notice()->body : QString();
}

bool CollapsedAgentModel::hasAction() const
{
    return notice() && notice()->action;
}

QString CollapsedAgentModel::actionLabel() const
{
    return hasAction() ? notice()->action->label : QString();
}

QString CollapsedAgentModel::count() const
{
    const qint64 waiting = m_inbox ? m_inbox->waiting() : 0;
    return waiting >= 1 ? QStringLiteral("+%1").arg(waiting) : QString();
}

QString CollapsedAgentModel::countAccessibleName() const
{
    const qint64 waiting = m_inbox ? m_inbox->waiting() : 0;
    if (waiting < 1)
        return {};
    return L10n::t(waiting == 1 ? QStringLiteral("%d aviso do Jex") : QStringLiteral("%d avisos do Jex"), waiting);
}

QString CollapsedAgentModel::performance() const
{
    return companionPerformance::rawValue(m_petToken <= 0 ? CompanionPerformance::Announce
                                                          : CompanionPerformance::Giggle);
}

void CollapsedAgentModel::pet()
{
    ++m_petToken;
    Q_EMIT changed();
}

void CollapsedAgentModel::dismiss()
{
    if (m_inbox)
        m_inbox->dismissCurrent();
}

void CollapsedAgentModel::act()
{
    if (m_inbox)
        m_inbox->actOnCurrent();
}

} // namespace rv
