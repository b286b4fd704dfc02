#include "platform/KeyPaste.h"

namespace rv::KeyPaste {

bool paste(SyntheticKeys &keys)
{
    return keys.trusted() && keys.post(SyntheticKeys::Chord::Paste);
}

} // namespace rv::KeyPaste
