#include "clipboard/ClipCardColumn.h"

namespace rv {

void ClipCardColumn::setCards(const QList<QVariantMap> &cards, const QStringList &ages)
{
    Q_ASSERT(ages.size() == cards.size());
    const int kept = int(std::min(cards.size(), m_cards.size()));
    int firstChanged = -1;
    for (int row = 0; row < kept; ++row) {
        const QString &age = ages.at(row);
        const bool same = m_cards.at(row) == cards.at(row) && m_ages.at(row) == age;
        if (!same) {
            m_cards[row] = cards.at(row);
            m_ages[row] = age;
            if (firstChanged < 0)
                firstChanged = row;
        }
        if ((same || row == kept - 1) && firstChanged >= 0) {
            changed(firstChanged, same ? row - 1 : row, {CardRole, AgeRole});
            firstChanged = -1;
        }
    }
    if (cards.size() > m_cards.size()) {
        beginInsertRows({}, kept, int(cards.size()) - 1);
        for (int row = kept; row < cards.size(); ++row) {
            m_cards.append(cards.at(row));
            m_ages.append(ages.at(row));
        }
        endInsertRows();
    } else if (cards.size() < m_cards.size()) {
        beginRemoveRows({}, kept, int(m_cards.size()) - 1);
        m_cards.resize(kept);
        m_ages.resize(kept);
        endRemoveRows();
    }
}

void ClipCardColumn::setAge(int row, const QString &age)
{
    if (m_ages.at(row) == age)
        return;
    m_ages[row] = age;
    changed(row, row, {AgeRole});
}

void ClipCardColumn::changed(int first, int last, const QList<int> &roles)
{
    Q_EMIT dataChanged(index(first), index(last), roles);
}

int ClipCardColumn::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant ClipCardColumn::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case CardRole:
        return m_cards.at(index.row());
    case AgeRole:
        return m_ages.at(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> ClipCardColumn::roleNames() const
{
    return {{CardRole, "card"}, {AgeRole, "age"}};
}

} // namespace rv
