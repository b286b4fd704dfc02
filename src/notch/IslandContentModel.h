#pragma once
#include "agenda/AgendaModel.h"
#include "call/CallWatcher.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/PasteStack.h"
#include "clipboard/SnippetStore.h"
#include "music/MusicController.h"
#include "focus/FocusModel.h"
#include "notch/IslandModel.h"
#include "notes/NotesStore.h"
#include "ports/PortsModel.h"
#include "screenshots/ScreenshotsStore.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace rv {

// The expanded island's content: which section view is shown, the stores it is built with, and
// what coming into view and leaving it do to those stores. It lives exactly as long as the
// expanded content: the section on show comes into view when the island is set and leaves when
// the section changes, when the island is replaced, or when the content goes away.
class IslandContentModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::IslandModel *island READ island WRITE setIsland NOTIFY islandChanged)
    // The raw value of the section on show ("ports"); the view builds that section's view afresh
    // each time it changes.
    Q_PROPERTY(QString section READ section NOTIFY sectionChanged)
    Q_PROPERTY(rv::PortsModel *ports READ ports NOTIFY islandChanged)
    Q_PROPERTY(rv::MusicController *music READ music NOTIFY islandChanged)
    Q_PROPERTY(rv::FocusModel *focus READ focus NOTIFY islandChanged)
    Q_PROPERTY(rv::AgendaModel *agenda READ agenda NOTIFY islandChanged)
    Q_PROPERTY(rv::CallWatcher *call READ call NOTIFY islandChanged)
    Q_PROPERTY(rv::ClipboardStore *clipboard READ clipboard NOTIFY islandChanged)
    Q_PROPERTY(rv::SnippetStore *snippets READ snippets NOTIFY islandChanged)
    Q_PROPERTY(rv::PasteStack *pasteStack READ pasteStack NOTIFY islandChanged)
    Q_PROPERTY(rv::NotesStore *notes READ notes NOTIFY islandChanged)
    Q_PROPERTY(rv::ScreenshotsStore *screenshots READ screenshots NOTIFY islandChanged)
    Q_PROPERTY(rv::PeldaHost *peldaHost READ peldaHost NOTIFY islandChanged)
    Q_PROPERTY(rv::SearchHost *searchHost READ searchHost NOTIFY islandChanged)
    // Whether the notch controller has set the clipboard window's opener; the clipboard tab
    // offers to open the window only then.
    Q_PROPERTY(bool canOpenClipboard READ canOpenClipboard NOTIFY islandChanged)
    // The band of the notch and the menu bar, which the content stays below.
    Q_PROPERTY(qreal topInset READ topInset NOTIFY topInsetChanged)
public:
    explicit IslandContentModel(QObject *parent = nullptr);
    ~IslandContentModel() override;

    IslandModel *island() const { return m_island; }
    void setIsland(IslandModel *island);
    QString section() const;
    PortsModel *ports() const;
    MusicController *music() const { return m_island ? &m_island->music() : nullptr; }
    FocusModel *focus() const { return m_island ? &m_island->focus() : nullptr; }
    AgendaModel *agenda() const { return m_island ? &m_island->agenda() : nullptr; }
    CallWatcher *call() const { return m_island ? &m_island->call() : nullptr; }
    ClipboardStore *clipboard() const { return m_island ? &m_island->clipboardStore() : nullptr; }
    SnippetStore *snippets() const { return m_island ? &m_island->snippetStore() : nullptr; }
    PasteStack *pasteStack() const { return m_island ? &m_island->pasteStack() : nullptr; }
    NotesStore *notes() const { return m_island ? &m_island->notesStore() : nullptr; }
    ScreenshotsStore *screenshots() const { return m_island ? &m_island->screenshotsStore() : nullptr; }
    PeldaHost *peldaHost() const { return m_island ? m_island->peldaHost() : nullptr; }
    SearchHost *searchHost() const { return m_island ? m_island->searchHost() : nullptr; }
    qreal topInset() const { return m_island ? m_island->topInset() : 0; }

    bool canOpenClipboard() const { return m_island && m_island->onOpenClipboard; }
    // Switches the island to the section of that raw value ("search"); other texts do nothing.
    Q_INVOKABLE void select(const QString &section) const;
    // The clipboard window, when the notch controller has set its opener.
    Q_INVOKABLE void openClipboard() const;
    // The notes window at the note of that id ("" or no id: at none), when the notch controller
    // has set its opener; otherwise nothing.
    Q_INVOKABLE void openNotes(const QString &id) const;
    // The screenshots hub, when the notch controller has set its opener; otherwise nothing.
    Q_INVOKABLE void openScreenshots() const;

Q_SIGNALS:
    void islandChanged();
    void sectionChanged();
    void topInsetChanged();

private:
    void show(std::optional<IslandSection> section);
    void appear(IslandSection section);
    void leave(IslandSection section);

    QPointer<IslandModel> m_island;
    std::optional<IslandSection> m_shown;
};

} // namespace rv
