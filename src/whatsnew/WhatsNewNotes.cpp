/*
 * Finds the release notes of a version on disk or in resources, decodes them from JSON and encodes
 * them back. Loading tries its candidate paths in turn and hands the object of the first file that
 * opens to the decoder. Decoding is all or nothing: one bad bullet or highlight discards the whole
 * notes, so callers never see a half-read set. The encoder writes the same keys the decoder reads,
 * so a round trip gives equal notes.
 */
#include "whatsnew/WhatsNewNotes.h"

#include "l10n/L10n.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace rv {

namespace {

std::optional<WhatsNewNotes::Highlight> highlightFromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue body = object.value(QStringLiteral("body"));
    const QJsonValue glyph = object.value(QStringLiteral("symbol"));
    // Null is rejected here along with missing keys, because all three fields are required.
    // Looking the keys up before this check does no harm, as a value that is not an object
    // converts to an empty one.
    if (!value.isObject() || !title.isString() || !body.isString() || !glyph.isString())
        return std::nullopt;
    return WhatsNewNotes::Highlight{title.toString(), body.toString(), glyph.toString()};
}

// Absent and null are the same for an optional key.
bool absent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

} // namespace

QList<WhatsNewNotes::Highlight> WhatsNewNotes::cards() const
{
    // A list that is present but empty also falls back to the bullets: with "highlights": [] and
    // three bullets there are three cards.
    if (highlights && !highlights->isEmpty())
        return *highlights;
    QList<Highlight> cards;
    for (const QString &bullet : bullets)
        cards.append({QString(), bullet, QStringLiteral("sparkle")});
    return cards;
}

QJsonObject toJson(const WhatsNewNotes &notes)
{
    QJsonObject object{{QStringLiteral("title"), notes.title},
                       {QStringLiteral("bullets"), QJsonArray::fromStringList(notes.bullets)}};
    // An empty list is still written, as [], so that reading it back gives a present, empty list
    // and not an absent one.
    if (notes.highlights) {
        QJsonArray highlights;
        for (const WhatsNewNotes::Highlight &highlight : *notes.highlights)
            highlights.append(QJsonObject{{QStringLiteral("title"), highlight.title},
                                          {QStringLiteral("body"), highlight.body},
                                          {QStringLiteral("symbol"), highlight.symbol}});
        object.insert(QStringLiteral("highlights"), highlights);
    }
    if (notes.mascotLine)
        object.insert(QStringLiteral("mascotLine"), *notes.mascotLine);
    return object;
}

std::optional<WhatsNewNotes> whatsNewNotesFromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue bullets = object.value(QStringLiteral("bullets"));
    const QJsonValue highlights = object.value(QStringLiteral("highlights"));
    const QJsonValue mascotLine = object.value(QStringLiteral("mascotLine"));
    if (!value.isObject() || !title.isString() || !bullets.isArray())
        return std::nullopt;
    WhatsNewNotes notes;
    notes.title = title.toString();
    for (const QJsonValue &bullet : bullets.toArray()) {
        if (!bullet.isString())
            return std::nullopt;
        notes.bullets.append(bullet.toString());
    }
    if (!absent(highlights)) {
        if (!highlights.isArray())
            return std::nullopt;
        // Created before the loop so that an empty array still leaves the optional set.
        notes.highlights.emplace();
        for (const QJsonValue &element : highlights.toArray()) {
            const std::optional<WhatsNewNotes::Highlight> highlight = highlightFromJson(element);
            if (!highlight)
                return std::nullopt;
            notes.highlights->append(*highlight);
        }
    }
    if (!absent(mascotLine)) {
        if (!mascotLine.isString())
            return std::nullopt;
        notes.mascotLine = mascotLine.toString();
    }
    return notes;
}

std::optional<WhatsNewNotes> WhatsNewNotes::load(const QString &version, const QString &resourceRoot)
{
    // With an empty root the folders below would become absolute paths such as "/Resources",
    // outside the program's resources.
    if (resourceRoot.isEmpty())
        return std::nullopt;
    QStringList names;
    if (L10n::language() == QLatin1String("en"))
        names.append(version + QStringLiteral(".en"));
    names.append(version);
    const QStringList folders{resourceRoot + QStringLiteral("/Resources"), resourceRoot};
    // Names vary slowest, so language outranks folder. In English, version 1.4 tries
    // Resources/whatsnew/1.4.en.json, whatsnew/1.4.en.json, and then 1.4.json in the same two
    // folders.
    for (const QString &name : names) {
        for (const QString &folder : folders) {
            QFile file(folder + QStringLiteral("/whatsnew/") + name + QStringLiteral(".json"));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
            if (error.error != QJsonParseError::NoError)
                return std::nullopt;
            // A document whose root is an array gives an empty object here, which the decoder
            // refuses for want of a title.
            return whatsNewNotesFromJson(document.object());
        }
    }
    return std::nullopt;
}

} // namespace rv
