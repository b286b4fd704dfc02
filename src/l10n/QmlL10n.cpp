#include "l10n/QmlL10n.h"

#include "l10n/L10n.h"

namespace rv {

QString QmlL10n::t(const QString &key) const
{
    return L10n::t(key);
}

} // namespace rv
