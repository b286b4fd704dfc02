#pragma once
#include "notes/NoteMenus.h"
#include "notes/NoteTextMemo.h"
#include "notes/NotesStore.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <optional>

namespace rv {

// What the notes window shows and does, one per window: the folder filter, the search, the
// selection and the detail's mode, the new-folder field and the focus requests are its own and go
// with the window; the chips, the rows and the texts are derived afresh from the store. Another
// part of the program asks the open window to select a note through the store's focus note.
class NotesWindowModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the notes window's controller")
    Q_PROPERTY(rv::NotesStore *store READ store CONSTANT)
    // The store's notes have not arrived yet: a busy sign covers the window.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The folder chip chosen ("" for "Todas").
    Q_PROPERTY(QString folder READ folderName NOTIFY listChanged)
    // The note in the detail (upper-case UUID text, "" for none).
    Q_PROPERTY(QString selected READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(bool previewMode READ previewMode WRITE setPreviewMode NOTIFY selectionChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY listChanged)
    Q_PROPERTY(bool addingFolder READ addingFolder WRITE setAddingFolder NOTIFY folderFieldChanged)
    Q_PROPERTY(QString newFolder READ newFolder WRITE setNewFolder NOTIFY folderFieldChanged)
    // Keyboard focus of the search field and of the detail's title and text fields; the view
    // follows a request and reports the field's own changes back.
    Q_PROPERTY(bool searchFocused READ searchFocused WRITE setSearchFocused NOTIFY searchFocusedChanged)
    Q_PROPERTY(bool titleFocused READ titleFocused WRITE setTitleFocused NOTIFY titleFocusedChanged)
    Q_PROPERTY(bool bodyFocused READ bodyFocused WRITE setBodyFocused NOTIFY bodyFocusedChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // Milliseconds of the changes of the filter, the selection, the detail's mode and the search
    // field's focus; 0 under reduce motion.
    Q_PROPERTY(int folderAnimation READ folderAnimation NOTIFY reduceMotionChanged)
    Q_PROPERTY(int selectionAnimation READ selectionAnimation NOTIFY reduceMotionChanged)
    Q_PROPERTY(int modeAnimation READ modeAnimation NOTIFY reduceMotionChanged)
    Q_PROPERTY(int searchFocusAnimation READ searchFocusAnimation NOTIFY reduceMotionChanged)
    Q_PROPERTY(QColor sidebarFill READ sidebarFill CONSTANT)
    Q_PROPERTY(QColor contentFill READ contentFill CONSTANT)
    Q_PROPERTY(QColor hairline READ hairline CONSTANT)
    Q_PROPERTY(QString headerCount READ headerCount NOTIFY listChanged)
    // Each {label, folder, count, color, selected, all}: "Todas" first, then the store's folders.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY listChanged)
    // Each {id, title, subtitle, symbol, locked, tint, accessibleName}, in list order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY listChanged)
    // Under the message: a hint while a search is typed, else a button that writes a first note.
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY listChanged)
    Q_PROPERTY(bool emptyOffersNewNote READ emptyOffersNewNote NOTIFY listChanged)
    // What the detail shows: "empty", "locked", "write" or "preview".
    Q_PROPERTY(QString detailMode READ detailMode NOTIFY detailChanged)
    // The selected note's title line (cleaned of its markup) and body, read from the store and
    // written back to it at every access.
    Q_PROPERTY(QString titleText READ titleText WRITE setTitleText NOTIFY detailChanged)
    Q_PROPERTY(QString bodyText READ bodyText WRITE setBodyText NOTIFY detailChanged)
    // The body the preview renders; blank bodies show `emptyPreview` instead.
    Q_PROPERTY(bool previewBlank READ previewBlank NOTIFY detailChanged)
    // The selected note's folder as stored ("Geral" for none) and its accent.
    Q_PROPERTY(QString noteFolder READ noteFolder NOTIFY detailChanged)
    Q_PROPERTY(QColor tint READ tint NOTIFY detailChanged)
    // The toolbar: the status badge, the mode toggle's symbol and help, the lock button's.
    Q_PROPERTY(QString badge READ badge NOTIFY detailChanged)
    Q_PROPERTY(QString modeSymbol READ modeSymbol NOTIFY detailChanged)
    Q_PROPERTY(QString modeHelp READ modeHelp NOTIFY detailChanged)
    Q_PROPERTY(QString lockSymbol READ lockSymbol NOTIFY detailChanged)
    Q_PROPERTY(QString lockHelp READ lockHelp NOTIFY detailChanged)
    // The links panel: each {id, title, tint}; the notes this one links to, in the order of their
    // first link, and the unlocked notes linking here, newest change first.
    Q_PROPERTY(QVariantList outgoingLinks READ outgoingLinks NOTIFY detailChanged)
    Q_PROPERTY(QVariantList incomingLinks READ incomingLinks NOTIFY detailChanged)
public:
    static constexpr int folderMillis = 180;
    static constexpr int selectionMillis = 200;
    static constexpr int modeMillis = 180;
    static constexpr int searchFocusMillis = 150;

    NotesWindowModel(NotesStore &store, std::optional<QUuid> initialSelection, QObject *parent = nullptr);

    NotesStore *store() const { return m_store; }
    bool loading() const { return m_store && !m_store->isLoaded(); }
    const std::optional<QString> &folder() const { return m_folder; }
    QString folderName() const { return m_folder.value_or(QString()); }
    std::optional<QUuid> selected() const { return m_selected; }
    QString selectedText() const;
    bool previewMode() const { return m_previewMode; }
    void setPreviewMode(bool previewMode);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool addingFolder() const { return m_addingFolder; }
    void setAddingFolder(bool adding);
    QString newFolder() const { return m_newFolder; }
    void setNewFolder(const QString &name);
    bool searchFocused() const { return m_searchFocused; }
    void setSearchFocused(bool focused);
    bool titleFocused() const { return m_titleFocused; }
    void setTitleFocused(bool focused);
    bool bodyFocused() const { return m_bodyFocused; }
    void setBodyFocused(bool focused);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    int folderAnimation() const { return m_reduceMotion ? 0 : folderMillis; }
    int selectionAnimation() const { return m_reduceMotion ? 0 : selectionMillis; }
    int modeAnimation() const { return m_reduceMotion ? 0 : modeMillis; }
    int searchFocusAnimation() const { return m_reduceMotion ? 0 : searchFocusMillis; }
    static QColor sidebarFill();
    static QColor contentFill();
    static QColor hairline();

    // Violet, cyan, magenta, mint-teal and orange, in that order.
    static const QList<QColor> &palette();
    // Accent for "Geral" exactly; any other name the palette colour at the sum of its code points
    // (as stored, never normalised) modulo 5.
    static QColor color(const QString &folder);
    // The text after the title line ("" for a one-line note), as a view of the note's text.
    static QStringView body(const NoteItem &note);
    // The first two non-blank body lines cleaned of markup, each cut as a title is, or the note's
    // folder.
    static QString rowSubtitle(const NoteItem &note);
    // What the rows show of each note's text, in step with the store's notes: worked out again
    // only for a note whose text changed, so a key typed in one note reads no other.
    struct RowTexts
    {
        std::optional<QString> title;
        // The first two non-blank body lines as the subtitle shows them; "" for none.
        QString lines;
    };
    const NoteTextMemo<RowTexts> &rowTexts() const { return m_rowTexts; }

    // The store's text of the note with that id, "" when there is none.
    QString noteText(const QUuid &id) const;
    // The title line cleaned of its markup; writing replaces the whole raw line and drops the
    // line feed of an empty body.
    QString titleOf(const QUuid &id) const;
    void writeTitle(const QUuid &id, const QString &title);
    // Everything after the first line feed; writing keeps the raw title line and its line feed.
    QString bodyOf(const QUuid &id) const;
    void writeBody(const QUuid &id, const QString &body);

    // The notes of the chosen folder whose text holds the search (case aside) within its first
    // NoteItem::longestText units, newest change first; equal times keep the store's order.
    QList<NoteItem> filtered() const;
    std::optional<NoteItem> noteWith(const QUuid &id) const;
    std::optional<NoteItem> selectedNote() const;
    QString headerCount() const;
    QVariantList chips() const;
    QVariantList rows() const;
    QString emptyMessage() const;
    QString emptyHint() const;
    bool emptyOffersNewNote() const { return m_query.isEmpty(); }

    QString detailMode() const;
    QString titleText() const;
    void setTitleText(const QString &title);
    QString bodyText() const;
    void setBodyText(const QString &body);
    bool previewBlank() const;
    QString noteFolder() const;
    QColor tint() const { return color(noteFolder()); }
    QString badge() const;
    QString modeSymbol() const;
    QString modeHelp() const;
    QString lockSymbol() const;
    QString lockHelp() const;
    QVariantList outgoingLinks() const;
    QVariantList incomingLinks() const;
    // Whether the title field's text is already the store's title line, raw or as read: the field
    // is then left alone, so that its caret, selection and undo survive typing.
    Q_INVOKABLE bool titleHolds(const QString &fieldText) const;

    // The window came on screen: the note asked for, else the one asked for through the store,
    // else (with nothing selected yet) the first listed note.
    Q_INVOKABLE void selectInitial();
    // A row, or a request from elsewhere: the note in the detail's preview, the title unfocused.
    Q_INVOKABLE void openNote(const QString &id);
    void openNote(const QUuid &id);
    // A link chip: that note in the preview; the keyboard focus stays where it is.
    Q_INVOKABLE void openLink(const QString &id);
    // Follows a wiki link to the unlocked note of that title (shown in the preview), or to a new
    // note of that title made in `folder` (shown in the editor); a title that cleans to nothing
    // changes nothing.
    void navigate(const QString &title, const QString &folder);
    // A note link clicked in the selected note's preview: followed from that note's folder.
    Q_INVOKABLE void followPreviewLink(const QString &title);
    // The box of the preview's line `line`; the preview starts at the note's line 1.
    Q_INVOKABLE void toggleCheck(int line);
    // The toolbar's pencil and eye. The pencil also puts the keyboard in the note: in its title
    // while it has none, else in its text.
    Q_INVOKABLE void toggleMode();
    // Seals the selected note, or asks the owner to open it.
    Q_INVOKABLE void toggleLock();
    // The locked view's button: asks the owner to open the selected note.
    Q_INVOKABLE void unlockSelected();
    Q_INVOKABLE void deleteSelected();
    // The menus, built now (see NoteMenus). The toolbar's folder menu: one "move.<index>" entry
    // per folder, for the selected note.
    Q_INVOKABLE QVariantList folderMenu();
    // "" for "Todas".
    Q_INVOKABLE void chooseFolder(const QString &folder);
    // A new empty note in the chosen folder ("Geral" under "Todas"), selected in the editor with
    // the title focused.
    Q_INVOKABLE void newNote();
    // Deleting the selected note selects the first listed one.
    Q_INVOKABLE void deleteNote(const QString &id);
    void deleteNote(const QUuid &id);
    // Return in the new-folder field, or its button: adds the trimmed name and closes the field.
    Q_INVOKABLE void commitFolder();
    // A chip's menu, built now: {action, label, destructive}; none for "Todas" and "Geral".
    Q_INVOKABLE QVariantList chipMenu(const QString &folder);
    // A row's menu, built now: the "Mover para" submenu, "Bloquear" or "Desbloquear", "Excluir".
    Q_INVOKABLE QVariantList rowMenu(const QString &id);
    // An action of the menu built last: "move.<index of the folder>", "lock", "unlock",
    // "delete", "removeFolder".
    Q_INVOKABLE void choose(const QString &action);

Q_SIGNALS:
    void loadingChanged();
    void listChanged();
    void selectionChanged();
    void folderFieldChanged();
    void searchFocusedChanged();
    void titleFocusedChanged();
    void bodyFocusedChanged();
    void reduceMotionChanged();
    void detailChanged();

private:
    // The store asks the owner and opens the note itself; the answer changes nothing here, and a
    // refusal shows no message.
    void unlock(const QUuid &id);
    bool selectedLocked() const;
    QVariantList linkChips(const QList<NoteItem> &notes) const;
    RowTexts rowTextsOf(const NoteItem &note) const;
    void setSelected(std::optional<QUuid> id);
    void setFolder(std::optional<QString> folder);

    QPointer<NotesStore> m_store;
    std::optional<QUuid> m_initialSelection;
    std::optional<QString> m_folder;
    std::optional<QUuid> m_selected;
    bool m_previewMode = true;
    QString m_query;
    bool m_addingFolder = false;
    QString m_newFolder;
    bool m_searchFocused = false;
    bool m_titleFocused = false;
    bool m_bodyFocused = false;
    bool m_reduceMotion = false;
    NoteMenus m_menus;
    NoteTextMemo<RowTexts> m_rowTexts;
};

} // namespace rv
