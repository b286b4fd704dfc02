#pragma once
#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace rv {

// One column of the clipboard window's grid: a card and its age per row. A new list changes the
// rows in place (a row shows whichever card now stands at its place; rows are added or dropped
// only at the end), so the view keeps every delegate it made and only the rows that differ are
// read again. Ages move on their own, without touching the cards.
class ClipCardColumn : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the clipboard window's model")
public:
    enum Role { CardRole = Qt::UserRole + 1, AgeRole };

    using QAbstractListModel::QAbstractListModel;

    const QList<QVariantMap> &cards() const { return m_cards; }
    // `ages` holds each card's age text, row for row.
    void setCards(const QList<QVariantMap> &cards, const QStringList &ages);
    // The age of one row, as the clock moves it; the row is signalled only when the text differs.
    void setAge(int row, const QString &age);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void changed(int first, int last, const QList<int> &roles);

    QList<QVariantMap> m_cards;
    QStringList m_ages;
};

} // namespace rv
