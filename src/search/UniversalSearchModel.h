#pragma once
#include "infra/Scheduler.h"
#include "search/SearchDoc.h"
#include "search/SearchHitActions.h"
#include "search/SearchHost.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <optional>

namespace rv {

// Makes the search host known to the views.
struct SearchHostForeign
{
    Q_GADGET
    QML_FOREIGN(rv::SearchHost)
    QML_NAMED_ELEMENT(SearchHost)
    QML_UNCREATABLE("The island hands its search host to the tab")
};

class Pasteboard;
class Workspace;

// The island's search tab, made afresh each time the tab is built: the query, the hits or (for a
// blank query) the recents, the selection, action mode on the selected row's pills, and the keys.
// The selection is always read clamped into the list; action mode counts only while the selected
// row has actions. The index is rebuilt when the tab appears, and once more when the notes arrive
// from their first load, and is not followed after that.
class UniversalSearchModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::SearchHost *host READ host WRITE setHost NOTIFY hostChanged)
    // The list and what depends on the query alone change together; the selection and action
    // mode change apart from them, so that moving the selection keeps the rows' views.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY listChanged)
    // Each {id, icon, badge, title (styled text)}.
    Q_PROPERTY(QVariantList rows READ rowsValue NOTIFY listChanged)
    // "RECENTES" over the recents; empty over hits.
    Q_PROPERTY(QString sectionLabel READ sectionLabel NOTIFY listChanged)
    Q_PROPERTY(QString fieldSymbol READ fieldSymbol NOTIFY listChanged)
    Q_PROPERTY(QColor fieldTint READ fieldTint NOTIFY listChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY listChanged)
    Q_PROPERTY(QString emptyLine READ emptyLine NOTIFY listChanged)
    Q_PROPERTY(int current READ current NOTIFY selectionChanged)
    Q_PROPERTY(bool actionMode READ actionMode NOTIFY selectionChanged)
    // The selected row's "⇥ ações" while it has actions out of action mode; empty otherwise.
    Q_PROPERTY(QString activeHint READ activeHint NOTIFY selectionChanged)
    // The selected row's pills in action mode, each {label, icon, destructive, focused}.
    Q_PROPERTY(QVariantList activePills READ activePills NOTIFY selectionChanged)
    // The selection's spring, as SpringAnimation takes it.
    Q_PROPERTY(double springStiffness READ springStiffness CONSTANT)
    Q_PROPERTY(double springDamping READ springDamping CONSTANT)

public:
    static constexpr int hitLimit = 8;
    static constexpr int recentsLimit = 6;

    // One row of the list: a document and, for a hit, where the query is in its title.
    struct Row
    {
        SearchDoc doc;
        std::optional<TitleRange> range;
    };

    // The running program's: the system clock, the desktop clipboard and the file manager.
    explicit UniversalSearchModel(QObject *parent = nullptr);
    UniversalSearchModel(Scheduler &scheduler, Pasteboard &pasteboard, Workspace &workspace, QObject *parent = nullptr);

    SearchHost *host() const { return m_host; }
    void setHost(SearchHost *host);

    QString query() const { return m_query; }
    // Every change searches again from the first row, out of action mode.
    void setQuery(const QString &query);
    QList<Row> rows() const;
    QVariantList rowsValue() const;
    // The selection clamped into the rows; 0 without rows.
    int current() const;
    bool actionMode() const { return m_actionMode; }
    int actionIndex() const { return m_actionIndex; }
    bool inActionMode() const;
    QString activeHint() const;
    QVariantList activePills() const;
    double springStiffness() const;
    double springDamping() const;
    QString sectionLabel() const;
    QString fieldSymbol() const;
    QColor fieldTint() const;
    QString emptyTitle() const;
    QString emptyLine() const;

    // None before the host is set.
    QList<SearchHitAction> actions(const SearchDoc &doc) const;
    void copyNote(const QUuid &id) const;

    // The tab came into view: the index is rebuilt, the recents read, the field asked to take the
    // keyboard and a waiting seed run. Later raises of the island's focus token do the same
    // hand-over; one without a seed only goes back to the first row, out of action mode.
    Q_INVOKABLE void appear();
    // A key pressed (or repeated) in the field: true when the tab used it, false for the field to
    // handle it. Ctrl is the shortcut modifier; the row digit is read from the key code.
    Q_INVOKABLE bool handleKey(int key, int modifiers);

    void runSearch();
    void move(int step);
    void moveAction(int step);
    void toggleActionMode();
    void activate();
    // Selects the row and runs its primary action (Ctrl+digit, a tap on the row); action mode is
    // left as it is.
    Q_INVOKABLE void jump(int index);
    void afterDelete(const QString &id);
    // A click on a pill of the selected row runs that action and changes no selection or mode.
    Q_INVOKABLE void runPill(int index);

Q_SIGNALS:
    void hostChanged();
    void listChanged();
    void selectionChanged();
    // The query field should take the keyboard focus.
    void focusRequested();

private:
    // The notes' first load arrived while the tab shows: the index takes them and the query runs again.
    void takeArrivedNotes();
    void takeFocusToken();
    // The actions of the selected row; none without rows.
    QList<SearchHitAction> currentActions() const;
    QString trimmedQuery() const;

    Scheduler &m_scheduler;
    Pasteboard &m_pasteboard;
    Workspace &m_workspace;
    QPointer<SearchHost> m_host;
    QList<QMetaObject::Connection> m_hostConnections;
    // Made with the host.
    std::optional<SearchHitActions> m_actions;
    QString m_query;
    QList<ScoredDoc> m_results;
    QList<SearchDoc> m_recents;
    int m_selected = 0;
    bool m_actionMode = false;
    int m_actionIndex = 0;
    bool m_shown = false;
};

} // namespace rv
