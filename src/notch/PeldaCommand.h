#pragma once
#include "ui/IslandSection.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace rv {

// A command of the program's URL scheme "rodudovirer": open a section of the island, act on the
// focus timer, or open search with an optional query.
struct PeldaCommand
{
    enum class Kind { OpenSection, Focus, Search };
    enum class FocusAction { Start, Pause, Toggle, Skip, Reset };

    static PeldaCommand openSection(IslandSection section);
    static PeldaCommand focus(FocusAction action);
    // No query (none) is not the same command as an empty one.
    static PeldaCommand search(std::optional<QString> query);

    // None for every URL that is not one of the forms above; never reports anything.
    static std::optional<PeldaCommand> parse(const QUrl &url);

    Kind kind = Kind::Search;
    IslandSection section = IslandSection::Home;
    FocusAction focusAction = FocusAction::Start;
    std::optional<QString> query;

    // Same case and equal payloads; fields of the other cases are not compared.
    friend bool operator==(const PeldaCommand &a, const PeldaCommand &b);
};

namespace focusAction {
QString rawValue(PeldaCommand::FocusAction action);
// Exact match only.
std::optional<PeldaCommand::FocusAction> fromRawValue(const QString &raw);
} // namespace focusAction

} // namespace rv
