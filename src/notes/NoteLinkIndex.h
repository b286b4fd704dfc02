#pragma once
#include "notes/NoteItem.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

namespace rv {

// What the links between notes read of each note, its title and the targets of its links, kept
// from one change of the notes to the next: a key typed in one note reads that note again and no
// other, however long the others are (a note can hold tens of megabytes of pasted logs). It
// follows a list of notes position for position. A note is read again when it no longer holds
// the very text that was read (the same shared string, so no long text is ever compared) or when
// its lock changed; a locked note's links count for nothing and are not read.
class NoteLinkIndex
{
public:
    // In step with `notes`: only the notes new or changed since the last call are read.
    void follow(const QList<NoteItem> &notes);

    // The position of the first unlocked note with more than blanks whose lower-case title is
    // `key` (NoteLinks::title, lower case).
    std::optional<qsizetype> titled(const QString &key) const;
    // The lower-case title of the note at `position`.
    QString titleKey(qsizetype position) const;
    // The targets of the links of the note at `position` (NoteLinks::targets); none when it is locked.
    QStringList targets(qsizetype position) const;
    // Whether the unlocked note at `position` has a link whose target, cut as a title is and in
    // lower case, is `key`.
    bool linksTo(qsizetype position, const QString &key) const;

    // The notes the last `follow` read, in list order.
    const QList<QUuid> &lastRead() const { return m_lastRead; }

private:
    struct Entry
    {
        QUuid id;
        // The text read, shared with the note: while the entry holds it, no other text can take
        // its place in memory, so the same characters at the same address are the same text.
        QString text;
        bool locked = false;
        bool blank = true;
        // Lower case; none for a note without a title line.
        std::optional<QString> titleKey;
        QStringList targets;
        QSet<QString> targetKeys;
    };

    static Entry read(const NoteItem &note);

    QList<Entry> m_entries;
    QList<QUuid> m_lastRead;
};

} // namespace rv
