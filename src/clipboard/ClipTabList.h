#pragma once
#include <QAbstractListModel>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The clips the island's clipboard tab lists: a card (see clipTabRows::clip) and its age per row.
// A different list replaces the rows whole, so the view makes its cards afresh from the top, as
// for any new list; the clock then moves one age at a time, and only that row is read again.
class ClipTabList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the clipboard tab's model")
public:
    enum Role { RowRole = Qt::UserRole + 1, AgeRole };

    using QAbstractListModel::QAbstractListModel;

    const QVariantList &rows() const { return m_rows; }
    // `ages` holds each row's age text, row for row; the same rows again change only the ages
    // that differ.
    void setRows(const QVariantList &rows, const QStringList &ages);
    // The age of one row, as the clock moves it; the row is signalled only when the text differs.
    void setAge(int row, const QString &age);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QVariantList m_rows;
    QStringList m_ages;
};

} // namespace rv
