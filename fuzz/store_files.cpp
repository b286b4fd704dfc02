// The content of a store's file (or one restored from a backup), read the way the stores read
// it: the versioned envelope first, then the records of each store from its payload, or from the
// whole file for the bare forms written before the envelope.
#include "clipboard/ClipItem.h"
#include "clipboard/Snippet.h"
#include "focus/FocusState.h"
#include "infra/ReferenceDate.h"
#include "infra/ValueConversion.h"
#include "infra/WholeNumber.h"
#include "infra/WireValues.h"
#include "notes/NoteItem.h"
#include "pelda/PeldaItem.h"
#include "screenshots/OcrCache.h"
#include "search/FrecencyStore.h"
#include "storage/SchemaEnvelope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

namespace {

void decodeRecords(const QJsonValue &value)
{
    rv::clipsFromJson(value);
    rv::snippetsFromJson(value);
    rv::focusStateFromJson(value);
    rv::noteItemFromJson(value);
    rv::peldaItemFromJson(value);
    rv::ReferenceDate::fromJson(value);
    rv::wire::uuid(value);
    rv::wholeNumber(value);
    rv::wholeNumber(value, 0, 1000);
    // The preferences file: one object whose values the settings read by type.
    rv::conversion::toText(value);
    rv::conversion::toBool(value);
    rv::conversion::toInteger(value);
    rv::conversion::toDouble(value);
    if (value.isObject())
        rv::clipFromJson(value.toObject());
}

void decodeEach(const QJsonValue &value)
{
    decodeRecords(value);
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            decodeRecords(element);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            decodeRecords(it.value());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<rv::SchemaEnvelope> envelope = rv::schemaEnvelopeFromJson(bytes))
        decodeEach(envelope->payload);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isArray())
        decodeEach(document.array());
    else if (document.isObject())
        decodeEach(document.object());
    rv::FrecencyStore::decode(bytes);
    rv::OcrCache::decode(bytes);
    return 0;
}
