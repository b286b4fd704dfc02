#pragma once
#include <QObject>
#include <QString>
#include <QUuid>

namespace rv {

class ClipboardStore;
class NotesStore;
class PeldaStore;
class SearchEngine;

// The island that holds the search tab, as the tab sees it: the stores whose items it finds and
// acts on, the index over them, and what the tab asks of the island. The island makes one that
// lives as long as it does and hands it to each search tab it builds.
class SearchHost : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual ClipboardStore &clipboard() const = 0;
    virtual NotesStore &notes() const = 0;
    virtual PeldaStore &pelda() const = 0;
    virtual SearchEngine &engine() const = 0;
    // Builds the index afresh from the stores.
    virtual void rebuildIndex() = 0;
    // The query the rest of the program left for the tab to run, emptied as it is taken; empty
    // when none waits.
    virtual QString takeSeed() = 0;
    virtual void collapse() = 0;
    // The notes window at that note; nothing when the island has no opener for it.
    virtual void openNote(const QUuid &id) = 0;

Q_SIGNALS:
    // The island asks the tab's field to take the keyboard again.
    void focusAsked();
};

} // namespace rv
