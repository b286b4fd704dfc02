#pragma once
#include "storage/SchemaEnvelope.h"
#include "storage/SecretBox.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

namespace rv {

// The result of reading a versioned file: its payload, and the layout it came from when that
// was not the current one (none when current, the old "schema" for an envelope of another
// layout, 0 for a bare legacy payload). A set `migratedFrom` asks the owner to rewrite the file
// in the current layout; the payload itself is handed over unchanged.
template <typename T>
struct SchemaRead
{
    T value;
    std::optional<int> migratedFrom;
};

// Reading and writing the versioned JSON files of the stores ({"schema":N,"payload":...},
// optionally sealed with a SecretBox). Stateless; may run on any thread.
//
// Reading, in this order:
//   1. The whole file; absent or unreadable: none.
//   2. With a `secret`, the bytes are opened with it; when that fails (a plain file written
//      before the store sealed, a file sealed under a lost key, damaged bytes) the raw bytes go on.
//   3. An envelope whose payload `decode` accepts: with "schema" == `current` the payload, no
//      copy; with any other schema (older or newer) the file is first copied byte for byte to
//      "<file>.v<schema>.bak", then the payload with `migratedFrom` = schema.
//   4. Otherwise `decodeLegacy` (when given) on the same bytes: a payload gives the copy
//      "<file>.v0.bak" and `migratedFrom` = 0.
//   5. Otherwise none, no copy, and the file stays as it is.
// A copy is made once: an existing "<file>.v<N>.bak" is never replaced. Copy failures are
// ignored.
//
//   // clipsFromJson: QJsonValue -> optional list; clipsFromBareArray: file bytes -> optional list
//   const auto read = SchemaStore::read<QList<ClipItem>>(indexPath, 2, secret, clipsFromJson, clipsFromBareArray);
//   if (read && read->migratedFrom)
//       SchemaStore::write(indexPath, 2, toJson(read->value), secret);
// A store without a legacy form leaves `decodeLegacy` out; a plain store passes std::nullopt as
// `secret`.
namespace SchemaStore {

// The payload decoded as the store's value; none when it does not have the store's form.
template <typename T>
using PayloadDecoder = std::function<std::optional<T>(const QJsonValue &payload)>;
// The store's value from the whole (opened) file of a layout older than the envelope.
template <typename T>
using LegacyDecoder = std::function<std::optional<T>(const QByteArray &bytes)>;

// "<file>.v<version>.bak" beside the file.
QString backupPath(const QString &path, int version);
// Copies the file there unless something already exists at that path.
void keepBackupCopy(const QString &path, int version);
// Steps 1 and 2 of reading: the file's bytes, opened with `secret` when they open.
std::optional<QByteArray> readContent(const QString &path, const std::optional<SecretBox> &secret);

template <typename T>
std::optional<SchemaRead<T>> read(const QString &path, int current, const std::optional<SecretBox> &secret,
                                  const PayloadDecoder<T> &decode, const LegacyDecoder<T> &decodeLegacy = {})
{
    const std::optional<QByteArray> content = readContent(path, secret);
    if (!content)
        return std::nullopt;
    if (const std::optional<SchemaEnvelope> envelope = schemaEnvelopeFromJson(*content)) {
        if (std::optional<T> value = decode(envelope->payload)) {
            if (envelope->schema == current)
                return SchemaRead<T>{std::move(*value), std::nullopt};
            keepBackupCopy(path, envelope->schema);
            return SchemaRead<T>{std::move(*value), envelope->schema};
        }
    }
    if (decodeLegacy) {
        if (std::optional<T> value = decodeLegacy(*content)) {
            keepBackupCopy(path, 0);
            return SchemaRead<T>{std::move(*value), 0};
        }
    }
    return std::nullopt;
}

// Writes {"schema":`schema`,"payload":`payload`} (compact, "schema" first) atomically over the
// file, sealed with `secret` when one is given. A sealed store never writes in the clear: when
// sealing gives nothing (no key), nothing is written. False when nothing was written; the folder
// must exist.
bool write(const QString &path, int schema, const QJsonValue &payload, const std::optional<SecretBox> &secret);

} // namespace SchemaStore

} // namespace rv
