#pragma once
#include "platform/PulseClient.h"

#include <memory>

// The audio module, the one part of the program that links libpulse: the audio input loads it
// with the first question about audio.
namespace rv::pulseAudioModule {

inline constexpr auto fileName = "rodudovirer-pulse.so";
inline constexpr auto makeClientSymbol = "rv_pulse_make_client";

} // namespace rv::pulseAudioModule

// Puts into `client` a client whose thread runs, not connected yet; leaves it empty when the
// thread cannot start.
extern "C" __attribute__((visibility("default"))) void rv_pulse_make_client(std::unique_ptr<rv::PulseClient> &client);
