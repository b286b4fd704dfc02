/*
 * Converts the updater's state to compact JSON and back under the same two keys. encode leaves out
 * the time when there is none, and decode reads that absence as no check yet. Any other mismatch
 * refuses the whole file, so the caller never gets half a state.
 */
#include "updater/UpdaterStateFile.h"

#include "infra/ReferenceDate.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace rv::updaterState {

namespace {
const QString automaticChecksKey = QStringLiteral("automaticChecks");
const QString lastCheckKey = QStringLiteral("lastCheck");
} // namespace

QByteArray encode(const UpdaterState &state)
{
    QJsonObject root{{automaticChecksKey, state.automaticChecks}};
    if (state.lastCheck)
        root.insert(lastCheckKey, ReferenceDate::toJson(*state.lastCheck));
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<UpdaterState> decode(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const QJsonValue automatic = root.value(automaticChecksKey);
    const QJsonValue last = root.value(lastCheckKey);
    // This key is required: without a boolean here the file is refused rather than filled in from
    // the default.
    if (!automatic.isBool())
        return std::nullopt;
    UpdaterState state{automatic.toBool(), std::nullopt};
    // Only an absent key means no check yet; a value that gives no date refuses the file.
    if (!last.isUndefined()) {
        state.lastCheck = ReferenceDate::fromJson(last);
        if (!state.lastCheck)
            return std::nullopt;
    }
    return state;
}

} // namespace rv::updaterState
