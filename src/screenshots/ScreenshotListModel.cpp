#include "screenshots/ScreenshotListModel.h"

#include <QSet>

namespace rv {

ScreenshotListModel::ScreenshotListModel(TextOf textOf, QObject *parent)
    : QAbstractListModel(parent)
    , m_textOf(std::move(textOf))
{
}

void ScreenshotListModel::setPaths(const QStringList &paths)
{
    const QSet<QString> kept(paths.begin(), paths.end());
    for (int row = int(m_paths.size()) - 1; row >= 0; --row) {
        if (kept.contains(m_paths.at(row)))
            continue;
        beginRemoveRows({}, row, row);
        m_paths.removeAt(row);
        endRemoveRows();
    }
    // What is left is a subset of `paths`: bring each row into place, moving a row that is
    // further down and inserting one that is new.
    for (int row = 0; row < paths.size(); ++row) {
        const QString &path = paths.at(row);
        if (row < m_paths.size() && m_paths.at(row) == path)
            continue;
        const qsizetype from = m_paths.indexOf(path, row);
        if (from >= 0) {
            beginMoveRows({}, int(from), int(from), {}, row);
            m_paths.move(from, row);
            endMoveRows();
        } else {
            beginInsertRows({}, row, row);
            m_paths.insert(row, path);
            endInsertRows();
        }
    }
}

void ScreenshotListModel::textChanged(const QString &path)
{
    const qsizetype row = m_paths.indexOf(path);
    if (row < 0)
        return;
    const QModelIndex changed = index(int(row));
    Q_EMIT dataChanged(changed, changed, {SnippetRole});
}

int ScreenshotListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_paths.size());
}

QVariant ScreenshotListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString &path = m_paths.at(index.row());
    switch (role) {
    case PathRole:
        return path;
    case SnippetRole:
        if (const std::optional<QString> text = m_textOf ? m_textOf(path) : std::nullopt)
            return *text;
        return {};
    default:
        return {};
    }
}

QHash<int, QByteArray> ScreenshotListModel::roleNames() const
{
    return {{PathRole, "path"}, {SnippetRole, "snippet"}};
}

} // namespace rv
