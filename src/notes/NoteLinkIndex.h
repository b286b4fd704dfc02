#pragma once
#include "notes/NoteItem.h"
#include "notes/NoteTextMemo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

namespace rv {

// What the links between notes read of each note, its title and the targets of its links, kept
// from one change of the notes to the next (NoteTextMemo): a key typed in one note reads that
// note again and no other. It follows a list of notes position for position; a locked note's
// links count for nothing and are not read.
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
    const QList<QUuid> &lastRead() const { return m_entries.lastRead(); }

private:
    struct Entry
    {
        bool locked = false;
        bool blank = true;
        // Lower case; none for a note without a title line.
        std::optional<QString> titleKey;
        QStringList targets;
        QSet<QString> targetKeys;
    };

    static Entry read(const NoteItem &note);

    NoteTextMemo<Entry> m_entries{&NoteLinkIndex::read};
};

} // namespace rv
