/*
 * Turns presence messages into compact JSON and back, with one table of kind names serving both
 * directions. Decoding yields a message only when all five fields convert. It does not compare the
 * version with protocolVersion, so a message of another version still reaches the caller.
 */
#include "siblinglink/PeldaJexMessage.h"

#include "infra/WholeNumber.h"
#include "infra/WireValues.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace rv {

namespace {

// The position is the numeric value of Kind, on which both directions rely; a new kind also raises
// the loop bound in kindFromText.
const char *const kindNames[] = {"hello", "reply", "goodbye"};

std::optional<PeldaJexMessage::Kind> kindFromText(const QJsonValue &value)
{
    for (int i = 0; i < 3; ++i) {
        // Comparing JSON values also rules out a missing key or a number, which equal no string.
        if (value == QJsonValue(QLatin1String(kindNames[i])))
            return PeldaJexMessage::Kind(i);
    }
    return std::nullopt;
}

} // namespace

QByteArray encodePresence(const PeldaJexMessage &message)
{
    const QJsonObject object{
        {QStringLiteral("version"), message.version},
        {QStringLiteral("sender"), peldaJexApp::rawValue(message.sender)},
        {QStringLiteral("pid"), message.pid},
        {QStringLiteral("kind"), QLatin1String(kindNames[int(message.kind)])},
        {QStringLiteral("nonce"), wire::uuidText(message.nonce)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<PeldaJexMessage> decodePresence(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto version = wholeNumber(object.value(QLatin1String("version")));
    // The bounds are those of qint32, so the cast at the end cannot change the number.
    const auto pid = wholeNumber(object.value(QLatin1String("pid")), INT32_MIN, INT32_MAX);
    const QJsonValue sender = object.value(QLatin1String("sender"));
    const auto app = sender.isString() ? peldaJexApp::fromRawValue(sender.toString()) : std::nullopt;
    const auto kind = kindFromText(object.value(QLatin1String("kind")));
    const auto nonce = wire::uuid(object.value(QLatin1String("nonce")));
    if (!version || !pid || !app || !kind || !nonce)
        return std::nullopt;
    return PeldaJexMessage{*version, *app, qint32(*pid), *kind, *nonce};
}

} // namespace rv
