/*
 * Serves the rows and their ages as a flat list model, keeping the two lists equally long so that
 * one row number serves both.
 */
#include "clipboard/ClipTabList.h"

namespace rv {

void ClipTabList::setRows(const QVariantList &rows, const QStringList &ages)
{
    Q_ASSERT(ages.size() == rows.size());
    // Equal rows skip the reset, which would make the view rebuild its cards.
    if (rows == m_rows) {
        for (int row = 0; row < ages.size(); ++row)
            setAge(row, ages.at(row));
        return;
    }
    beginResetModel();
    m_rows = rows;
    m_ages = ages;
    endResetModel();
}

// The row must exist: at() checks its range in debug builds only.
void ClipTabList::setAge(int row, const QString &age)
{
    if (m_ages.at(row) == age)
        return;
    m_ages[row] = age;
    Q_EMIT dataChanged(index(row), index(row), {AgeRole});
}

int ClipTabList::rowCount(const QModelIndex &parent) const
{
    // List items have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ClipTabList::data(const QModelIndex &index, int role) const
{
    // Rejects rows out of range before at() is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case RowRole:
        return m_rows.at(index.row());
    case AgeRole:
        return m_ages.at(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> ClipTabList::roleNames() const
{
    return {{RowRole, "row"}, {AgeRole, "age"}};
}

} // namespace rv
