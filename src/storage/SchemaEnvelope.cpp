#include "storage/SchemaEnvelope.h"

#include "infra/WholeNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace rv {

QByteArray toJson(const SchemaEnvelope &envelope)
{
    // QJsonObject orders its members by name, which would put "payload" first: the payload is
    // encoded on its own (as the single element of an array, which accepts any JSON value) and
    // spliced in after "schema".
    const QByteArray wrapped = QJsonDocument(QJsonArray{envelope.payload}).toJson(QJsonDocument::Compact);
    return QByteArrayLiteral("{\"schema\":") + QByteArray::number(envelope.schema)
        + QByteArrayLiteral(",\"payload\":") + wrapped.mid(1, wrapped.size() - 2) + '}';
}

std::optional<SchemaEnvelope> schemaEnvelopeFromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto schema = wholeNumber(object.value(QLatin1String("schema")), std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max());
    if (!schema || !object.contains(QLatin1String("payload")))
        return std::nullopt;
    return SchemaEnvelope{int(*schema), object.value(QLatin1String("payload"))};
}

} // namespace rv
