#pragma once
#include "search/SearchDoc.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <functional>

namespace rv {

class Pasteboard;
class Scheduler;
class SearchHost;
class Workspace;

// One thing the search tab can do with a hit: its pill's label (already translated) and symbol,
// whether it destroys the item, and its effect.
struct SearchHitAction
{
    QString label;
    QString icon;
    bool destructive = false;
    std::function<void()> run;
};

// What can be done with each kind of hit, through the hit's own store. Every open, copy and
// reveal counts one use of the hit for the recents (before acting) and collapses the island;
// pinning and deleting do neither, and a delete hands the document id to `afterDelete`. A list
// is built afresh each time it is needed and captures the item as it is then. Main thread.
class SearchHitActions
{
public:
    SearchHitActions(SearchHost &host, Scheduler &scheduler, Pasteboard &pasteboard, Workspace &workspace,
                     std::function<void(const QString &id)> afterDelete);

    // The first action is the primary one (Return, a tap). A clip or kept file that has left its
    // store since the index was built has none; notes and screenshots are not looked up.
    QList<SearchHitAction> actions(const SearchDoc &doc) const;

    // Puts the note's whole text on the clipboard as another program's copy would, so that the
    // clipboard history records it. A note that is gone, or was locked since the index was built
    // (its text is not in memory then), writes nothing and leaves the clipboard as it was.
    void copyNote(const QUuid &id) const;

private:
    void recordUse(const SearchDoc &doc) const;
    void collapse() const;

    SearchHost &m_host;
    Scheduler &m_scheduler;
    Pasteboard &m_pasteboard;
    Workspace &m_workspace;
    std::function<void(const QString &id)> m_afterDelete;
};

} // namespace rv
