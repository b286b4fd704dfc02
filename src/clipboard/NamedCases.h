#pragma once
#include <QList>
#include <QString>
#include <optional>

// Enumerations whose cases have a stored raw value and an interface label, kept as one table so
// that order, raw values and labels cannot drift apart.
namespace rv::namedCases {

template <typename Enum>
struct Entry
{
    Enum value;
    const char *raw;
    const char *label;
};

template <typename Enum, std::size_t N>
QList<Enum> all(const Entry<Enum> (&table)[N])
{
    QList<Enum> cases;
    for (const Entry<Enum> &entry : table)
        cases.append(entry.value);
    return cases;
}

template <typename Enum, std::size_t N>
const Entry<Enum> &find(const Entry<Enum> (&table)[N], Enum value)
{
    for (const Entry<Enum> &entry : table) {
        if (entry.value == value)
            return entry;
    }
    return table[0];
}

// Exact, case-sensitive.
template <typename Enum, std::size_t N>
std::optional<Enum> fromRaw(const Entry<Enum> (&table)[N], const QString &raw)
{
    for (const Entry<Enum> &entry : table) {
        if (QString::fromUtf8(entry.raw) == raw)
            return entry.value;
    }
    return std::nullopt;
}

} // namespace rv::namedCases
