#pragma once
#include <QImage>
#include <QtGlobal>

// The animated-picture module, the one part of the program that links giflib: a snapshot written
// as an animation loads it with its first frame.
namespace rv::gifModule {

inline constexpr auto fileName = "rodudovirer-gif.so";
inline constexpr auto createSymbol = "rv_gif_create";
inline constexpr auto addFrameSymbol = "rv_gif_add_frame";
inline constexpr auto closeSymbol = "rv_gif_close";

} // namespace rv::gifModule

// A new file at `path` for frames of `width` × `height` that loops endlessly; null when the file
// cannot be created.
extern "C" Q_DECL_EXPORT void *rv_gif_create(const char *path, int width, int height);
// Appends `frame`, reduced to 256 colours, shown for `delayHundredths` hundredths of a second.
extern "C" Q_DECL_EXPORT bool rv_gif_add_frame(void *gif, const QImage &frame, int delayHundredths);
// Ends and closes the file; the handle is gone whatever the answer.
extern "C" Q_DECL_EXPORT bool rv_gif_close(void *gif);
