/*
 * Presents the island's sections, pin and labels to a tab bar and passes its clicks back to the
 * island. Section and pin are read from the island whenever they are asked for; a click changes
 * the island, whose signal then comes back as itemsChanged or pinChanged. Without an island the
 * bar has no items, the pin reads as off and clicks do nothing.
 */
#include "notch/IslandTabBarModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "ui/OnboardingStyle.h"
#include "ui/Theme.h"

namespace rv {

IslandTabBarModel::IslandTabBarModel(QObject *parent)
    : QObject(parent)
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &IslandTabBarModel::itemsChanged);
    // The pin's label and value are translated too.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &IslandTabBarModel::pinChanged);
}

// The bar follows this order, and a section missing here gets no tab. Nine sections in five groups
// make 13 entries, four of them separators.
QList<QList<IslandSection>> IslandTabBarModel::groups()
{
    return {{IslandSection::Home},
            {IslandSection::Pelda, IslandSection::Clipboard, IslandSection::Notes, IslandSection::Screenshots},
            {IslandSection::Search},
            {IslandSection::Music, IslandSection::Focus},
            {IslandSection::Ports}};
}

void IslandTabBarModel::setIsland(IslandModel *island)
{
    if (m_island == island)
        return;
    // Drops the connections from the old island, whose changes would otherwise go on refreshing
    // this bar.
    if (m_island)
        disconnect(m_island, nullptr, this, nullptr);
    m_island = island;
    if (island) {
        connect(island, &IslandModel::sectionChanged, this, &IslandTabBarModel::itemsChanged);
        connect(island, &IslandModel::pinnedChanged, this, &IslandTabBarModel::pinChanged);
    }
    // Sent for a null island as well, so that the bar empties and the pin goes off.
    Q_EMIT islandChanged();
    Q_EMIT itemsChanged();
    Q_EMIT pinChanged();
}

QVariantList IslandTabBarModel::items() const
{
    QVariantList items;
    if (!m_island)
        return items;
    const QList<QList<IslandSection>> bar = groups();
    for (qsizetype group = 0; group < bar.size(); ++group) {
        // A separator goes before each group but the first, and its entry has no other keys, so a
        // reader must test that one first.
        if (group > 0)
            items.append(QVariantMap{{QStringLiteral("separator"), true}});
        for (const IslandSection section : bar.at(group)) {
            const bool selected = section == m_island->section();
            // The number stored as the section is the one select expects back.
            items.append(QVariantMap{{QStringLiteral("separator"), false},
                                     {QStringLiteral("section"), int(section)},
                                     {QStringLiteral("symbol"), islandSection::symbol(section)},
                                     {QStringLiteral("title"), islandSection::title(section)},
                                     {QStringLiteral("selected"), selected},
                                     {QStringLiteral("showsTitle"), selected},
                                     {QStringLiteral("foreground"),
                                      selected ? QColor(Qt::white) : Theme::withOpacity(Qt::white, 0.45)}});
        }
    }
    return items;
}

// A missing island counts as unpinned, which also settles the pin's symbol, label, value and
// colour.
bool IslandTabBarModel::pinned() const
{
    return m_island && m_island->pinned();
}

QString IslandTabBarModel::pinSymbol() const
{
    return pinned() ? QStringLiteral("pin.fill") : QStringLiteral("pin");
}

// The label names what a click will do, while pinValue names the present state.
QString IslandTabBarModel::pinLabel() const
{
    return pinned() ? L10n::t(QStringLiteral("Soltar a ilha")) : L10n::t(QStringLiteral("Manter aberta"));
}

QString IslandTabBarModel::pinValue() const
{
    return pinned() ? L10n::t(QStringLiteral("Ativado")) : L10n::t(QStringLiteral("Desativado"));
}

QColor IslandTabBarModel::pinColor() const
{
    return pinned() ? OnboardingStyle::lilac() : Theme::withOpacity(Qt::white, 0.45);
}

QString IslandTabBarModel::collapseLabel() const
{
    return L10n::t(QStringLiteral("Recolher"));
}

QString IslandTabBarModel::settingsLabel() const
{
    return L10n::t(QStringLiteral("Configurações"));
}

// A number outside the list of sections is ignored. The cast relies on the enum's values running
// from 0 without gaps.
void IslandTabBarModel::select(int section)
{
    if (m_island && section >= 0 && section < islandSection::allCases().size())
        m_island->setSection(static_cast<IslandSection>(section));
}

void IslandTabBarModel::togglePin()
{
    if (m_island)
        m_island->setPinned(!m_island->pinned());
}

// Works on a pinned island too: setExpanded(false) also releases the pin, so pinChanged follows.
void IslandTabBarModel::collapse()
{
    if (m_island)
        m_island->setExpanded(false);
}

void IslandTabBarModel::openSettings()
{
    // Calling an empty std::function throws, so the opener is tested first.
    if (m_island && m_island->onOpenSettings)
        m_island->onOpenSettings();
}

} // namespace rv
