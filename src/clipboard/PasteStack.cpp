#include "clipboard/PasteStack.h"

namespace rv {

void PasteStack::push(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    m_entries.append(trimmed);
    while (m_entries.size() > cap)
        m_entries.removeFirst();
    Q_EMIT entriesChanged();
}

std::optional<QString> PasteStack::popNext()
{
    if (m_entries.isEmpty())
        return std::nullopt;
    const QString next = m_entries.takeFirst();
    Q_EMIT entriesChanged();
    return next;
}

void PasteStack::remove(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries.removeAt(index);
    Q_EMIT entriesChanged();
}

void PasteStack::clear()
{
    if (m_entries.isEmpty())
        return;
    m_entries.clear();
    Q_EMIT entriesChanged();
}

} // namespace rv
