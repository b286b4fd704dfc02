#include "search/SearchHitActions.h"

#include "clipboard/ClipboardStore.h"
#include "infra/Scheduler.h"
#include "l10n/L10n.h"
#include "notes/NotesStore.h"
#include "pelda/PeldaStore.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"
#include "search/SearchEngine.h"
#include "search/SearchHost.h"

#include <algorithm>

namespace rv {

namespace {

template <typename Item>
std::optional<Item> find(const QList<Item> &items, const QUuid &id)
{
    const auto found = std::find_if(items.begin(), items.end(), [&](const Item &item) { return item.id == id; });
    return found == items.end() ? std::nullopt : std::optional<Item>(*found);
}

} // namespace

SearchHitActions::SearchHitActions(SearchHost &host, Scheduler &scheduler, Pasteboard &pasteboard,
                                   Workspace &workspace, std::function<void(const QString &id)> afterDelete)
    : m_host(host)
    , m_scheduler(scheduler)
    , m_pasteboard(pasteboard)
    , m_workspace(workspace)
    , m_afterDelete(std::move(afterDelete))
{
}

QList<SearchHitAction> SearchHitActions::actions(const SearchDoc &doc) const
{
    const QString open = L10n::t(QStringLiteral("Abrir"));
    const QString openIcon = QStringLiteral("arrow.up.forward.app");
    const QString copy = L10n::t(QStringLiteral("Copiar"));
    const QString copyIcon = QStringLiteral("doc.on.doc");
    const QString remove = L10n::t(QStringLiteral("Apagar"));
    const QString removeIcon = QStringLiteral("trash");
    const QString reveal = L10n::t(QStringLiteral("Revelar"));
    const QString revealIcon = QStringLiteral("folder");

    // A kept file and a screenshot open and reveal the same way; only the path differs.
    const auto openFile = [this, doc](const QString &path) {
        return [this, doc, path] {
            recordUse(doc);
            m_workspace.open(QUrl::fromLocalFile(path));
            collapse();
        };
    };
    const auto revealFile = [this, doc](const QString &path) {
        return [this, doc, path] {
            recordUse(doc);
            m_workspace.reveal(path);
            collapse();
        };
    };

    switch (doc.ref.type) {
    case SearchRef::Type::Clip: {
        const std::optional<ClipItem> clip = find(m_host.clipboard().items(), doc.ref.id);
        if (!clip)
            return {};
        ClipboardStore &store = m_host.clipboard();
        const bool pinned = clip->isPinned();
        return {
            {copy, copyIcon, false,
             [this, doc, clip = *clip, &store] {
                 recordUse(doc);
                 store.copyBack(clip);
                 collapse();
             }},
            {L10n::t(pinned ? QStringLiteral("Desafixar") : QStringLiteral("Fixar")),
             pinned ? QStringLiteral("pin.slash") : QStringLiteral("pin"), false,
             [clip = *clip, &store] { store.togglePin(clip); }},
            {remove, removeIcon, true,
             [this, doc, clip = *clip, &store] {
                 store.remove(clip);
                 m_afterDelete(doc.id);
             }},
        };
    }
    case SearchRef::Type::Note: {
        const QUuid id = doc.ref.id;
        return {
            {open, openIcon, false,
             [this, doc, id] {
                 recordUse(doc);
                 m_host.openNote(id);
                 collapse();
             }},
            {copy, copyIcon, false,
             [this, doc, id] {
                 recordUse(doc);
                 copyNote(id);
                 collapse();
             }},
            {remove, removeIcon, true,
             [this, doc, id] {
                 m_host.notes().remove(id);
                 m_afterDelete(doc.id);
             }},
        };
    }
    case SearchRef::Type::Pelda: {
        PeldaStore &store = m_host.pelda();
        const std::optional<PeldaItem> item = find(store.items(), doc.ref.id);
        if (!item)
            return {};
        const QString path = store.filePath(*item);
        return {
            {open, openIcon, false, openFile(path)},
            {reveal, revealIcon, false, revealFile(path)},
            {remove, removeIcon, true,
             [this, doc, item = *item, &store] {
                 store.remove(item);
                 m_afterDelete(doc.id);
             }},
        };
    }
    case SearchRef::Type::Shot:
        return {
            {open, openIcon, false, openFile(doc.ref.path)},
            {reveal, revealIcon, false, revealFile(doc.ref.path)},
        };
    }
    return {};
}

void SearchHitActions::copyNote(const QUuid &id) const
{
    const std::optional<NoteItem> note = find(m_host.notes().notes(), id);
    if (!note || note->isLocked())
        return;
    m_pasteboard.writeText(note->text);
}

void SearchHitActions::recordUse(const SearchDoc &doc) const
{
    m_host.engine().frecency().record(doc.id, double(m_scheduler.wallNow().toMSecsSinceEpoch()) / 1000.0);
}

void SearchHitActions::collapse() const
{
    m_host.collapse();
}

} // namespace rv
