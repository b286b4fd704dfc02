#include "settings/RestoreHandover.h"

namespace rv {

namespace {

const QString restoredArgument = QStringLiteral("--restored");
const QString failedArgument = QStringLiteral("--restore-failed");
const QString settingsArgument = QStringLiteral("--settings-open");

std::optional<RestoreHandover> &pendingHandover()
{
    static std::optional<RestoreHandover> handover;
    return handover;
}

} // namespace

QStringList RestoreHandover::arguments() const
{
    QStringList list{restored ? restoredArgument : failedArgument};
    if (settingsOpen)
        list.append(settingsArgument);
    return list;
}

std::optional<RestoreHandover> RestoreHandover::fromArguments(const QStringList &arguments)
{
    const bool restored = arguments.contains(restoredArgument);
    if (!restored && !arguments.contains(failedArgument))
        return std::nullopt;
    return RestoreHandover{restored, arguments.contains(settingsArgument)};
}

namespace restoreHandover {

void setPending(const RestoreHandover &handover)
{
    pendingHandover() = handover;
}

std::optional<RestoreHandover> pending()
{
    return pendingHandover();
}

} // namespace restoreHandover

} // namespace rv
