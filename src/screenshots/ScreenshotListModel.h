#pragma once
#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace rv {

// The screenshots a grid shows, one row per screenshot path. A new list changes only the rows
// that differ (rows removed, inserted or moved), so the grid keeps the delegate of every
// screenshot still shown; a text recognised later changes only that screenshot's row.
class ScreenshotListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the view model of a screenshots grid")
public:
    enum Role { PathRole = Qt::UserRole + 1, SnippetRole };

    // The recognised text of a screenshot, none while it has none.
    using TextOf = std::function<std::optional<QString>(const QString &path)>;

    explicit ScreenshotListModel(TextOf textOf, QObject *parent = nullptr);

    const QStringList &paths() const { return m_paths; }
    // Paths are unique, as the store lists them.
    void setPaths(const QStringList &paths);
    // The text of `path` changed.
    void textChanged(const QString &path);

    int rowCount(const QModelIndex &parent = {}) const override;
    // The path, and the snippet: the text, or undefined while there is none.
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    TextOf m_textOf;
    QStringList m_paths;
};

} // namespace rv
