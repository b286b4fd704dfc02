#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

namespace rv {

// One note. Its title is derived from its text (NoteLinks::title); a locked note keeps its text
// only in `cipher`, sealed by the note vault, and holds "" in `text`.
struct NoteItem
{
    // The folder of notes without one. A stored name like any other: never translated.
    static QString defaultFolder() { return QStringLiteral("Geral"); }
    // Longer than any note written or pasted by hand (in UTF-16 units): every keystroke lays the
    // whole text out again and every save rewrites it, so an edit keeps no more. A longer text
    // read from a file is kept whole, and searched this far only.
    static constexpr qsizetype longestText = 1000000;

    QUuid id;
    QString text;
    std::optional<QString> folder;  // absent or empty: the default folder
    std::optional<bool> locked;     // locked only when true
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QByteArray> cipher;
    bool unsealed = false;          // opened since the program started; never stored

    bool isLocked() const { return locked.value_or(false); }
    QString effectiveFolder() const;
    // The first non-empty line trimmed of spaces and tabs and cut to a title's length
    // (shownText::longestTitle), or "Nova nota" in the interface language when that is blank.
    QString preview() const;

    bool operator==(const NoteItem &) const = default;
};

// The record exactly as held: "folder", "locked" and "cipher" only when present, the id in upper
// case, dates as seconds since 2001. What a store writes for a locked note is its own decision.
QJsonObject toJson(const NoteItem &note);
// None when "id", "text", "createdAt" or "updatedAt" is missing or malformed, or when an optional
// key holds a value of the wrong type (null counts as absent).
std::optional<NoteItem> noteItemFromJson(const QJsonValue &value);

} // namespace rv
