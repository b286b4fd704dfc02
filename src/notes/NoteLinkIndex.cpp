#include "notes/NoteLinkIndex.h"

#include "notes/NoteLinks.h"

#include <QHash>
#include <algorithm>

namespace rv {

namespace {

bool sameText(const QString &read, const QString &held)
{
    return read.constData() == held.constData() && read.size() == held.size();
}

} // namespace

NoteLinkIndex::Entry NoteLinkIndex::read(const NoteItem &note)
{
    Entry entry;
    entry.id = note.id;
    entry.text = note.text;
    entry.locked = note.isLocked();
    entry.blank = QStringView(note.text).trimmed().isEmpty();
    if (const std::optional<QString> title = NoteLinks::titleLine(note.text))
        entry.titleKey = title->toLower();
    if (!entry.locked) {
        entry.targets = NoteLinks::targets(note.text);
        for (const QString &target : std::as_const(entry.targets))
            entry.targetKeys.insert(NoteLinks::boundedTitle(target).toLower());
    }
    return entry;
}

void NoteLinkIndex::follow(const QList<NoteItem> &notes)
{
    QHash<QUuid, qsizetype> previous;
    previous.reserve(m_entries.size());
    for (qsizetype position = 0; position < m_entries.size(); ++position)
        previous.insert(m_entries.at(position).id, position);
    QList<Entry> entries;
    entries.reserve(notes.size());
    m_lastRead.clear();
    for (const NoteItem &note : notes) {
        const auto kept = previous.constFind(note.id);
        if (kept != previous.cend()) {
            const Entry &entry = m_entries.at(*kept);
            if (sameText(entry.text, note.text) && entry.locked == note.isLocked()) {
                entries.append(entry);
                continue;
            }
        }
        entries.append(read(note));
        m_lastRead.append(note.id);
    }
    m_entries = std::move(entries);
}

std::optional<qsizetype> NoteLinkIndex::titled(const QString &key) const
{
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
