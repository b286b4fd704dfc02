#pragma once
#include "infra/FeatureModule.h"
#include "storage/CryptoFunctions.h"
#include "support/TempFolder.h"

namespace rv::test {

// While it lives, sealing and opening look for the crypto module in an empty folder, or find
// there a file that is not a library (`content`); afterwards the build's module is back.
class WithoutCryptoModule
{
public:
    explicit WithoutCryptoModule(const QByteArray &content = {})
    {
        const QString fileName = QLatin1String(cryptoModule::fileName);
        if (!content.isNull())
            m_folder.write(fileName, content);
        cryptoFunctions::useModule(m_folder.file(fileName));
    }

    ~WithoutCryptoModule()
    {
        cryptoFunctions::useModule(FeatureModule::besideProgram(QLatin1String(cryptoModule::fileName)));
    }

    WithoutCryptoModule(const WithoutCryptoModule &) = delete;
    WithoutCryptoModule &operator=(const WithoutCryptoModule &) = delete;

private:
    TempFolder m_folder;
};

} // namespace rv::test
