#pragma once
#include <QByteArray>
#include <QJsonValue>
#include <optional>

namespace rv {

// The outer form of every versioned JSON file: {"schema":N,"payload":...}. "schema" is the
// layout number of the payload; the payload's own form belongs to its store.
struct SchemaEnvelope
{
    int schema = 0;
    QJsonValue payload;
};

// Compact JSON with "schema" first, then "payload".
QByteArray toJson(const SchemaEnvelope &envelope);
// An object with an integer "schema" and a "payload" (other members are ignored); none otherwise.
std::optional<SchemaEnvelope> schemaEnvelopeFromJson(const QByteArray &json);

} // namespace rv
