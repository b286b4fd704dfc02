#pragma once
#include "clipboard/ClipFilter.h"
#include "clipboard/ClipItem.h"

#include <QList>
#include <QString>

// How the island's clipboard tab narrows, orders and labels the history.
namespace rv::clipListRules {

// Pinned clips first, each block newest first; ties keep the given order.
QList<ClipItem> ordered(QList<ClipItem> clips);

// The clips the filter admits whose text contains the search text (ignoring case; a search of
// any length, blanks included, applies) within its first ClipItem::longestText units, ordered as
// above.
QList<ClipItem> filtered(const QList<ClipItem> &clips, ClipFilter filter, const QString &search);

QString emptyTitle(const QString &search, ClipFilter filter);
QString emptyLabel(const QString &search, ClipFilter filter);

} // namespace rv::clipListRules
