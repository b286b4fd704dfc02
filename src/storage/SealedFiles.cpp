#include "storage/SealedFiles.h"

#include "storage/BackupError.h"
#include "storage/SecretBox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace rv::SealedFiles {

namespace {

const QString clipboardIndex = QStringLiteral("Clipboard/items.json");
const QString clipboardImages = QStringLiteral("Clipboard/images/");
const QString snippetsFile = QStringLiteral("Clipboard/snippets.json");
const QString notesFile = QStringLiteral("Notes/notes.json");

const QString lockedKey = QStringLiteral("locked");
const QString textKey = QStringLiteral("text");
const QString cipherKey = QStringLiteral("cipher");

// The key a whole file is sealed with, or none for files that are not sealed as a whole.
std::optional<KeychainKeyStore::Identity> wholeFileKey(const QString &path)
{
    if (path == clipboardIndex)
        return KeychainKeyStore::clipboardKey();
    if (path == snippetsFile)
        return KeychainKeyStore::snippetsKey();
    if (path.startsWith(clipboardImages) && !path.mid(clipboardImages.size()).contains(QLatin1Char('/')))
        return KeychainKeyStore::clipboardKey();
    return std::nullopt;
}

std::optional<QString> utf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Applies `change` to every note object of a notes file; gives the new file, or none when the
// file is not a list of notes or no note changed.
template <typename Change>
std::optional<QByteArray> rewriteNotes(const QByteArray &file, Change change)
{
    const QJsonDocument document = QJsonDocument::fromJson(file);
    if (!document.isArray())
        return std::nullopt;
    QJsonArray notes = document.array();
    bool changed = false;
    for (auto it = notes.begin(); it != notes.end(); ++it) {
        if (!it->isObject())
            continue;
        QJsonObject note = it->toObject();
        if (note.value(lockedKey).toBool() && change(note)) {
            *it = note;
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    return QJsonDocument(notes).toJson(QJsonDocument::Compact);
}

aesgcm::Key requireKey(KeychainKeyStore &keys, const KeychainKeyStore::Identity &identity)
{
    const std::optional<aesgcm::Key> key = keys.key(identity);
    if (!key)
        throw BackupError(BackupError::ioFailure);
    return *key;
}

QByteArray requireSealed(const aesgcm::Key &key, const QByteArray &plaintext)
{
    std::optional<QByteArray> sealed = aesgcm::seal(key, plaintext);
    if (!sealed)
        throw BackupError(BackupError::ioFailure);
    return std::move(*sealed);
}

} // namespace

bool holdsSealedContent(const QString &path)
{
    return wholeFileKey(path).has_value() || path == notesFile;
}

QByteArray openedForBackup(const QString &path, QByteArray bytes, KeychainKeyStore &keys)
{
    if (const auto identity = wholeFileKey(path)) {
        if (std::optional<QByteArray> opened = SecretBox(*identity, keys).open(bytes))
            return std::move(*opened);
    } else if (path == notesFile) {
        const SecretBox vault(KeychainKeyStore::notesKey(), keys);
        const auto opened = rewriteNotes(bytes, [&](QJsonObject &note) {
            const QJsonValue cipher = note.value(cipherKey);
            if (!cipher.isString())
                return false;
            const auto box = QByteArray::fromBase64Encoding(cipher.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
            const std::optional<QByteArray> plaintext = box ? vault.open(*box) : std::nullopt;
            const std::optional<QString> text = plaintext ? utf8(*plaintext) : std::nullopt;
            if (!text)
                return false;
            note.insert(textKey, *text);
            note.remove(cipherKey);
            return true;
        });
        if (opened)
            return *opened;
    }
    return bytes;
}

QByteArray sealedForRestore(const QString &path, QByteArray bytes, KeychainKeyStore &keys)
{
    if (const auto identity = wholeFileKey(path)) {
        const aesgcm::Key key = requireKey(keys, *identity);
        if (!aesgcm::open(key, bytes))
            return requireSealed(key, bytes);
    } else if (path == notesFile) {
        const auto sealed = rewriteNotes(bytes, [&](QJsonObject &note) {
            if (note.contains(cipherKey))
                return false;
            const QByteArray box = requireSealed(requireKey(keys, KeychainKeyStore::notesKey()),
                                                 note.value(textKey).toString().toUtf8());
            note.insert(cipherKey, QString::fromLatin1(box.toBase64()));
            note.insert(textKey, QString());
            return true;
        });
        if (sealed)
            return *sealed;
    }
    return bytes;
}

} // namespace rv::SealedFiles
