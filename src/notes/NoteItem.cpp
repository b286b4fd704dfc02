/*
 * Converts a note to a JSON record and back, and works out the folder and the one-line preview
 * shown for it. Writing copies the fields as they stand and leaves out an optional key that is
 * unset. Reading is strict: the required values are checked first, then each optional one, and a
 * single bad value rejects the whole record, so a caller gets a complete note or none.
 */
#include "notes/NoteItem.h"

#include "infra/ReferenceDate.h"
#include "infra/ShownText.h"
#include "l10n/L10n.h"
#include "notes/NoteText.h"

#include <QStringTokenizer>

namespace rv {

namespace {

// A key missing from an object reads as undefined, so this covers both a missing key and an
// explicit null.
bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

} // namespace

QString NoteItem::effectiveFolder() const
{
    return folder && !folder->isEmpty() ? *folder : defaultFolder();
}

QString NoteItem::preview() const
{
    // The text is read only as far as its first line.
    const auto lines = qTokenize(text, QLatin1Char('\n'), Qt::SkipEmptyParts);
    const auto first = lines.begin();
    // Trimmed twice: before the cut so that leading blanks use up none of the title's length,
    // after it because the cut can end on a blank. Only empty lines were skipped, so a first line
    // of spaces gives the fallback even when text follows.
    const QStringView line = first == lines.end() ? QStringView()
        : NoteText::trimSpacesAndTabs(shownText::title(NoteText::trimSpacesAndTabs(*first)));
    return line.isEmpty() ? L10n::t(QStringLiteral("Nova nota")) : line.toString();
}

QJsonObject toJson(const NoteItem &note)
{
    QJsonObject object{
        {QStringLiteral("id"), note.id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("text"), note.text},
        {QStringLiteral("createdAt"), ReferenceDate::toJson(note.createdAt)},
        {QStringLiteral("updatedAt"), ReferenceDate::toJson(note.updatedAt)},
    };
    // Presence is tested, not the value: a folder set to "" or a lock set to false is still
    // written, and reads back as set.
    if (note.folder)
        object.insert(QStringLiteral("folder"), *note.folder);
    if (note.locked)
        object.insert(QStringLiteral("locked"), *note.locked);
    if (note.cipher)
        object.insert(QStringLiteral("cipher"), QString::fromLatin1(note.cipher->toBase64()));
    return object;
}

std::optional<NoteItem> noteItemFromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue text = object.value(QStringLiteral("text"));
    const std::optional<QDateTime> createdAt = ReferenceDate::fromJson(object.value(QStringLiteral("createdAt")));
    const std::optional<QDateTime> updatedAt = ReferenceDate::fromJson(object.value(QStringLiteral("updatedAt")));
    if (!id.isString() || !text.isString() || !createdAt || !updatedAt)
        return std::nullopt;
    NoteItem note;
    note.id = QUuid::fromString(id.toString());
    // Text that is no UUID parses to the null UUID, so this rejects a malformed id as well as one
    // of all zeros.
    if (note.id.isNull())
        return std::nullopt;
    note.text = text.toString();
    note.createdAt = *createdAt;
    note.updatedAt = *updatedAt;

    const QJsonValue folder = object.value(QStringLiteral("folder"));
    if (folder.isString())
        note.folder = folder.toString();
    else if (!isAbsent(folder))
        return std::nullopt;

    const QJsonValue locked = object.value(QStringLiteral("locked"));
    if (locked.isBool())
        note.locked = locked.toBool();
    else if (!isAbsent(locked))
        return std::nullopt;

    const QJsonValue cipher = object.value(QStringLiteral("cipher"));
    if (cipher.isString()) {
        // Without the abort option, characters outside the alphabet would be skipped and a damaged
        // cipher would be read as different bytes.
        const auto decoded = QByteArray::fromBase64Encoding(cipher.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        note.cipher = *decoded;
    } else if (!isAbsent(cipher)) {
        return std::nullopt;
    }
    return note;
}

} // namespace rv
