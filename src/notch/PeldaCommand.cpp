/*
 * Turns a URL into a command value and compares such values. The host picks the kind of command;
 * the first path segment names the section or focus action, while a search takes its text from the
 * query item "q". The factory functions set the kind together with the one payload that belongs to
 * it, and the other fields keep their defaults. Anything unrecognised gives no command.
 */
#include "notch/PeldaCommand.h"

#include <QHash>
#include <array>

namespace rv {
namespace {

// Indexed by the numeric value of FocusAction in both directions, so the order and count must
// match that enum: "toggle" at index 2 is FocusAction::Toggle.
constexpr std::array<const char *, 5> focusActionNames{"start", "pause", "toggle", "skip", "reset"};

// The query items of the URL, names lower-cased, later items replacing earlier ones. An item
// without "=" has no value and is skipped; percent escapes are decoded, a plus sign stays.
QHash<QString, QString> queryValues(const QUrl &url)
{
    QHash<QString, QString> values;
    if (!url.isValid() || !url.hasQuery())
        return values;
    // The query is split while still encoded, and names and values are decoded afterwards. An
    // escaped separator thus stays inside its value: "q=a%26b" gives "a&b" and not two items.
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString &item : query.split(QLatin1Char('&'))) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString name = QUrl::fromPercentEncoding(item.left(equals).toUtf8()).toLower();
        values.insert(name, QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8()));
    }
    return values;
}

// The first non-empty path segment in lower case, or none: "/Home/x" gives "home", while "" and
// "/" give none. Later segments are ignored.
std::optional<QString> firstArgument(const QUrl &url)
{
    const QStringList parts = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.first().toLower();
}

} // namespace

PeldaCommand PeldaCommand::openSection(IslandSection section)
{
    PeldaCommand command;
    command.kind = Kind::OpenSection;
    command.section = section;
    return command;
}

PeldaCommand PeldaCommand::focus(FocusAction action)
{
    PeldaCommand command;
    command.kind = Kind::Focus;
    command.focusAction = action;
    return command;
}

PeldaCommand PeldaCommand::search(std::optional<QString> query)
{
    PeldaCommand command;
    command.kind = Kind::Search;
    command.query = std::move(query);
    return command;
}

std::optional<PeldaCommand> PeldaCommand::parse(const QUrl &url)
{
    if (url.scheme().toLower() != QLatin1String("rodudovirer"))
        return std::nullopt;
    const QString host = url.host().toLower();
    const std::optional<QString> argument = firstArgument(url);

    if (host == QLatin1String("open")) {
        if (!argument)
            return std::nullopt;
        if (const auto section = islandSection::fromRawValue(*argument))
            return openSection(*section);
        return std::nullopt;
    }
    if (host == QLatin1String("focus")) {
        if (!argument)
            return std::nullopt;
        // The lookup matches exactly, but the argument is already in lower case, so "focus/Pause"
        // is accepted as "pause".
        if (const auto action = focusAction::fromRawValue(*argument))
            return focus(*action);
        return std::nullopt;
    }
    if (host == QLatin1String("search")) {
        const QString text = queryValues(url).value(QStringLiteral("q")).trimmed();
        // A missing "q", an empty one and one of blanks alone all become a search without a query,
        // so parsing never yields an empty query text.
        return search(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    }
    return std::nullopt;
}

bool operator==(const PeldaCommand &a, const PeldaCommand &b)
{
    if (a.kind != b.kind)
        return false;
    // Only the payload of the shared kind counts: two Focus commands with the same action are
    // equal even if their sections differ.
    switch (a.kind) {
    case PeldaCommand::Kind::OpenSection:
        return a.section == b.section;
    case PeldaCommand::Kind::Focus:
        return a.focusAction == b.focusAction;
    case PeldaCommand::Kind::Search:
        return a.query == b.query;
    }
    return false;
}

namespace focusAction {

QString rawValue(PeldaCommand::FocusAction action)
{
    return QString::fromLatin1(focusActionNames[static_cast<std::size_t>(action)]);
}

std::optional<PeldaCommand::FocusAction> fromRawValue(const QString &raw)
{
    for (std::size_t index = 0; index < focusActionNames.size(); ++index) {
        if (raw == QLatin1String(focusActionNames[index]))
            return static_cast<PeldaCommand::FocusAction>(index);
    }
    return std::nullopt;
}

} // namespace focusAction
} // namespace rv
