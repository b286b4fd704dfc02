/*
 * Picks and sorts the clips a list shows, and chooses the wording for when there are none.
 * filtered() applies the filter, then the search, and hands the survivors to ordered(), so only
 * they are sorted. In both wordings a search takes precedence over the filter.
 */
#include "clipboard/ClipListRules.h"

#include "infra/ShownText.h"
#include "l10n/L10n.h"

#include <algorithm>

namespace rv::clipListRules {

QList<ClipItem> ordered(QList<ClipItem> clips)
{
    std::stable_sort(clips.begin(), clips.end(), [](const ClipItem &a, const ClipItem &b) {
        // Pinning decides before age: an old pinned clip precedes a newer unpinned one, and dates
        // are compared only within a block.
        if (a.isPinned() != b.isPinned())
            return a.isPinned();
        return a.createdAt > b.createdAt;
    });
    return clips;
}

QList<ClipItem> filtered(const QList<ClipItem> &clips, ClipFilter filter, const QString &search)
{
    QList<ClipItem> kept;
    for (const ClipItem &clip : clips) {
        if (!clipFilter::admits(filter, clip))
            continue;
        const QStringView searched = clip.text ? shownText::prefix(*clip.text, ClipItem::longestText) : QStringView();
        // A clip without text passes an empty search but no other, so searching hides it whatever
        // the filter.
        if (!search.isEmpty() && !(clip.text && searched.contains(search, Qt::CaseInsensitive)))
            continue;
        kept.append(clip);
    }
    return ordered(std::move(kept));
}

QString emptyTitle(const QString &search, ClipFilter filter)
{
    if (!search.isEmpty())
        return L10n::t(QStringLiteral("Esse recorte escapou."));
    if (filter == ClipFilter::Pinned)
        return L10n::t(QStringLiteral("Nenhum fixado por enquanto."));
    return L10n::t(QStringLiteral("Pronto para o próximo ⌘C?"));
}

QString emptyLabel(const QString &search, ClipFilter filter)
{
    if (!search.isEmpty())
        return L10n::t(QStringLiteral("Nada encontrado"));
    if (filter == ClipFilter::Pinned)
        return L10n::t(QStringLiteral("Fixe um item pra ele viver aqui"));
    return L10n::t(QStringLiteral("Copie algo — aparece aqui na hora"));
}

} // namespace rv::clipListRules
