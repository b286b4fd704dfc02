#pragma once
#include "ui/StandaloneWindowOwner.h"

#include <QObject>
#include <QUuid>
#include <optional>

namespace rv {

class NotesStore;
class NotesWindowModel;

// The one notes window: every note with its folders, search and selection, counted among the
// open windows while it is open.
class NotesWindowController : public QObject
{
    Q_OBJECT
public:
    static constexpr QSize size{940, 600};
    static constexpr QSize minimumSize{780, 480};

    NotesWindowController(QQmlEngine &engine, StandaloneWindowOwner::AppActions actions,
                          std::function<QScreen *()> screen, QObject *parent = nullptr);

    // Loads the store on first use and asks for `select` (none: the window's own choice). An open
    // window comes to the front and selects that note in its preview, even when it was asked for
    // the same note before; otherwise a new window opens at it.
    void show(NotesStore &store, std::optional<QUuid> select);

    QQuickWindow *window() const { return m_owner.window(); }
    // The open window's model; null without a window.
    NotesWindowModel *model() const;

private:
    StandaloneWindowOwner m_owner;
};

} // namespace rv
