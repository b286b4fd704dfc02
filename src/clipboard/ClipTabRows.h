#pragma once
#include "clipboard/ClipFilter.h"
#include "clipboard/ClipItem.h"
#include "clipboard/Snippet.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The rows the island's clipboard tab lists, as its views read them.
namespace rv::clipTabRows {

// The mode pills, each {raw, title, symbol, active, badge}: the paste queue's pill shows how many
// texts wait (`queued`), the others no badge ("").
QVariantList modes(ClipMode current, qsizetype queued);
// A history card: {id, isImage, colorCode, tint, tileSymbol, title, titleMonospaced, titleWeight,
// titleLines, detail, pinned, pinSymbol, pinLabel}; a text's title and a link's detail are the
// start of it that the card can draw (clipCard::preview).
QVariantMap clip(const ClipItem &clip);
// Each {id, name, content}, in the given order.
QVariantList snippets(const QList<Snippet> &snippets);
// Each {index, text, badge, next}, in queue order, the text cut to a title's length
// (shownText::longestTitle); the next entry is named, so the numbers start at 2.
QVariantList queue(const QStringList &entries);

} // namespace rv::clipTabRows
