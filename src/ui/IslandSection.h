#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace rv {

// The enumerations the island's views switch on; a namespace of their own so that QML can see
// them without claiming the whole `rv` namespace.
namespace IslandEnums {
Q_NAMESPACE

// The tabs of the expanded island, in the order in which they are listed.
enum class IslandSection { Home, Music, Pelda, Clipboard, Notes, Screenshots, Search, Focus, Ports };
Q_ENUM_NS(IslandSection)

// The live activities of the collapsed island, in display priority.
enum class LiveKind { Call, Agent, Focus, Agenda, Music };
Q_ENUM_NS(LiveKind)

} // namespace IslandEnums

using IslandEnums::IslandSection;
using IslandEnums::LiveKind;

namespace islandSection {
QString rawValue(IslandSection section);
// Exact, case-sensitive: "Home" or "settings" give none.
std::optional<IslandSection> fromRawValue(const QString &raw);
QList<IslandSection> allCases();
// The tab title, translated.
QString title(IslandSection section);
// The symbol of the tab, wherever the section is named.
QString symbol(IslandSection section);
} // namespace islandSection

namespace liveKind {
QString rawValue(LiveKind kind);
std::optional<LiveKind> fromRawValue(const QString &raw);
QList<LiveKind> allCases();
} // namespace liveKind

} // namespace rv
