#pragma once
#include <QtGlobal>

// What the program and its now-playing helper agree on, beyond the JSON keys of a message.
namespace rv::nowplaying {

inline constexpr char helperName[] = "rodudovirer-nowplaying";

// Command numbers of the one-shot "send" mode.
inline constexpr int commandPlayPause = 2;
inline constexpr int commandNext = 4;
inline constexpr int commandPrevious = 5;

// Artwork files above this size are left out of a message, and the program drops any line above
// the line limit, which leaves room for the base64 artwork (4/3 of its size) and the text keys.
inline constexpr qint64 maxArtworkBytes = 2 * 1024 * 1024;
inline constexpr qint64 maxLineBytes = 4 * 1024 * 1024;

} // namespace rv::nowplaying
