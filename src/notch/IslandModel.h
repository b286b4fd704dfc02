#pragma once
#include "infra/Scheduler.h"
#include "notch/AgendaCountdown.h"
#include "ui/IslandSection.h"
#include "notch/IslandToast.h"
#include "notch/TextMeasurer.h"
#include "pelda/PeldaDropResult.h"
#include "pelda/PeldaHost.h"
#include "search/SearchHost.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QUuid>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace rv {

class AgendaModel;
class AgentInbox;
class AutomationStore;
class CallWatcher;
class ClipboardStore;
class PasteStack;
class SearchEngine;
class SnippetStore;
class FocusModel;
class MusicController;
class NotesStore;
class PeldaStore;
class PortsModel;
class ScreenshotsStore;

// The island's one shared state: open or collapsed, pinned, hovered, private, which tab, the file
// drag onto the Pelda, the collapsed notice and the live activity the user picked. It holds the
// stores and models the island's views show, and derives from them which live activities are on,
// whether the picker shows and how large the island is. Nothing of it is saved.
class IslandModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool pinned READ pinned WRITE setPinned NOTIFY pinnedChanged)
    Q_PROPERTY(bool mirrorOn READ mirrorOn WRITE setMirrorOn NOTIFY mirrorOnChanged)
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoveringChanged)
    Q_PROPERTY(bool discreet READ discreet WRITE setDiscreet NOTIFY discreetChanged)
    Q_PROPERTY(QSizeF collapsedSize READ collapsedSize WRITE setCollapsedSize NOTIFY collapsedSizeChanged)
    Q_PROPERTY(qreal topInset READ topInset WRITE setTopInset NOTIFY topInsetChanged)
    // Whether a compositing manager blends the island's window with the desktop (true until told
    // otherwise); without one, what is drawn past the outline is cut away or shows on black.
    Q_PROPERTY(bool compositing READ compositing WRITE setCompositing NOTIFY compositingChanged)
    Q_PROPERTY(bool dropActive READ dropActive WRITE setDropActive NOTIFY dropActiveChanged)
    Q_PROPERTY(bool peldaEating READ peldaEating WRITE setPeldaEating NOTIFY peldaEatingChanged)
    Q_PROPERTY(QPointF peldaDragProgress READ peldaDragProgress WRITE setPeldaDragProgress NOTIFY peldaDragProgressChanged)
    Q_PROPERTY(QVariant toast READ toastValue NOTIFY toastChanged)
    Q_PROPERTY(rv::IslandSection section READ section WRITE setSection NOTIFY sectionChanged)
    Q_PROPERTY(int searchFocusToken READ searchFocusToken NOTIFY searchFocusTokenChanged)
    Q_PROPERTY(QVariant liveFocusKind READ liveFocusKindValue WRITE setLiveFocusKindValue NOTIFY liveFocusKindChanged)
    Q_PROPERTY(QVariantList liveStates READ liveStatesValue NOTIFY liveStatesChanged)
    Q_PROPERTY(bool showsActivityPicker READ showsActivityPicker NOTIFY showsActivityPickerChanged)
    Q_PROPERTY(QSizeF islandSize READ currentIslandSize NOTIFY islandSizeChanged)
    Q_PROPERTY(QString agendaCountdown READ agendaCountdown NOTIFY agendaCountdownChanged)
    // What the Pelda and search tabs are handed of the island.
    Q_PROPERTY(rv::PeldaHost *peldaHost READ peldaHost CONSTANT)
    Q_PROPERTY(rv::SearchHost *searchHost READ searchHost CONSTANT)

public:
    // The stores and models the island shows; shared with the rest of the program, never replaced.
    struct Stores
    {
        PeldaStore &pelda;
        ClipboardStore &clipboard;
        SnippetStore &snippets;
        PasteStack &pasteStack;
        NotesStore &notes;
        ScreenshotsStore &screenshots;
        FocusModel &focus;
        AutomationStore &automation;
        MusicController &music;
        AgendaModel &agenda;
        PortsModel &ports;
        CallWatcher &call;
        AgentInbox &agent;
    };

    static constexpr double toastDuration = 2.2;

    IslandModel(Stores stores, QSizeF collapsedSize, QSizeF expandedSize, Scheduler &scheduler = Scheduler::system(),
                TextMeasurer measurer = labelTextMeasurer(), QObject *parent = nullptr);
    ~IslandModel() override;

    bool expanded() const { return m_expanded; }
    // Collapsing always ends the mirror and the pin, even when the island was already collapsed.
    void setExpanded(bool expanded);
    bool pinned() const { return m_pinned; }
    void setPinned(bool pinned);
    bool mirrorOn() const { return m_mirrorOn; }
    void setMirrorOn(bool on);
    bool hovering() const { return m_hovering; }
    void setHovering(bool hovering);
    bool discreet() const { return m_discreet; }
    void setDiscreet(bool discreet);
    QSizeF collapsedSize() const { return m_collapsedSize; }
    void setCollapsedSize(const QSizeF &size);
    qreal topInset() const { return m_topInset; }
    void setTopInset(qreal inset);
    bool compositing() const { return m_compositing; }
    void setCompositing(bool compositing);
    bool dropActive() const { return m_dropActive; }
    void setDropActive(bool active);
    bool peldaEating() const { return m_peldaEating; }
    void setPeldaEating(bool eating);
    QPointF peldaDragProgress() const { return m_peldaDragProgress; }
    void setPeldaDragProgress(const QPointF &progress);
    const std::optional<PeldaDropResult> &peldaDropResult() const { return m_peldaDropResult; }
    void setPeldaDropResult(const std::optional<PeldaDropResult> &result);
    const std::optional<IslandToast> &toast() const { return m_toast; }
    // Shows `toast` (none: no notice) until it is replaced; `flash` is the timed notice.
    void setToast(std::optional<IslandToast> toast);
    QVariant toastValue() const;
    IslandSection section() const { return m_section; }
    void setSection(IslandSection section);
    int searchFocusToken() const { return m_searchFocusToken; }
    std::optional<LiveKind> liveFocusKind() const { return m_liveFocusKind; }
    void setLiveFocusKind(std::optional<LiveKind> kind);
    QVariant liveFocusKindValue() const;
    void setLiveFocusKindValue(const QVariant &kind);

    // A query for the search section, which runs it and empties it.
    QString searchSeed;
    QSizeF expandedSize() const { return m_expandedSize; }

    // Window openers, installed by the notch controller; an opener that is not set does nothing.
    std::function<void(std::optional<QUuid> noteId)> onOpenNotes;
    std::function<void()> onOpenClipboard;
    std::function<void()> onOpenScreenshots;
    std::function<void()> onOpenSettings;

    PeldaStore &peldaStore() const { return m_stores.pelda; }
    ClipboardStore &clipboardStore() const { return m_stores.clipboard; }
    SnippetStore &snippetStore() const { return m_stores.snippets; }
    PasteStack &pasteStack() const { return m_stores.pasteStack; }
    SearchEngine &search() const { return *m_search; }
    NotesStore &notesStore() const { return m_stores.notes; }
    ScreenshotsStore &screenshotsStore() const { return m_stores.screenshots; }
    FocusModel &focus() const { return m_stores.focus; }
    AutomationStore &automation() const { return m_stores.automation; }
    MusicController &music() const { return m_stores.music; }
    AgendaModel &agenda() const { return m_stores.agenda; }
    PortsModel &ports() const { return m_stores.ports; }
    CallWatcher &call() const { return m_stores.call; }
    AgentInbox &agent() const { return m_stores.agent; }
    PeldaHost *peldaHost() const { return m_peldaHost; }
    SearchHost *searchHost() const { return m_searchHost; }

    // Shows a notice for 2.2 s after the last call, replacing the one on show; dropped while the
    // focus timer asks for quiet.
    void flash(const IslandToast &toast);
    // Home section, expanded, with the camera mirror on.
    Q_INVOKABLE void openMirror();
    // Collapses when search is already open; otherwise opens search and asks it for the keyboard.
    Q_INVOKABLE void toggleSearch();
    // Asks the search section for the keyboard.
    void raiseSearchFocusToken();
    // Builds the search index afresh from the clips, the notes (loaded first), the Pelda items and
    // the recognised screenshot texts.
    Q_INVOKABLE void rebuildSearchIndex();

    bool callCollapsed() const;
    bool focusCollapsed() const;
    bool musicCollapsed() const;
    // The live activities that are on, in priority order: call, agent, focus, agenda, music.
    QList<LiveKind> liveStates() const;
    QVariantList liveStatesValue() const;
    // The pick when it is still on, else the first of the list; none for an empty list.
    static std::optional<LiveKind> resolveVisible(std::optional<LiveKind> pick, const QList<LiveKind> &active);
    std::optional<LiveKind> visibleLiveKind() const;
    bool showsActivityPicker() const;

    // The next meeting's countdown, as its collapsed pill shows it (empty without a next meeting).
    QString agendaCountdown() const { return m_agendaCountdown.text(); }

    // The size the island needs in the given state, whatever `expanded` holds now.
    Q_INVOKABLE QSizeF islandSize(bool expanded) const;
    QSizeF currentIslandSize() const { return islandSize(m_expanded); }

Q_SIGNALS:
    void expandedChanged();
    void pinnedChanged();
    void mirrorOnChanged();
    void hoveringChanged();
    void discreetChanged();
    void collapsedSizeChanged();
    void topInsetChanged();
    void compositingChanged();
    void dropActiveChanged();
    void peldaEatingChanged();
    void peldaDragProgressChanged();
    void peldaDropResultChanged();
    void toastChanged();
    void sectionChanged();
    void searchFocusTokenChanged();
    void liveFocusKindChanged();
    void liveStatesChanged();
    void showsActivityPickerChanged();
    void islandSizeChanged();
    void agendaCountdownChanged();

private Q_SLOTS:
    void refreshDerived();

private:
    void followChanges(QObject &source);
    void followNextMeeting();
    // A collapsed pill as wide as its text needs on each side of the notch, and at least
    // `minimumSide` there.
    double labelPillWidth(const QString &text, double padding, double minimumSide) const;
    double toastCollapsedWidth(const IslandToast &toast) const;
    double callPillWidth() const;
    double agendaPillWidth() const;

    Stores m_stores;
    std::unique_ptr<SearchEngine> m_search;
    Scheduler &m_scheduler;
    TextMeasurer m_measurer;
    AgendaCountdown m_agendaCountdown;
    // Children of the island.
    PeldaHost *m_peldaHost;
    SearchHost *m_searchHost;

    bool m_expanded = false;
    bool m_pinned = false;
    bool m_mirrorOn = false;
    bool m_hovering = false;
    bool m_discreet = false;
    QSizeF m_collapsedSize;
    qreal m_topInset = 0;
    bool m_compositing = true;
    bool m_dropActive = false;
    bool m_peldaEating = false;
    QPointF m_peldaDragProgress{0.5, 0.5};
    std::optional<PeldaDropResult> m_peldaDropResult;
    std::optional<IslandToast> m_toast;
    std::optional<Scheduler::TaskId> m_toastClear;
    IslandSection m_section = IslandSection::Home;
    int m_searchFocusToken = 0;
    QSizeF m_expandedSize;
    std::optional<LiveKind> m_liveFocusKind;

    // The derived values as last announced, so that their signals fire only on real change.
    QList<LiveKind> m_lastLiveStates;
    bool m_lastShowsPicker = false;
    QSizeF m_lastIslandSize;
};

} // namespace rv
