#include "ui/IslandSection.h"

#include "l10n/L10n.h"

#include <array>

namespace rv {
namespace {

struct SectionEntry
{
    IslandSection section;
    const char *raw;
    const char *title;
};

constexpr std::array<SectionEntry, 9> sections{{
    {IslandSection::Home, "home", "Início"},
    {IslandSection::Music, "music", "Música"},
    {IslandSection::Pelda, "pelda", "Pelda"},
    {IslandSection::Clipboard, "clipboard", "Clipboard"},
    {IslandSection::Notes, "notes", "Notas"},
    {IslandSection::Screenshots, "screenshots", "Capturas"},
    {IslandSection::Search, "search", "Buscar"},
    {IslandSection::Focus, "focus", "Foco"},
    {IslandSection::Ports, "ports", "Portas"},
}};

struct KindEntry
{
    LiveKind kind;
    const char *raw;
};

constexpr std::array<KindEntry, 5> kinds{{
    {LiveKind::Call, "call"},
    {LiveKind::Agent, "agent"},
    {LiveKind::Focus, "focus"},
    {LiveKind::Agenda, "agenda"},
    {LiveKind::Music, "music"},
}};

const SectionEntry &entry(IslandSection section)
{
    return sections[static_cast<std::size_t>(section)];
}

} // namespace

namespace islandSection {

QString rawValue(IslandSection section)
{
    return QString::fromLatin1(entry(section).raw);
}

std::optional<IslandSection> fromRawValue(const QString &raw)
{
    for (const SectionEntry &candidate : sections) {
        if (raw == QLatin1String(candidate.raw))
            return candidate.section;
    }
    return std::nullopt;
}

QList<IslandSection> allCases()
{
    QList<IslandSection> all;
    for (const SectionEntry &candidate : sections)
        all.append(candidate.section);
    return all;
}

QString title(IslandSection section)
{
    return L10n::t(QString::fromUtf8(entry(section).title));
}

QString symbol(IslandSection section)
{
    switch (section) {
    case IslandSection::Home:
        return QStringLiteral("house.fill");
    case IslandSection::Music:
        return QStringLiteral("music.note");
    case IslandSection::Pelda:
        return QStringLiteral("tray.full");
    case IslandSection::Clipboard:
        return QStringLiteral("doc.on.clipboard");
    case IslandSection::Notes:
        return QStringLiteral("note.text");
    case IslandSection::Screenshots:
        return QStringLiteral("photo.on.rectangle");
    case IslandSection::Search:
        return QStringLiteral("magnifyingglass");
    case IslandSection::Focus:
        return QStringLiteral("timer");
    case IslandSection::Ports:
        return QStringLiteral("network");
    }
    return {};
}

} // namespace islandSection

namespace liveKind {

QString rawValue(LiveKind kind)
{
    return QString::fromLatin1(kinds[static_cast<std::size_t>(kind)].raw);
}

std::optional<LiveKind> fromRawValue(const QString &raw)
{
    for (const KindEntry &candidate : kinds) {
        if (raw == QLatin1String(candidate.raw))
            return candidate.kind;
    }
    return std::nullopt;
}

QList<LiveKind> allCases()
{
    QList<LiveKind> all;
    for (const KindEntry &candidate : kinds)
        all.append(candidate.kind);
    return all;
}

} // namespace liveKind
} // namespace rv
