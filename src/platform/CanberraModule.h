#pragma once

// The sounds module, the one part of the program that links libcanberra: SystemSounds loads it
// the first time a sound plays.
namespace rv::canberraModule {

inline constexpr auto fileName = "rodudovirer-canberra.so";
inline constexpr auto playSymbol = "rv_canberra_play";

} // namespace rv::canberraModule

// Starts the desktop theme's sound for the freedesktop event `eventId` and returns once it has
// started. A sound the theme lacks, or a missing audio server, is skipped silently. Any thread.
extern "C" __attribute__((visibility("default"))) void rv_canberra_play(const char *eventId);
