#pragma once
#include "clipboard/ClipContextMenu.h"
#include "clipboard/ClipFilter.h"
#include "clipboard/ClipItem.h"
#include "clipboard/ClipTabList.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/PasteStack.h"
#include "clipboard/Snippet.h"
#include "clipboard/SnippetStore.h"
#include "clipboard/ClipAgeClock.h"
#include "clipboard/CopiedMark.h"
#include "infra/Scheduler.h"
#include "ui/SetAsideNotice.h"

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <optional>

namespace rv {

class Pasteboard;
class Workspace;

// Makes the clipboard stores known to the views.
struct ClipboardStoreForeign
{
    Q_GADGET
    QML_FOREIGN(rv::ClipboardStore)
    QML_NAMED_ELEMENT(ClipboardStore)
    QML_UNCREATABLE("The clipboard history is made once by the program")
};

struct SnippetStoreForeign
{
    Q_GADGET
    QML_FOREIGN(rv::SnippetStore)
    QML_NAMED_ELEMENT(SnippetStore)
    QML_UNCREATABLE("The snippets are made once by the program")
};

struct PasteStackForeign
{
    Q_GADGET
    QML_FOREIGN(rv::PasteStack)
    QML_NAMED_ELEMENT(PasteStack)
    QML_UNCREATABLE("The paste queue is made once by the program")
};

// What the island's clipboard tab shows and does, made afresh each time the tab is built: the
// mode, the search and the filter over the history, the copied mark, the mascot's delight, the
// snippets hint and the two snippet prompts. Feedback is cleared by timers that only clear the
// value they were armed for; none of them is ever cancelled. While the history shows, the cards'
// ages follow the clock: one timer, armed for the whole second at which the next listed card's age
// text changes, and only the cards whose text changed are read again.
class ClipboardSectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::ClipboardStore *store READ store WRITE setStore NOTIFY storesChanged)
    Q_PROPERTY(rv::SnippetStore *snippets READ snippets WRITE setSnippets NOTIFY storesChanged)
    Q_PROPERTY(rv::PasteStack *pasteStack READ pasteStack WRITE setPasteStack NOTIFY storesChanged)
    // Where a history or snippets file that could not be read whole was kept, told once.
    Q_PROPERTY(rv::SetAsideNotice *setAside READ setAside CONSTANT)
    // Called without arguments to open the clipboard window; without it there is no open button.
    Q_PROPERTY(QJSValue openWindow READ openWindow WRITE setOpenWindow NOTIFY openWindowChanged)
    Q_PROPERTY(bool showsOpenButton READ showsOpenButton NOTIFY openWindowChanged)

    // A mode's raw value: "history", "snippets" or "stack".
    Q_PROPERTY(QString mode READ modeName WRITE setModeName NOTIFY modeChanged)
    // Each {raw, title, symbol, active, badge}; badge is empty when none is shown.
    Q_PROPERTY(QVariantList modes READ modes NOTIFY modesChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY historyChanged)

    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY historyChanged)
    // A filter's raw value: "all", "pinned", "text", "link" or "image".
    Q_PROPERTY(QString filter READ filterName WRITE setFilterName NOTIFY historyChanged)
    // Each {raw, label, symbol, count, active}.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY historyChanged)
    // The history as listed while it shows: each a card (see clipTabRows::clip) and its age text
    // ("agora", "12s", "3min"), which the clock moves on without rebuilding the cards.
    Q_PROPERTY(rv::ClipTabList *list READ list CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY historyChanged)
    Q_PROPERTY(QString emptyLabel READ emptyLabel NOTIFY historyChanged)

    // The clip or snippet copied last (upper-case UUID text), empty when none.
    Q_PROPERTY(QString copiedId READ copiedId NOTIFY copiedIdChanged)
    Q_PROPERTY(bool buddyDelighted READ buddyDelighted NOTIFY buddyDelightedChanged)
    Q_PROPERTY(bool hoveringClip READ hoveringClip WRITE setHoveringClip NOTIFY hoveringClipChanged)

    // Each {id, name, content}, in store order.
    Q_PROPERTY(QVariantList snippetRows READ snippetRows NOTIFY snippetRowsChanged)
    Q_PROPERTY(QString snippetHint READ snippetHint NOTIFY snippetHintChanged)
    // The snippets header: the hint while one is shown, else its caption.
    Q_PROPERTY(QString snippetsTitle READ snippetsTitle NOTIFY snippetHintChanged)

    // Each {index, text, badge, next}, in queue order.
    Q_PROPERTY(QVariantList queueRows READ queueRows NOTIFY queueChanged)

    // The "Novo snippet" prompt is shown while a text waits to be saved.
    Q_PROPERTY(bool savingSnippet READ savingSnippet NOTIFY snippetPromptChanged)
    Q_PROPERTY(QString newSnippetName READ newSnippetName WRITE setNewSnippetName NOTIFY snippetPromptChanged)
    // The "Renomear snippet" prompt.
    Q_PROPERTY(bool renamingSnippet READ renamingSnippet NOTIFY renamePromptChanged)
    Q_PROPERTY(QString renameText READ renameText WRITE setRenameText NOTIFY renamePromptChanged)

public:
    static constexpr double delightSeconds = 0.9;
    static constexpr double hintSeconds = 2.2;

    // The running program's: the system clock and the desktop clipboard.
    explicit ClipboardSectionModel(QObject *parent = nullptr);
    ClipboardSectionModel(Scheduler &scheduler, Pasteboard &pasteboard, QObject *parent = nullptr);
    ClipboardSectionModel(Scheduler &scheduler, Pasteboard &pasteboard, Workspace &workspace, QObject *parent = nullptr);

    // The starting mode: SNAP_CLIP naming a mode exactly picks it (the snapshot harness), else
    // the history.
    static ClipMode initialMode();

    ClipboardStore *store() const { return m_store; }
    SetAsideNotice *setAside() const { return m_setAside; }
    void setStore(ClipboardStore *store);
    SnippetStore *snippets() const { return m_snippets; }
    void setSnippets(SnippetStore *snippets);
    PasteStack *pasteStack() const { return m_pasteStack; }
    void setPasteStack(PasteStack *pasteStack);
    QJSValue openWindow() const { return m_openWindow; }
    void setOpenWindow(const QJSValue &openWindow);
    bool showsOpenButton() const { return m_openWindow.isCallable(); }

    ClipMode mode() const { return m_mode; }
    void setMode(ClipMode mode);
    QString modeName() const;
    void setModeName(const QString &raw);
    QVariantList modes() const;
    QString subtitle() const;

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    ClipFilter filter() const { return m_filter; }
    void setFilter(ClipFilter filter);
    QString filterName() const;
    void setFilterName(const QString &raw);
    // How many clips a chip would list under the current search.
    int filterCount(ClipFilter filter) const;
    QVariantList chips() const;
    QList<ClipItem> filtered() const;
    ClipTabList *list() const { return m_list; }
    QString emptyTitle() const;
    QString emptyLabel() const;

    QString copiedId() const { return m_copied.id(); }
    bool buddyDelighted() const { return m_buddyDelighted; }
    bool hoveringClip() const { return m_hoveringClip; }
    void setHoveringClip(bool hovering);

    QVariantList snippetRows() const;
    QString snippetHint() const { return m_snippetHint; }
    QString snippetsTitle() const;
    QVariantList queueRows() const;

    bool savingSnippet() const { return m_pendingSnippetContent.has_value(); }
    std::optional<QString> pendingSnippetContent() const { return m_pendingSnippetContent; }
    QString newSnippetName() const { return m_newSnippetName; }
    void setNewSnippetName(const QString &name);
    bool renamingSnippet() const { return m_renaming.has_value(); }
    QString renameText() const { return m_renameText; }
    void setRenameText(const QString &text);

    // History.
    // Copies the clip back; only a copy that took place is marked and cheered.
    Q_INVOKABLE void copy(const QString &id);
    Q_INVOKABLE void togglePin(const QString &id);
    Q_INVOKABLE void celebrateBuddy();
    // The clip menu, built now (see ClipContextMenu), with the snippet and queue entries.
    Q_INVOKABLE QVariantList menu(const QString &id);
    // An action of the menu built last: "pin", "copy", "open", "transform.<raw>", "snippet",
    // "queue", "remove".
    Q_INVOKABLE void choose(const QString &action);

    // Snippets.
    Q_INVOKABLE void seedSnippetFromClipboard();
    Q_INVOKABLE void saveSnippet();
    Q_INVOKABLE void cancelSnippet();
    Q_INVOKABLE void copySnippet(const QString &id);
    // "Colar (copiar)": onto the clipboard without feedback.
    Q_INVOKABLE void pasteSnippet(const QString &id);
    Q_INVOKABLE void queueSnippet(const QString &id);
    Q_INVOKABLE void startRename(const QString &id);
    Q_INVOKABLE void commitRename();
    Q_INVOKABLE void cancelRename();
    Q_INVOKABLE void removeSnippet(const QString &id);

    // Paste queue.
    Q_INVOKABLE void pasteNext();
    Q_INVOKABLE void clearQueue();
    Q_INVOKABLE void removeQueueEntry(int index);

    Q_INVOKABLE void openFullHistory();

    // Shows a text in place of the snippets caption for a moment.
    void flashHint(const QString &text);

Q_SIGNALS:
    void storesChanged();
    void openWindowChanged();
    void modeChanged();
    void modesChanged();
    void historyChanged();
    void copiedIdChanged();
    void buddyDelightedChanged();
    void hoveringClipChanged();
    void snippetRowsChanged();
    void snippetHintChanged();
    void queueChanged();
    void snippetPromptChanged();
    void renamePromptChanged();

private:
    std::optional<ClipItem> clip(const QString &id) const;
    std::optional<Snippet> snippet(const QString &id) const;
    // The program's own write: the watcher will not take it for a new clip.
    void writeOwnText(const QString &text);
    void setBuddyDelighted(bool delighted);
    void setSnippetHint(const QString &hint);
    void openSnippetPrompt(const QString &content);
    void closeSnippetPrompt();
    void closeRenamePrompt();
    void followList();

    Scheduler &m_scheduler;
    Pasteboard &m_pasteboard;
    Workspace &m_workspace;
    QPointer<ClipboardStore> m_store;
    QPointer<SnippetStore> m_snippets;
    QPointer<PasteStack> m_pasteStack;
    QJSValue m_openWindow;

    ClipMode m_mode;
    QString m_query;
    ClipFilter m_filter = ClipFilter::All;
    CopiedMark m_copied;
    bool m_buddyDelighted = false;
    bool m_hoveringClip = false;
    QString m_snippetHint;
    std::optional<QString> m_pendingSnippetContent;
    QString m_newSnippetName;
    std::optional<Snippet> m_renaming;
    QString m_renameText;

    ClipContextMenu m_menu;

    ClipAgeClock m_ages;
    ClipTabList *m_list;
    SetAsideNotice *m_setAside;
};

} // namespace rv
