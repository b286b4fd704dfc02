#pragma once
#include "screenshots/ScreenshotListModel.h"
#include "screenshots/ScreenshotsStore.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace rv {

// The screenshots a search keeps, as the island's tab and the hub both show them: the filtered
// paths and their rows, the count of all listed screenshots, and whether the latest change of the
// list animates. It follows the store, so a text recognised later changes the matches without
// input.
class ScreenshotMatches : public QObject
{
    Q_OBJECT
public:
    explicit ScreenshotMatches(QObject *parent = nullptr);

    ScreenshotsStore *store() const { return m_store; }
    void setStore(ScreenshotsStore *store);
    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    void setReduceMotion(bool reduceMotion) { m_reduceMotion = reduceMotion; }

    const QStringList &filtered() const { return m_filtered; }
    ScreenshotListModel *rows() { return &m_rows; }
    // Every listed screenshot, not only the matches.
    int count() const;
    // Only when the number of matches changed, and never with Reduce Motion.
    bool animatesChange() const { return m_animatesChange; }

Q_SIGNALS:
    void filteredChanged();
    // The store's list or the matches changed.
    void listChanged();

private:
    void refilter();

    QPointer<ScreenshotsStore> m_store;
    QString m_query;
    bool m_reduceMotion = false;
    QStringList m_filtered;
    ScreenshotListModel m_rows;
    bool m_animatesChange = false;
};

} // namespace rv
