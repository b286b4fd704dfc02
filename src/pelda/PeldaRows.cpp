/*
 * Turns the store's content into the plain maps that the tab's views list. Stacks are gathered
 * first and the loose files are then cut into rows, with cell() giving both the same item form.
 * Nothing is kept between calls, so a caller asks again after the store or the column count
 * changes.
 */
#include "pelda/PeldaRows.h"

#include "infra/ShownText.h"
#include "pelda/PeldaStore.h"
#include "pelda/PeldaText.h"

#include <QUrl>
#include <QVariantMap>

namespace rv::peldaRows {

namespace {

QVariantMap cell(const PeldaStore &store, const PeldaItem &item)
{
    // The id is written in a form QUuid::fromString() reads back, which is how the views name an
    // item in later calls. A size below 1 gives no size text.
    return {{QStringLiteral("id"), item.id.toString(QUuid::WithoutBraces).toUpper()},
            {QStringLiteral("name"), shownText::title(item.fileName).toString()},
            {QStringLiteral("sizeText"), item.size >= 1 ? PeldaText::humanSize(item.size) : QString()},
            {QStringLiteral("url"), QUrl::fromLocalFile(store.filePath(item))}};
}

} // namespace

QVariantList rows(const PeldaStore &store, int perRow)
{
    QVariantList rows;
    const QStringList stacks = store.stackNames();
    for (const QString &name : stacks) {
        const QList<PeldaItem> items = store.stacked(name);
        qint64 total = 0;
        QVariantList cells;
        for (const PeldaItem &item : items) {
            total += item.size;
            cells.append(cell(store, item));
        }
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("stack")},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("title"), shownText::title(name).toString()},
                                {QStringLiteral("summary"), PeldaText::stackSummary(int(items.size()), total)},
                                {QStringLiteral("items"), cells}});
    }
    const QList<PeldaItem> loose = store.loose();
    if (loose.isEmpty())
        return rows;
    if (!stacks.isEmpty())
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("caption")}});
    // `perRow` must be at least 1, since a step of 0 would never end. Seven files at three per row
    // start at 0, 3 and 6 and give rows of 3, 3 and 1, as mid() stops at the end of the list.
    for (qsizetype start = 0; start < loose.size(); start += perRow) {
        QVariantList cells;
        for (const PeldaItem &item : loose.mid(start, perRow))
            cells.append(cell(store, item));
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("cells")}, {QStringLiteral("items"), cells}});
    }
    return rows;
}

} // namespace rv::peldaRows
