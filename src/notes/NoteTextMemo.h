#pragma once
#include "notes/NoteItem.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <functional>
#include <utility>

namespace rv {

// A value worked out from each note of a list and kept from one change of the notes to the next:
// it is worked out again only for a note that is new, holds another text or was locked or opened,
// so a key typed in one note costs nothing for the others, however long they are (a note can
// hold tens of megabytes of pasted logs). "Another text" is another string: the memo holds the
// string it read, so while it does, no other text can stand at the same address with the same
// length, and no long text is ever compared. An equal text made afresh is worked out again.
template <typename Value>
class NoteTextMemo
{
public:
    using Work = std::function<Value(const NoteItem &note)>;

    explicit NoteTextMemo(Work work)
        : m_work(std::move(work))
    {
    }

    // In step with `notes`, position for position.
    void follow(const QList<NoteItem> &notes)
    {
        QList<Kept> kept;
        kept.reserve(notes.size());
        QHash<QUuid, qsizetype> positions;
        positions.reserve(notes.size());
        m_lastRead.clear();
        for (const NoteItem &note : notes) {
            const auto previous = m_positions.constFind(note.id);
            if (previous != m_positions.cend()) {
                const Kept &known = m_kept.at(*previous);
                if (known.text.constData() == note.text.constData() && known.text.size() == note.text.size()
                    && known.locked == note.isLocked()) {
                    positions.insert(note.id, kept.size());
                    kept.append(known);
                    continue;
                }
            }
            positions.insert(note.id, kept.size());
            kept.append({note.text, note.isLocked(), m_work(note)});
            m_lastRead.append(note.id);
        }
        m_kept = std::move(kept);
        m_positions = std::move(positions);
    }

    qsizetype size() const { return m_kept.size(); }
    const Value &at(qsizetype position) const { return m_kept.at(position).value; }
    // The value of the note with that id; null when the list followed has none.
    const Value *find(const QUuid &id) const
    {
        const auto position = m_positions.constFind(id);
        return position == m_positions.cend() ? nullptr : &m_kept.at(*position).value;
    }
    // The notes the last `follow` worked out, in list order.
    const QList<QUuid> &lastRead() const { return m_lastRead; }

private:
    struct Kept
    {
        QString text;
        bool locked = false;
        Value value;
    };

    Work m_work;
    QList<Kept> m_kept;
    QHash<QUuid, qsizetype> m_positions;
    QList<QUuid> m_lastRead;
};

} // namespace rv
