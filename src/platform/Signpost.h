#pragma once
#include <QSize>
#include <QtGlobal>
#include <cstdio>
#include <ctime>

// Trace lines of the start-up, on standard error while the debug variable is set, stamped with
// the monotonic clock so that a tool started alongside can line them up with its own clock.
// Header-only: the bare window of the first-frame benchmark prints the same line without linking
// the program.
namespace rv::signpost {

inline double monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

// The first frame of a window is on screen. Called from the render thread, as it happens.
inline void firstFrame(QSize window)
{
    if (!qEnvironmentVariableIsSet("TESMAR_PELDA_DEBUG"))
        return;
    std::fprintf(stderr, "[trace] first-frame monotonic_ms=%.3f window=%dx%d\n", monotonicMilliseconds(),
                 window.width(), window.height());
    std::fflush(stderr);
}

} // namespace rv::signpost
