#pragma once
#include "infra/UserDefaults.h"

namespace rv::test {

// Pins the interface language for one scope, whatever the environment's locale says.
class InLanguage
{
public:
    explicit InLanguage(const char *language)
    {
        UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QString::fromLatin1(language));
    }
    ~InLanguage() { UserDefaults::standard().remove(QStringLiteral("rodudovirer.language")); }
};

} // namespace rv::test
