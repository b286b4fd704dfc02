#pragma once
#include <QByteArray>
#include <optional>

// What the owner of the desktop's CLIPBOARD offers in one format, read over a connection to the X
// server of its own so that any thread may wait for it. A large picture comes in many pieces (the
// incremental transfer of the X conventions) and takes a while to arrive, time that Qt's clipboard
// would spend on the interface thread. The transfer is given up when the owner refuses it, stops
// answering for `patienceMilliseconds`, or sends more than `largestBytes`.
namespace rv::x11Selection {

// Room for a 100-megapixel picture however it is encoded.
constexpr qint64 largestBytes = 512LL * 1024 * 1024;
constexpr int patienceMilliseconds = 3000;

// Blocks until the transfer ends. `display` is the X display's name (empty: $DISPLAY); `format`
// a MIME type or X target name ("image/png"). None when nothing could be read.
std::optional<QByteArray> readClipboard(const QByteArray &display, const QByteArray &format);

} // namespace rv::x11Selection
