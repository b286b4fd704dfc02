#pragma once
#include "dockusage/DockUsageProvider.h"

#include <QColor>
#include <QString>
#include <optional>

// What the usage badges say to assistive technology, and how a provider's icon looks when its
// desktop application is not installed.
namespace rv::usageBadgeLook {

// The label of the liquid and compact badges.
QString badgeLabel();
// "42%", "—%" for a percent that is not a number.
QString liquidValue(double percent);
// "42% · Renova em 3h", "42% · Última leitura salva" when stale, "42% · " with neither.
QString compactValue(double percent, const std::optional<QString> &countdown, bool stale);
// "42% utilizado", or "Sem dados" without a reading.
QString iconValue(std::optional<double> percent);

// The placeholder tile drawn in place of a missing application icon, the colour of the mark on
// it, and the symbol shown when the program has no mark for the provider.
QColor placeholderFill(DockUsageProvider provider);
QColor markColour(DockUsageProvider provider);
QString fallbackSymbol(DockUsageProvider provider);

} // namespace rv::usageBadgeLook
