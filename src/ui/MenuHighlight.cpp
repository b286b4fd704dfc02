#include "ui/MenuHighlight.h"

#include "ui/MenuEntry.h"

namespace rv {

void MenuHighlight::setEntries(const QVariantList &entries)
{
    if (m_entries == entries)
        return;
    m_entries = entries;
    Q_EMIT entriesChanged();
    if (!choosable(m_index))
        setIndex(-1);
}

bool MenuHighlight::choosable(int index) const
{
    return index >= 0 && index < m_entries.size() && isChoosable(m_entries.at(index).toMap());
}

void MenuHighlight::step(int by)
{
    const int count = int(m_entries.size());
    if (count == 0 || by == 0)
        return;
    const int direction = by > 0 ? 1 : -1;
    int at = m_index;
    if (at < 0)
        at = direction > 0 ? -1 : count;
    for (int tried = 0; tried < count; ++tried) {
        at = ((at + direction) % count + count) % count;
        if (choosable(at))
            return setIndex(at);
    }
}

void MenuHighlight::select(int index)
{
    setIndex(choosable(index) ? index : -1);
}

void MenuHighlight::leave(int index)
{
    if (index == m_index)
        setIndex(-1);
}

void MenuHighlight::clear()
{
    setIndex(-1);
}

void MenuHighlight::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    Q_EMIT indexChanged();
}

} // namespace rv
