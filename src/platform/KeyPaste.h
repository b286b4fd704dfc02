#pragma once
#include "platform/SyntheticKeys.h"

// The synthetic paste that follows the program's write of a queued text to the clipboard.
namespace rv::KeyPaste {

// Sends Control+V to the focused application. False, with nothing sent, without XTest on the
// display; false also when an event could not be made or sent.
bool paste(SyntheticKeys &keys = SyntheticKeys::system());

} // namespace rv::KeyPaste
