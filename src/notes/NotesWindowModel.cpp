#include "notes/NotesWindowModel.h"

#include "infra/ShownText.h"
#include "infra/WireValues.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "notes/NoteLinks.h"
#include "notes/NoteText.h"
#include "ui/Theme.h"

#include <QRegularExpression>
#include <QStringTokenizer>
#include <algorithm>

namespace rv {

namespace {

std::optional<QUuid> idFrom(const QString &text)
{
    const QUuid id = QUuid::fromString(text);
    return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}

// The first two non-blank body lines cleaned of markup, each cut as a title is, joined; "" for none.
QString bodyLines(const NoteItem &note)
{
    static const QRegularExpression wikiLink(QStringLiteral("\\[\\[([^\\]]+)\\]\\]"));
    static const QRegularExpression markup(QStringLiteral("[*_`>]"));
    QStringList lines;
    // Line by line, each from its start only, so that a note far longer than any row shows costs
    // what its first lines do.
    for (const QStringView piece : qTokenize(NotesWindowModel::body(note), u'\n', Qt::SkipEmptyParts)) {
        QString line = NoteLinks::cleanLineStart(piece);
        line.replace(wikiLink, QStringLiteral("\\1"));
        line.remove(markup);
        line = NoteLinks::boundedTitle(NoteText::trimSpacesAndTabs(line));
        if (!line.isEmpty())
            lines.append(line);
        if (lines.size() == 2)
            break;
    }
    return lines.join(QStringLiteral(" · "));
}

NotesWindowModel::RowTexts readRowTexts(const NoteItem &note)
{
    return note.isLocked() ? NotesWindowModel::RowTexts{}
                           : NotesWindowModel::RowTexts{NoteLinks::titleLine(note.text), bodyLines(note)};
}

// A locked note, or one without body lines, is subtitled with its folder.
QString subtitle(const NoteItem &note, const QString &lines)
{
    return note.isLocked() || lines.isEmpty() ? note.effectiveFolder() : lines;
}

} // namespace

NotesWindowModel::NotesWindowModel(NotesStore &store, std::optional<QUuid> initialSelection, QObject *parent)
    : QObject(parent)
    , m_store(&store)
    , m_initialSelection(initialSelection)
    , m_rowTexts(&readRowTexts)
{
    // Before the views hear of the change, which read the rows.
    m_rowTexts.follow(store.notes());
    connect(&store, &NotesStore::notesChanged, this, [this] { m_rowTexts.follow(m_store->notes()); });
    connect(&store, &NotesStore::notesChanged, this, &NotesWindowModel::listChanged);
    // A filter on a folder that goes stays on its name: the list is empty until another chip is
    // chosen, and a new note is filed under that name.
    connect(&store, &NotesStore::foldersChanged, this, &NotesWindowModel::listChanged);
    connect(&store, &NotesStore::notesChanged, this, &NotesWindowModel::detailChanged);
    connect(this, &NotesWindowModel::selectionChanged, this, &NotesWindowModel::detailChanged);
    // The chips, rows, counts and the toolbar's labels are texts of the interface language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &NotesWindowModel::listChanged);
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &NotesWindowModel::detailChanged);
    connect(&store, &NotesStore::loadedChanged, this, [this] {
        Q_EMIT loadingChanged();
        // A window opened before the notes arrived selects among them now.
        if (!m_selected)
            selectInitial();
    });
    connect(&store, &NotesStore::focusNoteChanged, this, [this] {
        if (!m_store->focusNote().isNull())
            openNote(m_store->focusNote());
    });
}

QString NotesWindowModel::selectedText() const
{
    return m_selected ? wire::uuidText(*m_selected) : QString();
}

void NotesWindowModel::setSelected(std::optional<QUuid> id)
{
    if (m_selected == id)
        return;
    m_selected = id;
    Q_EMIT selectionChanged();
}

void NotesWindowModel::setPreviewMode(bool previewMode)
{
    if (m_previewMode == previewMode)
        return;
    m_previewMode = previewMode;
    Q_EMIT selectionChanged();
}

void NotesWindowModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT listChanged();
}

void NotesWindowModel::setAddingFolder(bool adding)
{
    if (m_addingFolder == adding)
        return;
    m_addingFolder = adding;
    Q_EMIT folderFieldChanged();
}

void NotesWindowModel::setNewFolder(const QString &name)
{
    if (m_newFolder == name)
        return;
    m_newFolder = name;
    Q_EMIT folderFieldChanged();
}

void NotesWindowModel::setSearchFocused(bool focused)
{
    if (m_searchFocused == focused)
        return;
    m_searchFocused = focused;
    Q_EMIT searchFocusedChanged();
}

void NotesWindowModel::setTitleFocused(bool focused)
{
    if (m_titleFocused == focused)
        return;
    m_titleFocused = focused;
    Q_EMIT titleFocusedChanged();
}

void NotesWindowModel::setBodyFocused(bool focused)
{
    if (m_bodyFocused == focused)
        return;
    m_bodyFocused = focused;
    Q_EMIT bodyFocusedChanged();
}

void NotesWindowModel::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT reduceMotionChanged();
}

QColor NotesWindowModel::sidebarFill()
{
    return QColor::fromRgbF(0.067f, 0.067f, 0.085f);
}

QColor NotesWindowModel::contentFill()
{
    return QColor::fromRgbF(0.043f, 0.043f, 0.055f);
}

QColor NotesWindowModel::hairline()
{
    return Theme::withOpacity(Qt::white, 0.07);
}

const QList<QColor> &NotesWindowModel::palette()
{
    static const QList<QColor> colors{Theme::violet(), Theme::cyan(), Theme::magenta(),
                                      QColor::fromRgbF(0.34f, 0.85f, 0.78f), QColor::fromRgbF(0.99f, 0.55f, 0.36f)};
    return colors;
}

QColor NotesWindowModel::color(const QString &folder)
{
    if (folder == NoteItem::defaultFolder())
        return Theme::accent();
    quint64 sum = 0;
    for (const char32_t point : folder.toUcs4())
        sum += point;
    return palette().at(int(sum % quint64(palette().size())));
}

QStringView NotesWindowModel::body(const NoteItem &note)
{
    const qsizetype lineFeed = note.text.indexOf(u'\n');
    return lineFeed < 0 ? QStringView() : QStringView(note.text).mid(lineFeed + 1);
}

QString NotesWindowModel::rowSubtitle(const NoteItem &note)
{
    return subtitle(note, note.isLocked() ? QString() : bodyLines(note));
}

NotesWindowModel::RowTexts NotesWindowModel::rowTextsOf(const NoteItem &note) const
{
    // The store tells of every change, so its notes are all known; a note it never told of is
    // read on the spot.
    const RowTexts *known = m_rowTexts.find(note.id);
    return known ? *known : readRowTexts(note);
}

QString NotesWindowModel::noteText(const QUuid &id) const
{
    const std::optional<NoteItem> note = noteWith(id);
    return note ? note->text : QString();
}

QString NotesWindowModel::titleOf(const QUuid &id) const
{
    return NoteLinks::cleanTitle(noteText(id).section(u'\n', 0, 0));
}

void NotesWindowModel::writeTitle(const QUuid &id, const QString &title)
{
    const QString body = bodyOf(id);
    m_store->update(id, body.isEmpty() ? title : title + u'\n' + body);
}

QString NotesWindowModel::bodyOf(const QUuid &id) const
{
    const QString text = noteText(id);
    const qsizetype lineFeed = text.indexOf(u'\n');
    return lineFeed < 0 ? QString() : text.mid(lineFeed + 1);
}

void NotesWindowModel::writeBody(const QUuid &id, const QString &body)
{
    m_store->update(id, noteText(id).section(u'\n', 0, 0) + u'\n' + body);
}

QList<NoteItem> NotesWindowModel::filtered() const
{
    QList<NoteItem> notes;
    const QString search = NoteText::trimSpacesAndTabs(m_query);
    for (const NoteItem &note : m_store->notes()) {
        if (m_folder && note.effectiveFolder() != *m_folder)
            continue;
        const QStringView searched = shownText::prefix(note.text, NoteItem::longestText);
        if (!search.isEmpty() && !searched.contains(search, Qt::CaseInsensitive))
            continue;
        notes.append(note);
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const NoteItem &a, const NoteItem &b) { return a.updatedAt > b.updatedAt; });
    return notes;
}

std::optional<NoteItem> NotesWindowModel::noteWith(const QUuid &id) const
{
    for (const NoteItem &note : m_store->notes()) {
        if (note.id == id)
            return note;
    }
    return std::nullopt;
}

std::optional<NoteItem> NotesWindowModel::selectedNote() const
{
    return m_selected ? noteWith(*m_selected) : std::nullopt;
}

QString NotesWindowModel::headerCount() const
{
    const qsizetype count = m_store->notes().size();
    return L10n::t(count == 1 ? QStringLiteral("%d nota guardada") : QStringLiteral("%d notas guardadas"), qint64(count));
}

QVariantList NotesWindowModel::chips() const
{
    QVariantList chips{QVariantMap{{QStringLiteral("label"), L10n::t(QStringLiteral("Todas"))},
                                   {QStringLiteral("folder"), QString()},
                                   {QStringLiteral("count"), int(m_store->notes().size())},
                                   {QStringLiteral("color"), Theme::accent()},
                                   {QStringLiteral("selected"), !m_folder.has_value()},
                                   {QStringLiteral("all"), true}}};
    for (const QString &name : m_store->folders()) {
        chips.append(QVariantMap{{QStringLiteral("label"), name},
                                 {QStringLiteral("folder"), name},
                                 {QStringLiteral("count"), m_store->count(name)},
                                 {QStringLiteral("color"), color(name)},
                                 {QStringLiteral("selected"), m_folder == name},
                                 {QStringLiteral("all"), false}});
    }
    return chips;
}

QVariantList NotesWindowModel::rows() const
{
    QVariantList rows;
    for (const NoteItem &note : filtered()) {
        const bool locked = note.isLocked();
        const RowTexts texts = rowTextsOf(note);
        const QString title = locked ? L10n::t(QStringLiteral("Nota bloqueada")) : texts.title.value_or(NoteLinks::untitled());
        rows.append(QVariantMap{
            {QStringLiteral("id"), wire::uuidText(note.id)},
            {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle(note, texts.lines)},
            {QStringLiteral("symbol"), locked ? QStringLiteral("lock.fill") : QStringLiteral("note.text")},
            {QStringLiteral("locked"), locked},
            {QStringLiteral("tint"), color(note.effectiveFolder())},
            {QStringLiteral("accessibleName"),
             locked ? L10n::t(QStringLiteral("Nota bloqueada, %@"), note.effectiveFolder()) : title},
        });
    }
    return rows;
}

QString NotesWindowModel::emptyMessage() const
{
    return m_query.isEmpty() ? L10n::t(QStringLiteral("Essa pasta ainda está em branco."))
                             : L10n::t(QStringLiteral("Essa ideia não apareceu."));
}

QString NotesWindowModel::emptyHint() const
{
    return m_query.isEmpty() ? L10n::t(QStringLiteral("Anotar a primeira")) : L10n::t(QStringLiteral("Tente outras palavras."));
}

QString NotesWindowModel::detailMode() const
{
    const std::optional<NoteItem> note = selectedNote();
    if (!note)
        return QStringLiteral("empty");
    if (note->isLocked())
        return QStringLiteral("locked");
    return m_previewMode ? QStringLiteral("preview") : QStringLiteral("write");
}

QString NotesWindowModel::titleText() const
{
    return m_selected ? titleOf(*m_selected) : QString();
}

void NotesWindowModel::setTitleText(const QString &title)
{
    if (m_selected)
        writeTitle(*m_selected, title);
}

QString NotesWindowModel::bodyText() const
{
    return m_selected ? bodyOf(*m_selected) : QString();
}

void NotesWindowModel::setBodyText(const QString &body)
{
    if (m_selected)
        writeBody(*m_selected, body);
}

bool NotesWindowModel::titleHolds(const QString &fieldText) const
{
    return fieldText == titleText() || (m_selected && fieldText == noteText(*m_selected).section(u'\n', 0, 0));
}

bool NotesWindowModel::previewBlank() const
{
    return NoteText::trimWhiteSpaceAndLineBreaks(bodyText()).isEmpty();
}

QString NotesWindowModel::noteFolder() const
{
    const std::optional<NoteItem> note = selectedNote();
    return note ? note->effectiveFolder() : NoteItem::defaultFolder();
}

QString NotesWindowModel::badge() const
{
    const QString mode = detailMode();
    if (mode == QLatin1String("locked"))
        return L10n::t(QStringLiteral("COFRE"));
    return mode == QLatin1String("write") ? L10n::t(QStringLiteral("ESCREVENDO")) : L10n::t(QStringLiteral("PRÉVIA"));
}

QString NotesWindowModel::modeSymbol() const
{
    return m_previewMode ? QStringLiteral("pencil") : QStringLiteral("eye");
}

QString NotesWindowModel::modeHelp() const
{
    return m_previewMode ? L10n::t(QStringLiteral("Editar")) : L10n::t(QStringLiteral("Visualizar"));
}

bool NotesWindowModel::selectedLocked() const
{
    const std::optional<NoteItem> note = selectedNote();
    return note && note->isLocked();
}

QString NotesWindowModel::lockSymbol() const
{
    return selectedLocked() ? QStringLiteral("lock.fill") : QStringLiteral("lock.open");
}

QString NotesWindowModel::lockHelp() const
{
    return selectedLocked() ? L10n::t(QStringLiteral("Desbloquear")) : L10n::t(QStringLiteral("Bloquear"));
}

QVariantList NotesWindowModel::linkChips(const QList<NoteItem> &notes) const
{
    QVariantList chips;
    for (const NoteItem &note : notes) {
        chips.append(QVariantMap{{QStringLiteral("id"), wire::uuidText(note.id)},
                                 {QStringLiteral("title"), rowTextsOf(note).title.value_or(NoteLinks::untitled())},
                                 {QStringLiteral("tint"), color(note.effectiveFolder())}});
    }
    return chips;
}

QVariantList NotesWindowModel::outgoingLinks() const
{
    return m_selected ? linkChips(m_store->outlinks(*m_selected)) : QVariantList();
}

QVariantList NotesWindowModel::incomingLinks() const
{
    return m_selected ? linkChips(m_store->backlinks(*m_selected)) : QVariantList();
}

void NotesWindowModel::openLink(const QString &id)
{
    if (const std::optional<QUuid> note = idFrom(id)) {
        setSelected(*note);
        setPreviewMode(true);
    }
}

void NotesWindowModel::navigate(const QString &title, const QString &folder)
{
    const bool existed = m_store->noteTitled(title).has_value();
    const std::optional<QUuid> target = m_store->followLink(title, folder);
    if (!target)
        return;
    setSelected(*target);
    setPreviewMode(existed);
    setTitleFocused(false);
}

void NotesWindowModel::followPreviewLink(const QString &title)
{
    navigate(title, noteFolder());
}

void NotesWindowModel::toggleCheck(int line)
{
    if (m_selected)
        m_store->toggleChecklist(*m_selected, line + 1);
}

void NotesWindowModel::toggleMode()
{
    setPreviewMode(!m_previewMode);
    if (m_previewMode)
        return;
    if (titleText().isEmpty())
        setTitleFocused(true);
    else
        setBodyFocused(true);
}

void NotesWindowModel::toggleLock()
{
    const std::optional<NoteItem> note = selectedNote();
    if (!note)
        return;
    if (note->isLocked())
        unlock(note->id);
    else
        m_store->lock(note->id);
}

void NotesWindowModel::unlockSelected()
{
    if (m_selected)
        unlock(*m_selected);
}

void NotesWindowModel::unlock(const QUuid &id)
{
    m_store->unlock(id, [](bool) {});
}

void NotesWindowModel::deleteSelected()
{
    if (m_selected)
        deleteNote(*m_selected);
}

QVariantList NotesWindowModel::folderMenu()
{
    return m_menus.folderMenu(m_store->folders(), m_selected);
}

void NotesWindowModel::selectInitial()
{
    std::optional<QUuid> id = m_initialSelection;
    if (!id && !m_store->focusNote().isNull())
        id = m_store->focusNote();
    if (id) {
        setSelected(id);
        setPreviewMode(true);
        return;
    }
    if (m_selected)
        return;
    const QList<NoteItem> listed = filtered();
    setSelected(listed.isEmpty() ? std::nullopt : std::optional<QUuid>(listed.first().id));
}

void NotesWindowModel::openNote(const QString &id)
{
    if (const std::optional<QUuid> note = idFrom(id))
        openNote(*note);
}

void NotesWindowModel::openNote(const QUuid &id)
{
    setSelected(id);
    setPreviewMode(true);
    setTitleFocused(false);
}

void NotesWindowModel::chooseFolder(const QString &folder)
{
    setFolder(folder.isEmpty() ? std::nullopt : std::optional<QString>(folder));
}

void NotesWindowModel::setFolder(std::optional<QString> folder)
{
    if (m_folder == folder)
        return;
    m_folder = std::move(folder);
    Q_EMIT listChanged();
}

void NotesWindowModel::newNote()
{
    const NoteItem note = m_store->create(m_folder.value_or(NoteItem::defaultFolder()));
    setSelected(note.id);
    setPreviewMode(false);
    setTitleFocused(true);
}

void NotesWindowModel::deleteNote(const QString &id)
{
    if (const std::optional<QUuid> note = idFrom(id))
        deleteNote(*note);
}

void NotesWindowModel::deleteNote(const QUuid &id)
{
    const bool wasSelected = m_selected == id;
    m_store->remove(id);
    if (!wasSelected)
        return;
    const QList<NoteItem> listed = filtered();
    setSelected(listed.isEmpty() ? std::nullopt : std::optional<QUuid>(listed.first().id));
}

void NotesWindowModel::commitFolder()
{
    m_store->addFolder(m_newFolder);
    setNewFolder(QString());
    setAddingFolder(false);
}

QVariantList NotesWindowModel::chipMenu(const QString &folder)
{
    return m_menus.chipMenu(folder);
}

QVariantList NotesWindowModel::rowMenu(const QString &id)
{
    const std::optional<QUuid> note = idFrom(id);
    const bool locked = note && noteWith(*note).value_or(NoteItem()).isLocked();
    return m_menus.rowMenu(m_store->folders(), note, locked);
}

void NotesWindowModel::choose(const QString &action)
{
    const std::optional<NoteMenus::Choice> choice = m_menus.choice(action);
    if (!choice)
        return;
    switch (choice->kind) {
    case NoteMenus::Choice::Kind::Move:
        m_store->move(choice->note, choice->folder);
        break;
    case NoteMenus::Choice::Kind::Lock:
        m_store->lock(choice->note);
        break;
    case NoteMenus::Choice::Kind::Unlock:
        unlock(choice->note);
        break;
    case NoteMenus::Choice::Kind::Delete:
        deleteNote(choice->note);
        break;
    case NoteMenus::Choice::Kind::RemoveFolder:
        m_store->removeFolder(choice->folder);
        break;
    }
}

} // namespace rv
