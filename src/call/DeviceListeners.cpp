#include "call/DeviceListeners.h"

#include <QList>

namespace rv {

DeviceListeners::Id DeviceListeners::add(DeviceProperty property, quint32 object, std::function<void()> handler)
{
    const Id id = ++m_lastId;
    m_entries.emplace(id, Entry{property, object, std::move(handler)});
    return id;
}

void DeviceListeners::remove(Id id)
{
    m_entries.erase(id);
}

void DeviceListeners::notify(DeviceProperty property, std::optional<quint32> object)
{
    // Handlers re-register listeners, so pick the targets first and look each up again.
    QList<Id> targets;
    for (const auto &[id, entry] : m_entries) {
        if (entry.property == property && (!object || entry.object == *object))
            targets.append(id);
    }
    for (Id id : targets) {
        const auto it = m_entries.find(id);
        if (it == m_entries.end())
            continue;
        const std::function<void()> handler = it->second.handler;
        handler();
    }
}

int DeviceListeners::count(DeviceProperty property, quint32 object) const
{
    int total = 0;
    for (const auto &[id, entry] : m_entries)
        total += entry.property == property && entry.object == object ? 1 : 0;
    return total;
}

} // namespace rv
