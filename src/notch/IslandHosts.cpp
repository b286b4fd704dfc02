#include "notch/IslandHosts.h"

#include "l10n/L10n.h"
#include "notch/IslandModel.h"
#include "ui/Theme.h"

#include <utility>

namespace rv {

IslandPeldaHost::IslandPeldaHost(IslandModel &island)
    : PeldaHost(&island)
    , m_island(island)
{
    connect(&island, &IslandModel::dropActiveChanged, this, &PeldaHost::dropActiveChanged);
    connect(&island, &IslandModel::peldaDragProgressChanged, this, &PeldaHost::dragProgressChanged);
    connect(&island, &IslandModel::peldaDropResultChanged, this, &PeldaHost::dropResultChanged);
}

PeldaStore &IslandPeldaHost::store() const
{
    return m_island.peldaStore();
}

ClipboardStore &IslandPeldaHost::clipboard() const
{
    return m_island.clipboardStore();
}

bool IslandPeldaHost::dropActive() const
{
    return m_island.dropActive();
}

QPointF IslandPeldaHost::dragProgress() const
{
    return m_island.peldaDragProgress();
}

std::optional<PeldaDropResult> IslandPeldaHost::dropResult() const
{
    return m_island.peldaDropResult();
}

void IslandPeldaHost::forgetDropResult()
{
    m_island.setPeldaDropResult(std::nullopt);
}

void IslandPeldaHost::tellCopied()
{
    m_island.flash({QStringLiteral("checkmark"), L10n::t(QStringLiteral("Copiado")), Theme::cyan(),
                    IslandToast::Tap::None, std::nullopt});
}

IslandSearchHost::IslandSearchHost(IslandModel &island)
    : SearchHost(&island)
    , m_island(island)
{
    connect(&island, &IslandModel::searchFocusTokenChanged, this, &SearchHost::focusAsked);
}

ClipboardStore &IslandSearchHost::clipboard() const
{
    return m_island.clipboardStore();
}

NotesStore &IslandSearchHost::notes() const
{
    return m_island.notesStore();
}

PeldaStore &IslandSearchHost::pelda() const
{
    return m_island.peldaStore();
}

SearchEngine &IslandSearchHost::engine() const
{
    return m_island.search();
}

void IslandSearchHost::rebuildIndex()
{
    m_island.rebuildSearchIndex();
}

QString IslandSearchHost::takeSeed()
{
    return std::exchange(m_island.searchSeed, QString());
}

void IslandSearchHost::collapse()
{
    m_island.setExpanded(false);
}

void IslandSearchHost::openNote(const QUuid &id)
{
    if (m_island.onOpenNotes)
        m_island.onOpenNotes(id);
}

} // namespace rv
