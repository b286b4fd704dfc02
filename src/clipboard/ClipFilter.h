#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace rv {

struct ClipItem;

// The filter chips of the clip lists, in chip order.
enum class ClipFilter { All, Pinned, Text, Link, Image };

namespace clipFilter {
QList<ClipFilter> allCases();
QString rawValue(ClipFilter filter);
// Exact, case-sensitive match of the raw value.
std::optional<ClipFilter> fromRawValue(const QString &raw);
QString label(ClipFilter filter);
// A text clip that is a colour code is listed only under All (and Pinned when pinned).
bool admits(ClipFilter filter, const ClipItem &clip);
} // namespace clipFilter

// The modes of the island's clipboard tab: history, snippets and the paste queue.
enum class ClipMode { History, Snippets, Stack };

namespace clipMode {
QList<ClipMode> allCases();
QString rawValue(ClipMode mode);
std::optional<ClipMode> fromRawValue(const QString &raw);
QString label(ClipMode mode);
} // namespace clipMode

} // namespace rv
