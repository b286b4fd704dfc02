#include "l10n/LanguageWatch.h"

namespace rv {

LanguageWatch &LanguageWatch::shared()
{
    static LanguageWatch watch;
    return watch;
}

} // namespace rv
