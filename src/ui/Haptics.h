#pragma once

namespace rv {
class PrefsStore;
}

// Every haptic of the program passes one gate: the Boolean preference "rodudovirer.hapticsOn"
// (false when absent), read just before the haptic would be performed. Linux desktops have no
// haptic engine, so past the gate nothing is performed.
namespace rv::Haptics {

// Whether this desktop can give a haptic at all; the switches of haptics show as unavailable.
inline constexpr bool available = false;

// The preferences of namespace "rodudovirer" over the standard user defaults, made on first use.
PrefsStore &prefs();

// Reads the switch now; true when a haptic would have been performed.
bool perform(const PrefsStore &store = prefs());

} // namespace rv::Haptics
