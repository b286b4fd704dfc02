/*
 * Keeps what was read of each note and answers which note a title names and which notes link to
 * it. Queries take positions in the list last given to follow, so follow has to run after a change
 * before they are asked. Keys are compared as they come, so callers pass them in lower case.
 */
#include "notes/NoteLinkIndex.h"

#include "notes/NoteLinks.h"

namespace rv {

NoteLinkIndex::Entry NoteLinkIndex::read(const NoteItem &note)
{
    Entry entry;
    entry.locked = note.isLocked();
    entry.blank = QStringView(note.text).trimmed().isEmpty();
    if (const std::optional<QString> title = NoteLinks::titleLine(note.text))
        entry.titleKey = title->toLower();
    if (!entry.locked) {
        entry.targets = NoteLinks::targets(note.text);
        // The list keeps the targets as written, the set their cut form, so an overlong target
        // still matches a title that was cut.
        for (const QString &target : std::as_const(entry.targets))
            entry.targetKeys.insert(NoteLinks::boundedTitle(target).toLower());
    }
    return entry;
}

void NoteLinkIndex::follow(const QList<NoteItem> &notes)
{
    m_entries.follow(notes);
}

std::optional<qsizetype> NoteLinkIndex::titled(const QString &key) const
{
    // Looked up at each call, since an entry stores no key for an untitled note.
    const QString untitledKey = NoteLinks::untitled().toLower();
    for (qsizetype position = 0; position < m_entries.size(); ++position) {
        const Entry &entry = m_entries.at(position);
        if (!entry.locked && !entry.blank && entry.titleKey.value_or(untitledKey) == key)
            return position;
    }
    return std::nullopt;
}

QString NoteLinkIndex::titleKey(qsizetype position) const
{
    const Entry &entry = m_entries.at(position);
    return entry.titleKey ? *entry.titleKey : NoteLinks::untitled().toLower();
}

QStringList NoteLinkIndex::targets(qsizetype position) const
{
    return m_entries.at(position).targets;
}

bool NoteLinkIndex::linksTo(qsizetype position, const QString &key) const
{
    return m_entries.at(position).targetKeys.contains(key);
}

} // namespace rv
