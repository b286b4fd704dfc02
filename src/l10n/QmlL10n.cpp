#include "l10n/QmlL10n.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"

namespace rv {

QmlL10n::QmlL10n(QObject *parent)
    : QObject(parent)
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &QmlL10n::languageChanged);
}

QString QmlL10n::language() const
{
    return L10n::language();
}

QString QmlL10n::textIn(const QString &language, const QString &key) const
{
    return L10n::textIn(language, key);
}

} // namespace rv
