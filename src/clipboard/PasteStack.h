#pragma once
#include <QObject>
#include <QStringList>
#include <optional>

namespace rv {

// The paste queue: texts lined up to be pasted one by one, oldest first, at most `cap` of them.
// Entries are trimmed and never empty; the same text may stand more than once. Memory only: the
// queue is empty at every start.
class PasteStack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList entries READ entries NOTIFY entriesChanged)
public:
    static constexpr int cap = 20;

    using QObject::QObject;

    QStringList entries() const { return m_entries; }

    // Adds the trimmed text at the end, dropping the oldest entry beyond the cap; a blank text
    // changes nothing.
    void push(const QString &text);
    // The oldest entry, removed from the queue; none when the queue is empty.
    std::optional<QString> popNext();
    // An index outside the queue changes nothing.
    void remove(int index);
    // Empties the queue at once.
    void clear();

Q_SIGNALS:
    void entriesChanged();

private:
    QStringList m_entries;
};

} // namespace rv
