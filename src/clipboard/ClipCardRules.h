#pragma once
#include "clipboard/ClipFilter.h"
#include "clipboard/ClipItem.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

// What the clip cards of the island's tab and of the clipboard window share: the colour that
// tints a card and the symbols of kinds and filter chips.
namespace rv::clipCard {

// A colour code's own colour; else accent for text, cyan for a link, magenta for an image.
QColor tint(const ClipItem &clip);
// "paintpalette.fill" for a colour code, else the kind's symbol.
QString kindSymbol(const ClipItem &clip);
QString filterSymbol(ClipFilter filter);
// The start of `text` that a card showing at most `lines` lines can draw, one line more, so the
// card still elides where the whole text would: at most lines + 1 lines, and at most 1,024
// characters a line (no card is wide enough to draw as many on one line). Laying out a long clip
// whole would cost far more than the card shows of it.
QString preview(const QString &text, int lines);
// A filter chip as the views show it: {raw, label, symbol, active}.
QVariantMap chip(ClipFilter filter, bool active);

} // namespace rv::clipCard
