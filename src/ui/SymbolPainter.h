#pragma once
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace rv {

// Draws the icon of a symbol name (see SymbolTable) into `target`, filled with `color`. Returns
// false, drawing nothing, for a name the table does not know or an icon that does not load.
bool paintSymbol(QPainter &painter, const QRectF &target, const QString &name, const QColor &color);

} // namespace rv
