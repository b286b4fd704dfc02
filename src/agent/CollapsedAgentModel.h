#pragma once
#include "agent/AgentInbox.h"

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QtQml/qqml.h>

namespace rv {

// Makes the agent inbox known to the views.
struct AgentInboxForeign
{
    Q_GADGET
    QML_FOREIGN(rv::AgentInbox)
    QML_NAMED_ELEMENT(AgentInbox)
    QML_UNCREATABLE("The agent inbox is made once by the notch controller")
};

// What the collapsed island shows of the current Jex notice, one per view: the header's count,
// the card's texts and action, and the mascot the user pets. In private mode it tells only that
// Jex has a notice. The notice's texts come from outside and are shown as plain text.
class CollapsedAgentModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::AgentInbox *inbox READ inbox WRITE setInbox NOTIFY inboxChanged)
    // The island is in private mode.
    Q_PROPERTY(bool discreet READ discreet WRITE setDiscreet NOTIFY changed)
    // The view can be seen (from HomeVisibility): the card's mascot moves only then.
    Q_PROPERTY(bool seen READ seen WRITE setSeen NOTIFY changed)
    // "discreet", "normal" (a notice is current), or empty: nothing shows.
    Q_PROPERTY(QString form READ form NOTIFY changed)
    // The current notice's id, empty without one: what the card's mascot and scroll are made anew for.
    Q_PROPERTY(QString noticeId READ noticeId NOTIFY noticeReplaced)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasBody READ hasBody NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(bool hasAction READ hasAction NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    // "+N" while notices wait behind the current one, else empty.
    Q_PROPERTY(QString count READ count NOTIFY changed)
    Q_PROPERTY(QString countAccessibleName READ countAccessibleName NOTIFY changed)
    // Taps on the mascot since the current notice came up.
    Q_PROPERTY(int petToken READ petToken NOTIFY changed)
    // A CompanionPerformance raw value.
    Q_PROPERTY(QString performance READ performance NOTIFY changed)
    Q_PROPERTY(bool mascotActive READ mascotActive NOTIFY changed)
public:
    explicit CollapsedAgentModel(QObject *parent = nullptr);

    AgentInbox *inbox() const { return m_inbox; }
    void setInbox(AgentInbox *inbox);
    bool discreet() const { return m_discreet; }
    void setDiscreet(bool discreet);
    bool seen() const { return m_seen; }
    void setSeen(bool seen);

    QString form() const;
    QString noticeId() const { return m_noticeId.isNull() ? QString() : m_noticeId.toString(QUuid::WithoutBraces); }
    QString title() const;
    bool hasBody() const;
    QString body() const;
    bool hasAction() const;
    QString actionLabel() const;
    QString count() const;
    QString countAccessibleName() const;
    int petToken() const { return m_petToken; }
    QString performance() const;
    bool mascotActive() const { return m_seen; }

    // The height of the window over the notice's texts, within `room`: where the last line that
    // fits whole ends, so that the window never cuts through a line. `lineEnds` holds where each
    // line of the texts ends, from the top down. Texts that fit keep the whole room; a first line
    // taller than the room is cut all the same.
    Q_INVOKABLE static double wholeLinesHeight(double room, const QList<double> &lineEnds);

    Q_INVOKABLE void pet();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void act();

Q_SIGNALS:
    void inboxChanged();
    void changed();
    // Another notice came up: its card starts at the top, its mascot afresh.
    void noticeReplaced();

private:
    const PeldaJexAnnouncement *notice() const;
    void followNotice();

    QPointer<AgentInbox> m_inbox;
    bool m_discreet = false;
    bool m_seen = false;
    int m_petToken = 0;
    QUuid m_noticeId;
};

} // namespace rv
