#include "notch/IslandContentModel.h"

#include "notes/NotesStore.h"
#include "pelda/PeldaStore.h"
#include "screenshots/ScreenshotsStore.h"

namespace rv {

IslandContentModel::IslandContentModel(QObject *parent)
    : QObject(parent)
{
}

IslandContentModel::~IslandContentModel()
{
    if (m_shown && m_island)
        leave(*m_shown);
}

void IslandContentModel::setIsland(IslandModel *island)
{
    if (m_island == island)
        return;
    if (m_island)
        disconnect(m_island, nullptr, this, nullptr);
    show(std::nullopt);
    m_island = island;
    if (island) {
        connect(island, &IslandModel::sectionChanged, this, [this] { show(m_island->section()); });
        connect(island, &IslandModel::topInsetChanged, this, &IslandContentModel::topInsetChanged);
        show(island->section());
    }
    Q_EMIT islandChanged();
    Q_EMIT topInsetChanged();
}

QString IslandContentModel::section() const
{
    return m_shown ? islandSection::rawValue(*m_shown) : QString();
}

PortsModel *IslandContentModel::ports() const
{
    return m_island ? &m_island->ports() : nullptr;
}

void IslandContentModel::select(const QString &section) const
{
    if (const std::optional<IslandSection> chosen = islandSection::fromRawValue(section); chosen && m_island)
        m_island->setSection(*chosen);
}

void IslandContentModel::openClipboard() const
{
    if (m_island && m_island->onOpenClipboard)
        m_island->onOpenClipboard();
}

void IslandContentModel::openScreenshots() const
{
    if (m_island && m_island->onOpenScreenshots)
        m_island->onOpenScreenshots();
}

void IslandContentModel::openNotes(const QString &id) const
{
    if (!m_island || !m_island->onOpenNotes)
        return;
    const QUuid note = QUuid::fromString(id);
    m_island->onOpenNotes(note.isNull() ? std::nullopt : std::optional<QUuid>(note));
}

void IslandContentModel::show(std::optional<IslandSection> section)
{
    if (m_shown == section)
        return;
    if (m_shown && m_island)
        leave(*m_shown);
    m_shown = section;
    if (section)
        appear(*section);
    Q_EMIT sectionChanged();
}

void IslandContentModel::appear(IslandSection section)
{
    switch (section) {
    case IslandSection::Pelda:
        m_island->peldaStore().ensureLoaded();
        break;
    case IslandSection::Notes:
    case IslandSection::Search:
        m_island->notesStore().ensureLoaded();
        break;
    case IslandSection::Screenshots:
        m_island->screenshotsStore().open();
        break;
    case IslandSection::Home:
    case IslandSection::Music:
    case IslandSection::Clipboard:
    case IslandSection::Focus:
    case IslandSection::Ports:
        break;
    }
}

void IslandContentModel::leave(IslandSection section)
{
    if (section == IslandSection::Screenshots)
        m_island->screenshotsStore().close();
}

} // namespace rv
