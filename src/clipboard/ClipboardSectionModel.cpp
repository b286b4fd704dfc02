/*
 * Backs the clipboard tab: it turns the history, the snippets and the paste queue into rows for
 * the view and carries out what the view asks for. Store signals and changes of mode, search,
 * filter or language come out as this object's own signals; historyChanged and modeChanged also
 * rebuild the card list through followList(), so state must be set before its signal is emitted.
 * Texts are put on the clipboard through writeOwnText(), while a history clip is copied back by
 * its store. The stores are held weakly and may be null, which is checked directly or through
 * clip() and snippet().
 */
#include "clipboard/ClipboardSectionModel.h"

#include "clipboard/ClipCardRules.h"
#include "clipboard/ClipListRules.h"
#include "clipboard/ClipTabRows.h"
#include "clipboard/ClipStyle.h"
#include "infra/Scheduler.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"


namespace rv {

ClipboardSectionModel::ClipboardSectionModel(QObject *parent)
    : ClipboardSectionModel(Scheduler::system(), Pasteboard::system(), parent)
{
}

ClipboardSectionModel::ClipboardSectionModel(Scheduler &scheduler, Pasteboard &pasteboard, QObject *parent)
    : ClipboardSectionModel(scheduler, pasteboard, Workspace::system(), parent)
{
}

ClipboardSectionModel::ClipboardSectionModel(Scheduler &scheduler, Pasteboard &pasteboard, Workspace &workspace,
                                             QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_pasteboard(pasteboard)
    , m_workspace(workspace)
    , m_mode(initialMode())
    , m_copied(scheduler)
    , m_ages(scheduler)
    , m_list(new ClipTabList(this))
    , m_setAside(new SetAsideNotice(this))
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &ClipboardSectionModel::modesChanged);
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &ClipboardSectionModel::historyChanged);
    connect(&m_copied, &CopiedMark::changed, this, &ClipboardSectionModel::copiedIdChanged);
    // Only the age texts change here. The indices are positions in the list last given to
    // m_ages.follow(), which followList() hands to m_list in the same order.
    connect(&m_ages, &ClipAgeClock::changed, this, [this](const QList<int> &indices) {
        for (const int index : indices)
            m_list->setAge(index, m_ages.text(index));
    });
    // Direct connections run in the order they were made, and these come before any view's, so a
    // view's handler for the same signal finds the list already rebuilt.
    connect(this, &ClipboardSectionModel::historyChanged, this, &ClipboardSectionModel::followList);
    connect(this, &ClipboardSectionModel::modeChanged, this, &ClipboardSectionModel::followList);
}

ClipMode ClipboardSectionModel::initialMode()
{
    return clipMode::fromRawValue(qEnvironmentVariable("SNAP_CLIP")).value_or(ClipMode::History);
}

void ClipboardSectionModel::setStore(ClipboardStore *store)
{
    if (m_store == store)
        return;
    // Drops every connection from the old store to this object, so its later changes no longer
    // refresh the list.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &ClipboardStore::itemsChanged, this, &ClipboardSectionModel::historyChanged);
    m_setAside->follow(m_store.data());
    Q_EMIT storesChanged();
    Q_EMIT historyChanged();
}

void ClipboardSectionModel::setSnippets(SnippetStore *snippets)
{
    if (m_snippets == snippets)
        return;
    if (m_snippets)
        disconnect(m_snippets, nullptr, this, nullptr);
    m_snippets = snippets;
    if (m_snippets)
        connect(m_snippets, &SnippetStore::snippetsChanged, this, &ClipboardSectionModel::snippetRowsChanged);
    m_setAside->follow(m_snippets.data());
    Q_EMIT storesChanged();
    Q_EMIT snippetRowsChanged();
}

void ClipboardSectionModel::setPasteStack(PasteStack *pasteStack)
{
    if (m_pasteStack == pasteStack)
        return;
    if (m_pasteStack)
        disconnect(m_pasteStack, nullptr, this, nullptr);
    m_pasteStack = pasteStack;
    if (m_pasteStack) {
        connect(m_pasteStack, &PasteStack::entriesChanged, this, &ClipboardSectionModel::queueChanged);
        // The modes carry a badge fed by the number of entries, so a change of the queue concerns
        // them too.
        connect(m_pasteStack, &PasteStack::entriesChanged, this, &ClipboardSectionModel::modesChanged);
    }
    Q_EMIT storesChanged();
    Q_EMIT queueChanged();
    Q_EMIT modesChanged();
}

void ClipboardSectionModel::setOpenWindow(const QJSValue &openWindow)
{
    // Strict equality compares functions by identity: another function with the same body counts
    // as a change.
    if (m_openWindow.strictlyEquals(openWindow))
        return;
    m_openWindow = openWindow;
    Q_EMIT openWindowChanged();
}

// Mode

void ClipboardSectionModel::setMode(ClipMode mode)
{
    if (m_mode == mode)
        return;
    // modeChanged makes followList() fill or empty the list, and modesChanged follows because each
    // mode row holds whether it is active.
    m_mode = mode;
    Q_EMIT modeChanged();
    Q_EMIT modesChanged();
}

QString ClipboardSectionModel::modeName() const
{
    return clipMode::rawValue(m_mode);
}

void ClipboardSectionModel::setModeName(const QString &raw)
{
    if (const std::optional<ClipMode> mode = clipMode::fromRawValue(raw))
        setMode(*mode);
}

QVariantList ClipboardSectionModel::modes() const
{
    return clipTabRows::modes(m_mode, m_pasteStack ? m_pasteStack->entries().size() : 0);
}

QString ClipboardSectionModel::subtitle() const
{
    return L10n::t(QStringLiteral("Histórico local · %d itens"), m_store ? int(m_store->items().size()) : 0);
}

// History

void ClipboardSectionModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT historyChanged();
}

void ClipboardSectionModel::setFilter(ClipFilter filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    Q_EMIT historyChanged();
}

QString ClipboardSectionModel::filterName() const
{
    return clipFilter::rawValue(m_filter);
}

void ClipboardSectionModel::setFilterName(const QString &raw)
{
    if (const std::optional<ClipFilter> filter = clipFilter::fromRawValue(raw))
        setFilter(*filter);
}

int ClipboardSectionModel::filterCount(ClipFilter filter) const
{
    if (!m_store)
        return 0;
    // The given filter is used, not m_filter. Each call filters the whole history anew, and
    // chips() makes one call per filter.
    return int(clipListRules::filtered(m_store->items(), filter, m_query).size());
}

QVariantList ClipboardSectionModel::chips() const
{
    QVariantList chips;
    for (const ClipFilter filter : clipFilter::allCases()) {
        QVariantMap chip = clipCard::chip(filter, filter == m_filter);
        chip.insert(QStringLiteral("count"), filterCount(filter));
        chips.append(chip);
    }
    return chips;
}

QList<ClipItem> ClipboardSectionModel::filtered() const
{
    if (!m_store)
        return {};
    return clipListRules::filtered(m_store->items(), m_filter, m_query);
}

void ClipboardSectionModel::followList()
{
    // Outside the history mode the clock and the list both get an empty list, so no card ages are
    // followed while no card shows.
    const QList<ClipItem> listed = m_mode == ClipMode::History ? filtered() : QList<ClipItem>();
    // The clock takes the new list before the ages are read.
    m_ages.follow(listed);
    QVariantList rows;
    QStringList ages;
    rows.reserve(listed.size());
    ages.reserve(listed.size());
    // Rows and ages are matched by index, and the clock reports changes by the same index, so no
    // entry may be skipped or reordered here.
    for (qsizetype i = 0; i < listed.size(); ++i) {
        rows.append(clipTabRows::clip(listed.at(i)));
        ages.append(m_ages.text(i));
    }
    m_list->setRows(rows, ages);
}

QString ClipboardSectionModel::emptyTitle() const
{
    return clipListRules::emptyTitle(m_query, m_filter);
}

QString ClipboardSectionModel::emptyLabel() const
{
    return clipListRules::emptyLabel(m_query, m_filter);
}

void ClipboardSectionModel::setHoveringClip(bool hovering)
{
    if (m_hoveringClip == hovering)
        return;
    m_hoveringClip = hovering;
    Q_EMIT hoveringClipChanged();
}

void ClipboardSectionModel::copy(const QString &id)
{
    const std::optional<ClipItem> found = clip(id);
    if (!found || !m_store->copyBack(*found))
        return;
    // Marked by the stored id's text rather than the text passed in, so copiedId has one form
    // however the caller wrote the id.
    m_copied.mark(uuidText(found->id));
    celebrateBuddy();
}

void ClipboardSectionModel::togglePin(const QString &id)
{
    if (const std::optional<ClipItem> found = clip(id)) {
        m_store->togglePin(*found);
        celebrateBuddy();
    }
}

// Called at 0 s and again at 0.5 s, the delight ends at 0.9 s; the second reset at 1.4 s finds it
// already off, and setBuddyDelighted() then emits nothing.
void ClipboardSectionModel::celebrateBuddy()
{
    setBuddyDelighted(true);
    // The first reset to fire ends the delight, even when a later celebration began meanwhile.
    m_scheduler.after(delightSeconds, this, [this] { setBuddyDelighted(false); });
}

QVariantList ClipboardSectionModel::menu(const QString &id)
{
    const std::optional<ClipItem> found = clip(id);
    if (!found)
        return {};
    return m_menu.build(*m_store, *found, ClipContextMenu::Extras::SnippetAndQueue);
}

void ClipboardSectionModel::choose(const QString &action)
{
    if (!m_menu.clip() || !m_store)
        return;
    // The clip comes from the menu built last, so the action alone is enough. An action matching
    // no branch does nothing.
    const ClipItem item = *m_menu.clip();
    if (action == QLatin1String("pin")) {
        m_store->togglePin(item);
        celebrateBuddy();
    } else if (action == QLatin1String("copy")) {
        // Goes through copy() for the mark and the delight. It looks the clip up again by id, so
        // one removed meanwhile is not copied.
        copy(uuidText(item.id));
    } else if (action == QLatin1String("open")) {
        ClipContextMenu::openImage(*m_store, item, m_workspace);
    } else if (ClipContextMenu::isTransform(action)) {
        // The clip stays as it is; only the clipboard gets the result, with no feedback.
        if (const std::optional<QString> result = m_menu.transformResult(action))
            writeOwnText(*result);
    } else if (action == QLatin1String("snippet")) {
        // Both conditions are needed: the text is optional, and an image clip is turned away even
        // if it has one.
        if (item.kind != ClipKind::Image && item.text)
            openSnippetPrompt(*item.text);
    } else if (action == QLatin1String("queue")) {
        if (item.kind != ClipKind::Image && item.text && m_pasteStack) {
            m_pasteStack->push(*item.text);
            celebrateBuddy();
        }
    } else if (action == QLatin1String("remove")) {
        m_store->remove(item);
    }
}

// Snippets

QVariantList ClipboardSectionModel::snippetRows() const
{
    return m_snippets ? clipTabRows::snippets(m_snippets->snippets()) : QVariantList();
}

QString ClipboardSectionModel::snippetsTitle() const
{
    return m_snippetHint.isEmpty() ? L10n::t(QStringLiteral("TRECHOS SALVOS")) : m_snippetHint;
}

void ClipboardSectionModel::seedSnippetFromClipboard()
{
    // Only the newest clip that is not an image counts, in the store's order (pins do not move it).
    std::optional<QString> source;
    if (m_store) {
        const QList<ClipItem> &items = m_store->items();
        const auto first = std::find_if(items.cbegin(), items.cend(),
                                        [](const ClipItem &clip) { return clip.kind != ClipKind::Image; });
        // The clip's text is itself optional, so a first clip without one still leads to the
        // clipboard below.
        if (first != items.cend())
            source = first->text;
    }
    if (!source)
        source = m_pasteboard.text();
    // Surrounding blanks are cut before the check, so "  ls -l " is offered as "ls -l" and a text
    // of blanks only gives the hint.
    const QString trimmed = source.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) {
        flashHint(L10n::t(QStringLiteral("Copie um texto antes de salvar")));
        return;
    }
    openSnippetPrompt(trimmed);
}

void ClipboardSectionModel::saveSnippet()
{
    // add() is reached only with a waiting text and a store, so the hint appears only when add()
    // itself refuses. It must come before the close, which clears both name and text.
    if (m_pendingSnippetContent && m_snippets && !m_snippets->add(m_newSnippetName, *m_pendingSnippetContent))
        flashHint(L10n::t(QStringLiteral("Dê um nome ao snippet")));
    closeSnippetPrompt();
}

void ClipboardSectionModel::cancelSnippet()
{
    closeSnippetPrompt();
}

void ClipboardSectionModel::copySnippet(const QString &id)
{
    if (const std::optional<Snippet> found = snippet(id)) {
        writeOwnText(found->content);
        // Clips and snippets share one mark, so copying a snippet takes it over from a clip.
        m_copied.mark(uuidText(found->id));
    }
}

void ClipboardSectionModel::pasteSnippet(const QString &id)
{
    if (const std::optional<Snippet> found = snippet(id))
        writeOwnText(found->content);
}

void ClipboardSectionModel::queueSnippet(const QString &id)
{
    const std::optional<Snippet> found = snippet(id);
    if (found && m_pasteStack)
        m_pasteStack->push(found->content);
}

void ClipboardSectionModel::startRename(const QString &id)
{
    const std::optional<Snippet> found = snippet(id);
    if (!found)
        return;
    // Both fields are set before the one signal, so the prompt opens with the current name filled
    // in.
    m_renameText = found->name;
    m_renaming = found;
    Q_EMIT renamePromptChanged();
}

void ClipboardSectionModel::commitRename()
{
    if (m_renaming && m_snippets)
        m_snippets->rename(*m_renaming, m_renameText);
    closeRenamePrompt();
}

void ClipboardSectionModel::cancelRename()
{
    closeRenamePrompt();
}

void ClipboardSectionModel::removeSnippet(const QString &id)
{
    if (const std::optional<Snippet> found = snippet(id))
        m_snippets->remove(*found);
}

void ClipboardSectionModel::setNewSnippetName(const QString &name)
{
    if (m_newSnippetName == name)
        return;
    m_newSnippetName = name;
    Q_EMIT snippetPromptChanged();
}

void ClipboardSectionModel::setRenameText(const QString &text)
{
    if (m_renameText == text)
        return;
    m_renameText = text;
    Q_EMIT renamePromptChanged();
}

// With A shown at 0 s and B at 1 s, the reset at 2.2 s finds B and leaves it, and B goes at 3.2 s.
// Timers compare only the text, so the same hint shown twice goes at the first reset.
void ClipboardSectionModel::flashHint(const QString &text)
{
    setSnippetHint(text);
    m_scheduler.after(hintSeconds, this, [this, text] {
        if (m_snippetHint == text)
            setSnippetHint(QString());
    });
}

// Paste queue

QVariantList ClipboardSectionModel::queueRows() const
{
    return m_pasteStack ? clipTabRows::queue(m_pasteStack->entries()) : QVariantList();
}

void ClipboardSectionModel::pasteNext()
{
    if (!m_pasteStack)
        return;
    // An empty queue leaves the clipboard as it is and gives no delight.
    const std::optional<QString> next = m_pasteStack->popNext();
    if (!next)
        return;
    writeOwnText(*next);
    celebrateBuddy();
}

void ClipboardSectionModel::clearQueue()
{
    if (m_pasteStack)
        m_pasteStack->clear();
}

void ClipboardSectionModel::removeQueueEntry(int index)
{
    if (m_pasteStack)
        m_pasteStack->remove(index);
}

void ClipboardSectionModel::openFullHistory()
{
    // A QJSValue that was never set is undefined and not callable, so this then does nothing.
    if (m_openWindow.isCallable())
        m_openWindow.call();
}

// Helpers

std::optional<ClipItem> ClipboardSectionModel::clip(const QString &id) const
{
    // m_store is a QPointer and turns null when the store is destroyed, so this then gives none. A
    // clip found here therefore proves that m_store is set, which copy(), togglePin() and menu()
    // rely on.
    return m_store ? m_store->item(id) : std::nullopt;
}

std::optional<Snippet> ClipboardSectionModel::snippet(const QString &id) const
{
    if (!m_snippets)
        return std::nullopt;
    // QUuid reads either letter case, with or without braces. A malformed id becomes the null
    // UUID, which matches no snippet with a real id.
    const QUuid uuid(id);
    for (const Snippet &each : m_snippets->snippets()) {
        if (each.id == uuid)
            return each;
    }
    return std::nullopt;
}

void ClipboardSectionModel::writeOwnText(const QString &text)
{
    // The write comes first: the change count read afterwards takes it in, and that is the count
    // the store must know as the program's own.
    m_pasteboard.writeText(text);
    if (m_store)
        m_store->setLastSelfWriteChangeCount(m_pasteboard.changeCount());
}

void ClipboardSectionModel::setBuddyDelighted(bool delighted)
{
    if (m_buddyDelighted == delighted)
        return;
    m_buddyDelighted = delighted;
    Q_EMIT buddyDelightedChanged();
}

void ClipboardSectionModel::setSnippetHint(const QString &hint)
{
    if (m_snippetHint == hint)
        return;
    m_snippetHint = hint;
    Q_EMIT snippetHintChanged();
}

void ClipboardSectionModel::openSnippetPrompt(const QString &content)
{
    m_newSnippetName.clear();
    m_pendingSnippetContent = content;
    Q_EMIT snippetPromptChanged();
}

void ClipboardSectionModel::closeSnippetPrompt()
{
    // reset() and not an empty text hides the prompt, since savingSnippet() asks whether a value
    // is held.
    m_pendingSnippetContent.reset();
    m_newSnippetName.clear();
    Q_EMIT snippetPromptChanged();
}

void ClipboardSectionModel::closeRenamePrompt()
{
    m_renaming.reset();
    m_renameText.clear();
    Q_EMIT renamePromptChanged();
}

} // namespace rv
